#pragma once

#include <memory>
#include <string_view>

#include "base/Object.hpp"

namespace tivela {

class Button;
class MovieClip;
struct ShopItem;

// The shop on the menu's upper screen. Its sections are not built yet: it is
// an empty screen with the way back down.
class ShopComponent : public Object {
public:
    static constexpr std::string_view LIST = "shop";
    static constexpr std::string_view BACK_BUTTON = "backButton";  // its name on the menu layer
    static constexpr double BACK_RELEASE = 0.4;  // seconds after going down

    ShopComponent();
    ~ShopComponent() override;
    ShopComponent(const ShopComponent&) = delete;
    ShopComponent& operator=(const ShopComponent&) = delete;

    const std::shared_ptr<Button>& backButton() const { return _backBtn; }

    // The four rarity corners of a shop button: frame 1 for no item, no
    // rarity or rarity 0, else frame rarity + 1.
    static void setCorner(MovieClip& button, const ShopItem* item);

private:
    void back();
    void release();

    std::shared_ptr<Button> _backBtn;
    bool _leaving = false;
};

}  // namespace tivela
