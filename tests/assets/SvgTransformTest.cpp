/*
 * Checks SvgTransform in both directions. Text is parsed into a Matrix and a point is sent through
 * it, then a parsed matrix is placed on a Sprite and must come back from the sprite's own
 * transformMatrix.
 */
#include "assets/SvgTransform.hpp"

#include <gtest/gtest.h>

#include <string>

#include "display/Sprite.hpp"

namespace tivela {
namespace {

TEST(SvgTransformTest, ListsApplyRightToLeft) {
    struct Case {
        std::string text;
        Point in, out;
    };
    // Worked through for "rotate(90 10 10)": (10, 0) lies at (0, -10) from the centre, a quarter
    // turn with y pointing down makes that (10, 0), and adding the centre back gives (20, 10). An
    // empty text is the identity and not a fault.
    const Case cases[] = {
        {"", {3, 4}, {3, 4}},
        {"translate(10)", {3, 4}, {13, 4}},
        {"translate(10 -2)", {3, 4}, {13, 2}},
        {"scale(2)", {3, 4}, {6, 8}},
        {"scale(2,-1)", {3, 4}, {6, -4}},
        {"rotate(90)", {1, 0}, {0, 1}},
        {"rotate(90 10 10)", {10, 0}, {20, 10}},
        {"translate(10,0) scale(2)", {1, 1}, {12, 2}},  // scaled first
        {"scale(2) translate(10,0)", {1, 1}, {22, 2}},
        {"matrix(1,0,0,1,5,6)", {0, 0}, {5, 6}},
        {"skewX(45)", {0, 2}, {2, 2}},
        {" translate( 1e1 , .5 )  ,rotate(-90)", {1, 0}, {10, -0.5}},
    };
    for (const Case& c : cases) {
        const std::optional<Matrix> m = SvgTransform::parse(c.text);
        ASSERT_TRUE(m) << c.text;
        const Point p = m->transformPoint(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-9) << c.text;
        EXPECT_NEAR(p.y, c.out.y, 1e-9) << c.text;
    }
    // Bad text has to give an empty optional. "rotate(1,2)" is among it because a rotation takes
    // one number or three.
    for (const char* bad :
         {"translate", "translate(1", "translate(1,2,3)", "wobble(1)", "rotate(1,2)", "scale(x)"})
        EXPECT_FALSE(SvgTransform::parse(bad)) << bad;
}

TEST(SvgTransformTest, PlacementRebuildsTheSameMatrix) {
    for (const char* text :
         {"translate(7,-3) rotate(30) scale(2,0.5)", "translate(1,2) scale(-1,1)", "rotate(-150)"}) {
        // The matrices are compared and not the sprite's rotation and scales, since a mirrored
        // matrix can be split into those in more than one way.
        const Matrix m = *SvgTransform::parse(text);
        Sprite s;
        SvgTransform::place(s, m);
        const Matrix back = s.transformMatrix();
        for (const auto& [got, want] : {std::pair{back.a, m.a},
                                        {back.b, m.b},
                                        {back.c, m.c},
                                        {back.d, m.d},
                                        {back.tx, m.tx},
                                        {back.ty, m.ty}})
            EXPECT_NEAR(got, want, 1e-9) << text;
    }
}

}  // namespace
}  // namespace tivela
