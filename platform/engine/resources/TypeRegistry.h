#pragma once
// The component registry: every component type that can appear in a prefab or scene file is
// registered once with its type name and its serialized fields. The registry creates
// components from files and copies serialized fields when a tree is cloned (references into
// the cloned tree are remapped to the clones; runtime-only state is not copied).
//
//   TypeRegistry::Register<SlotConfig>("SlotConfig")
//       .Field("frequenceSounds", &SlotConfig::frequenceSounds)
//       .Field("cycleLoop", &SlotConfig::cycleLoop);

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Value.h"

namespace engine {

/// State of one file being turned into objects.
struct LoadContext {
    GameObject* root = nullptr;  ///< the file's root object: {"ref": path} is relative to it
    std::string where;           ///< file or resource path, for messages
    /// In a scene file, its root objects: {"ref": "/Root/child"} starts at one of them.
    std::vector<GameObject*> sceneRoots;
    /// Object at a path of names below the root ("" is the root; "/Name/..." starts at a scene
    /// root), or nullptr.
    GameObject* ResolveObject(std::string_view path) const;
};

/// State of one clone: original object id -> its clone.
struct CloneContext {
    std::unordered_map<uint64_t, Object*> map;
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = map.find(original->instanceId());
        if (it == map.end()) return original;  // points outside the cloned tree: keep it
        return dynamic_cast<T*>(it->second);
    }
};

/// Names of an enumeration's members, for fields written as names in files.
class EnumNames {
public:
    template <class E>
    static void Register(std::vector<std::pair<std::string, int>> names) {
        Table()[typeid(E)] = std::move(names);
    }
    /// The value of `name` (exact match first, then ignoring case); false when unknown.
    static bool Lookup(std::type_index type, std::string_view name, int& out);

private:
    static std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>>& Table();
};

namespace detail {
template <class T>
void CopyField(T& dst, const T& src, const CloneContext& ctx);
}  // namespace detail

/// How a resource field's path is loaded; a kind may specialize it (sprites accept
/// "sheet,name").
template <class R>
struct ResourceFieldLoader {
    static std::shared_ptr<R> Load(const std::string& path) { return Resources::Load<R>(path); }
};

/// How one field type is read from a file and copied in a clone. Read returns false and sets
/// `err` for a value of the wrong kind.
template <class T, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static bool Read(const Value& v, bool& out, LoadContext&, std::string& err);
    static Value Write(const bool& in);
};
template <>
struct FieldCodec<int> {
    static bool Read(const Value& v, int& out, LoadContext&, std::string& err);
    static Value Write(const int& in);
};
template <>
struct FieldCodec<float> {
    static bool Read(const Value& v, float& out, LoadContext&, std::string& err);
    static Value Write(const float& in);
};
template <>
struct FieldCodec<double> {
    static bool Read(const Value& v, double& out, LoadContext&, std::string& err);
    static Value Write(const double& in);
};
template <>
struct FieldCodec<std::string> {
    static bool Read(const Value& v, std::string& out, LoadContext&, std::string& err);
    static Value Write(const std::string& in);
};
template <>
struct FieldCodec<Vec2> {
    static bool Read(const Value& v, Vec2& out, LoadContext&, std::string& err);
    static Value Write(const Vec2& in);
};
template <>
struct FieldCodec<Vec3> {
    static bool Read(const Value& v, Vec3& out, LoadContext&, std::string& err);
    static Value Write(const Vec3& in);
};
template <>
struct FieldCodec<Color> {
    static bool Read(const Value& v, Color& out, LoadContext&, std::string& err);
    static Value Write(const Color& in);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Value& v, E& out, LoadContext&, std::string& err) {
        if (v.isNumber()) {
            out = static_cast<E>(v.AsInt());
            return true;
        }
        int value = 0;
        if (v.isString() && EnumNames::Lookup(typeid(E), v.AsString(), value)) {
            out = static_cast<E>(value);
            return true;
        }
        err = "'" + v.ToJson() + "' is not a member of the enumeration";
        return false;
    }
    /// Written as its number, which Read takes back whatever names are registered.
    static Value Write(const E& in) {
        return Value::Number(static_cast<double>(static_cast<int>(in)));
    }
};

namespace detail {
/// Whether a field type can be written back to a value (resources and object references
/// cannot: they only mean something inside their file).
template <class T, class = void>
struct HasWrite : std::false_type {};
template <class T>
struct HasWrite<T, std::void_t<decltype(FieldCodec<T>::Write(std::declval<const T&>()))>>
    : std::true_type {};
}  // namespace detail

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Value& v, std::vector<T>& out, LoadContext& ctx, std::string& err) {
        if (!v.isArray()) {
            err = "expected an array";
            return false;
        }
        std::vector<T> items(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            if (!FieldCodec<T>::Read(v[i], items[i], ctx, err)) {
                err = "item " + std::to_string(i) + ": " + err;
                return false;
            }
        }
        out = std::move(items);
        return true;
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneContext& ctx) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) detail::CopyField(dst[i], src[i], ctx);
    }
    template <class U = T, class = std::enable_if_t<detail::HasWrite<U>::value>>
    static Value Write(const std::vector<T>& in) {
        std::vector<Value> items;
        items.reserve(in.size());
        for (const T& item : in) items.push_back(FieldCodec<T>::Write(item));
        return Value::Array(std::move(items));
    }
};

/// A resource field: its path in the file, the loaded resource in memory.
template <class R>
struct FieldCodec<std::shared_ptr<R>> {
    static bool Read(const Value& v, std::shared_ptr<R>& out, LoadContext&, std::string& err) {
        if (v.isNull() || (v.isString() && v.AsString().empty())) {
            out.reset();
            return true;
        }
        if (!v.isString()) {
            err = "expected a resource path";
            return false;
        }
        out = ResourceFieldLoader<R>::Load(v.AsString());
        if (!out) {
            // One that exists but cannot be used logged its own problem when it was loaded.
            err = "resource '" + v.AsString() +
                  (Resources::Exists(v.AsString()) ? "' cannot be loaded" : "' was not found");
            return false;
        }
        return true;
    }
};

namespace detail {
/// Reads {"ref": "path"} (an object of the same file) or a template path string.
bool ReadObjectRef(const Value& v, GameObject*& out, LoadContext& ctx, std::string& err);
}  // namespace detail

template <>
struct FieldCodec<Ref<GameObject>> {
    static bool Read(const Value& v, Ref<GameObject>& out, LoadContext& ctx, std::string& err) {
        GameObject* go = nullptr;
        if (!detail::ReadObjectRef(v, go, ctx, err)) return false;
        out = Ref<GameObject>(go);
        return true;
    }
    static void Copy(Ref<GameObject>& dst, const Ref<GameObject>& src, const CloneContext& ctx) {
        dst = Ref<GameObject>(ctx.Remap(src.get()));
    }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static bool Read(const Value& v, Ref<C>& out, LoadContext& ctx, std::string& err) {
        GameObject* go = nullptr;
        if (!detail::ReadObjectRef(v, go, ctx, err)) return false;
        if (!go) {
            out = nullptr;
            return true;
        }
        C* c = go->GetComponent<C>();
        if (!c) {
            err = "object '" + go->name() + "' has no component of the field's type";
            return false;
        }
        out = Ref<C>(c);
        return true;
    }
    static void Copy(Ref<C>& dst, const Ref<C>& src, const CloneContext& ctx) {
        dst = Ref<C>(ctx.Remap(src.get()));
    }
};

namespace detail {
template <class T, class = void>
struct HasCopy : std::false_type {};
template <class T>
struct HasCopy<
    T, std::void_t<decltype(FieldCodec<T>::Copy(std::declval<T&>(), std::declval<const T&>(),
                                                std::declval<const CloneContext&>()))>>
    : std::true_type {};
template <class T>
void CopyField(T& dst, const T& src, const CloneContext& ctx) {
    if constexpr (HasCopy<T>::value)
        FieldCodec<T>::Copy(dst, src, ctx);
    else
        dst = src;
}
}  // namespace detail

/// One registered component type.
struct ComponentType {
    struct Field {
        std::string name;
        std::function<bool(Component&, const Value&, LoadContext&, std::string&)> read;
        std::function<void(Component&, const Component&, const CloneContext&)> copy;
        /// The field's value as a file would hold it; empty for fields that cannot be written
        /// back (resources, object references, custom fields without a getter).
        std::function<Value(const Component&)> write;
    };
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<Field> fields;
    /// Runs after a clone's fields were copied (for state derived from fields); may be empty.
    std::function<void(Component& clone, const Component& original, const CloneContext&)> afterCopy;
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType* t) : type_(t) {}
    /// A serialized field stored in `member` (a member of T or of one of its bases).
    template <class M, class Owner>
    ComponentTypeBuilder& Field(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the type or a base");
        type_->fields.push_back(
            {std::move(name),
             [member](Component& c, const Value& v, LoadContext& ctx, std::string& err) {
                 return FieldCodec<M>::Read(v, static_cast<T&>(c).*member, ctx, err);
             },
             [member](Component& dst, const Component& src, const CloneContext& ctx) {
                 detail::CopyField(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member,
                                   ctx);
             }});
        if constexpr (detail::HasWrite<M>::value)
            type_->fields.back().write = [member](const Component& c) {
                return FieldCodec<M>::Write(static_cast<const T&>(c).*member);
            };
        return *this;
    }
    /// A serialized field with its own read and copy (private state behind setters).
    ComponentTypeBuilder& Custom(
        std::string name, std::function<bool(T&, const Value&, LoadContext&, std::string&)> read,
        std::function<void(T&, const T&, const CloneContext&)> copy) {
        type_->fields.push_back(
            {std::move(name),
             [read](Component& c, const Value& v, LoadContext& ctx, std::string& err) {
                 return read(static_cast<T&>(c), v, ctx, err);
             },
             [copy](Component& dst, const Component& src, const CloneContext& ctx) {
                 copy(static_cast<T&>(dst), static_cast<const T&>(src), ctx);
             }});
        return *this;
    }
    /// A serialized field reached through a getter and a setter of T (state kept behind an
    /// interface, such as an audio source's player).
    template <class V, class G, class S>
    ComponentTypeBuilder& Property(std::string name, G getter, S setter) {
        Custom(
            std::move(name),
            [setter](T& c, const Value& v, LoadContext& ctx, std::string& err) {
                V value{};
                if (!FieldCodec<V>::Read(v, value, ctx, err)) return false;
                (c.*setter)(value);
                return true;
            },
            [getter, setter](T& dst, const T& src, const CloneContext&) {
                (dst.*setter)((src.*getter)());
            });
        if constexpr (detail::HasWrite<V>::value)
            type_->fields.back().write = [getter](const Component& c) {
                return FieldCodec<V>::Write(static_cast<V>((static_cast<const T&>(c).*getter)()));
            };
        return *this;
    }
    /// Takes over every field of an already registered base type.
    template <class B>
    ComponentTypeBuilder& Base();
    ComponentTypeBuilder& AfterCopy(std::function<void(T&, const T&, const CloneContext&)> fn) {
        type_->afterCopy = [fn](Component& c, const Component& o, const CloneContext& ctx) {
            fn(static_cast<T&>(c), static_cast<const T&>(o), ctx);
        };
        return *this;
    }

private:
    ComponentType* type_;
};

class TypeRegistry {
public:
    /// Registers T under `name` (a second registration replaces the first).
    template <class T>
    static ComponentTypeBuilder<T> Register(std::string name) {
        ComponentType* t = Add(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
        return ComponentTypeBuilder<T>(t);
    }
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);

private:
    static ComponentType* Add(std::string name, std::type_index type,
                              std::function<std::unique_ptr<Component>()> create);
};

template <class T>
template <class B>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Base() {
    const ComponentType* base = TypeRegistry::Find(typeid(B));
    ENGINE_ASSERT(base, "register the base type first");
    for (const auto& f : base->fields) type_->fields.push_back(f);
    return *this;
}

}  // namespace engine
