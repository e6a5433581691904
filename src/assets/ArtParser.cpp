/*
 * Turns the text of one SVG file into a tree of ArtNode and, on the same walk, edits the parsed
 * DOM so that each piece of drawing can be painted by id. `parse` loads the XML and hands it to a
 * Reader, which makes the document, gathers the ids, walks the elements and only then gives the
 * edited text to the document. Two matrices travel down the walk: one maps an element's parent
 * into the current clip, the other maps that clip into the file. Faults are thrown as
 * std::runtime_error.
 */
#include "assets/ArtParser.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "assets/ArtContent.hpp"
#include "assets/ArtDocument.hpp"
#include "assets/SvgTransform.hpp"
#include "base/FromChars.hpp"

namespace tivela {

namespace {

using Kind = ArtNode::Kind;

bool named(const char* a, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [a](const char* n) { return std::strcmp(a, n) == 0; });
}

// Elements that paint nothing where they stand.
bool paintsNothing(pugi::xml_node n) {
    return named(n.name(), {"defs", "title", "desc", "metadata", "linearGradient", "radialGradient",
                            "clipPath", "mask", "pattern", "filter", "style", "symbol", "marker", "script"});
}

bool isGroup(pugi::xml_node n) { return named(n.name(), {"g", "a", "switch", "svg"}); }

bool isPart(pugi::xml_node n) {
    return n.attribute("data-name") || n.attribute("data-asset") || n.attribute("data-frame") ||
           std::strcmp(n.name(), "text") == 0;
}

// Whether a part lies below the element: then it cannot be painted whole.
bool partsBelow(pugi::xml_node n) {
    // Subtrees that paint nothing are skipped, so a <text> inside <defs> does not split the group
    // around it.
    for (pugi::xml_node c : n.children())
        if (c.type() == pugi::node_element && !paintsNothing(c) && (isPart(c) || partsBelow(c))) return true;
    return false;
}

// The prefix of the attributes that carry structure and instance properties.
constexpr std::string_view DATA = "data-";

// Reads the number at the front of the text and ignores what follows, so "12px" gives 12.
// from_chars takes no leading plus sign, hence the trimming first.
double number(std::string_view text, double otherwise) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    double v;
    const auto [end, ec] = fromChars(text.data(), text.data() + text.size(), v);
    return ec == std::errc{} ? v : otherwise;
}

// Gives 0xRRGGBB. Text that is neither "white" nor a # with three or six digits comes out black.
std::uint32_t colour(std::string_view text) {
    if (text == "white") return 0xFFFFFF;
    if (text.size() == 4 && text[0] == '#') {
        const unsigned long v = std::strtoul(std::string(text.substr(1)).c_str(), nullptr, 16);
        // Each digit of the short form is doubled by the factor 0x11: "#abc" is read as 0xABC, 0xA
        // becomes 0xAA, and the result is 0xAABBCC.
        const auto r = (v >> 8) & 0xF, g = (v >> 4) & 0xF, b = v & 0xF;
        return static_cast<std::uint32_t>((r * 0x11 << 16) | (g * 0x11 << 8) | b * 0x11);
    }
    if (text.size() == 7 && text[0] == '#')
        return static_cast<std::uint32_t>(std::strtoul(std::string(text.substr(1)).c_str(), nullptr, 16));
    return 0x000000;
}

// An attribute of the element or, as SVG inherits it, of the nearest ancestor.
std::string_view inherited(pugi::xml_node n, const char* attribute, std::string_view otherwise) {
    for (; n.type() == pugi::node_element; n = n.parent())
        if (const pugi::xml_attribute a = n.attribute(attribute)) return a.value();
    return otherwise;
}

// Goes depth first, so the text of nested elements such as <tspan> joins in document order.
void rawText(pugi::xml_node n, std::string& out) {
    for (pugi::xml_node c : n.children()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
        else if (c.type() == pugi::node_element) rawText(c, out);
    }
}

// SVG's default white space handling: runs collapse to one space, ends trimmed.
std::string textOf(pugi::xml_node n) {
    std::string raw;
    rawText(n, raw);
    std::string out;
    // A space is added only after a character that is not one, which also drops leading space: "
    // a \n b " becomes "a b " here, and the last space is popped below.
    for (const char c : raw) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!space) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// "line N: " for a fault at that offset of the file's text.
std::string lineAt(std::string_view text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::min<std::size_t>(std::max<std::ptrdiff_t>(offset, 0), text.size());
    return "line " + std::to_string(1 + std::count(text.begin(), end, '\n')) + ": ";
}

// Serves a single read: it borrows the text and the DOM from `parse`, edits the DOM as it goes,
// and must not outlive either.
class Reader {
public:
    Reader(std::string_view svg, pugi::xml_document& doc, ArtParser::DocumentMaker makeDocument)
        : _svg(svg), _doc(doc), _makeDocument(makeDocument) {}

    ArtNode read() {
        const pugi::xml_node root = _doc.document_element();
        if (std::strcmp(root.name(), "svg") != 0) fail(root, "the root element is not <svg>");
        // The document exists before the walk because every Drawing node keeps a shared pointer to
        // it; it gets its text only at the end.
        _art = _makeDocument(viewBox(root));
        // Must come before the walk, so that generated ids avoid those the file already uses.
        collectIds(root);
        ArtNode clip;
        fillClip(root, Matrix{}, clip);
        // Saved after the walk: by now the ids and groups that the Drawing nodes refer to are in
        // the DOM and the text fields are out of it. The raw format adds no indentation that could
        // count as text.
        std::ostringstream prepared;
        _doc.save(prepared, "", pugi::format_raw | pugi::format_no_declaration);
        _art->read(prepared.str());
        return clip;
    }

private:
    [[noreturn]] void fail(pugi::xml_node n, const std::string& reason) const {
        // pugixml gives a negative offset for a node that has no place in the parsed buffer; the
        // reason then goes out without a line.
        const std::ptrdiff_t offset = n.offset_debug();
        throw std::runtime_error(offset < 0 ? reason : lineAt(_svg, offset) + reason);
    }

    Rectangle viewBox(pugi::xml_node root) const {
        if (const pugi::xml_attribute box = root.attribute("viewBox")) {
            // A transform's number list reads a viewBox too: "matrix(x y w h 0 0)".
            const std::optional<Matrix> v =
                SvgTransform::parse(std::string("matrix(") + box.value() + " 0 0)");
            // "0 0 200 100" becomes "matrix(0 0 200 100 0 0)", so a and b hold the origin and c
            // and d the size, which must be positive.
            if (v && v->c > 0 && v->d > 0) return {v->a, v->b, v->c, v->d};
            fail(root, std::string("bad viewBox \"") + box.value() + "\"");
        }
        const double w = number(root.attribute("width").value(), 0),
                     h = number(root.attribute("height").value(), 0);
        if (w <= 0 || h <= 0) fail(root, "no viewBox and no width and height");
        return {0, 0, w, h};
    }

    void collectIds(pugi::xml_node root) {
        // The query covers the whole file, <defs> included, since an id must be unique wherever it
        // stands.
        for (pugi::xpath_node x : root.select_nodes("descendant-or-self::*[@id]")) {
            const pugi::xml_node n = x.node();
            if (!_ids.insert(n.attribute("id").value()).second)
                fail(n, std::string("duplicate id \"") + n.attribute("id").value() + "\"");
        }
    }

    // The element's id, given one when it has none: librsvg paints by id.
    std::string idOf(pugi::xml_node n) {
        if (const pugi::xml_attribute a = n.attribute("id")) return a.value();
        std::string id;
        // Counts on until the insert succeeds, so a file that already has "tivela-part1" gets
        // "tivela-part2" next. The new id enters the set as well.
        do id = "tivela-part" + std::to_string(++_generated);
        while (!_ids.insert(id).second);
        n.append_attribute("id") = id.c_str();
        return id;
    }

    Matrix transformOf(pugi::xml_node n) const {
        const char* text = n.attribute("transform").value();
        const std::optional<Matrix> m = SvgTransform::parse(text);
        if (!m) fail(n, std::string("bad transform \"") + text + "\"");
        return *m;
    }

    // May add an id to the element, so it has to run before the DOM is saved.
    ArtNode drawing(pugi::xml_node n, const Matrix& clipToFile) {
        ArtNode d;
        d.kind = Kind::Drawing;
        d.content = std::make_shared<ArtContent>(_art, idOf(n), clipToFile);
        return d;
    }

    // The file's <svg> or a named element: its parts become the clip's children.
    void fillClip(pugi::xml_node owner, const Matrix& toFile, ArtNode& clip) {
        clip.name = owner.attribute("data-name").value();
        // The walk starts from the identity because the owner's own transform is already in the
        // clip's placement and in `toFile`. An owner that is no group, such as a named <rect>,
        // becomes one drawing.
        if (isGroup(owner)) fill(owner, Matrix{}, toFile, clip.children, true);
        else clip.children.push_back(drawing(owner, toFile));
        // The count moves only on Frame nodes, as && stops at other kinds. Frames 1, 2, 4 fail at
        // the third, where 3 is expected; a number that cannot be read is 0 and fails too.
        int expected = 1;
        for (const ArtNode& c : clip.children)
            if (c.kind == Kind::Frame && c.frame != expected++)
                fail(owner, "frames must be numbered 1, 2, 3... in document order");
    }

    // The contents of `parent` (the clip's element, a frame or a plain group
    // in between) into `out`; `inner` maps parent's space into the clip's.
    void fill(pugi::xml_node parent, const Matrix& inner, const Matrix& clipToFile, std::vector<ArtNode>& out,
              bool frames) {
        // The root is never painted as one piece by id: its drawing is gathered into runs even
        // when it holds no parts.
        const bool isRoot = parent == _doc.document_element();
        if (!isRoot && !partsBelow(parent)) {
            // Painted whole, so its own clip-path still applies.
            const auto children = parent.children();
            // A group with nothing but definitions or no elements yields no node.
            if (std::any_of(children.begin(), children.end(), [](pugi::xml_node c) {
                    return c.type() == pugi::node_element && !paintsNothing(c);
                }))
                out.push_back(drawing(parent, clipToFile));
            return;
        }
        if (!isRoot && (parent.attribute("clip-path") || parent.attribute("mask")))
            fail(parent, "a clip-path or mask on a group that holds named parts or text would be lost");
        // Listed beforehand because `flush` moves children into new groups and `part` removes text
        // elements, which would upset a walk over the live children.
        std::vector<pugi::xml_node> elements;
        for (pugi::xml_node c : parent.children())
            if (c.type() == pugi::node_element) elements.push_back(c);
        std::vector<pugi::xml_node> run;
        for (pugi::xml_node c : elements) {
            // A definition between two drawn elements moves along with the run, so their order
            // stays; with no run open it stays where it is.
            if (paintsNothing(c)) {
                if (!run.empty()) run.push_back(c);
            } else if (!isPart(c) && !partsBelow(c)) {
                run.push_back(c);
            } else {
                // The run goes out before the part to keep depth order: rect, rect, named group,
                // circle gives a drawing of both rects, the clip, then a drawing of the circle.
                flush(parent, run, clipToFile, out);
                part(c, inner, clipToFile, out, frames);
            }
        }
        flush(parent, run, clipToFile, out);
    }

    // A run of plain drawing between parts: grouped so librsvg paints it as one.
    void flush(pugi::xml_node parent, std::vector<pugi::xml_node>& run, const Matrix& clipToFile,
               std::vector<ArtNode>& out) {
        if (run.empty()) return;
        // The group takes the place of the run's first element under the same parent, so inherited
        // attributes and transforms still reach the moved elements.
        pugi::xml_node group = parent.insert_child_before("g", run.front());
        for (pugi::xml_node n : run) group.append_move(n);
        out.push_back(drawing(group, clipToFile));
        // The caller goes on filling the same vector after the part.
        run.clear();
    }

    // Turns one element into nodes. The order of the tests decides when several attributes meet:
    // data-frame wins, then <text>, then data-asset, so an element with both data-asset and
    // data-name is a nested instance with a name.
    void part(pugi::xml_node n, const Matrix& inner, const Matrix& clipToFile, std::vector<ArtNode>& out,
              bool frames) {
        // The element's own transform applies first, then those of the plain groups between it and
        // the clip.
        const Matrix placement = transformOf(n).concatenated(inner);
        if (const pugi::xml_attribute f = n.attribute("data-frame")) {
            // `frames` is true only for the direct contents of a clip; the calls for frames and
            // plain groups below pass false.
            if (!frames)
                fail(n, "a data-frame group must be a direct child of the <svg> or of a named group");
            ArtNode frame;
            frame.kind = Kind::Frame;
            frame.frame = static_cast<int>(number(f.value(), 0));
            frame.label = n.attribute("data-label").value();
            // The frame node gets no placement of its own, so its transform is carried into the
            // placements of the parts inside it.
            fill(n, placement, clipToFile, frame.children, false);
            out.push_back(std::move(frame));
        } else if (std::strcmp(n.name(), "text") == 0) {
            // Takes `inner`, as `textField` refuses an element with a transform. The element is
            // read first and then removed, so the document does not paint the same text under the
            // live field.
            out.push_back(textField(n, inner));
            n.parent().remove_child(n);
        } else if (const pugi::xml_attribute asset = n.attribute("data-asset")) {
            if (n.find_child([](pugi::xml_node c) { return c.type() == pugi::node_element; }))
                fail(n, "a data-asset group must be empty");
            ArtNode nested;
            nested.kind = Kind::Nested;
            nested.name = n.attribute("data-name").value();
            nested.asset = asset.value();
            nested.placement = placement;
            for (const pugi::xml_attribute a : n.attributes()) {
                const std::string_view key = a.name();
                // What is left is passed on without its prefix: data-speed="2" becomes the
                // property "speed" with the value "2".
                if (key.starts_with(DATA) && key != "data-asset" && key != "data-name")
                    nested.properties.emplace_back(key.substr(DATA.size()), a.value());
            }
            out.push_back(std::move(nested));
        } else if (n.attribute("data-name")) {
            ArtNode clip;
            clip.placement = placement;
            // Extends the way to the file by one clip: inside a clip at translate(100 0), a part
            // at translate(10 0) has placement x 10 but lies at x 110 in the file.
            fillClip(n, placement.concatenated(clipToFile), clip);
            out.push_back(std::move(clip));
        } else {
            // A plain group around parts: its parts join the clip, placed through it.
            fill(n, placement, clipToFile, out, false);
        }
    }

    ArtNode textField(pugi::xml_node n, const Matrix& inner) const {
        ArtNode t;
        t.kind = Kind::Text;
        t.name = n.attribute("data-name").value();
        t.placement = inner;
        if (n.attribute("transform")) fail(n, "a text field takes no transform: place it by x and y");
        t.anchor = {number(n.attribute("x").value(), 0), number(n.attribute("y").value(), 0)};
        std::string family(inherited(n, "font-family", "_sans"));
        // Only the first family of a list is kept, and its quotes go: "'Open Sans', serif" gives
        // Open Sans.
        family = family.substr(0, family.find(','));
        std::erase_if(family, [](char c) { return c == '\'' || c == '"'; });
        t.format.font = family;
        t.format.size = number(inherited(n, "font-size", "16"), 16);
        t.format.color = colour(inherited(n, "fill", "#000000"));
        const std::string_view weight = inherited(n, "font-weight", "normal");
        // Numeric weights count as bold from 600 up; a word such as "normal" is no number and
        // falls back to 400.
        t.format.bold = weight == "bold" || weight == "bolder" || number(weight, 400) >= 600;
        const std::string_view anchor = inherited(n, "text-anchor", "start");
        t.format.align = anchor == "middle" ? "center" : anchor == "end" ? "right" : "left";
        t.text = textOf(n);
        // No data-width, or a negative one, gives 0.
        t.wrapWidth = std::max(0.0, number(n.attribute("data-width").value(), 0));
        return t;
    }

    // The text as it came in, kept for line numbers, since the DOM changes during the walk.
    std::string_view _svg;
    pugi::xml_document& _doc;
    ArtParser::DocumentMaker _makeDocument;
    std::shared_ptr<ArtDocument> _art;
    // Ids from the file and generated ones together.
    std::unordered_set<std::string> _ids;
    int _generated = 0;
};

}  // namespace

ArtNode ArtParser::parse(std::string_view svg, DocumentMaker makeDocument) {
    pugi::xml_document doc;
    // load_buffer parses a copy, so `svg` stays intact for counting lines, here and in the Reader.
    const pugi::xml_parse_result parsed = doc.load_buffer(svg.data(), svg.size());
    if (!parsed) throw std::runtime_error(lineAt(svg, parsed.offset) + parsed.description());
    return Reader(svg, doc, makeDocument).read();
}

}  // namespace tivela
