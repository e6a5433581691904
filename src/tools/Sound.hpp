#pragma once

#include <memory>
#include <string>

#include "base/Object.hpp"
#include "platform/Pcm.hpp"

namespace tivela {

// A registered sound: the sound class it was made from and its samples (none
// for a class the bank does not have: it plays nothing).
class Sound : public Object {
public:
    explicit Sound(std::string className, std::shared_ptr<const Pcm> pcm = nullptr)
        : _className(std::move(className)), _pcm(std::move(pcm)) {}
    // The sound of a class from the game's sound bank.
    static std::shared_ptr<Sound> fromBank(const std::string& className);

    const std::string& className() const { return _className; }
    const std::shared_ptr<const Pcm>& pcm() const { return _pcm; }
    double lengthMs() const { return _pcm ? _pcm->lengthMs() : 0; }

private:
    std::string _className;
    std::shared_ptr<const Pcm> _pcm;
};

}  // namespace tivela
