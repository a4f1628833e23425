#pragma once
// A map that enumerates its entries in insertion order (the order of a table's rows), with
// hashed lookup. The data tables fill it once at start-up; the choosers list their items in
// its order. Keys are compared exactly (string keys are case-sensitive).

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/data/EnumNames.h"

namespace BeatFramework {

template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<const K, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    /// Appends (key, value) unless the key is present; false (and nothing changes) when it is.
    bool TryAdd(const K& key, V value) {
        if (index_.contains(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    /// Position of `key` in insertion order, or -1 when absent.
    long IndexOf(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? -1 : static_cast<long>(it->second);
    }

    /// True when the key is present.
    bool ContainsKey(const K& key) const { return index_.contains(key); }

    /// The value of `key`, or null when absent. Valid until the next TryAdd.
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    /// The value of `key`; an absent key throws std::out_of_range naming it (there is no
    /// default).
    V& At(const K& key) {
        V* value = Find(key);
        if (!value) throw std::out_of_range("no entry for the key " + KeyText(key));
        return *value;
    }
    const V& At(const K& key) const {
        const V* value = Find(key);
        if (!value) throw std::out_of_range("no entry for the key " + KeyText(key));
        return *value;
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    static std::string KeyText(const K& key) {
        if constexpr (std::is_convertible_v<const K&, std::string>)
            return "'" + std::string(key) + "'";
        else if constexpr (NamedEnum<K>)
            return EnumName(key);
        else if constexpr (std::is_arithmetic_v<K>)
            return std::to_string(key);
        else
            return "(not printable)";
    }

    std::vector<Entry> entries_;
    std::unordered_map<K, size_t> index_;
};

}  // namespace BeatFramework
