#pragma once
// A lock-free ring for exactly one producer thread and one consumer thread.
//
// The storage is allocated once, in the constructor; pushing and popping never allocate,
// lock or log, so the audio callback may be either end. Capacity is rounded up to a power
// of two. Indices grow without wrapping (64-bit), the slot is index & mask.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

template <typename T>
class SpscRing {
public:
    /// Makes a ring holding at least `capacity` items (at least 2).
    explicit SpscRing(size_t capacity) {
        size_t c = 2;
        while (c < capacity) c <<= 1;
        capacity_ = c;
        mask_ = c - 1;
        items_ = std::make_unique<T[]>(c);
    }
    SpscRing(const SpscRing&) = delete;
    SpscRing& operator=(const SpscRing&) = delete;

    size_t capacity() const { return capacity_; }

    /// Producer: appends one item; false (and nothing written) when the ring is full.
    bool TryPush(const T& item) {
        const uint64_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) >= capacity_) return false;
        items_[tail & mask_] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    /// Consumer: takes the oldest item; false when the ring is empty.
    bool TryPop(T& out) {
        const uint64_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        out = items_[head & mask_];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    /// Consumer: the oldest item without taking it, or null when empty. Valid until Pop.
    const T* Peek() const {
        const uint64_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return nullptr;
        return &items_[head & mask_];
    }

    /// Producer: appends up to `count` items from `src`; returns how many fit.
    size_t Write(const T* src, size_t count) {
        const uint64_t tail = tail_.load(std::memory_order_relaxed);
        const size_t room =
            capacity_ - static_cast<size_t>(tail - head_.load(std::memory_order_acquire));
        const size_t n = std::min(room, count);
        for (size_t i = 0; i < n; ++i) items_[(tail + i) & mask_] = src[i];
        tail_.store(tail + n, std::memory_order_release);
        return n;
    }

    /// Consumer: takes up to `count` of the oldest items into `dst`; returns how many.
    size_t Read(T* dst, size_t count) {
        const uint64_t head = head_.load(std::memory_order_relaxed);
        const size_t avail = static_cast<size_t>(tail_.load(std::memory_order_acquire) - head);
        const size_t n = std::min(avail, count);
        for (size_t i = 0; i < n; ++i) dst[i] = items_[(head + i) & mask_];
        head_.store(head + n, std::memory_order_release);
        return n;
    }

    /// Items waiting; exact on either end's own thread, a snapshot elsewhere.
    size_t Size() const {
        return static_cast<size_t>(tail_.load(std::memory_order_acquire) -
                                   head_.load(std::memory_order_acquire));
    }

private:
    std::unique_ptr<T[]> items_;
    size_t capacity_ = 0;
    size_t mask_ = 0;
    alignas(64) std::atomic<uint64_t> head_{0};  // next item to read (consumer writes)
    alignas(64) std::atomic<uint64_t> tail_{0};  // next slot to write (producer writes)
};

}  // namespace engine
