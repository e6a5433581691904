#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "base/Object.hpp"
#include "collision/CollisionObject.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/Rectangle.hpp"
#include "game/BennyBanner.hpp"
#include "game/managers/CoinManager.hpp"

namespace tivela {

class Tween;

// The hero's companion, one instance. In every run he first floats ahead of
// the hero until the hero touches him; caught, he follows the hero, allows the
// double jump and brings the boost fruits. Each fruit switches on one of three
// bits (magnet, shield, surf) for a time that grows with its shop upgrade and
// ends with a blinking warning; the bits mix into eight forms, each with its
// own picture and its own way of keeping to the hero, up to the ultimate form
// with all three. A tumble loses him; he then waits ahead again and cannot be
// caught for two seconds. His picture lives in the camera's world.
class Benny : public Object, public CollisionObject::Owner, public CoinManager::MagnetSource {
public:
    static constexpr int MAGNET_BIT = 1;
    static constexpr int SHIELD_BIT = 2;
    static constexpr int SURF_BIT = 4;
    static constexpr int FORM_COUNT = 8;  // every mix of the three bits

    // The frames of his art, one picture each, in the art's order.
    static constexpr int NORMAL_BITMAP = 0;
    static constexpr int SURF_BITMAP = 1;
    static constexpr int MAGNET_BITMAP = 2;
    static constexpr int SHIELD_BITMAP = 3;
    static constexpr int MAGNET_SHIELD_BITMAP = 4;
    static constexpr int MAGNET_SURF_BITMAP = 5;
    static constexpr int SHIELD_SURF_BITMAP = 6;
    static constexpr int SMS_BITMAP = 7;

    static constexpr int LOST_DELAY_MS = 2000;  // after a loss he cannot be caught for this long

    // Read by the cubes, the obstacles and the animals; written only by Benny.
    static inline bool magnetG = false;  // the magnet bit is on
    static inline double centerX = 0;    // his picture's world centre, refreshed every frame
    static inline double centerY = 0;

    static Benny& instance();

    // Once at start-up, once the camera's world exists: the pictures, the
    // catch banner and the collision box; the first appearance's countdown.
    void init();
    // Waiting, not shown, no form, no timers; at every run start and end,
    // when the menu opens, and when he is given back after a continue. A surf
    // still on is ended through the hero's own surf-off path.
    void reset();
    // Once per tick of the run, after the obstacles and before the cubes.
    void update();

    // The catch: only by the hero, once caught never again until lost, not
    // within two seconds of a loss, not when the hero is lost.
    void collide(Object& other) override;
    // Caught with no form: after a catch and after a continue.
    void setFollow();
    // Lost (only while caught): every form off; he waits ahead again.
    void release();

    // A fruit's form for its time (a second fruit of a kind restarts its time).
    // Ignored unless he is caught: an obstacle may have lost him earlier in
    // the same collision pass.
    void setMagnet();
    void setShield();
    void setSurf();

    // The tutorial: one screen ahead at once, and the dark screen with a hole around him.
    void show();
    void showForTuto();

    bool magnet() const { return (_bits & MAGNET_BIT) != 0; }
    bool shield() const { return (_bits & SHIELD_BIT) != 0; }
    bool surf() const { return (_bits & SURF_BIT) != 0; }
    int bits() const { return _bits; }
    // Caught and with the hero.
    bool activated() const { return _activated; }
    // His picture as shown, scale included.
    double width() const { return _bitmap->width(); }
    double height() const { return _bitmap->height(); }
    // His collision box: in the pass while he waits to be caught, and the
    // `other` box of cubes and obstacles.
    const CollisionObject& rect() const { return *_rect; }
    const std::shared_ptr<Bitmap>& bitmap() const { return _bitmap; }
    // The eight pictures, indexed as the *_BITMAP constants.
    const std::array<std::shared_ptr<BitmapData>, FORM_COUNT>& pictures() const { return _pictures; }
    const BennyBanner& banner() const { return _banner; }
    // The run is over: a catch banner still up goes at once.
    void putAwayBanner() { _banner.putAway(); }

    // Seconds added to every form's time (the start boost's bonus; 0 otherwise).
    double bonus() const { return _bonus; }
    void setBonus(double seconds) { _bonus = seconds; }
    // With the run's pause: the form timers stand still.
    void setPause(bool paused);

    // What the cubes ask of a magnet Benny.
    bool magnetOn() const override { return magnetG; }
    bool surfOn() const override { return surf(); }
    const Rectangle& magnetRect() const override { return *_rect; }
    Point magnetCentre() const override { return {centerX, centerY}; }

private:
    using Behaviour = void (Benny::*)();
    struct Form {
        int picture;
        Behaviour behaviour;
    };
    // One timer slot per bit.
    static constexpr int SHIELD_SLOT = 0;
    static constexpr int MAGNET_SLOT = 1;
    static constexpr int SURF_SLOT = 2;
    static constexpr int SLOTS = 3;
    struct Slot {
        int bit;
        std::string_view item;  // the shop upgrade that lengthens it
    };
    static const std::array<Form, FORM_COUNT> _convertList;
    static const std::array<Slot, SLOTS> _slots;

    // Blank pictures until `init` draws his art: the hero may ask for him before.
    Benny();

    void drawPictures();
    // The form's picture, and the collision box its size.
    void setPicture(int index);
    // Shown ahead, catchable: visible, in the pass, his float from its start.
    void appear();
    // Behaviours, one of them each frame.
    void updateWait();
    void updateFollow();
    void updateDefence();
    void updateSurf();
    void squash();

    // A bit on for its time; false when he is not caught.
    bool switchOn(int slot);
    // A timer's end: its bit off.
    void formEnd(int slot);
    void startTimer(int slot);
    void killTimers();
    // Every bit off without a form change: the hero's surf and the magnet end first.
    void dropForms();
    // After every change of the bits: the missions, the puffs, the new picture and place.
    void changeForm();
    // Smoke over an area; no parent: on the display root.
    void puff(int count, const Rectangle& area, std::shared_ptr<DisplayObjectContainer> parent) const;

    std::array<std::shared_ptr<BitmapData>, FORM_COUNT> _pictures{};
    std::shared_ptr<Bitmap> _bitmap = std::make_shared<Bitmap>();
    std::unique_ptr<CollisionObject> _rect = std::make_unique<CollisionObject>(0, 0);
    BennyBanner _banner;
    Behaviour _behaviour = &Benny::updateWait;
    int _bits = 0;
    bool _activated = false;
    bool _added = false;
    double _next = 0;  // until the first appearance, base steps
    int _delay = 0;    // ms until he can be caught
    double _count = 0;
    double _bonus = 0;
    std::array<std::shared_ptr<Tween>, SLOTS> _timers{};
    std::array<bool, FORM_COUNT> _transformList{};  // the mixes reached since the last reset
};

}  // namespace tivela
