#pragma once
// Owned<T>: a unique pointer whose deleter is bound where T is complete, so the root can own
// managers of the layers above the framework through forward declarations alone.

#include <memory>
#include <utility>

namespace BeatFramework {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

template <class T>
Owned<T> NoOwned() {
    return Owned<T>(nullptr, nullptr);
}

/// Builds a T where T is complete (call it from the layer that defines T).
template <class T, class... Args>
Owned<T> MakeOwned(Args&&... args) {
    return Owned<T>(new T(std::forward<Args>(args)...), [](T* p) { delete p; });
}

}  // namespace BeatFramework
