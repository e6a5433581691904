/*
 * Feeds small SVG texts to the art parser and checks the faults it throws and the tree it builds
 * from sound input. The fault cases form a table of a text and the words its message must hold.
 * The other tests look at the parsed nodes, by painting single pixels of their content or by
 * asking for its bounds.
 */
#include "assets/ArtParser.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "PaintedPixel.hpp"

namespace tivela {
namespace {

std::string svg(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">\n" +
           body + "\n</svg>";
}

// An empty result means the text was parsed without a fault, which fails the search for the
// expected words.
std::string faultOf(const std::string& text) {
    try {
        ArtParser::parse(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(ArtParserTest, FaultsSayWhereAndWhat) {
    struct Case {
        std::string text, says;
    };
    const Case cases[] = {
        {"<svg><g></svg>", "line 1: Start-end tags mismatch"},
        {"<html/>", "line 1: the root element is not <svg>"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"><g id=\"a\"/></svg>",
         "line 1: no viewBox and no width and height"},
        {"<svg viewBox=\"0 0 10\"/>", "line 1: bad viewBox \"0 0 10\""},
        // librsvg would paint the first of two elements whatever was asked for.
        {svg("<g id=\"leaf\"/>\n<g id=\"leaf\" data-name=\"leaf\"/>"), "line 3: duplicate id \"leaf\""},
        {svg("<g id=\"f2\" data-frame=\"2\"/><g id=\"f1\" data-frame=\"1\"/>"),
         "line 1: frames must be numbered 1, 2, 3... in document order"},
        {svg("<g id=\"f1\" data-frame=\"1\"/><g id=\"f3\" data-frame=\"3\"/>"), "frames must be numbered"},
        {svg("<g id=\"plain\"><g id=\"f1\" data-frame=\"1\"/></g>"),
         "line 2: a data-frame group must be a direct child"},
        {svg("<g id=\"a\" data-name=\"a\" transform=\"translate(1,\"/>"),
         "line 2: bad transform \"translate(1,\""},
        {svg("<g id=\"a\" data-name=\"a\" transform=\"spin(4)\"/>"), "bad transform"},
        {svg("<g id=\"n\" data-asset=\"Star\"><rect width=\"1\" height=\"1\"/></g>"),
         "line 2: a data-asset group must be empty"},
        {svg("<g id=\"c\" clip-path=\"url(#k)\"><g id=\"a\" data-name=\"a\"/></g>"),
         "line 2: a clip-path or mask"},
        {svg("<text id=\"t\" data-name=\"t\" transform=\"rotate(3)\">x</text>"),
         "line 2: a text field takes no transform"},
    };
    for (const Case& c : cases) {
        const std::string fault = faultOf(c.text);
        // A part of the message is enough, so some cases leave out the line number.
        EXPECT_NE(fault.find(c.says), std::string::npos) << c.text << "\n  says: " << fault;
    }
}

TEST(ArtParserTest, AClippedPartIsPaintedWholeSoItsClipStays) {
    const ArtNode clip = ArtParser::parse(
        svg("<defs><clipPath id=\"k\"><rect width=\"4\" height=\"4\"/></clipPath></defs>"
            "<g id=\"a\" data-name=\"a\" clip-path=\"url(#k)\"><rect width=\"9\" height=\"9\"/></g>"));
    const ArtNode* a = clip.child("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->children.size(), 1u);
    // (2, 2) lies inside the 4 x 4 clip and has the default black fill; (6, 6) is inside the 9 x 9
    // rectangle but outside the clip, so it stays empty.
    EXPECT_EQ(test::paintedAt(*a->children[0].content, 2, 2), 0xFF000000u);
    EXPECT_EQ(test::paintedAt(*a->children[0].content, 6, 6), 0u);
}

TEST(ArtParserTest, WithoutAViewBoxTheSizeIsTheBox) {
    const ArtNode clip = ArtParser::parse(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10px\" height=\"6\">"
        "<rect x=\"2\" y=\"1\" width=\"3\" height=\"2\"/></svg>");
    ASSERT_EQ(clip.children.size(), 1u);
    // The bounds are those of the drawn rectangle, not of the 10 x 6 box.
    EXPECT_EQ(clip.children[0].content->bounds(), (Rectangle{2, 1, 3, 2}));
}

}  // namespace
}  // namespace tivela
