/*
 * Holds the FreeType text layout against the Pango one: first the sizes and baselines for the
 * game's own texts, then the pixels drawn for one field in three alignments. Line breaking and the
 * change of font face are tested on FreeType alone. The helpers at the top gather the texts, leave
 * out those whose long words the two layouts may cut differently, and set the tolerance. The font
 * face and the field's measuring function are shared by the whole process, so the tests that
 * change them put them back.
 */
#include "display/text/FreeTypeFontLibrary.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/ArtParser.hpp"
#include "display/BitmapData.hpp"
#include "display/FontLibrary.hpp"
#include "display/text/TextLayout.hpp"
#include "models/MissionList.hpp"
#include "models/RankNameList.hpp"
#include "models/Texts.hpp"
#include "tools/TextUtils.hpp"

namespace tivela {
namespace {

// A text to lay out, with a label that serves only the failure message. The format and wrap width
// count only when ownFormat is true; other texts go through a fixed set of styles instead.
struct GameText {
    std::string where;
    std::string text;
    TextFormat format;  // the field's own, for the art's texts
    double wrapWidth = 0;
    bool ownFormat = false;
};

// Walks the tree depth first, a node before its children. A node without text of its own is passed
// over, but its children are still visited.
void artTexts(const ArtNode& node, const std::string& file, std::vector<GameText>& out) {
    if (node.kind == ArtNode::Kind::Text && !node.text.empty())
        out.push_back({file + " " + node.name, node.text, node.format, node.wrapWidth, true});
    for (const ArtNode& child : node.children) artTexts(child, file, out);
}

// Every text the player reads: the labels, descriptions and hints by key, the
// missions as the panel words them, the ranks, and the art's own text fields.
std::vector<GameText> gameTexts() {
    std::vector<GameText> texts;
    for (const Texts::Entry& e : Texts::TABLE)
        if (!e.text.empty()) texts.push_back({std::string(e.key), std::string(e.text), {}, 0, false});
    // The mission's total replaces the count placeholder, and the endings for a single run and for
    // a biom are added in that order, so the sentence measured has its full length.
    for (const MissionList::Mission& m : MissionList::catalogue()) {
        std::string text =
            TextUtils::format(MissionList::INFO[m.type].info, {{"count", std::to_string(m.total)}});
        if (m.singleRun) text += " in a single run";
        if (!m.biom.empty()) text += Texts::getText(m.biom + "_mission");
        texts.push_back({m.id, text, {}, 0, false});
    }
    for (std::string_view rank : RankNameList::DATA) texts.push_back({"rank", std::string(rank), {}, 0, false});
    // The directory gives its files in no set order, so nothing below may depend on where a text
    // stands in the list.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TIVELA_ASSET_DIR) / "art")) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path());
        std::stringstream svg;
        svg << in.rdbuf();
        artTexts(ArtParser::parse(svg.str()), entry.path().filename().string(), texts);
    }
    return texts;
}

// Whether some word of the text is wider than the wrap width: where such a
// word is cut (and hyphenated) is the layouts' own choice, told apart below.
bool wordWider(const std::string& text, const TextFormat& format, double wrap) {
    // A wrap width of zero means no wrapping, so no word can be too wide.
    if (wrap <= 0) return false;
    std::size_t from = 0;
    while (from < text.size()) {
        // With no separator left, find_first_of gives npos, the largest size, and min turns it
        // into the end of the text. The last word is then measured and from passes the end, which
        // stops the loop. A hyphen does not separate words here, so "sky-temple" is measured
        // whole.
        const std::size_t to = std::min(text.find_first_of(" \n", from), text.size());
        if (FreeTypeFontLibrary::measure(text.substr(from, to - from), format, 0).width > wrap) return true;
        from = to + 1;
    }
    return false;
}

// The tolerance is a share of Pango's value but at least half a pixel: at a share of 0.02, a width
// of 200 may differ by 4 and a width of 10 by 0.5.
bool near(double freeType, double pango, double share) {
    return std::abs(freeType - pango) <= std::max(share * pango, 0.5);
}

TEST(FreeTypeFontLibraryTest, LaysEveryGameTextOutAsPangoDoes) {
    const std::vector<GameText> texts = gameTexts();
    // Without this floor, a list that failed to fill would let the loop below pass without
    // comparing anything.
    ASSERT_GT(texts.size(), 250u);
    struct Style {
        double size;
        bool bold;
    };
    const Style styles[] = {{13, false}, {20, true}, {32, false}};
    const double wraps[] = {0, 110, 240};
    int laid = 0, wrapped = 0;
    for (const GameText& t : texts) {
        std::vector<std::pair<TextFormat, double>> cases;
        // An art text is tried at its own wrap width and again unwrapped; any other text gets
        // three styles times three wraps, nine cases.
        if (t.ownFormat) {
            cases.emplace_back(t.format, t.wrapWidth);
            cases.emplace_back(t.format, 0);
        } else {
            for (const Style& s : styles)
                for (double wrap : wraps) {
                    TextFormat format;
                    format.size = s.size;
                    format.bold = s.bold;
                    cases.emplace_back(format, wrap);
                }
        }
        for (const auto& [format, wrap] : cases) {
            if (wordWider(t.text, format, wrap)) continue;
            const TextField::Size pango = FontLibrary::measure(t.text, format, wrap);
            const TextField::Size ours = FreeTypeFontLibrary::measure(t.text, format, wrap);
            // The same lines (the height counts them), each as wide.
            EXPECT_TRUE(near(ours.width, pango.width, 0.02) && near(ours.height, pango.height, 0.005))
                << t.where << " \"" << t.text << "\" at " << format.size << (format.bold ? " bold" : "")
                << " wrapped at " << wrap << ": " << ours.width << " x " << ours.height << ", Pango "
                << pango.width << " x " << pango.height;
            ++laid;
            // The empty text is one line high, so anything above one and a half such heights has
            // at least two lines. Texts with line breaks of their own count here too, even
            // unwrapped.
            if (pango.height > FontLibrary::measure("", format, 0).height * 1.5) ++wrapped;
        }
    }
    EXPECT_GT(wrapped, 100) << "of " << laid;
    for (double size : {13.0, 20.0, 48.0}) {
        TextFormat format;
        format.size = size;
        // The tolerance grows with the size: 0.13 at 13 and 0.48 at 48.
        EXPECT_NEAR(FreeTypeFontLibrary::baseline(format), FontLibrary::baseline(format), 0.01 * size);
    }
}

TEST(FreeTypeFontLibraryTest, BreaksBetweenWordsThenInsideAWordTooLong) {
    TextFormat format;
    format.size = 20;
    // The wraps below are built from measured widths, so the expected breaks do not hang on the
    // exact metrics of the face.
    const double word = FreeTypeFontLibrary::measure("galaxy", format, 0).width;
    struct Case {
        std::string text;
        double wrap;
        std::vector<std::string> lines;
    };
    // A space or hyphen at a break stays on the line it ends, while a newline, or "\r\n" as one
    // break, belongs to no line. "4-8" moves down whole although "to 4-" would fit: a hyphen
    // between digits is no place to break. Empty text still gives one empty line.
    const std::vector<Case> cases = {
        {"galaxy galaxy galaxy", word * 2.5, {"galaxy galaxy ", "galaxy"}},
        {"galaxy\ngalaxy", 0, {"galaxy", "galaxy"}},
        {"galaxy\r\n\ngalaxy", 0, {"galaxy", "", "galaxy"}},
        {"sky-temple sky-temple", FreeTypeFontLibrary::measure("sky-temple sky-", format, 0).width + 1,
         {"sky-temple sky-", "temple"}},
        {"to 4-8", FreeTypeFontLibrary::measure("to 4-", format, 0).width + 1, {"to ", "4-8"}},
        {"galaxygalaxy", word * 0.8, {}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        const TextLayout laid = FreeTypeFontLibrary::layout(c.text, format, c.wrap);
        std::vector<std::string> lines;
        for (const TextLayout::Line& line : laid.lines()) lines.push_back(c.text.substr(line.begin, line.end - line.begin));
        // This case lists no expected lines, because the cut depends on the glyph widths; it is
        // checked by what must hold for any cut.
        if (c.text == "galaxygalaxy") {
            // Cut where the glyphs' widths say, each cut marked by a hyphen.
            std::string joined;
            for (const std::string& l : lines) joined += l;
            EXPECT_EQ(joined, c.text);
            // The text is two words wide and a line holds 0.8 of a word, so two lines reach only
            // 1.6 and a third is needed.
            EXPECT_GE(lines.size(), 3u);
            // The hyphen is a glyph without a byte in the text, so each line but the last has one
            // glyph more than its letters.
            for (std::size_t i = 0; i + 1 < laid.lines().size(); ++i)
                EXPECT_EQ(laid.lines()[i].glyphs.size(), lines[i].size() + 1) << lines[i];
        } else {
            EXPECT_EQ(lines, c.lines) << c.text;
        }
        for (const TextLayout::Line& line : laid.lines()) {
            // A line of one byte is exempt, since a single character cannot be cut further to fit.
            if (c.wrap > 0 && line.end - line.begin > 1) EXPECT_LE(line.width, c.wrap) << c.text;
        }
    }
}

TEST(FreeTypeFontLibraryTest, DrawsWhereFontLibraryDraws) {
    for (const char* align : {"left", "center", "right"}) {
        TextFormat format;
        format.size = 18;
        format.color = 0xFFFFFF;
        format.align = align;
        TextField field;
        field.setDefaultTextFormat(format);
        field.setWordWrap(true);
        field.setMultiline(true);
        field.setText("Find it in an egg\nOR\nuse your seeds.");
        field.setWidth(150);
        field.setHeight(90);
        // Both bitmaps start fully transparent, so alpha alone tells ink from background. They are
        // larger than the 150 x 90 field, which leaves room to see ink that strays past its right
        // or bottom edge.
        BitmapData pango(160, 100, true, 0), ours(160, 100, true, 0);
        // Each install must come right before its own draw, as it decides which library draws the
        // field.
        FontLibrary::install();
        pango.draw(field);
        FreeTypeFontLibrary::install();
        ours.draw(field);
        // Puts the plain estimate back, so later tests do not measure with a real font.
        TextField::measure = &TextField::estimate;
        // The same ink, give or take anti-aliasing at the glyphs' edges.
        long long differing = 0, inked = 0;
        for (std::size_t i = 0; i < pango.pixels().size(); ++i) {
            const int a = int(pango.pixels()[i] >> 24), b = int(ours.pixels()[i] >> 24);
            inked += a > 0;
            differing += std::abs(a - b) > 64;
        }
        // Two blank bitmaps would agree perfectly, so a minimum of ink is asked for first. Then
        // fewer than one in twenty may differ: with 1000 inked pixels, at most 49.
        EXPECT_GT(inked, 300) << align;
        EXPECT_LT(differing, inked / 20) << align << ": " << differing << " of " << inked;
    }
}

TEST(FreeTypeFontLibraryTest, TakesAnotherFaceFromAFile) {
    EXPECT_EQ(FreeTypeFontLibrary::faceFamily(), "Quicksand");
    // A file that cannot be opened must leave the face as it was; the width measured next is
    // compared with Quicksand's at the end.
    EXPECT_FALSE(FreeTypeFontLibrary::setFontFile("/nonexistent/font.ttf"));
    TextFormat format;
    format.size = 20;
    const double quicksand = FreeTypeFontLibrary::measure("Tivela runs", format, 0).width;
    ASSERT_TRUE(FreeTypeFontLibrary::setFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    EXPECT_EQ(FreeTypeFontLibrary::faceFamily(), "DejaVu Sans");
    EXPECT_NE(FreeTypeFontLibrary::measure("Tivela runs", format, 0).width, quicksand);
    // Brings Quicksand back, for the last check and for whatever test runs next in this process.
    FreeTypeFontLibrary::setFontFolder(TIVELA_FONT_DIR);
    EXPECT_DOUBLE_EQ(FreeTypeFontLibrary::measure("Tivela runs", format, 0).width, quicksand);
}

}  // namespace
}  // namespace tivela
