/*
 * Chooses the kind of art document at compile time, and names each document's text by a hash
 * before handing it to load().
 */
#include "assets/ArtDocument.hpp"

#include <cstdint>
#include <cstdio>

#ifdef TIVELA_PORTABLE_ART_TEXT
#include "assets/atlas/AtlasArtDocument.hpp"
#else
#include "assets/SvgArtDocument.hpp"
#endif

namespace tivela {

std::shared_ptr<ArtDocument> ArtDocument::make(const Rectangle& viewBox) {
#ifdef TIVELA_PORTABLE_ART_TEXT
    return std::make_shared<AtlasArtDocument>(viewBox);
#else
    return std::make_shared<SvgArtDocument>(viewBox);
#endif
}

void ArtDocument::read(std::string_view svg) {
    // FNV-1a, 64 bits: a name for the text, not a guard against forgery.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // Without the unsigned cast, bytes above 127 could be sign-extended and change the hash.
    for (const char c : svg) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    // Sixteen hex digits and the terminating zero.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    // Set before load(), so an implementation can already use key() there.
    _key = name;
    load(svg);
}

}  // namespace tivela
