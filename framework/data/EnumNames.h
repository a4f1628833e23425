#pragma once
// Names of enumeration members, for the data tables (a cell names a member) and the log.
// An enumeration takes part by specialising EnumNames<E> with its type name and its members:
//
//   template <> struct EnumNames<Difficultly> {
//       static constexpr std::string_view typeName = "Difficultly";
//       static constexpr std::array<EnumMember<Difficultly>, 3> members{{...}};
//   };

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumMember {
    std::string_view name;
    E value;
};

/// Specialised per enumeration (see above); the primary template is never defined.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::typeName;
    EnumNames<E>::members;
};

/// The member whose name equals `name` exactly (letter case counts), or nullopt.
template <NamedEnum E>
constexpr std::optional<E> FindEnumMember(std::string_view name) {
    for (const EnumMember<E>& m : EnumNames<E>::members)
        if (m.name == name) return m.value;
    return std::nullopt;
}

/// The member whose name equals `name` ignoring ASCII letter case, or nullopt.
template <NamedEnum E>
constexpr std::optional<E> FindEnumMemberIgnoreCase(std::string_view name) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const EnumMember<E>& m : EnumNames<E>::members) {
        if (m.name.size() != name.size()) continue;
        size_t i = 0;
        while (i < name.size() && lower(m.name[i]) == lower(name[i])) ++i;
        if (i == name.size()) return m.value;
    }
    return std::nullopt;
}

/// True when `value` is one of the declared members.
template <NamedEnum E>
constexpr bool IsEnumMember(E value) {
    for (const EnumMember<E>& m : EnumNames<E>::members)
        if (m.value == value) return true;
    return false;
}

/// The member's name; a value that is no member (a table may give any integer) as its number.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const EnumMember<E>& m : EnumNames<E>::members)
        if (m.value == value) return std::string(m.name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}
