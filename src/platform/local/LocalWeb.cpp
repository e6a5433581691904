/*
 * Notes each web request in the journal and, when it has a folder, appends it there as a line of
 * JSON.
 */
#include "platform/local/LocalWeb.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

namespace tivela {

void LocalWeb::post(std::string_view host, std::string_view path, std::string_view field, std::string_view value) {
    _journal.add("web", "post", path);
    if (_folder.empty()) return;
    const nlohmann::ordered_json line = {{"host", host}, {"path", path}, {"field", field}, {"value", value}};
    // Bytes that are not valid UTF-8 become U+FFFD here; the default handler would throw on them.
    std::ofstream(_folder / FILE_NAME, std::ios::app | std::ios::binary)
        << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace tivela
