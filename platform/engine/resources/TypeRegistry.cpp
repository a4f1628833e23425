/*
 * Keeps the process-wide table of component types and converts between document values and typed
 * component fields. Add puts an entry in the table and returns a pointer through which a builder
 * appends fields; the Find overloads look entries up later. The codecs' Read functions share one
 * contract: true with out set, or false with err describing the problem. Object references go
 * through ReadObjectRef, which asks the LoadContext for objects of the same file, so those objects
 * must exist before such a field is read. What a Write here produces is accepted by the matching
 * Read.
 */
#include "platform/engine/resources/TypeRegistry.h"

#include <cctype>
#include <cstdio>

namespace engine {
namespace {

// Owns the entries and indexes them twice. The maps point at the heap objects held by types, so
// the pointers survive growth of the vector, but an entry must not be removed while a map or
// builder still refers to it.
struct Registry {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

// Built on the first call, so static initialisers in other source files can register types
// whatever order they run in.
Registry& R() {
    static Registry r;
    return r;
}

// The casts are needed because std::tolower has undefined behaviour for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

GameObject* LoadContext::ResolveObject(std::string_view path) const {
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
        // For "/Level/Door/Lock" slash is 5 once the leading slash is gone: head is "Level" and
        // Find gets "Door/Lock". Without a further slash, head is the whole rest.
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        for (GameObject* r : sceneRoots) {
            // The first root with this name decides; later roots of the same name are not tried,
            // even when the rest of the path is not found below it.
            if (r->name() != head) continue;
            if (slash == std::string_view::npos) return r;
            Transform* t = r->transform()->Find(path.substr(slash + 1));
            return t ? t->gameObject() : nullptr;
        }
        return nullptr;
    }
    if (!root) return nullptr;
    if (path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>>& EnumNames::Table() {
    static std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> t;
    return t;
}

bool EnumNames::Lookup(std::type_index type, std::string_view name, int& out) {
    auto it = Table().find(type);
    if (it == Table().end()) return false;
    // The exact pass has to finish first: with "Left" and "LEFT" registered, "LEFT" must give the
    // second value, though the first already matches when case is ignored.
    for (const auto& [n, v] : it->second)
        if (n == name) {
            out = v;
            return true;
        }
    for (const auto& [n, v] : it->second)
        if (EqualsIgnoreCase(n, name)) {
            out = v;
            return true;
        }
    return false;
}

bool FieldCodec<bool>::Read(const Value& v, bool& out, LoadContext&, std::string& err) {
    if (v.isBool()) {
        out = v.AsBool();
        return true;
    }
    // Only 0 and 1 stand in for a bool; 2 or 0.5 is an error rather than true.
    if (v.isNumber() && (v.AsDouble() == 0 || v.AsDouble() == 1)) {
        out = v.AsDouble() != 0;
        return true;
    }
    err = "expected true or false";
    return false;
}

bool FieldCodec<int>::Read(const Value& v, int& out, LoadContext&, std::string& err) {
    // The cast to int drops any fraction: 3.0 stays equal and passes, 3.5 becomes 3 and is refused
    // instead of truncated.
    if (v.isNumber() && v.AsDouble() == static_cast<double>(static_cast<int>(v.AsDouble()))) {
        out = v.AsInt();
        return true;
    }
    err = "expected a whole number";
    return false;
}

bool FieldCodec<float>::Read(const Value& v, float& out, LoadContext&, std::string& err) {
    if (v.isNumber()) {
        out = v.AsFloat();
        return true;
    }
    err = "expected a number";
    return false;
}

bool FieldCodec<double>::Read(const Value& v, double& out, LoadContext&, std::string& err) {
    if (v.isNumber()) {
        out = v.AsDouble();
        return true;
    }
    err = "expected a number";
    return false;
}

bool FieldCodec<std::string>::Read(const Value& v, std::string& out, LoadContext&,
                                   std::string& err) {
    if (v.isString()) {
        out = v.AsString();
        return true;
    }
    err = "expected a text";
    return false;
}

bool FieldCodec<Vec2>::Read(const Value& v, Vec2& out, LoadContext&, std::string& err) {
    if (v.isArray() && v.size() == 2 && v[0].isNumber() && v[1].isNumber()) {
        out = {v[0].AsFloat(), v[1].AsFloat()};
        return true;
    }
    err = "expected [x, y]";
    return false;
}

bool FieldCodec<Vec3>::Read(const Value& v, Vec3& out, LoadContext&, std::string& err) {
    if (v.isArray() && (v.size() == 2 || v.size() == 3) && v[0].isNumber() && v[1].isNumber()) {
        out = {v[0].AsFloat(), v[1].AsFloat(), v.size() == 3 ? v[2].AsFloat() : 0.f};
        return true;
    }
    err = "expected [x, y] or [x, y, z]";
    return false;
}

bool FieldCodec<Color>::Read(const Value& v, Color& out, LoadContext&, std::string& err) {
    if (v.isString()) {
        const std::string& s = v.AsString();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 255 so that the six-digit form is opaque. "#FF8000" runs the loop
            // for i = 0, 1, 2 and gives 255, 128, 0, 255; the nine-character form adds i = 3,
            // which overwrites alpha.
            int bytes[4] = {0, 0, 0, 255};
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = HexDigit(s[1 + i * 2]);
                int lo = HexDigit(s[2 + i * 2]);
                if (hi < 0 || lo < 0) {
                    err = "'" + s + "' is not a colour";
                    return false;
                }
                bytes[i] = hi * 16 + lo;
            }
            out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
            return true;
        }
    }
    if (v.isArray() && (v.size() == 3 || v.size() == 4)) {
        out = {v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat(),
               v.size() == 4 ? v[3].AsFloat() : 1.f};
        return true;
    }
    err = "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
    return false;
}

Value FieldCodec<bool>::Write(const bool& in) {
    return Value::Bool(in);
}
Value FieldCodec<int>::Write(const int& in) {
    return Value::Number(in);
}
// A float widens to double without loss, so AsFloat gets the same value back.
Value FieldCodec<float>::Write(const float& in) {
    return Value::Number(in);
}
Value FieldCodec<double>::Write(const double& in) {
    return Value::Number(in);
}
Value FieldCodec<std::string>::Write(const std::string& in) {
    return Value::String(in);
}
Value FieldCodec<Vec2>::Write(const Vec2& in) {
    return Value::Array({Value::Number(in.x), Value::Number(in.y)});
}
Value FieldCodec<Vec3>::Write(const Vec3& in) {
    return Value::Array({Value::Number(in.x), Value::Number(in.y), Value::Number(in.z)});
}
Value FieldCodec<Color>::Write(const Color& in) {
    // Channels as floats, so that a colour reads back exactly, not rounded to bytes.
    return Value::Array(
        {Value::Number(in.r), Value::Number(in.g), Value::Number(in.b), Value::Number(in.a)});
}

// A true result with a null out means a deliberately empty reference, so callers must test the
// result, not the pointer. The component codec then searches the returned object for its
// component.
bool detail::ReadObjectRef(const Value& v, GameObject*& out, LoadContext& ctx, std::string& err) {
    if (v.isNull()) {
        out = nullptr;
        return true;
    }
    if (v.isObject()) {
        const Value* ref = v.Get("ref");
        if (!ref || !ref->isString()) {
            err = "expected {\"ref\": \"path\"}";
            return false;
        }
        out = ctx.ResolveObject(ref->AsString());
        if (!out) {
            err = "no object at '" + ref->AsString() + "' in this file";
            return false;
        }
        return true;
    }
    if (v.isString()) {
        if (v.AsString().empty()) {
            out = nullptr;
            return true;
        }
        out = Resources::LoadPrefab(v.AsString());
        if (!out) {
            // A template that exists but fails logged its own problem where it was found.
            err = Resources::Exists(v.AsString()) ? "template '" + v.AsString() + "' cannot be used"
                                                  : "template '" + v.AsString() + "' was not found";
            return false;
        }
        return true;
    }
    err = "expected an object reference";
    return false;
}

// The entry can be found as soon as this returns, while its builder is still adding fields.
// Base<B>() copies the base's list as it stands, so a base needs all its fields before a derived
// type takes them over.
ComponentType* TypeRegistry::Add(std::string name, std::type_index type,
                                 std::function<std::unique_ptr<Component>()> create) {
    Registry& r = R();
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    t->type = type;
    t->create = std::move(create);
    // Taken before the move below, which leaves t empty.
    ComponentType* raw = t.get();
    r.types.push_back(std::move(t));
    // Registering a name or type again redirects the maps to the new entry; the old one stays in
    // types, so pointers handed out earlier remain valid.
    r.byName[name] = raw;
    r.byType[type] = raw;
    return raw;
}

const ComponentType* TypeRegistry::Find(std::string_view name) {
    auto it = R().byName.find(std::string(name));
    return it == R().byName.end() ? nullptr : it->second;
}

// Matches the exact type only; an unregistered derived class is not found through its base.
const ComponentType* TypeRegistry::Find(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second;
}

}  // namespace engine
