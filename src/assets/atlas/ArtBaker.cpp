/*
 * Turns the SVG files of a folder into one bake that the atlas can read. Each file is parsed, its
 * elements are collected from the node tree and drawn to surfaces of their own, and pack then
 * gives each drawn piece a page and a position. The pieces are copied onto the pages, described in
 * a JSON index and released. Pages go to disk before the index, so that an index appears only once
 * its pages are written. A failure on the way is reported on the error stream and ends with status
 * 2.
 */
#include "assets/atlas/ArtBaker.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "assets/ArtContent.hpp"
#include "assets/ArtDocument.hpp"
#include "assets/ArtParser.hpp"
#include "assets/atlas/ArtAtlas.hpp"

namespace tivela {

namespace {

// One element's pixels before packing.
struct BakedPiece {
    // The pixels are a plain pointer with no destructor behind it: bake destroys them on both its
    // failure and its normal path. A piece with empty ink has none and keeps page -1.
    std::string key, id;
    Rectangle ink;
    int left = 0, top = 0;  // the pixels' place at the scale, in the file's pixel grid
    cairo_surface_t* pixels = nullptr;
    int page = -1, x = 0, y = 0;

    int width() const { return pixels ? cairo_image_surface_get_width(pixels) : 0; }
    int height() const { return pixels ? cairo_image_surface_get_height(pixels) : 0; }
};

// Walks depth first, a node before its children. The pointers are borrowed from the tree, which
// must outlive the list.
void collect(const ArtNode& node, std::vector<const ArtContent*>& out) {
    if (const auto* art = dynamic_cast<const ArtContent*>(node.content.get())) out.push_back(art);
    for (const ArtNode& child : node.children) collect(child, out);
}

// The element drawn in file space at the scale, with a clear pixel all round
// for smooth sampling at its edges.
void rasterise(const ArtContent& content, double scale, BakedPiece& piece) {
    piece.ink = content.document().inkBounds(content.id());
    if (piece.ink.isEmpty()) return;
    // With ink from x 10.3, width 5 and scale 2, the ink spans pixels 20.6 to 30.6: left is 20 - 1
    // = 19 and right is 31 + 1 = 32, so the surface is 13 wide and its first and last columns stay
    // clear.
    piece.left = int(std::floor(piece.ink.x * scale)) - 1;
    piece.top = int(std::floor(piece.ink.y * scale)) - 1;
    const int right = int(std::ceil((piece.ink.x + piece.ink.width) * scale)) + 1;
    const int bottom = int(std::ceil((piece.ink.y + piece.ink.height) * scale)) + 1;
    piece.pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, right - piece.left, bottom - piece.top);
    cairo_t* cr = cairo_create(piece.pixels);
    // The shift comes before the scaling because left and top are whole pixels, not file units: a
    // point x lands at x * scale - left.
    cairo_translate(cr, -piece.left, -piece.top);
    cairo_scale(cr, scale, scale);
    content.document().paint(cr, content.id());
    cairo_destroy(cr);
}

// Shelves, tallest first: rows of pieces across pages of PAGE_SIDE; a piece
// larger than that has a page of its own size.
int pack(std::vector<BakedPiece*> pieces) {
    // The stable sort keeps equal heights in their incoming order, so the same art packs the same
    // way each time. Only the pointer list is reordered, as it is passed by value.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const BakedPiece* a, const BakedPiece* b) { return a->height() > b->height(); });
    constexpr int GAP = 1;
    int page = -1, x = 0, y = 0, shelf = 0;
    for (BakedPiece* p : pieces) {
        if (p->width() > ArtBaker::PAGE_SIDE || p->height() > ArtBaker::PAGE_SIDE) {
            p->page = ++page;
            p->x = p->y = 0;
            // With all three at 4096, the next ordinary piece fails the width test, moves to y
            // 8193, then fails the height test too and so starts a new page at 0,0.
            x = y = shelf = ArtBaker::PAGE_SIDE;  // the next piece opens a page
            continue;
        }
        if (page < 0) page = 0;
        // A 100-wide piece after a 4000-wide one would start at 4001 and end at 4101, past 4096,
        // so it begins a new shelf below the tallest piece of this one plus the gap.
        if (x + p->width() > ArtBaker::PAGE_SIDE) {
            x = 0;
            y += shelf + GAP;
            shelf = 0;
        }
        if (y + p->height() > ArtBaker::PAGE_SIDE) {
            ++page;
            x = y = shelf = 0;
        }
        p->page = page;
        p->x = x;
        p->y = y;
        x += p->width() + GAP;
        shelf = std::max(shelf, p->height());
    }
    return page + 1;
}

// The short message is completed by bake, which puts the file's name in front of it.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read it");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int ArtBaker::bake(const std::filesystem::path& assets, const std::filesystem::path& out, double scale,
                   std::ostream& errors) {
#ifdef TIVELA_PORTABLE_ART_TEXT
    // Its art documents are the atlas's own pieces: only a build that draws the files can bake them.
    (void)assets, (void)out, (void)scale;
    errors << "tivela: this build draws its art from the atlas; bake it with the default build\n";
    return 2;
#endif
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(scale >= 0.25 && scale <= 4)) {
        errors << "tivela: --scale needs a scale from 0.25 to 4 (1 for a 720-pixel screen)\n";
        return 2;
    }
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "art", ec))
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    if (ec || files.empty()) {
        errors << "tivela: no art files in " << (assets / "art").string() << '\n';
        return 2;
    }
    // Directory order is unspecified; sorting makes the packing and the index repeatable.
    std::sort(files.begin(), files.end());
    std::vector<BakedPiece> pieces;
    std::vector<ArtNode> arts;  // their documents live until the pieces are drawn
    std::vector<std::pair<std::string, std::string>> documents;  // key and file
    std::string failure;
    try {
        for (const std::filesystem::path& file : files) {
            failure = file.filename().string();
            // Every file is named in the atlas, also one that draws nothing of its own.
            std::shared_ptr<ArtDocument> document;
            // The parser obtains its document through this callback, which also keeps a hold on it
            // here: the key is needed even when the file yields no elements.
            arts.push_back(ArtParser::parse(readFile(file), [&document](const Rectangle& box) {
                return document = ArtDocument::make(box);
            }));
            documents.emplace_back(document->key(), file.filename().string());
            std::vector<const ArtContent*> contents;
            collect(arts.back(), contents);
            std::set<std::string> seen;
            for (const ArtContent* content : contents) {
                // An element met several times in one file is baked once. The set starts afresh
                // for each file, since ids are only told apart within a document.
                if (!seen.insert(content->id()).second) continue;
                BakedPiece& piece = pieces.emplace_back();
                piece.key = content->document().key();
                piece.id = content->id();
                rasterise(*content, scale, piece);
            }
        }
        failure.clear();
    } catch (const std::exception& e) {
        errors << "tivela: " << failure << ": " << e.what() << '\n';
        for (BakedPiece& p : pieces)
            if (p.pixels) cairo_surface_destroy(p.pixels);
        return 2;
    }
    // Pointers are taken only now that pieces has stopped growing; an earlier emplace_back could
    // have moved the elements.
    std::vector<BakedPiece*> drawn;
    for (BakedPiece& p : pieces)
        if (p.pixels) drawn.push_back(&p);
    const int pageCount = pack(drawn);

    nlohmann::ordered_json atlas;
    atlas["scale"] = scale;
    atlas["pages"] = nlohmann::ordered_json::array();
    std::vector<cairo_surface_t*> pages;
    for (int page = 0; page < pageCount; ++page) {
        // The page is trimmed to the furthest right and bottom edges of its pieces, which also
        // gives an oversized piece a page of exactly its size.
        int width = 1, height = 1;
        for (const BakedPiece* p : drawn)
            if (p->page == page) {
                width = std::max(width, p->x + p->width());
                height = std::max(height, p->y + p->height());
            }
        pages.push_back(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        atlas["pages"].push_back(ArtAtlas::pageName(scale, page));
    }
    for (const BakedPiece* p : drawn) {
        cairo_t* cr = cairo_create(pages[std::size_t(p->page)]);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, p->pixels, p->x, p->y);
        cairo_rectangle(cr, p->x, p->y, p->width(), p->height());
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    // ordered_json keeps its members in a vector, so this reference is taken after the last
    // top-level key is added; adding another could invalidate it.
    nlohmann::ordered_json& index = atlas["documents"];
    for (const auto& [key, file] : documents) {
        index[key]["file"] = file;
        // The empty object is written even for a file without elements, because the reader
        // requires "pieces". This loop must finish before pieces are added, or it would wipe them.
        index[key]["pieces"] = nlohmann::ordered_json::object();
    }
    for (const BakedPiece& p : pieces) {
        nlohmann::ordered_json piece;
        piece["ink"] = {p.ink.x, p.ink.y, p.ink.width, p.ink.height};
        if (p.pixels) {
            piece["page"] = p.page;
            piece["x"] = p.x;
            piece["y"] = p.y;
            piece["w"] = p.width();
            piece["h"] = p.height();
            // Where the file's 0,0 falls in the piece's pixels: a left of 19 gives -19, outside
            // the piece.
            piece["origin"] = {-p.left, -p.top};
        }
        index[p.key]["pieces"][p.id] = piece;
    }
    for (BakedPiece& p : pieces)
        if (p.pixels) cairo_surface_destroy(p.pixels);

    int status = 0;
    std::filesystem::create_directories(out, ec);
    for (int page = 0; page < pageCount; ++page) {
        const std::filesystem::path file = out / ArtAtlas::pageName(scale, page);
        // After a failed write the loop goes on without writing, so that the remaining pages are
        // still destroyed.
        if (status == 0 && cairo_surface_write_to_png(pages[std::size_t(page)], file.c_str()) != CAIRO_STATUS_SUCCESS) {
            errors << "tivela: cannot write " << file.string() << '\n';
            status = 2;
        }
        cairo_surface_destroy(pages[std::size_t(page)]);
    }
    if (status != 0) return status;
    // The index last, under a temporary name: a game never reads a half-written bake.
    const std::filesystem::path json = out / ArtAtlas::jsonName(scale);
    const std::filesystem::path partial = json.string() + ".part";
    {
        std::ofstream index(partial);
        index << atlas.dump(1) << '\n';
        // Flushing brings out a write error before the rename, and the block closes the stream
        // first.
        if (!index.flush()) {
            errors << "tivela: cannot write " << json.string() << '\n';
            return 2;
        }
    }
    std::filesystem::rename(partial, json, ec);
    if (ec) {
        errors << "tivela: cannot write " << json.string() << ": " << ec.message() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace tivela
