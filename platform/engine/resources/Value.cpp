/*
 * Converts between JSON text and the Value tree. ParseJson lets the library build its own tree,
 * which FromJson copies into Values; ToJson goes the opposite way through ToJsonValue. The ordered
 * JSON type keeps object members in sequence in both directions. On a type mismatch the accessors
 * here return an empty string, a null value or a null pointer, so callers can probe a document
 * step by step.
 */
#include "platform/engine/resources/Value.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Thrown by FromJson past Value::kMaxDepth; the parser itself does not recurse, the
// conversion does, one call per level.
struct TooDeep {};

// The root has depth 1 and each level adds one, so the 7 in [[7]] is converted at depth 3.
Value FromJson(const nlohmann::ordered_json& j, int depth) {
    if (depth > Value::kMaxDepth) throw TooDeep{};
    switch (j.type()) {
        case nlohmann::ordered_json::value_t::boolean:
            return Value::Bool(j.get<bool>());
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
        case nlohmann::ordered_json::value_t::number_float:
            // Integers become double too, so they are exact only up to 2^53 in magnitude.
            return Value::Number(j.get<double>());
        case nlohmann::ordered_json::value_t::string:
            return Value::String(j.get<std::string>());
        case nlohmann::ordered_json::value_t::array: {
            std::vector<Value> items;
            items.reserve(j.size());
            for (const auto& e : j) items.push_back(FromJson(e, depth + 1));
            return Value::Array(std::move(items));
        }
        case nlohmann::ordered_json::value_t::object: {
            std::vector<std::pair<std::string, Value>> members;
            members.reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it)
                members.emplace_back(it.key(), FromJson(it.value(), depth + 1));
            return Value::Object(std::move(members));
        }
        // JSON null ends up here, since a default Value is Null.
        default:
            return Value{};
    }
}

nlohmann::ordered_json ToJsonValue(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            return nullptr;
        case Value::Type::Bool:
            return v.AsBool();
        case Value::Type::Number:
            // A whole number is dumped with a fraction: 3 comes out as 3.0.
            return v.AsDouble();
        case Value::Type::String:
            return v.AsString();
        case Value::Type::Array: {
            auto a = nlohmann::ordered_json::array();
            for (const Value& e : v.items()) a.push_back(ToJsonValue(e));
            return a;
        }
        case Value::Type::Object: {
            auto o = nlohmann::ordered_json::object();
            for (const auto& [k, e] : v.members()) o[k] = ToJsonValue(e);
            return o;
        }
    }
    return nullptr;
}

}  // namespace

Value Value::Bool(bool b) {
    Value v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}
Value Value::Number(double d) {
    Value v;
    v.type_ = Type::Number;
    v.number_ = d;
    return v;
}
Value Value::String(std::string s) {
    Value v;
    v.type_ = Type::String;
    v.string_ = std::move(s);
    return v;
}
Value Value::Array(std::vector<Value> items) {
    Value v;
    v.type_ = Type::Array;
    v.items_ = std::move(items);
    return v;
}
Value Value::Object(std::vector<std::pair<std::string, Value>> members) {
    Value v;
    v.type_ = Type::Object;
    v.members_ = std::move(members);
    return v;
}

// error may be null when the text is not wanted, and it is left untouched on success.
std::optional<Value> Value::ParseJson(std::string_view text, std::string* error) {
    try {
        return FromJson(nlohmann::ordered_json::parse(text.begin(), text.end()), 1);
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = e.what();
        return std::nullopt;
    } catch (const TooDeep&) {
        if (error) *error = fmt::format("arrays and objects nest deeper than {} levels", kMaxDepth);
        return std::nullopt;
    }
}

std::string Value::ToJson() const {
    return ToJsonValue(*this).dump();
}

// Returns a reference, so the fallback must be a static that outlives the call.
const std::string& Value::AsString() const {
    static const std::string kEmpty;
    return type_ == Type::String ? string_ : kEmpty;
}

// The shared null makes chained access work: on a one-item array, v[5][0] passes through kNull
// twice and ends as null. Objects give null here as well, even when size() is not 0.
const Value& Value::operator[](size_t i) const {
    static const Value kNull;
    return (type_ == Type::Array && i < items_.size()) ? items_[i] : kNull;
}

// Searches in member order, so the first of equal keys wins. The pointer leads into members_ and
// is valid only while this Value exists unchanged.
const Value* Value::Get(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    for (const auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace engine
