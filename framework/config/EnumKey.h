#pragma once
// EnumKey: a key made of an enumeration's type and value, so that members of two enums with
// the same number are different keys, and a bare integer matches none.

#include <functional>
#include <typeindex>

namespace BeatFramework {

struct EnumKey {
    std::type_index type;
    int value;

    template <class E>
    static EnumKey Of(E e) {
        static_assert(std::is_enum_v<E>, "an EnumKey is made of an enumeration member");
        return {typeid(E), static_cast<int>(e)};
    }
    bool operator==(const EnumKey& o) const { return type == o.type && value == o.value; }
};

struct EnumKeyHash {
    size_t operator()(const EnumKey& k) const {
        return std::hash<std::type_index>{}(k.type) * 31 + std::hash<int>{}(k.value);
    }
};

}  // namespace BeatFramework
