#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace tivela {

// Recycles objects instead of making new ones in the tick: a free list taken
// from the end (last in, first out) and the list of objects lent out, so that
// `reset` can take every lent object back at once.
template <class T>
class Pool {
public:
    // Makes n new objects, default-constructed or from `make()`.
    void add(std::size_t n) {
        add(n, [] { return std::make_shared<T>(); });
    }
    template <class Factory>
    void add(std::size_t n, Factory make) {
        _list.reserve(_list.size() + n);
        _buffer.reserve(_list.capacity());
        for (std::size_t i = 0; i < n; ++i) _list.push_back(make());
    }

    // The last free object, now lent; null when none is free.
    std::shared_ptr<T> pop() {
        if (_list.empty()) return nullptr;
        std::shared_ptr<T> object = std::move(_list.back());
        _list.pop_back();
        _buffer.push_back(object);
        return object;
    }

    // Back to the free list. An object that is already free is ignored: taking
    // it twice would hand the same object to two owners.
    // Taken by value: the argument may be an element of the lent list itself.
    void push(std::shared_ptr<T> object) {
        if (!object || std::find(_list.begin(), _list.end(), object) != _list.end()) return;
        if (auto lent = std::find(_buffer.begin(), _buffer.end(), object); lent != _buffer.end())
            _buffer.erase(lent);
        _list.push_back(std::move(object));
    }
    void pushList(const std::vector<std::shared_ptr<T>>& objects) {
        if (&objects == &_buffer) {  // everything lent, oldest first
            while (!_buffer.empty()) push(_buffer.front());
            return;
        }
        for (const auto& object : objects) push(object);
    }

    // Takes back every lent object, newest first, letting it tidy up first.
    void reset() {
        while (!_buffer.empty()) {
            std::shared_ptr<T> object = std::move(_buffer.back());
            _buffer.pop_back();
            if constexpr (requires { object->destroy(); }) object->destroy();
            if constexpr (requires { object->reset(); }) object->reset();
            _list.push_back(std::move(object));
        }
    }

    // The number of free objects.
    std::size_t length() const { return _list.size(); }
    // The objects lent out, oldest first.
    const std::vector<std::shared_ptr<T>>& buffer() const { return _buffer; }

private:
    std::vector<std::shared_ptr<T>> _list;
    std::vector<std::shared_ptr<T>> _buffer;
};

}  // namespace tivela
