#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "display/Rectangle.hpp"

using cairo_surface_t = struct _cairo_surface;

namespace tivela {

// The art's pixels as baked at one scale: for every art file (by the key of
// its prepared text) and every element drawn from it, its ink box in the
// file's user space and its pixels in a page of the atlas. The folder holds a
// bake per scale (`atlas@S.json` with its pages `atlas@S-N.png`); the game
// reads the one nearest the scale its screen shows the art at.
class ArtAtlas {
public:
    struct Piece {
        Rectangle ink;                     // user space; empty: draws nothing
        double left = 0, top = 0;          // user-space place of the pixels' top left
        cairo_surface_t* pixels = nullptr;  // its rectangle of a page, or null
    };

    // The game's atlas, read on first use from the build's atlas folder at the
    // scale `chooseScale` set (1 unless told).
    static ArtAtlas& instance();
    ArtAtlas() = default;
    ~ArtAtlas();
    ArtAtlas(const ArtAtlas&) = delete;
    ArtAtlas& operator=(const ArtAtlas&) = delete;

    // The scale the art will be shown at, for the next read: the screen's
    // height over the game's 720 design units.
    void chooseScale(double scale);
    void setFolder(std::filesystem::path folder);
    // Reads the bake nearest the chosen scale, once. Throws std::runtime_error
    // naming the file when there is none or it cannot be read.
    void ensureRead();
    double scale() const { return _scale; }

    bool hasDocument(const std::string& key) const;
    // Null when the atlas has no such element.
    const Piece* piece(const std::string& key, const std::string& id) const;

    static std::string jsonName(double scale);
    static std::string pageName(double scale, int page);
    // The scales baked in `folder`.
    static std::vector<double> scalesIn(const std::filesystem::path& folder);

private:
    void read(const std::filesystem::path& json);
    void drop();

    std::mutex _lock;
    bool _read = false;
    std::filesystem::path _folder;
    double _wanted = 1;
    double _scale = 0;
    std::vector<cairo_surface_t*> _pages;
    std::map<std::string, std::map<std::string, Piece, std::less<>>, std::less<>> _documents;
};

}  // namespace tivela
