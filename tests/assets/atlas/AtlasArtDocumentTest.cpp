/*
 * Bakes a small SVG into atlas pages at scales 1 and 1.5, then parses the same text twice, once
 * with documents that draw the file and once with documents that read the atlas, and compares the
 * two pictures pixel by pixel. ArtParser takes the maker of the document as an argument, so the
 * tree is built the same way and only the source of the pixels differs. The remaining tests cover
 * changed art, the choice of scale and bakes that fail. Each test starts from the fresh bake made
 * in SetUp.
 */
#include "assets/atlas/AtlasArtDocument.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "assets/ArtContent.hpp"
#include "assets/ArtParser.hpp"
#include "assets/SvgArtDocument.hpp"
#include "assets/atlas/ArtAtlas.hpp"
#include "assets/atlas/ArtBaker.hpp"
#include "support/ScratchFolder.hpp"

namespace tivela {
namespace {

// A part placed by a transform, a gradient, a stroke, and a nested part under
// its own rotation: what the bake must carry over whole.
constexpr const char* FIXTURE = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -40 200 120">
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#F4C542"/><stop offset="1" stop-color="#3A7D44"/></linearGradient></defs>
  <rect x="-40" y="-30" width="90" height="60" rx="12" fill="url(#g)" stroke="#2B2B40" stroke-width="4"/>
  <g data-name="wing" transform="translate(70 10) rotate(20)">
    <path d="M0,0 C20,-30 50,-30 60,0 Z" fill="#E85D75"/>
    <g data-name="tip" transform="translate(55 -5) scale(0.8)"><circle r="9" fill="#5B8DEF"/></g>
  </g>
</svg>)svg";

// Goes depth first, a node before its children, so two trees of the same art give lists that can
// be paired by index. The pointers are borrowed: the tree must outlive the list.
void collect(const ArtNode& node, std::vector<const ArtContent*>& out) {
    if (const auto* art = dynamic_cast<const ArtContent*>(node.content.get())) out.push_back(art);
    for (const ArtNode& child : node.children) collect(child, out);
}

// Owns its cairo surface and destroys it once, so it is handed around by reference; a copy would
// destroy the same surface again.
struct AtlasPixels {
    cairo_surface_t* surface;
    explicit AtlasPixels(int w, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
    ~AtlasPixels() { cairo_surface_destroy(surface); }
    // The stride is in bytes and may exceed the width, so it is added to the byte pointer before
    // the cast to pixels.
    const std::uint32_t* row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                      y * cairo_image_surface_get_stride(surface));
    }
};

// The clip painted as its instance shows it, through `m`: each part at its placement.
void paintTree(cairo_t* cr, const ArtNode& node) {
    for (const ArtNode& child : node.children) {
        if (child.content) child.content->paint(cr);
        if (child.kind != ArtNode::Kind::Clip) continue;
        cairo_save(cr);
        const Matrix& p = child.placement;
        const cairo_matrix_t placement{p.a, p.b, p.c, p.d, p.tx, p.ty};
        cairo_transform(cr, &placement);
        paintTree(cr, child);
        cairo_restore(cr);
    }
}

void paintAll(const ArtNode& art, const cairo_matrix_t& m, AtlasPixels& into) {
    cairo_surface_flush(into.surface);
    cairo_t* cr = cairo_create(into.surface);
    // Sets the outer matrix once. paintTree multiplies the parts' placements onto it and restores
    // it after each part, so siblings do not inherit one another's transform.
    cairo_set_matrix(cr, &m);
    paintTree(cr, art);
    cairo_destroy(cr);
    // Cairo must finish its pending drawing before compare() reads the memory directly.
    cairo_surface_flush(into.surface);
}

// The largest difference of one channel, and the mean over every channel.
void compare(const AtlasPixels& a, const AtlasPixels& b, int w, int h, int& worst, double& mean, int& worstX,
             int& worstY) {
    // worstX and worstY are written only when a difference is found, so the caller has to start
    // them at a valid pixel.
    worst = 0;
    long long sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int shift = 0; shift < 32; shift += 8) {
                // The bytes become int before the subtraction; unsigned values would wrap where b
                // is the larger.
                const int d = std::abs(int((a.row(y)[x] >> shift) & 0xFF) - int((b.row(y)[x] >> shift) & 0xFF));
                if (d > worst) {
                    worst = d;
                    worstX = x;
                    worstY = y;
                }
                sum += d;
            }
    // Four channels a pixel: for 320 by 200 the sum is divided by 256000, so a mean of 0.05 allows
    // a total difference of 12800.
    mean = double(sum) / (4.0 * w * h);
}

class AtlasArtDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(_assets.path() / "art");
        std::ofstream(_assets.path() / "art" / "Fixture.svg") << FIXTURE;
        std::ostringstream errors;
        // Both scales go into one folder, which the choice of the nearest bake relies on. 0 means
        // success, and a failed assertion here keeps the test body from running.
        for (double scale : {1.0, 1.5}) ASSERT_EQ(ArtBaker::bake(_assets.path(), _baked.path(), scale, errors), 0) << errors.str();
        _atlas.setFolder(_baked.path());
    }

    // The parser still reads the SVG text for the tree and the placements; the atlas stands in
    // where SvgArtDocument would otherwise draw.
    ArtNode parseFromAtlas() {
        return ArtParser::parse(FIXTURE, [this](const Rectangle& box) {
            return std::make_shared<AtlasArtDocument>(box, &_atlas);
        });
    }

    test::ScratchFolder _assets{"tivela-atlas-art"}, _baked{"tivela-atlas"};
    ArtAtlas _atlas;
};

TEST_F(AtlasArtDocumentTest, PaintsThePixelsTheFileDraws) {
    _atlas.chooseScale(1.4);  // a 1008-pixel screen: the 1.5 bake is nearer
    const ArtNode svg = ArtParser::parse(FIXTURE, [](const Rectangle& box) {
        return std::make_shared<SvgArtDocument>(box);
    });
    const ArtNode atlas = parseFromAtlas();
    EXPECT_EQ(_atlas.scale(), 1.5);
    std::vector<const ArtContent*> fromSvg, fromAtlas;
    collect(svg, fromSvg);
    collect(atlas, fromAtlas);
    // One content each for the rectangle at the top, the path in "wing" and the circle in "tip".
    ASSERT_EQ(fromSvg.size(), 3u);
    ASSERT_EQ(fromAtlas.size(), fromSvg.size());
    for (std::size_t i = 0; i < fromSvg.size(); ++i) {
        const Rectangle a = fromSvg[i]->bounds(), b = fromAtlas[i]->bounds();
        EXPECT_NEAR(a.x, b.x, 1e-9) << i;
        EXPECT_NEAR(a.y, b.y, 1e-9) << i;
        EXPECT_NEAR(a.width, b.width, 1e-9) << i;
        EXPECT_NEAR(a.height, b.height, 1e-9) << i;
    }
    struct Placement {
        const char* name;
        cairo_matrix_t m;
        int worst;     // one channel, of 255
        double mean;   // over the picture
    };
    // The surface holds the whole view box: at the baked scale its corners (-50, -40) and (150,
    // 80) land on (15, 10) and (315, 190). The "turned" matrix is a turn of about 30 degrees at a
    // scale close to 1.5. When resampled, single edge pixels may differ widely, so the mean is the
    // tighter check on the picture as a whole.
    const Placement placements[] = {
        // At the bake's scale on whole pixels: the very pixels.
        {"baked scale", {1.5, 0, 0, 1.5, 90, 70}, 2, 0.05},
        // Moved by a fraction, shrunk, turned: resampled, so close but soft.
        {"half pixel", {1.5, 0, 0, 1.5, 90.5, 70.5}, 140, 2.0},
        {"smaller", {1, 0, 0, 1, 60, 45}, 160, 2.5},
        {"turned", {1.3, 0.75, -0.75, 1.3, 120, 20}, 200, 3.0},
    };
    for (const Placement& p : placements) {
        AtlasPixels fileDrawn(320, 200), atlasDrawn(320, 200);
        paintAll(svg, p.m, fileDrawn);
        paintAll(atlas, p.m, atlasDrawn);
        // Zeros, because compare() leaves the position alone when the pictures are equal, and the
        // message below still reads that pixel.
        int worst = 0, x = 0, y = 0;
        double mean = 0;
        compare(fileDrawn, atlasDrawn, 320, 200, worst, mean, x, y);
        EXPECT_LE(worst, p.worst) << p.name << " at " << x << "," << y << ": " << std::hex << fileDrawn.row(y)[x]
                                  << " drawn, " << atlasDrawn.row(y)[x] << " baked";
        EXPECT_LE(mean, p.mean) << p.name;
    }
}

TEST_F(AtlasArtDocumentTest, RefusesArtTheBakeDoesNotHold) {
    std::string changed = FIXTURE;
    // One digit of the wing's colour changes while its shape and bounds stay the same, so the
    // refusal has to come from the content and not from the geometry.
    changed.replace(changed.find("#E85D75"), 7, "#E85D76");
    EXPECT_THROW(ArtParser::parse(changed, [this](const Rectangle& box) {
        return std::make_shared<AtlasArtDocument>(box, &_atlas);
    }), std::runtime_error);
    ArtAtlas empty;
    // This folder holds the art but no bake, and reading it as an atlas must throw.
    empty.setFolder(_assets.path());
    EXPECT_THROW(empty.ensureRead(), std::runtime_error);
}

TEST_F(AtlasArtDocumentTest, ReadsTheBakeNearestTheScreen) {
    struct Case {
        double wanted, read;
    };
    // 1.2 is 0.2 from the bake at 1 and 0.3 from the one at 1.5, so it takes 1; for 1.3 the
    // distances swap. Wishes beyond either end, 0.5 and 3, get the nearest bake there is.
    for (const Case c : {Case{0.5, 1}, Case{1.2, 1}, Case{1.3, 1.5}, Case{3, 1.5}}) {
        // A new atlas for each case, so that the scale is chosen before anything has been read.
        ArtAtlas atlas;
        atlas.setFolder(_baked.path());
        atlas.chooseScale(c.wanted);
        atlas.ensureRead();
        EXPECT_EQ(atlas.scale(), c.read) << c.wanted;
    }
}

TEST_F(AtlasArtDocumentTest, ABadBakeFailsWithItsReason) {
    std::ostringstream errors;
    // A bake that cannot be made returns 2; the first is asked for at a scale of 9, which is
    // refused.
    EXPECT_EQ(ArtBaker::bake(_assets.path(), _baked.path(), 9, errors), 2);
    EXPECT_EQ(ArtBaker::bake(_baked.path(), _baked.path(), 1, errors), 2);  // no art folder there
    std::ofstream(_assets.path() / "art" / "Broken.svg") << "<svg><g>";
    // Fixture.svg still lies beside the broken file, yet the bake as a whole fails. The stream
    // gathers the errors of three bakes, but only this one can name Broken.svg, which did not
    // exist before.
    EXPECT_EQ(ArtBaker::bake(_assets.path(), _baked.path(), 1, errors), 2);
    EXPECT_NE(errors.str().find("Broken.svg"), std::string::npos) << errors.str();
    // A page no longer readable is told, not drawn blank.
    std::ofstream(_baked.path() / ArtAtlas::pageName(1, 0)) << "not a png";
    // Made after the page was overwritten, so it cannot hold pixels read earlier. The scale of 1
    // leads it to the spoiled page.
    ArtAtlas atlas;
    atlas.setFolder(_baked.path());
    atlas.chooseScale(1);
    EXPECT_THROW(atlas.ensureRead(), std::runtime_error);
}

}  // namespace
}  // namespace tivela
