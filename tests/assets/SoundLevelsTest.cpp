/*
 * Renders the whole sound bank and holds each sound in USES against the limits of its kind: peak,
 * loudness, DC offset, length and how it ends. measure() takes linear figures from the stored
 * samples, and the test scales them by the call's volume and the master before turning them into
 * decibels. Loops are judged at their seam, other sounds by their last 5 ms and trailing silence.
 * The bank has to be joined before its samples are asked for. One table row is printed per sound
 * along the way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/SoundBank.hpp"

namespace tivela {
namespace {

// How each sound is used: what it is, the volume of its most frequent call
// and the loudest volume any caller gives it (before the master's 0.9).
enum class Kind { HERO, PICKUP, INTERFACE, GAUGE, EVENT, MUSIC, AMBIENCE };
// The two volumes serve different limits: the usual one sets the RMS that is judged, the loudest
// one the peak and the tail. CoinSnd is judged at 0.9 * 0.2 = 0.18 for its RMS but at 0.9 * 1 =
// 0.9 for its peak.
struct Use {
    const char* soundClass;
    Kind kind;
    double callVolume;
    double loudestVolume;
    double minSeconds = 0;  // gauges and tunes
    double maxSeconds = 0;  // 0: the kind's own limit
    bool loop = false;
};

constexpr double MASTER = 0.9;
const Use USES[] = {
    {"JumpSnd", Kind::HERO, 0.2, 0.2},
    {"DJumpSnd", Kind::HERO, 0.2, 0.2},
    {"AnchorSnd", Kind::HERO, 1, 1},
    {"LandSnd", Kind::HERO, 1, 1},
    {"CoinSnd", Kind::PICKUP, 0.2, 1},
    {"SeedSnd", Kind::PICKUP, 0.8, 0.9},
    {"BeeSnd", Kind::PICKUP, 1, 1},
    {"NewPlantSnd", Kind::PICKUP, 1, 1},
    {"ObstacleSnd", Kind::EVENT, 0.7, 0.7},
    {"CloudSnd", Kind::EVENT, 1.4, 1.4},
    {"HengeSnd", Kind::EVENT, 1, 1},
    {"ChestSnd", Kind::EVENT, 1, 1},
    {"OpenChestSnd", Kind::EVENT, 1, 1},
    {"BoostSnd", Kind::EVENT, 1, 1},
    {"NoomRaySND", Kind::EVENT, 1, 1},
    {"ChakraSnd", Kind::EVENT, 0.8, 0.8},
    {"NoomLevelUpSnd", Kind::EVENT, 1, 1},
    {"RankSnd", Kind::EVENT, 1, 1},
    {"LevelUpSnd", Kind::EVENT, 0.7, 0.7},
    {"ButtonSnd", Kind::INTERFACE, 1.3, 1.3},
    {"ShopClickSnd", Kind::INTERFACE, 1.3, 1.3},
    {"BuySnd", Kind::INTERFACE, 0.8, 0.8},
    {"UnlockSnd", Kind::INTERFACE, 0.8, 0.8},
    {"MoreCubesSnd", Kind::INTERFACE, 1, 1},
    {"MoreSeedSnd", Kind::INTERFACE, 1, 1},
    {"MoreO2Snd", Kind::INTERFACE, 1, 1},
    {"EmblemSnd", Kind::INTERFACE, 1, 1},
    {"BlipSnd", Kind::INTERFACE, 1, 1},
    {"GaugeSnd", Kind::GAUGE, 1.5, 1.5, 4.5},
    {"NoomGaugeSnd", Kind::GAUGE, 1.8, 1.8, 1.6},
    {"MenuSnd", Kind::MUSIC, 1, 1, 60, 600, true},
    {"IngameSnd", Kind::MUSIC, 1, 1, 60, 600, true},
    {"EndSnd", Kind::MUSIC, 1, 1, 15, 30},
    {"SkySnd", Kind::MUSIC, 1, 1, 30, 600},
    {"SpaceSnd", Kind::AMBIENCE, 0.7, 0.7, 20, 600},
    {"WindSnd", Kind::AMBIENCE, 0.3, 0.3, 8, 600, true},
};

// The floor of 1e-12 keeps silence finite, at -240 dB, where log10(0) would give minus infinity.
double db(double v) { return 20 * std::log10(std::max(v, 1e-12)); }

// Linear values of the samples as stored, with no volume applied, so one measurement serves both
// the usual and the loudest call.
struct Figures {
    double seconds = 0, peak = 0, rms = 0, offset = 0, lastPeak = 0, trailing = 0;
    double seamBefore = 0, seamAfter = 0, seamStep = 0, largestStep = 0;
};

// Expects interleaved stereo at 44100 Hz, so a frame is two floats. The vector must not be empty,
// because the RMS and the offset divide by its size.
Figures measure(const std::vector<float>& s) {
    Figures f;
    const std::size_t frames = s.size() / 2;
    f.seconds = frames / 44100.0;
    double sum = 0, squares = 0;
    for (float v : s) {
        f.peak = std::max(f.peak, static_cast<double>(std::fabs(v)));
        sum += v;
        squares += static_cast<double>(v) * v;
    }
    f.rms = std::sqrt(squares / static_cast<double>(s.size()));
    f.offset = sum / static_cast<double>(s.size());
    // The last 220 frames, about 5 ms. The min keeps the unsigned start index from wrapping when a
    // sound is shorter than that.
    for (std::size_t i = s.size() - std::min<std::size_t>(s.size(), 2 * 220); i < s.size(); ++i)
        f.lastPeak = std::max(f.lastPeak, static_cast<double>(std::fabs(s[i])));
    // Two floats back is the previous sample of the same channel; comparing neighbours would
    // measure left against right.
    for (std::size_t i = 2; i < s.size(); ++i)
        f.largestStep = std::max(f.largestStep, static_cast<double>(std::fabs(s[i] - s[i - 2])));
    return f;
}

// The range counts floats, not frames, and must hold at least one, since the sum is divided by its
// length.
double rmsOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double squares = 0;
    for (std::size_t i = from; i < to; ++i) squares += static_cast<double>(s[i]) * s[i];
    return std::sqrt(squares / static_cast<double>(to - from));
}

// Each sound against its kind's limits; the figures go to docs/sound.md.
TEST(SoundLevelsTest, EverySoundSitsInItsKindsLevelsAndEndsOrLoopsCleanly) {
    SoundBank& bank = SoundBank::instance();
    bank.begin(TIVELA_ASSET_DIR);
    ASSERT_EQ(bank.join(), "");
    std::printf("| sound | s | peak at loudest | played RMS | DC offset | last 5 ms | seam |\n|---|---|---|---|---|---|---|\n");
    for (const Use& use : USES) {
        SCOPED_TRACE(use.soundClass);
        const auto pcm = bank.pcm(use.soundClass);
        ASSERT_TRUE(pcm) << "no sound file";
        const std::vector<float>& s = pcm->samples;
        Figures f = measure(s);
        const double loudest = MASTER * use.loudestVolume, played = MASTER * use.callVolume;
        // At most -1 dB, a factor of about 0.891. CloudSnd is played at 0.9 * 1.4 = 1.26, so its
        // stored peak may reach only about 0.707.
        EXPECT_LE(db(f.peak * loudest), -1);
        EXPECT_LE(std::fabs(f.offset), 0.002);
        // The starting range holds for HERO, PICKUP, INTERFACE and GAUGE; the three other kinds
        // replace it.
        double low = -24, high = -16;
        if (use.kind == Kind::EVENT) low = -20, high = -12;
        if (use.kind == Kind::MUSIC) low = -24, high = -18;
        if (use.kind == Kind::AMBIENCE) low = -32, high = -22;
        // JumpSnd is played at 0.18, which is -14.9 dB, so its stored RMS has to lie between about
        // -9.1 and -1.1 dB to land in -24 to -16.
        const double playedRms = db(f.rms * played);
        EXPECT_GE(playedRms, low);
        EXPECT_LE(playedRms, high);
        double longest = use.maxSeconds;
        // The last value, 0.6 s, is meant for HERO and PICKUP. A MUSIC or AMBIENCE row without its
        // own maximum would fall to it as well, so those rows must give one.
        if (longest == 0) longest = use.kind == Kind::INTERFACE ? 0.15 : use.kind == Kind::EVENT ? 2.5 : use.kind == Kind::GAUGE ? 600 : 0.6;
        EXPECT_LE(f.seconds, longest);
        EXPECT_GE(f.seconds, use.minSeconds);
        std::string seam = "-";
        if (use.loop) {
            // Rendered twice end to end: the 20 ms either side of the join alike, no step there.
            const std::size_t window = 2 * 882;
            // The window is 882 frames of two floats. A loop must be at least that long, because
            // the subtraction from s.size() is unsigned.
            const double before = rmsOf(s, s.size() - window, s.size()), after = rmsOf(s, 0, window);
            EXPECT_LE(std::fabs(db(before) - db(after)), 3);
            // Left is compared with left and right with right: the first frame is s[0] and s[1],
            // the last one s[size - 2] and s[size - 1].
            const double step = std::max(std::fabs(s[0] - s[s.size() - 2]), std::fabs(s[1] - s[s.size() - 1]));
            EXPECT_LE(step, f.largestStep);
            char text[64];
            std::snprintf(text, sizeof text, "%.1f dB, step %.4f", db(after) - db(before), step);
            seam = text;
        } else {
            EXPECT_LE(db(f.lastPeak * loudest), -40);
            // The trailing silence (below -60 dBFS as played loudest) is at most 50 ms.
            std::size_t last = 0;
            // Finds the last sample still heard. If none is, the index stays 0 and the whole sound
            // counts as trailing silence, so a silent file longer than 50 ms fails here too.
            for (std::size_t i = 0; i < s.size(); ++i)
                if (std::fabs(s[i]) * loudest > 0.001) last = i;
            EXPECT_LE((s.size() - last) / 2 / 44100.0, 0.05);
        }
        char last[16] = "-";
        if (!use.loop) std::snprintf(last, sizeof last, "%.1f", db(f.lastPeak * loudest));
        std::printf("| %s | %.2f | %.1f | %.1f | %.4f | %s | %s |\n", use.soundClass, f.seconds, db(f.peak * loudest),
                    playedRms, std::fabs(f.offset), last, seam.c_str());
    }
}

}  // namespace
}  // namespace tivela
