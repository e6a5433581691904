/*
 * Loads one bake of the art, a JSON index with its PNG pages, and answers lookups of a piece by
 * document key and element id. ensureRead lists the scales in the folder, picks the nearest to the
 * wanted one and has read fill the pages and the piece map, or leave both empty on failure.
 * Lookups find nothing until that has succeeded. The atlas owns the surfaces, and drop releases
 * them.
 */
#include "assets/atlas/ArtAtlas.hpp"

#include <cairo.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace tivela {

namespace {

// Default stream formatting gives "1" for 1.0 and "1.5" for 1.5, with at most six significant
// digits; the baker and the reader both name files through it.
std::string scaleText(double scale) {
    std::ostringstream out;
    out << scale;
    return out.str();
}

}  // namespace

ArtAtlas& ArtAtlas::instance() {
    static ArtAtlas atlas;
    return atlas;
}

ArtAtlas::~ArtAtlas() { drop(); }

// Takes no lock itself: setFolder and read reach it with the non-recursive _lock already held.
// Clearing _read lets the next ensureRead load again.
void ArtAtlas::drop() {
    for (auto& [key, pieces] : _documents)
        for (auto& [id, piece] : pieces)
            if (piece.pixels) cairo_surface_destroy(piece.pixels);
    for (cairo_surface_t* page : _pages) cairo_surface_destroy(page);
    _documents.clear();
    _pages.clear();
    _read = false;
    _scale = 0;
}

std::string ArtAtlas::jsonName(double scale) { return "atlas@" + scaleText(scale) + ".json"; }

std::string ArtAtlas::pageName(double scale, int page) {
    return "atlas@" + scaleText(scale) + "-" + std::to_string(page) + ".png";
}

std::vector<double> ArtAtlas::scalesIn(const std::filesystem::path& folder) {
    std::vector<double> scales;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("atlas@") || !name.ends_with(".json")) continue;
        const std::string number = name.substr(6, name.size() - 11);
        char* end = nullptr;
        const double s = std::strtod(number.c_str(), &end);
        if (end && *end == '\0' && s > 0 && jsonName(s) == name) scales.push_back(s);
    }
    return scales;
}

// Counts for the next read only; a bake already loaded stays until setFolder drops it.
void ArtAtlas::chooseScale(double scale) {
    const std::lock_guard hold(_lock);
    _wanted = scale;
}

void ArtAtlas::setFolder(std::filesystem::path folder) {
    const std::lock_guard hold(_lock);
    _folder = std::move(folder);
    drop();
}

void ArtAtlas::ensureRead() {
    const std::lock_guard hold(_lock);
    if (_read) return;
    const std::filesystem::path folder = _folder.empty() ? std::filesystem::path(TIVELA_ATLAS_DIR) : _folder;
    const std::vector<double> scales = scalesIn(folder);
    if (scales.empty()) throw std::runtime_error("no baked art (atlas@S.json) in " + folder.string());
    // Nearest by ratio: a screen between two bakes takes the one it scales least.
    double best = scales.front();
    // With 1.5 wanted and bakes at 1 and 2, the logs are about 0.41 and 0.29, so 2 wins although
    // both lie 0.5 away.
    for (double s : scales)
        if (std::abs(std::log(s / _wanted)) < std::abs(std::log(best / _wanted))) best = s;
    read(folder / jsonName(best));
}

void ArtAtlas::read(const std::filesystem::path& json) {
    std::ifstream in(json);
    nlohmann::json atlas;
    try {
        atlas = nlohmann::json::parse(in);
        const double scale = atlas.at("scale").get<double>();
        if (!(scale > 0)) throw std::runtime_error("a scale above 0");
        for (const auto& page : atlas.at("pages")) {
            const std::filesystem::path file = json.parent_path() / page.get<std::string>();
            cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
            if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(surface);
                throw std::runtime_error("its page " + file.filename().string() + " unreadable");
            }
            _pages.push_back(surface);
        }
        for (const auto& [key, document] : atlas.at("documents").items()) {
            auto& pieces = _documents[key];
            for (const auto& [id, p] : document.at("pieces").items()) {
                Piece piece;
                const auto& ink = p.at("ink");
                piece.ink = {ink.at(0).get<double>(), ink.at(1).get<double>(), ink.at(2).get<double>(),
                             ink.at(3).get<double>()};
                const int page = p.value("page", -1);
                if (page >= 0) {
                    if (page >= int(_pages.size())) throw std::runtime_error("a piece on a page it lacks");
                    const int x = p.at("x"), y = p.at("y"), w = p.at("w"), h = p.at("h");
                    cairo_surface_t* pageSurface = _pages[std::size_t(page)];
                    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > cairo_image_surface_get_width(pageSurface) ||
                        y + h > cairo_image_surface_get_height(pageSurface))
                        throw std::runtime_error("a piece outside its page");
                    // A view into the page's pixels, not a copy; cairo keeps the page alive for
                    // it.
                    piece.pixels = cairo_surface_create_for_rectangle(pageSurface, x, y, w, h);
                    // The registration point: where the file's 0,0 falls in the piece's pixels.
                    const auto& origin = p.at("origin");
                    // For ink starting at x 10.3 and scale 2 the baker writes origin -19, which
                    // gives 19 / 2 = 9.5 here.
                    piece.left = -origin.at(0).get<double>() / scale;
                    piece.top = -origin.at(1).get<double>() / scale;
                }
                pieces[id] = piece;
            }
        }
        _scale = scale;
        _read = true;
    } catch (const std::exception& e) {
        drop();
        throw std::runtime_error("cannot read the baked art " + json.string() + ": " + e.what());
    }
}

bool ArtAtlas::hasDocument(const std::string& key) const { return _documents.find(key) != _documents.end(); }

// The result points into the atlas's own map, so it holds only until the bake is dropped.
const ArtAtlas::Piece* ArtAtlas::piece(const std::string& key, const std::string& id) const {
    const auto document = _documents.find(key);
    if (document == _documents.end()) return nullptr;
    const auto found = document->second.find(id);
    return found == document->second.end() ? nullptr : &found->second;
}

}  // namespace tivela
