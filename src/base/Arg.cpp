/*
 * Reads callback arguments leniently: a value of the wrong kind or a missing argument yields a
 * zero, an empty text or a none.
 */
#include "base/Arg.hpp"

#include <cassert>

namespace tivela {

double Arg::toNumber() const {
    if (auto* b = std::get_if<bool>(&_value)) return *b ? 1.0 : 0.0;
    if (auto* i = std::get_if<std::int64_t>(&_value)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&_value)) return *d;
    return 0.0;
}

std::string_view Arg::text() const {
    if (auto* s = std::get_if<std::string>(&_value)) return *s;
    return {};
}

Args::Args(std::initializer_list<Arg> list) {
    for (const Arg& a : list) push(a);
}

const Arg& Args::operator[](std::size_t i) const {
    static const Arg none;
    // The shared static lets a reference be returned past the end.
    return i < _size ? _items[i] : none;
}

void Args::push(Arg a) {
    assert(_size < CAPACITY && "a callback takes at most Args::CAPACITY arguments");
    // Where asserts are compiled out, a fifth argument is dropped.
    if (_size < CAPACITY) _items[_size++] = std::move(a);
}

}  // namespace tivela
