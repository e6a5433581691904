/*
 * Gathers the helpers that work on the whole screen: placing and scaling objects by shares of the
 * screen, drawing clips into bitmaps, taking display objects apart, the dark cover and the input
 * lock. Objects go onto STAGE, which must exist before anything is added or locked. Scale an
 * object before placing it, because the placing methods read its present size. The cover, its
 * loading sign, the lock count and the remembered text boxes are kept here between calls.
 */
#include "tools/Root.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "assets/AssetLibrary.hpp"
#include "assets/AssetRegistry.hpp"
#include "display/Bitmap.hpp"
#include "display/BitmapData.hpp"
#include "display/MovieClip.hpp"
#include "display/Shape.hpp"
#include "display/Sprite.hpp"
#include "display/Stage.hpp"
#include "display/TextField.hpp"
#include "tools/BitmapText.hpp"
#include "tools/Ease.hpp"
#include "tools/ImageText.hpp"
#include "tools/Tween.hpp"

namespace tivela {

namespace {

constexpr double OVERLAY_FADE_SECONDS = 0.4;
constexpr double HOLE_ALPHA = 0.85;
constexpr double HOLE_GLOW_ROOM = 20;  // design units of cover drawn through the glow around a hole
constexpr double LOADING_HEIGHT = 0.1;

const AssetRegistry::Declaration overlayArt{"PauseBGAsset"};
const AssetRegistry::Declaration loadingArt{"LoadingAsset"};

std::shared_ptr<DisplayObject> overlay;
// Set only together with the overlay, which is why hideBlackScreen can stop early when there is no
// overlay.
std::shared_ptr<DisplayObject> loadingSign;
int lockRequests = 0;
// Weak, so that having the focus does not keep an object alive.
std::weak_ptr<DisplayObject> focusObject;

// The first box of each text field centred without a centre of its own.
struct TextBox {
    std::weak_ptr<TextField> field;
    double y;
    double height;
};
// Keyed by address, which a new field can reuse once the old one is gone; the weak pointer in the
// entry tells the two apart.
std::unordered_map<const TextField*, TextBox> textBoxes;

// A pixel size as the bitmap makers take it: whole pixels, at least one.
int pixels(double size) { return std::max(1, static_cast<int>(size)); }

Matrix scaling(double sx, double sy, double tx = 0, double ty = 0) { return Matrix{sx, 0, 0, sy, tx, ty}; }

// The fade ends at the alpha the object has now, so set that first: the cover with a hole rises to
// HOLE_ALPHA, not to 1.
void fadeIn(const std::shared_ptr<DisplayObject>& object) {
    Tween::from(object, OVERLAY_FADE_SECONDS, TweenVars().set("alpha", 0.0).ease(Ease::linear));
}

// The power of two nearest to n on a logarithmic scale (181 gives 128, 182 gives 256).
int nearestPowerOfTwo(int n) { return 1 << static_cast<int>(std::log2(n) + 0.5); }

}  // namespace

// The elapsed time as a multiple of TIMELAP_CONST, exactly 1 when they are equal. Longer times
// grow faster than in proportion: 90 ms over the constant multiplies the result by 1.5, 180 ms
// over by 2.
double Root::timelapScale(int elapsedMs) {
    const double d = elapsedMs;
    double scale = d / TIMELAP_CONST;
    if (d > TIMELAP_CONST) scale *= 1.0 + (d - TIMELAP_CONST) / 180.0;
    return scale;
}

// Takes an object apart together with everything below it. Unless soft is set, the pixels of each
// bitmap that does not share its picture are disposed of, so pass soft when the same BitmapData is
// still used elsewhere. Soft is handed down to the children. A null object is ignored.
void Root::deleteObject(const std::shared_ptr<DisplayObject>& object, bool soft) {
    if (!object) return;
    const std::shared_ptr<DisplayObject> keep = object;  // the removal below may drop the last owner
    if (auto* text = dynamic_cast<ImageText*>(keep.get())) text->dispose();
    if (auto* text = dynamic_cast<BitmapText*>(keep.get())) text->dispose();
    if (auto* clip = dynamic_cast<MovieClip*>(keep.get())) {
        clip->stop();
        clip->graphics().clear();
    }
    if (auto* bitmap = dynamic_cast<Bitmap*>(keep.get())) {
        // Every burst of particles shows the same few pictures.
        if (!soft && !bitmap->sharesPicture() && bitmap->bitmapData()) bitmap->bitmapData()->dispose();
        bitmap->setBitmapData(nullptr);
    }
    if (auto* shape = dynamic_cast<Shape*>(keep.get())) shape->graphics().clear();
    if (auto* sprite = dynamic_cast<Sprite*>(keep.get())) sprite->graphics().clear();
    if (DisplayObjectContainer* parent = keep->parent()) parent->removeChild(keep.get());
    if (DisplayObjectContainer* container = keep->asContainer()) {
        while (container->numChildren() > 0) {
            // Always the first child, as each removal moves the rest down. The local pointer keeps
            // the child alive for the parent test after its deletion.
            const std::shared_ptr<DisplayObject> child = container->getChildAt(0);
            deleteObject(child, soft);
            if (child->parent() == container) container->removeChild(child.get());  // never loop on a stuck child
        }
    }
}

void Root::deleteObjects(const std::vector<std::shared_ptr<DisplayObject>>& list) {
    for (const auto& object : list) deleteObject(object);
}

std::shared_ptr<Bitmap> Root::convertToBmp(const std::shared_ptr<DisplayObject>& clip, bool scalingOn,
                                           bool deleteClip, std::shared_ptr<Bitmap> bitmap) {
    const double scale = scalingOn ? SCALE : clip->scaleX();
    if (!bitmap) {
        const Rectangle bounds = clip->getBounds(clip.get());
        bitmap = std::make_shared<Bitmap>(
            std::make_shared<BitmapData>(pixels(bounds.width * scale), pixels(bounds.height * scale), true, 0));
    }
    bitmap->bitmapData()->draw(*clip, scaling(scale, scale));
    bitmap->setSmoothing(true);
    if (deleteClip) deleteObject(clip);
    return bitmap;
}

// Here the size starts from the clip's displayed width and height, which include its own scale,
// and the drawing is moved in by one pixel from the left and the top.
std::shared_ptr<Bitmap> Root::convertToBmpWithScale(const std::shared_ptr<DisplayObject>& clip, double scaleX,
                                                    double scaleY, bool deleteClip, std::shared_ptr<Bitmap> bitmap) {
    if (!bitmap) {
        bitmap = std::make_shared<Bitmap>(
            std::make_shared<BitmapData>(pixels(clip->width() * scaleX), pixels(clip->height() * scaleY), true, 0));
    }
    bitmap->bitmapData()->draw(*clip, scaling(scaleX, scaleY, 1, 1));
    bitmap->setSmoothing(true);
    if (deleteClip) deleteObject(clip);
    return bitmap;
}

// Draws the clip into a bitmap whose sides are powers of two and returns the scale and offset that
// undo the stretching. Art 100 wide at scale 1 is drawn 128 wide with a scaleX of 100 / 128 =
// 0.78125. The clip is deleted at the end, so the caller must not go on using it.
Root::OptimumBmp Root::drawOptimum(const std::shared_ptr<DisplayObject>& clip, bool keepScale) {
    const double sx = keepScale ? clip->scaleX() : SCALE;
    const double sy = keepScale ? clip->scaleY() : SCALE;
    // The scale was read above and goes back in through sx and sy; left on the clip, it would
    // count twice in the sizes.
    clip->setScaleX(1);
    clip->setScaleY(1);
    // Zero-size art still makes a 1-pixel drawing instead of dividing by zero.
    const int w = pixels(clip->width() * sx);
    const int h = pixels(clip->height() * sy);
    const int pw = nearestPowerOfTwo(w);
    const int ph = nearestPowerOfTwo(h);
    const Rectangle bounds = clip->getBounds(clip.get());
    // Where the art begins, in whole pixels of the stretched drawing. With bounds.x at -10 in the
    // example of 100 to 128, -12.8 becomes -12, the art is moved right by 12, and offsetX comes
    // back as -12 * 100 / 128 = -9.375.
    const int ox = static_cast<int>(bounds.x * sx * pw / w);
    const int oy = static_cast<int>(bounds.y * sy * ph / h);

    OptimumBmp result;
    result.bmp = std::make_shared<BitmapData>(pw, ph, true, 0);
    result.bmp->draw(*clip, scaling(sx * pw / w, sy * ph / h, -ox, -oy));
    result.offsetX = static_cast<double>(ox) * w / pw;
    result.offsetY = static_cast<double>(oy) * h / ph;
    result.scaleX = static_cast<double>(w) / pw;
    result.scaleY = static_cast<double>(h) / ph;
    deleteObject(clip);
    return result;
}

// The offsets are not applied, so the bitmap starts at the corner of the art and not at the clip's
// origin.
std::shared_ptr<Bitmap> Root::getOptimumBmp(const std::shared_ptr<DisplayObject>& clip) {
    const OptimumBmp drawing = drawOptimum(clip, true);
    auto bitmap = std::make_shared<Bitmap>(drawing.bmp, true);
    bitmap->setScaleX(drawing.scaleX);
    bitmap->setScaleY(drawing.scaleY);
    return bitmap;
}

std::vector<std::shared_ptr<BitmapData>> Root::createBmpSequence(const std::shared_ptr<MovieClip>& clip,
                                                                 double width, double height, double scale) {
    // -1 stands for the screen's own SCALE.
    if (scale == -1) scale = SCALE;
    clip->stop();
    MovieClip* animated = clip.get();
    // A clip with a single frame may only wrap the animation: then its first child is stepped
    // through, while the whole clip is still what gets drawn. If that child is no MovieClip, the
    // clip itself is stepped.
    if (clip->totalFrames() == 1 && clip->numChildren() > 0) animated = dynamic_cast<MovieClip*>(clip->getChildAt(0).get());
    std::vector<std::shared_ptr<BitmapData>> frames;
    if (!animated) animated = clip.get();
    animated->stop();
    // The glow is scaled along with the drawing: a blur of 4 at scale 2 becomes 8.
    for (GlowFilter& glow : animated->filters()) {
        glow.blurX *= scale;
        glow.blurY *= scale;
        glow.strength *= scale;
    }
    frames.reserve(static_cast<std::size_t>(animated->totalFrames()));
    // Frames count from 1, so frame 1 ends up at index 0. Each frame gets a bitmap of its own, all
    // of the same size.
    for (int frame = 1; frame <= animated->totalFrames(); ++frame) {
        animated->gotoAndStop(frame);
        auto bmp = std::make_shared<BitmapData>(pixels(width * scale), pixels(height * scale), true, 0);
        bmp->draw(*clip, scaling(scale, scale));
        frames.push_back(std::move(bmp));
    }
    deleteObject(clip);
    return frames;
}

// p is a share of the screen's width. Setting the width changes scaleX, and copying that to scaleY
// keeps the proportions.
void Root::scaleW(DisplayObject& clip, double p) {
    clip.setWidth(WIDTH * p);
    clip.setScaleY(clip.scaleX());
}

void Root::scaleH(DisplayObject& clip, double p) {
    clip.setHeight(HEIGHT * p);
    clip.setScaleX(clip.scaleY());
}

// The largest size that keeps the proportions and fits in w by h of the screen. On a screen of 800
// by 400 with both at 0.5, a clip of 100 by 100 first becomes 400 by 400, is taller than 200, and
// ends at 200 by 200.
void Root::scaleWH(DisplayObject& clip, double w, double h) {
    const double widthBefore = static_cast<int>(clip.width());
    const double heightBefore = static_cast<int>(clip.height());
    scaleW(clip, w);
    if (clip.height() > HEIGHT * h) {
        // Both sides go back to their whole-number sizes before the height decides instead.
        clip.setWidth(widthBefore);
        clip.setHeight(heightBefore);
        scaleH(clip, h);
    }
}

// Treats x as the left edge, which holds for art that starts at its own origin; margin corrects
// for art that does not.
void Root::centerOnX(DisplayObject& clip) { clip.setX((WIDTH - clip.width()) / 2); }

void Root::centerOnY(DisplayObject& clip) { clip.setY((HEIGHT - clip.height()) / 2); }

void Root::centerOnXY(DisplayObject& clip) {
    centerOnX(clip);
    centerOnY(clip);
}

void Root::position(DisplayObject& clip, double px, double py) {
    clip.setX(WIDTH * px);
    clip.setY(HEIGHT * py);
}

// x and y are design units from the chosen edges. Art 100 wide with bounds.x at -50, a margin of 5
// and both scales at 1 gets x = 55 from the left, so its edge is at 5. From the right of a screen
// 800 wide it gets 50 + 800 - 5 - 100 = 745, so its edge is at 795.
void Root::margin(DisplayObject& clip, double x, double y, bool fromRight, bool fromBottom) {
    const Rectangle bounds = clip.getBounds(&clip);
    const double left = -bounds.x * clip.scaleX();
    const double top = -bounds.y * clip.scaleY();
    clip.setX(fromRight ? left + WIDTH - x * SCALE - clip.width() : left + x * SCALE);
    clip.setY(fromBottom ? top + HEIGHT - y * SCALE - clip.height() : top + y * SCALE);
}

// With a centre given, the field is simply placed around it. With -1 it stays centred on the box
// it had at the first such call: a field at y 100 and 20 high that grows to 50 moves to 85.
// Working from the remembered y keeps repeated calls from drifting.
void Root::centerText(const std::shared_ptr<TextField>& field, double centre) {
    if (centre != -1) {
        field->setY(centre - field->height() / 2);
        return;
    }
    auto box = textBoxes.find(field.get());
    if (box == textBoxes.end() || box->second.field.expired())
        box = textBoxes.insert_or_assign(field.get(), TextBox{field, field->y(), field->height()}).first;
    field->setAutoSize("left");
    const double grown = field->height() - box->second.height;
    if (grown != 0) field->setY(box->second.y - grown / 2);
}

double Root::range(double n, double min, double max) { return std::min(std::max(n, min), max); }

// Just the visible children count, measured in the container's coordinates. With none visible the
// result is an empty rectangle instead of the starting extremes.
Rectangle Root::getBounds(const DisplayObjectContainer& container) {
    double left = INT_MAX, top = INT_MAX, right = 0, bottom = 0;
    bool any = false;
    for (const auto& child : container.children()) {
        if (!child->visible()) continue;
        const Rectangle b = child->getBounds(&container);
        left = std::min(left, b.x);
        top = std::min(top, b.y);
        right = std::max(right, b.right());
        bottom = std::max(bottom, b.bottom());
        any = true;
    }
    if (!any) return {};
    return {left, top, right - left, bottom - top};
}

double Root::convertPixelToCM(double px) { return 2.54 * px / DPI; }

void Root::disableMouse(DisplayObject& clip) { clip.disableMouse(); }

void Root::stopAll(DisplayObject& object) {
    if (auto* clip = dynamic_cast<MovieClip*>(&object)) clip->stop();
    if (DisplayObjectContainer* container = object.asContainer())
        for (const auto& child : container->children()) stopAll(*child);
}

void Root::addChild(std::shared_ptr<DisplayObject> object) { STAGE->addChild(std::move(object)); }

// Only detaches a direct child of the stage and takes nothing apart, unlike deleteObject. Before
// the stage exists, or for an object held elsewhere, it does nothing.
void Root::removeChildSafe(const std::shared_ptr<DisplayObject>& object) {
    if (object && STAGE && object->parent() == STAGE.get()) STAGE->removeChild(object.get());
}

const std::string& Root::quality() { return STAGE->quality; }

void Root::setQuality(const std::string& quality) { STAGE->quality = quality; }

void Root::setFocus(const std::shared_ptr<DisplayObject>& object) { focusObject = object; }

void Root::showBlackScreen(bool loading) {
    // A second call replaces the cover, so two never darken the screen together.
    hideBlackScreen();
    overlay = AssetLibrary::instance().create("PauseBGAsset");
    overlay->setWidth(WIDTH);
    overlay->setHeight(HEIGHT);
    addChild(overlay);
    fadeIn(overlay);
    if (!loading) return;
    loadingSign = AssetLibrary::instance().create("LoadingAsset");
    scaleH(*loadingSign, LOADING_HEIGHT);
    centerOnXY(*loadingSign);
    // Added after the cover, so that it is drawn above it.
    addChild(loadingSign);
    fadeIn(loadingSign);
}

void Root::showBlackScreenWithHole(double x, double y, double w, double h) {
    hideBlackScreen();
    auto pixelsOfCover = std::make_shared<BitmapData>(pixels(WIDTH), pixels(HEIGHT), true, 0);
    drawCoverWithHole(*pixelsOfCover, x, y, w, h);
    overlay = std::make_shared<Bitmap>(pixelsOfCover);
    overlay->setAlpha(HOLE_ALPHA);
    addChild(overlay);
    fadeIn(overlay);
}

// The rim's glow reaches only a few pixels: only the band around the hole is
// drawn through the filter (a screen-wide blur cost a hint its frame), the
// rest of the screen is filled black, as the cover's opaque inside is.
void Root::drawCoverWithHole(BitmapData& target, double x, double y, double w, double h) {
    const double room = HOLE_GLOW_ROOM * SCALE;
    const Rectangle screen{0, 0, static_cast<double>(target.width()), static_cast<double>(target.height())};
    // Cut to the screen: with a room of 20, a hole at x 10 would start its band at -10, and it
    // starts at 0.
    Rectangle band = Rectangle{x - room, y - room, w + 2 * room, h + 2 * room}.intersection(screen);
    if (!band.isEmpty()) {
        // On whole pixels, so that the fill meets the band's edge without a seam.
        const double left = std::floor(band.x), top = std::floor(band.y);
        band = {left, top, std::ceil(band.right()) - left, std::ceil(band.bottom()) - top};
        Shape cover;
        Graphics& g = cover.graphics();
        g.beginFill(0x000000, 1);
        g.drawRect(band.x, band.y, band.width, band.height);
        // Inside the same fill as the rectangle, the overlapping shape is left empty, and that
        // makes the hole.
        g.drawRoundRect(x, y, w, h, 20 * SCALE, 10 * SCALE);
        g.endFill();
        GlowFilter glow;
        glow.color = 0xFFFFFF;
        glow.blurX = glow.blurY = 3 * SCALE;
        glow.strength = 5;
        glow.quality = 2;
        cover.setFilters({glow});
        target.draw(cover);
    }
    constexpr std::uint32_t BLACK = 0xFF000000;
    // The hole and the room for its glow lie wholly off the screen, so the cover is plain black.
    if (band.isEmpty()) {
        target.fillRect(screen, BLACK);
        return;
    }
    // Full-width strips above and below the band, then pieces left and right at its height. For a
    // band of 200 by 100 at 100, 100 on a screen of 800 by 400 they are 800 by 100, 800 by 200,
    // 100 by 100 and 500 by 100.
    target.fillRect({0, 0, screen.width, band.y}, BLACK);
    target.fillRect({0, band.bottom(), screen.width, screen.height - band.bottom()}, BLACK);
    target.fillRect({0, band.y, band.x, band.height}, BLACK);
    target.fillRect({band.right(), band.y, screen.width - band.right(), band.height}, BLACK);
}

void Root::hideBlackScreen() {
    if (!overlay) return;
    // The fade is stopped first, so that no tween goes on changing a deleted object.
    Tween::killTweensOf(overlay);
    deleteObject(overlay);
    overlay.reset();
    if (loadingSign) {
        Tween::killTweensOf(loadingSign);
        deleteObject(loadingSign);
        loadingSign.reset();
    }
}

bool Root::blackScreenShown() { return overlay != nullptr; }

// Locks are counted: after two calls, input returns only with the second unlockScreen.
void Root::lockScreen() {
    ++lockRequests;
    STAGE->pointerInputEnabled = false;
}

void Root::unlockScreen() {
    if (--lockRequests > 0) return;
    // An unlock without a lock would leave -1 and swallow the next lock's count, so the count
    // starts again from 0.
    lockRequests = 0;
    STAGE->pointerInputEnabled = true;
}

int Root::lockCount() { return lockRequests; }

}  // namespace tivela
