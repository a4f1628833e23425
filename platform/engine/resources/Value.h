#pragma once
// Value: a small read-only document tree (null, bool, number, string, array, object with
// members in file order). Prefabs, scenes, sheets and rigs are parsed into it, so that JSON
// stays out of headers.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Value {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Value() = default;
    static Value Bool(bool b);
    static Value Number(double d);
    static Value String(std::string s);
    static Value Array(std::vector<Value> items);
    static Value Object(std::vector<std::pair<std::string, Value>> members);

    /// Deepest nesting of arrays and objects ParseJson accepts (a prefab nests a few levels
    /// per object; the content's deepest file has 13).
    static constexpr int kMaxDepth = 128;

    /// Parses JSON; on failure returns nullopt and sets `error` (with line and column, or the
    /// depth when arrays and objects nest deeper than kMaxDepth).
    static std::optional<Value> ParseJson(std::string_view text, std::string* error);
    std::string ToJson() const;

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    bool AsBool(bool def = false) const { return type_ == Type::Bool ? bool_ : def; }
    double AsDouble(double def = 0.0) const { return type_ == Type::Number ? number_ : def; }
    float AsFloat(float def = 0.f) const {
        return type_ == Type::Number ? static_cast<float>(number_) : def;
    }
    int AsInt(int def = 0) const { return type_ == Type::Number ? static_cast<int>(number_) : def; }
    const std::string& AsString() const;
    std::string AsString(std::string def) const { return type_ == Type::String ? string_ : def; }

    /// Array length or member count; 0 otherwise.
    size_t size() const {
        return type_ == Type::Array ? items_.size() : (type_ == Type::Object ? members_.size() : 0);
    }
    /// Array item; a null value out of range.
    const Value& operator[](size_t i) const;
    /// Object member or nullptr.
    const Value* Get(std::string_view key) const;
    bool Has(std::string_view key) const { return Get(key) != nullptr; }
    const std::vector<Value>& items() const { return items_; }
    const std::vector<std::pair<std::string, Value>>& members() const { return members_; }

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0.0;
    std::string string_;
    std::vector<Value> items_;
    std::vector<std::pair<std::string, Value>> members_;
};

}  // namespace engine
