#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileStore.hpp"
#include "platform/GamesNetwork.hpp"
#include "platform/ServiceSettings.hpp"
#include "platform/local/LocalAnswers.hpp"
#include "platform/local/ServiceJournal.hpp"
#include "platform/local/ServicePresenter.hpp"

namespace tivela {

// The games service without a network: the player is known on this device
// alone. Sign-in is answered a set delay later, as set ("success" or "fail"),
// and a success is remembered. What the service would keep (the unlocked
// achievements, the best scores, the sign-in) is kept in `games.json` in the
// profile folder; its leaderboard is the "Local leaderboard" panel.
class LocalGames final : public GamesNetwork {
public:
    static constexpr std::string_view STORE_NAME = "games";

    LocalGames(const ServiceSettings::Games& settings, std::filesystem::path folder, Timers& timers,
               ServicePresenter* presenter, ServiceJournal& journal);

    bool supported() const override { return _settings.supported; }
    void create(int option, Callback onEvent) override;
    bool signedIn() const override { return _signedIn; }
    void signIn() override;
    void submit(std::string_view leaderboard, unsigned score) override;
    void showLeaderboard(std::string_view leaderboard) override;
    void unlock(std::string_view achievement) override;

    // What it keeps: unlocked achievements in the order they came, and the best distance.
    const std::vector<std::string>& unlocked() const { return _achievements; }
    unsigned best() const { return _best; }

private:
    void answerSignIn();
    void closeLeaderboard();
    bool isUnlocked(std::string_view id) const;
    void read();
    void write();

    const ServiceSettings::Games& _settings;
    FileStore _store;
    LocalAnswers _answers;
    ServicePresenter* _presenter;
    ServiceJournal& _journal;
    Callback _onEvent;
    bool _signedIn = false;
    bool _remembered = false;  // signed in on an earlier launch
    std::vector<std::string> _achievements;
    unsigned _best = 0;
};

}  // namespace tivela
