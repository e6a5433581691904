#pragma once

#include <cstring>
#include <type_traits>

namespace tivela {

// std::bit_cast, which not every standard library the game is built with has.
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
To bitCast(const From& from) {
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace tivela
