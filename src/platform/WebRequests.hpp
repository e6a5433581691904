#pragma once

#include <string_view>

namespace tivela {

// Web requests: one form POST whose reply nobody reads.
class WebRequests {
public:
    virtual ~WebRequests() = default;
    virtual void post(std::string_view host, std::string_view path, std::string_view field,
                      std::string_view value) = 0;
};

}  // namespace tivela
