/*
 * Draws the planet's backdrop into bitmaps and moves them with the camera. init makes one bitmap
 * per art layer and initChild repaints those same bitmaps from fresh art; both go through
 * drawLayer, which sets frames, water and plants before drawing. update is the camera's scroll
 * listener: it places the middle layers by the camera's height and scrolls each by its depth. A
 * layer's index decides its treatment: 0 is the still sky, the last is the front band.
 */
#include "game/BackgroundManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/DisplayObjectContainer.hpp"
#include "display/Matrix.hpp"
#include "display/MovieClip.hpp"
#include "game/Hero.hpp"
#include "game/Plant.hpp"
#include "game/SpaceBgManager.hpp"
#include "game/Upgrades.hpp"
#include "game/managers/RockManager.hpp"
#include "tools/GameCamera.hpp"
#include "tools/Root.hpp"

namespace tivela {

namespace {

constexpr int GRASS_FRAMES = 6;  // grass levels 0 to 5
const AssetRegistry::Declaration backgroundArt{
    "BackgroundAsset",
    {"layer0", "layer1", "layer2", "layer3", "layer4", "layer5", "layer6", "layer2/waterMask", "layer2/bgWater",
     "layer2/waterfall", "layer3/seaMask", "layer3/gradiant", "layer4/holder", "layer5/holder"},
    {{"layer0", GRASS_FRAMES, {}}, {"layer1", GRASS_FRAMES, {}}, {"layer2", GRASS_FRAMES, {}},
     {"layer3", GRASS_FRAMES, {}}, {"layer4", GRASS_FRAMES, {}}, {"layer5", GRASS_FRAMES, {}},
     {"layer6", GRASS_FRAMES, {}}}};

constexpr double SKY_PART = 0.9;  // of the screen height: the farthest layer
constexpr double K_BASE = 12, K_MIN = 6, K_HIGH = 13;
constexpr double HIGH_UP = -1000;  // design units: above, the layers spread less
constexpr double FRONT_SPEED = 1.3;
constexpr double FRONT_LIFT = 100;  // above the lower border
constexpr double NEAR_PLANTS = 0.75, FAR_PLANTS = 0.5;
constexpr double SEA_IN_FRONT = 0.65;
constexpr double MURK = 0.6;  // the pool's murk lost at full O2

// The frame of a clip whose frames go from dry to full: the last one at p = 1.
int fullnessFrame(const MovieClip& clip, double p) {
    // With 10 frames, p = 0.5 gives frame 6; p = 1 would give 11, which the clamp brings back to
    // 10.
    const int frames = clip.totalFrames();
    return std::clamp(static_cast<int>(frames * p) + 1, 1, frames);
}

// Null when the layer has no such child or it is not a MovieClip; drawLayer tells the sea and
// water layers from the others this way.
MovieClip* clipNamed(DisplayObjectContainer& layer, std::string_view name) {
    return dynamic_cast<MovieClip*>(layer.getChildByName(name).get());
}

std::shared_ptr<MovieClip> createArt() {
    return std::dynamic_pointer_cast<MovieClip>(AssetLibrary::instance().create("BackgroundAsset"));
}

// The layers of the art, farthest first.
std::vector<std::shared_ptr<MovieClip>> layersOf(MovieClip& art) {
    // Children that are not MovieClips are skipped, so an index counts clips only. drawLayer and
    // update choose their rules by that index.
    std::vector<std::shared_ptr<MovieClip>> layers;
    for (int i = 0; i < art.numChildren(); ++i) {
        if (auto layer = std::dynamic_pointer_cast<MovieClip>(art.getChildAt(i))) layers.push_back(layer);
    }
    return layers;
}

// The layer's box from its own origin, over every frame: a bitmap drawn from
// the origin needs this much height to hold any frame.
Rectangle extentOf(MovieClip& layer) {
    Rectangle box;
    for (int f = 1; f <= layer.totalFrames(); ++f) {
        layer.gotoAndStop(f);
        const Rectangle b = layer.getBounds(&layer);
        box.width = std::max(box.width, b.right());
        box.height = std::max(box.height, b.bottom());
    }
    layer.gotoAndStop(1);
    return box;
}

int pixels(double v) { return std::max(1, static_cast<int>(std::ceil(v))); }

}  // namespace

BackgroundManager& BackgroundManager::instance() {
    static BackgroundManager manager;
    return manager;
}

void BackgroundManager::clear() {
    for (const auto& layer : _layers) {
        if (layer->parent()) layer->parent()->removeChild(layer.get());
    }
    _layers.clear();
}

void BackgroundManager::init() {
    clear();
    const std::shared_ptr<MovieClip> art = createArt();
    const std::vector<std::shared_ptr<MovieClip>> layers = art ? layersOf(*art) : std::vector<std::shared_ptr<MovieClip>>{};
    // The sky spans the art's width exactly: every layer repeats after it,
    // whatever ink (a tuft, a bush) reaches past its edges.
    const double width = layers.empty() ? 0 : layers.front()->getBounds(layers.front().get()).right();
    // The larger ratio wins, so the art covers the screen both ways. Without art the width is 0
    // and the height ratio alone counts.
    _scale = std::max(width > 0 ? Root::WIDTH / width : 0, Root::HEIGHT / ART_HEIGHT);
    // Space lies behind every layer.
    _space.init(_scale);
    GameCamera::instance().setScrollListener(Callback::of<&BackgroundManager::update>(this));
    for (std::size_t i = 0; i < layers.size(); ++i) {
        MovieClip& clip = *layers[i];
        const bool farthest = i == 0;
        std::shared_ptr<BitmapData> bmp;
        // The sky is opaque and one screen wide, as it does not scroll. The others start
        // transparent, so farther layers show through.
        if (farthest) {
            bmp = std::make_shared<BitmapData>(Root::WIDTH, pixels(SKY_PART * Root::HEIGHT), false, 0xFF000000);
        } else {
            bmp = std::make_shared<BitmapData>(static_cast<int>(std::lround(width * _scale)),
                                               pixels(extentOf(clip).height * _scale), true, 0);
        }
        const double saveY = clip.y() * _scale;
        drawLayer(clip, i, layers.size(), *bmp);
        _layers.push_back(std::make_shared<BackgroundChild>(std::move(bmp), saveY, farthest));
        Root::addChild(_layers.back());
    }
}

void BackgroundManager::initChild() {
    const std::shared_ptr<MovieClip> art = createArt();
    if (!art) return;
    // A fresh clip: the last drawing's plants took its holders away.
    const std::vector<std::shared_ptr<MovieClip>> layers = layersOf(*art);
    for (std::size_t i = 0; i < layers.size() && i < _layers.size(); ++i) {
        // Painted into the bitmap the layer already holds, so the layer objects, their places and
        // their display order stay as they are.
        BitmapData& bmp = *_layers[i]->picture();
        // Whatever the new art leaves clear must not keep the old water.
        bmp.fillRect(bmp.rect(), bmp.transparent() ? 0 : 0xFF000000);
        drawLayer(*layers[i], i, layers.size(), bmp);
    }
}

void BackgroundManager::drawLayer(MovieClip& clip, std::size_t i, std::size_t n, BitmapData& into) const {
    const double p = Plant::percent();
    // The frame is set before the named children are looked up, since those present can differ
    // between frames. Level 0 is frame 1. Layer 1 then follows the O2 share instead of the grass.
    clip.gotoAndStop(Upgrades::getRealLevelOf("grass") + 1);
    if (i == 1) clip.gotoAndStop(fullnessFrame(clip, p));
    if (MovieClip* sea = clipNamed(clip, "seaMask")) {
        sea->gotoAndStop(fullnessFrame(*sea, p));
        if (p > SEA_IN_FRONT) clip.setChildIndex(sea, clip.numChildren() - 1);
        if (MovieClip* gradiant = clipNamed(clip, "gradiant")) gradiant->gotoAndStop(fullnessFrame(*gradiant, p));
    }
    if (MovieClip* water = clipNamed(clip, "waterMask")) {
        water->gotoAndStop(fullnessFrame(*water, p));
        if (const auto& murk = clip.getChildByName("bgWater")) murk->setAlpha(1 - MURK * p);
        if (MovieClip* fall = clipNamed(clip, "waterfall")) fall->gotoAndStop(fullnessFrame(*fall, p));
    }
    // With seven layers these are indices 5 and 4, just behind the front band. Dividing by _scale
    // cancels the enlargement of the draw below.
    if (i + 2 == n) Plant::addPlantToBg(clip, NEAR_PLANTS / _scale, Plant::NO_TREES);
    if (i + 3 == n) Plant::addPlantToBg(clip, FAR_PLANTS / _scale, Plant::NO_TREES);
    into.draw(clip, Matrix{_scale, 0, 0, _scale, 0, 0}, std::nullopt, true);
}

void BackgroundManager::update(double speed) {
    if (_layers.empty()) {
        _space.update(speed);
        return;
    }
    _layers.front()->update(0);
    const double s = Root::SCALE;
    const double heroY = Hero::instance().y();
    double k = K_BASE;
    // k divides the vertical shift below. The formula meets K_BASE at the threshold, so nothing
    // jumps: at -1000 design units 13 - 1 = 12, at -4000 it is 9, and from -7000 upwards it stays
    // at 6, which doubles the shifts.
    if (heroY < HIGH_UP * s) k = std::max(K_MIN, K_HIGH + heroY / (-HIGH_UP * s));
    _space.update(speed);

    const GameCamera& camera = GameCamera::instance();
    const double c = camera.y() + Root::HEIGHT / 2.0;
    const double h = static_cast<int>(RockManager::BOUND / 2);
    // 0 when the view's centre is at half of BOUND, where layers lie at saveY; 1 when it is at y =
    // 0. With a screen 480 high, k = 12 and v = 0.5, layer 3 lies 60 pixels below its saveY.
    const double v = (h - c) / h;
    const double n = static_cast<double>(_layers.size());
    for (std::size_t i = 1; i + 1 < _layers.size(); ++i) {
        BackgroundChild& layer = *_layers[i];
        layer.setY(v * i * Root::HEIGHT / k + layer.saveY);
        // The power shrinks as i grows, so nearer layers run faster: of seven, layer 1 moves at
        // about 1/56 of the speed and layer 5 at about 1/6.
        layer.update(speed / 2 / std::pow(n, 2 - 2 * i / n));
    }
    if (_layers.size() < 2) return;
    BackgroundChild& front = *_layers.back();
    front.update(speed * FRONT_SPEED);
    front.setY(RockManager::BOUND - front.layerHeight() - camera.y() - FRONT_LIFT * s);
}

void BackgroundManager::pushBGToFront() {
    if (_layers.size() < 2) return;
    BackgroundChild& front = *_layers.back();
    // Adding a child that is already on the root moves it to the top. The next update sets its
    // height again from the camera.
    Root::addChild(_layers.back());
    front.setY(RockManager::BOUND - front.layerHeight() - FRONT_LIFT);
}

BackgroundChild* BackgroundManager::getBg(std::size_t index) const {
    return index < _layers.size() ? _layers[index].get() : nullptr;
}

}  // namespace tivela
