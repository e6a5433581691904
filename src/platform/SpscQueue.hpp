#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace tivela {

// A fixed-size queue from one producer thread to one consumer thread, with
// no locks and no allocation: the game hands the audio device's thread its
// commands through it.
template <class T, std::size_t N>
class SpscQueue {
    static_assert((N & (N - 1)) == 0, "the capacity is a power of two");

public:
    // False when full: the item is not queued.
    bool push(const T& item) {
        const std::size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail - _head.load(std::memory_order_acquire) == N) return false;
        _items[tail & (N - 1)] = item;
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    bool pop(T& item) {
        const std::size_t head = _head.load(std::memory_order_relaxed);
        if (head == _tail.load(std::memory_order_acquire)) return false;
        item = _items[head & (N - 1)];
        _head.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, N> _items{};
    alignas(64) std::atomic<std::size_t> _head{0};
    alignas(64) std::atomic<std::size_t> _tail{0};
};

}  // namespace tivela
