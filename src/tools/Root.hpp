#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/Rectangle.hpp"

namespace tivela {

class Bitmap;
class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
class Stage;
class TextField;

// The screen metrics and frame-time globals every module reads (only `Main`
// writes them), and the display helpers every screen uses: thorough
// deletion, vector art drawn into bitmaps once, placing and scaling against
// the screen, the black overlay behind panels and a counted input lock.
struct Root {
    static constexpr int CONST_WIDTH = 1280;
    static constexpr int CONST_HEIGHT = 1000;
    static constexpr int TIMELAP_CONST = 25;  // the base step, ms

    static inline unsigned WIDTH = 800;
    static inline unsigned HEIGHT = 600;
    static inline double SCALE = 600.0 / CONST_HEIGHT;
    static inline double SCALE_W = 800.0 / CONST_WIDTH;
    static inline std::shared_ptr<Stage> STAGE;

    static inline std::int64_t TIME = 0;
    static inline int TIMELAP = 0;
    static inline double TIMELAP_SCALE = 0;
    static inline double DPI = 96;
    static inline std::string QUALITY = "high";

    // The frame-clock rule: elapsed ms capped at 40, in base steps, with the
    // extra factor above one base step (40 ms counts as 1.73333 steps).
    static double timelapScale(int elapsedMs);

    // Deleting. Owners clear their own fields that point at the object.
    static void deleteObject(const std::shared_ptr<DisplayObject>& object, bool soft = false);
    static void deleteObjects(const std::vector<std::shared_ptr<DisplayObject>>& list);

    // Drawing art into bitmaps.
    struct OptimumBmp {
        std::shared_ptr<BitmapData> bmp;  // power-of-two sides
        double offsetX = 0;  // where the art's top-left lies from its registration point, shown pixels
        double offsetY = 0;
        double scaleX = 1;  // show the pixels scaled by these to get the size asked for
        double scaleY = 1;
    };
    static std::shared_ptr<Bitmap> convertToBmp(const std::shared_ptr<DisplayObject>& clip, bool scaling = true,
                                                bool deleteClip = true, std::shared_ptr<Bitmap> bitmap = nullptr);
    static std::shared_ptr<Bitmap> convertToBmpWithScale(const std::shared_ptr<DisplayObject>& clip, double scaleX,
                                                         double scaleY, bool deleteClip = true,
                                                         std::shared_ptr<Bitmap> bitmap = nullptr);
    static OptimumBmp drawOptimum(const std::shared_ptr<DisplayObject>& clip, bool keepScale = false);
    static std::shared_ptr<Bitmap> getOptimumBmp(const std::shared_ptr<DisplayObject>& clip);
    static std::vector<std::shared_ptr<BitmapData>> createBmpSequence(const std::shared_ptr<MovieClip>& clip,
                                                                      double width, double height,
                                                                      double scale = -1);

    // Placing and scaling against the screen.
    static void scaleW(DisplayObject& clip, double p);
    static void scaleH(DisplayObject& clip, double p);
    static void scaleWH(DisplayObject& clip, double w, double h);
    static void centerOnX(DisplayObject& clip);
    static void centerOnY(DisplayObject& clip);
    static void centerOnXY(DisplayObject& clip);
    static void position(DisplayObject& clip, double px, double py);
    static void margin(DisplayObject& clip, double x, double y, bool fromRight = false, bool fromBottom = false);
    static void centerText(const std::shared_ptr<TextField>& field, double centre = -1);
    static double range(double n, double min, double max);
    // The union of the visible children's bounds; an empty box when none is visible.
    static Rectangle getBounds(const DisplayObjectContainer& container);
    static double convertPixelToCM(double pixels);
    static void disableMouse(DisplayObject& clip);
    static void stopAll(DisplayObject& object);
    static void addChild(std::shared_ptr<DisplayObject> object);
    static void removeChildSafe(const std::shared_ptr<DisplayObject>& object);
    static const std::string& quality();
    static void setQuality(const std::string& quality);
    static void setFocus(const std::shared_ptr<DisplayObject>& object);

    // The overlay behind panels, and the input lock.
    static void showBlackScreen(bool loading = false);
    static void showBlackScreenWithHole(double x, double y, double w, double h);
    // The cover that screen shows, into a transparent bitmap of the screen's size.
    static void drawCoverWithHole(BitmapData& target, double x, double y, double w, double h);
    static void hideBlackScreen();
    static bool blackScreenShown();
    static void lockScreen();
    static void unlockScreen();
    static int lockCount();
};

}  // namespace tivela
