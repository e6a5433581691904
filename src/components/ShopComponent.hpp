#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Object.hpp"

namespace tivela {

class BitmapText;
class Button;
class DisplayObject;
class MovieClip;
class Sprite;
struct ShopItem;

// The shop on the menu's upper screen: the sections of `main`, each a
// swipeable two-row list of item buttons, and an item's info view with its
// description, price, O2 need and buy button. A stack of back steps leads back
// from a list or an info view; the home button leaves, through Noom's gauge
// after a plant was bought, or the costume-change picture after only a change
// of costume. The open shop is `instance`.
class ShopComponent : public Object {
public:
    static constexpr std::string_view BACK_BUTTON = "backButton";  // the home button's name on the menu layer
    static constexpr std::string_view RETURN_BUTTON = "returnButton";
    static constexpr std::string_view INFO_LIST = "info";
    static constexpr double PRICE_LIMIT = 570;
    static constexpr double LOCK_SECONDS = 0.8;
    static constexpr double PRICE_UPDATE_SECONDS = 0.7;  // the tag's slide back in, delay included
    static constexpr double CLOSE_AFTER = 0.2;
    static constexpr double COSTUME_CLOSE_AFTER = 1;

    // The open shop, or null.
    static inline ShopComponent* instance = nullptr;

    ShopComponent();
    ~ShopComponent() override;
    ShopComponent(const ShopComponent&) = delete;
    ShopComponent& operator=(const ShopComponent&) = delete;

    // Taken down with the menu: no going down, no step left to come.
    void dismiss();

    // The four rarity corners of a shop button: frame 1 for no item, no
    // rarity or rarity 0, else frame rarity + 1.
    static void setCorner(MovieClip& button, const ShopItem* item);

    // A new, inert button of an item as the section shows it.
    std::shared_ptr<MovieClip> initUnlockedItem(std::string_view key, std::string_view section);
    // The panel's scale.
    double scale() const;
    // The screen dimmed but for the current list's button of that key, or the O2 tag.
    void highlightButton(std::string_view key);
    void highlightO2Level();

    const std::shared_ptr<Button>& backButton() const { return _homeBtn; }
    const std::shared_ptr<Button>& returnButton() const { return _returnBtn; }
    const std::shared_ptr<Button>& buyButton() const { return _buyBtn; }
    const std::shared_ptr<MovieClip>& panel() const { return _shop; }
    const std::shared_ptr<MovieClip>& priceTag() const { return _price; }
    const std::shared_ptr<MovieClip>& o2Tag() const { return _o2price; }
    const std::shared_ptr<MovieClip>& infoBox() const { return _info; }
    const std::shared_ptr<Sprite>& infoPanel() const { return _infoPanel; }
    const std::string& currentList() const { return _currentList; }
    // The current list's button of that key, or null.
    std::shared_ptr<Button> buttonOf(std::string_view key) const;
    bool closed() const { return _closed; }

private:
    enum class Step { LIST, INFO };
    struct BackStep {
        Step step;
        std::string list;  // the list to show again
        double page = 0;   // its scroll
    };

    void init();
    void makeCounters();
    void showCounters();
    void showButtons(std::string_view list, bool direct = false, double page = 0);
    std::shared_ptr<MovieClip> makeButton(std::string_view key, std::string_view list, bool found);
    std::shared_ptr<DisplayObject> plantIcon(std::string_view key);
    void fillButton(MovieClip& clip, std::string_view key, std::string_view list);

    void onItemClick(std::string_view key);
    void onComingSoon();
    void onFree();
    void sweepList(const std::shared_ptr<Button>& pressed);
    void flyCorners(MovieClip& button);
    void removeOutgoing();
    void onReturn();
    void onEscape();
    void onFocus(std::string_view key);
    void runBackStep(const BackStep& step);
    void clearScreen();
    void lockFor(double seconds);
    void unlockOnce();

    void openInfo(std::string_view key, const std::shared_ptr<MovieClip>& pressed);
    void closeInfo(const BackStep& step);
    void releaseInfo(std::string_view list, double page);
    void onBuy();
    void unlockPlant(ShopItem& item);
    void buyCostume(ShopItem& item);
    void buyLevel(ShopItem& item);
    void shake(const std::shared_ptr<DisplayObject>& tag);
    void priceUpdate(const ShopItem& item);
    void setPrice(const ShopItem& item);
    void setO2Tag(const ShopItem& item);
    void showEquipped();
    void pushItemLeft(double delay);
    double leftmostTag() const;
    void updatePips(MovieClip& button, const ShopItem& item);
    void rearmBuy();
    void logPurchase(const ShopItem& item, std::string_view kind) const;

    void onCubesChanged(int kind);
    void onHome();
    void afterFade();
    void close(bool goDown = true);
    void closeDown() { close(true); }

    std::shared_ptr<MovieClip> _shop;
    std::shared_ptr<Sprite> _listSprite, _outgoing;
    std::shared_ptr<Button> _homeBtn, _returnBtn;
    std::shared_ptr<Sprite> _infoPanel;
    std::shared_ptr<MovieClip> _info, _infoItem, _price, _o2price;
    std::shared_ptr<Button> _buyBtn;
    std::shared_ptr<BitmapText> _coinTxt, _seedTxt, _levelTxt;
    std::vector<BackStep> _backCallbackList;
    std::map<std::string, std::shared_ptr<Button>, std::less<>> _buttonDico;
    std::map<std::string, std::shared_ptr<DisplayObject>, std::less<>> _plantIconList;
    std::shared_ptr<DisplayObject> _waitScreen;
    std::weak_ptr<Button> _screenDefault;
    std::string _currentList, _infoKey;
    std::string _currentCostume;
    int _o2Save = 0;
    int _pageWidth = 0;
    bool _updateBG = false;
    bool _buyArmed = true;
    bool _leaving = false;
    bool _closed = false;
    double _o2IconX = 0, _o2IconY = 0, _levelX = 0, _levelY = 0;
};

}  // namespace tivela
