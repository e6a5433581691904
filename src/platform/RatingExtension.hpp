#pragma once

#include <string_view>

namespace tivela {

// The store's rating: whether the player rated this version, and the store
// page that rates it.
class RatingExtension {
public:
    virtual ~RatingExtension() = default;
    virtual bool ratedThisVersion() const = 0;
    virtual void openStore(std::string_view storeLink) = 0;
};

}  // namespace tivela
