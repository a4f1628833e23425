/*
 * Builds object trees from JSON scenes and prefabs, and copies existing trees. A build runs in two
 * passes: BuildNode creates the objects and components and queues each component's JSON, then
 * ApplyFields reads the queued fields once the objects they may refer to exist. Cloning follows
 * the same pattern, with CloneNode making the tree and CloneDetached copying the fields. Trees
 * stay detached until PlaceDetached puts them into a scene. LoadPrefab caches finished prefabs as
 * templates, and a shared chain of files under construction stops endless inclusion. Any error in
 * a file rejects everything built from it.
 */
#include "platform/engine/resources/PrefabLoader.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/World.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/TypeRegistry.h"

namespace engine {
namespace {

// A component whose fields are still to be read. `node` points into the parsed document, which
// must therefore outlive ApplyFields; `fileRoot` stays null until BuildRoot knows the root.
struct PendingFields {
    GameObject* fileRoot;
    Component* component;
    const ComponentType* type;
    const Value* node;
    std::string objectPath;
};

// Collects the faults of one file. Building goes on after an error so that a single run logs the
// others too, but a non-zero count makes the caller discard the result.
struct BuildState {
    std::string where;
    std::vector<PendingFields> pending;
    int errors = 0;
    std::string first;  // "<where>: <problem>" of the first error

    template <typename... Args>
    void Error(fmt::format_string<Args...> f, Args&&... args) {
        std::string line = where + ": " + fmt::format(f, std::forward<Args>(args)...);
        Log::Error("{}", line);
        // The line is moved away only after it was logged; later errors raise the count and leave
        // `first` alone.
        if (errors++ == 0) first = std::move(line);
    }
    /// An included prefab failed (its cause is logged already): a short line here, and the
    /// cause is kept as this build's first problem, so that it is not nested once per level.
    void Included(const std::string& objectPath, const std::string& prefab, std::string cause) {
        Log::Error("{}: object '{}': prefab '{}' cannot be used", where, objectPath, prefab);
        if (errors++ == 0) first = std::move(cause);
    }
};

// The files being built, outermost first: a scene, then each prefab it includes, directly or
// through a component field, while that prefab is built.
std::vector<std::string>& BuildChain() {
    // One chain shared by nested builds, which is how LoadPrefab sees the files further out.
    static std::vector<std::string> chain;
    return chain;
}

// With "Scenes/A.scene" and "P.prefab" on the chain and "P.prefab" as `last`, gives
// "Scenes/A.scene -> P.prefab -> P.prefab".
std::string ChainText(const std::string& last) {
    std::string text;
    for (const std::string& file : BuildChain()) text += file + " -> ";
    return text + last;
}

// Puts a file on the chain while it is built.
class ChainLink {
public:
    explicit ChainLink(std::string file) { BuildChain().push_back(std::move(file)); }
    // Pops the last entry whichever it is, so links must end in reverse order of their creation,
    // as local variables do. A copy would pop twice, hence no copying.
    ~ChainLink() { BuildChain().pop_back(); }
    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;
};

// Two numbers are enough and `defZ` fills the third: [2, 3] gives z = 1 as a scale and z = 0 as a
// position. On false `out` is untouched.
bool ReadVec(const Value* v, Vec3& out, float defZ) {
    if (!v || !v->isArray() || v->size() < 2) return false;
    out = {(*v)[0].AsFloat(), (*v)[1].AsFloat(), v->size() > 2 ? (*v)[2].AsFloat() : defZ};
    return true;
}

// Needs exactly two elements; otherwise `out` keeps its value, so rect members absent from the
// file leave the object's current ones in place.
bool ReadVec2(const Value* v, Vec2& out) {
    if (!v || !v->isArray() || v->size() != 2) return false;
    out = {(*v)[0].AsFloat(), (*v)[1].AsFloat()};
    return true;
}

// Applies the members of a node that describe the object itself (not its components).
void ApplyObjectMembers(GameObject* go, const Value& node, BuildState& st,
                        const std::string& path) {
    if (const Value* n = node.Get("name"); n && n->isString()) go->SetName(n->AsString());
    if (const Value* a = node.Get("active")) World::Get().SetActiveRaw(go, a->AsBool(true));
    if (const Value* t = node.Get("tag"); t && t->isString()) go->SetTag(t->AsString());
    if (const Value* l = node.Get("layer"); l && l->isNumber()) go->SetLayer(l->AsInt());
    Transform* tr = go->transform();
    Vec3 v;
    if (ReadVec(node.Get("scale"), v, 1.f))
        tr->SetLocalScale(v);
    else if (node.Has("scale"))
        st.Error("object '{}': scale must be [x, y] or [x, y, z]", path);
    if (const Value* r = node.Get("rotation")) {
        // Degrees about z, or [x, y, z]: the tilt out of the plane (x, then y) and the z angle.
        if (ReadVec(r, v, 0.f)) {
            // [10, 0, 90] becomes a tilt of 10 degrees about x and a rotation of 90 about z. A
            // plain number sets only the z angle, so an included prefab keeps its own tilt.
            tr->SetLocalTilt(Quaternion::Euler(v.x, v.y, 0.f));
            tr->SetLocalRotation(v.z);
        } else if (r->isNumber())
            tr->SetLocalRotation(r->AsFloat());
        else
            st.Error("object '{}': rotation must be degrees or [x, y, z]", path);
    }
    if (const Value* rect = node.Get("rect")) {
        auto* rt = dynamic_cast<RectTransform*>(tr);
        if (!rt) {
            st.Error("object '{}': 'rect' on an object that is not a UI element", path);
        } else {
            ReadVec2(rect->Get("anchorMin"), rt->anchorMin);
            ReadVec2(rect->Get("anchorMax"), rt->anchorMax);
            ReadVec2(rect->Get("pivot"), rt->pivot);
            ReadVec2(rect->Get("anchoredPosition"), rt->anchoredPosition);
            ReadVec2(rect->Get("sizeDelta"), rt->sizeDelta);
            Vec2 off;
            // Offsets go through setters, after the anchors, pivot and size of the same rect have
            // been assigned.
            if (ReadVec2(rect->Get("offsetMin"), off)) rt->SetOffsetMin(off);
            if (ReadVec2(rect->Get("offsetMax"), off)) rt->SetOffsetMax(off);
        }
    }
    // Runs after the rect block, so on a UI element that gives both, "position" replaces
    // "anchoredPosition".
    if (ReadVec(node.Get("position"), v, 0.f)) {
        if (auto* rt = dynamic_cast<RectTransform*>(tr)) {
            // On a UI element "position" is the anchored position (and z).
            rt->anchoredPosition = v.xy();
            rt->SetLocalPosition({rt->localPosition().x, rt->localPosition().y, v.z});
        } else {
            tr->SetLocalPosition(v);
        }
    }
}

// Builds one node and, by recursion, its children, returning a detached object. Each nullptr
// return has recorded an error first, so callers may skip the node: the build as a whole is
// rejected anyway.
GameObject* BuildNode(const Value& node, BuildState& st, const std::string& parentPath) {
    if (!node.isObject()) {
        st.Error("below '{}': an object must be a JSON object", parentPath);
        return nullptr;
    }
    std::string name = node.Get("name") ? node.Get("name")->AsString("") : "";
    GameObject* go = nullptr;
    if (const Value* pf = node.Get("prefab")) {
        if (!pf->isString()) {
            st.Error("object '{}': \"prefab\" must be a resource path", parentPath + "/" + name);
            return nullptr;
        }
        std::string why;
        GameObject* tmpl = Resources::LoadPrefab(pf->AsString(), &why);
        if (!tmpl) {
            st.Included(parentPath + "/" + name, pf->AsString(), std::move(why));
            return nullptr;
        }
        // The template is shared through the cache, so the node's changes go to a copy. Components
        // and children listed beside "prefab" are added to those the copy already has.
        go = PrefabLoader::CloneDetached(tmpl);
        if (name.empty()) name = go->name();
    } else {
        // Only a "rect" member makes a new object a UI element; for a prefab the template has
        // already decided.
        bool rect = node.Has("rect");
        go = World::Get().NewObject(name.empty() ? "GameObject" : name, rect, nullptr);
    }
    // Path used in error messages: a child "Title" of root "Canvas" reads "Canvas/Title".
    std::string path =
        parentPath.empty() ? go->name() : parentPath + "/" + (name.empty() ? go->name() : name);
    ApplyObjectMembers(go, node, st, path);

    if (const Value* comps = node.Get("components")) {
        if (!comps->isArray()) st.Error("object '{}': 'components' must be an array", path);
        for (const Value& c : comps->items()) {
            const Value* typeName = c.Get("type");
            if (!typeName || !typeName->isString()) {
                st.Error("object '{}': a component without a \"type\"", path);
                continue;
            }
            const ComponentType* type = TypeRegistry::Find(typeName->AsString());
            if (!type) {
                st.Error("object '{}': unknown component type '{}'", path, typeName->AsString());
                continue;
            }
            std::unique_ptr<Component> comp = type->create();
            // Ownership moves to the object below, while the queue still needs the pointer.
            Component* raw = comp.get();
            bool enabled = c.Get("enabled") ? c.Get("enabled")->AsBool(true) : true;
            World::Get().SetLoaded(raw, type->name, enabled);
            go->AttachComponent(std::move(comp), false);
            // Fields wait because they may refer to objects that are not built yet.
            st.pending.push_back({nullptr, raw, type, &c, path});
        }
    }
    if (const Value* kids = node.Get("children")) {
        if (!kids->isArray()) st.Error("object '{}': 'children' must be an array", path);
        for (const Value& k : kids->items()) {
            GameObject* child = BuildNode(k, st, path);
            if (child) World::Get().LinkDetached(child, go);
        }
    }
    return go;
}

// Second pass of a build. `sceneRoots` is empty for a prefab, whose fields have only their own
// file root to search from.
void ApplyFields(BuildState& st, const std::vector<GameObject*>& sceneRoots) {
    LoadContext ctx;
    ctx.where = st.where;
    ctx.sceneRoots = sceneRoots;
    for (const PendingFields& p : st.pending) {
        // Set per component, since the queue of a scene mixes components of several roots.
        ctx.root = p.fileRoot;
        for (const auto& [key, value] : p.node->members()) {
            // BuildNode has already used these two.
            if (key == "type" || key == "enabled") continue;
            const ComponentType::Field* field = nullptr;
            for (const auto& f : p.type->fields)
                if (f.name == key) field = &f;
            if (!field) {
                st.Error("object '{}', component {}: unknown field '{}'", p.objectPath,
                         p.type->name, key);
                continue;
            }
            std::string err;
            // Reading a field can load another prefab. That build has its own BuildState, so the
            // queue being walked here does not change.
            if (!field->read(*p.component, value, ctx, err))
                st.Error("object '{}', component {}, field '{}': {}", p.objectPath, p.type->name,
                         key, err);
        }
    }
}

// First pass of a clone: copies the tree and its plain object state, records in ctx.map which copy
// stands for which original id, and queues component pairs whose fields are copied later.
GameObject* CloneNode(const GameObject* src, CloneContext& ctx,
                      std::vector<std::pair<Component*, const Component*>>& pending) {
    World& w = World::Get();
    const Transform* st = src->transform();
    auto* srcRect = dynamic_cast<const RectTransform*>(st);
    GameObject* go = w.NewObject(src->name(), srcRect != nullptr, nullptr);
    go->SetTag(src->tag());
    go->SetLayer(src->layer());
    w.SetActiveRaw(go, src->activeSelf());
    Transform* t = go->transform();
    if (srcRect) {
        // The cast holds because NewObject was asked for a UI element exactly when the source is
        // one.
        auto* r = static_cast<RectTransform*>(t);
        r->anchorMin = srcRect->anchorMin;
        r->anchorMax = srcRect->anchorMax;
        r->pivot = srcRect->pivot;
        r->anchoredPosition = srcRect->anchoredPosition;
        r->sizeDelta = srcRect->sizeDelta;
        r->SetLocalPosition(
            {r->localPosition().x, r->localPosition().y, srcRect->localPosition().z});
    } else {
        t->SetLocalPosition(st->localPosition());
    }
    t->SetLocalRotation(st->localRotation());
    t->SetLocalTilt(st->localTilt());
    t->SetLocalScale(st->localScale());
    // Object and transform have separate ids, and a reference may name either one.
    ctx.map[src->instanceId()] = go;
    ctx.map[st->instanceId()] = t;
    for (const auto& c : src->components()) {
        // NewObject has already made the transform, and a component being destroyed should not
        // reappear in the copy.
        if (c.get() == st || c->isDestroying()) continue;
        const ComponentType* type = TypeRegistry::Find(typeid(*c));
        if (!type) {
            Log::Warning("component of '{}' is not registered and is not cloned", src->name());
            continue;
        }
        std::unique_ptr<Component> nc = type->create();
        Component* raw = nc.get();
        w.SetLoaded(raw, type->name, c->enabled());
        go->AttachComponent(std::move(nc), false);
        ctx.map[c->instanceId()] = raw;
        pending.emplace_back(raw, c.get());
    }
    for (Transform* child : st->children()) {
        GameObject* kid = CloneNode(child->gameObject(), ctx, pending);
        w.LinkDetached(kid, go);
    }
    return go;
}

// Finished templates by resource path without extension. Failed builds are not entered, so the
// next request tries again.
std::unordered_map<std::string, GameObject*>& PrefabCache() {
    static std::unordered_map<std::string, GameObject*> cache;
    return cache;
}

// Builds one root of a file and stamps its pending fields with it.
GameObject* BuildRoot(const Value& node, BuildState& st) {
    // If earlier roots queued three entries, stamping starts at index 3 and leaves theirs alone.
    // Components inside included prefabs are not in this queue, as their own build has dealt with
    // them.
    size_t first = st.pending.size();
    GameObject* root = BuildNode(node, st, "");
    for (size_t i = first; i < st.pending.size(); ++i) st.pending[i].fileRoot = root;
    return root;
}

}  // namespace

GameObject* PrefabLoader::BuildDetached(const Value& node, const std::string& where,
                                        std::string* error) {
    BuildState st;
    st.where = where;
    GameObject* root = BuildRoot(node, st);
    // Runs even when the tree already has errors, so field faults are logged in the same go.
    if (root) ApplyFields(st, {});
    // A null root always comes with an error, so it leaves through this branch too.
    if (st.errors > 0) {
        if (root) World::Get().DestroyNow(root);
        if (error) *error = st.first;
        return nullptr;
    }
    return root;
}

GameObject* PrefabLoader::CloneDetached(const GameObject* original) {
    CloneContext ctx;
    std::vector<std::pair<Component*, const Component*>> pending;
    GameObject* root = CloneNode(original, ctx, pending);
    // The map is complete by now, so a field copy can look up the counterpart of any cloned
    // object, including one that comes later in the tree.
    for (auto& [dst, src] : pending) {
        const ComponentType* type = TypeRegistry::Find(typeid(*dst));
        for (const auto& f : type->fields) f.copy(*dst, *src, ctx);
        // Optional hook, run once all registered fields of this component are copied.
        if (type->afterCopy) type->afterCopy(*dst, *src, ctx);
    }
    return root;
}

bool PrefabLoader::BuildScene(const std::string& name, Scene& scene, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::string path = "Scenes/" + name;
    std::string why;
    auto doc = Resources::LoadJson(path, ".scene", &why);
    if (!doc) return fail(fmt::format("scene '{}' {}", path, why));
    const Value* objects = doc->Get("objects");
    if (!objects || !objects->isArray()) return fail(path + ".scene: 'objects' must be an array");
    // Stays on the chain until the function returns, so prefabs loaded while fields are read also
    // see the scene as the outermost file.
    ChainLink link(path + ".scene");
    // Every root is built first, then the fields are read, so a reference may name any object
    // of the scene ("/Main Camera").
    BuildState st;
    st.where = path + ".scene";
    std::vector<GameObject*> roots;
    for (const Value& node : objects->items()) {
        if (GameObject* go = BuildRoot(node, st)) roots.push_back(go);
    }
    ApplyFields(st, roots);
    if (st.errors > 0) {
        // Nothing has been placed yet, so a failed build leaves `scene` as it was.
        for (GameObject* go : roots) World::Get().DestroyNow(go);
        if (error) *error = st.first;
        return false;
    }
    // Every root is linked first, then activated in file order, so Awake of one root can
    // find the others by name.
    World& w = World::Get();
    for (GameObject* go : roots) {
        // The flag is lowered only for the placement and then restored, because the loop below
        // reads it to learn which roots the file wants active.
        bool active = go->activeSelf();
        w.SetActiveRaw(go, false);
        w.PlaceDetached(go, nullptr, &scene, false);
        w.SetActiveRaw(go, active);
    }
    for (GameObject* go : roots) {
        if (!go->activeSelf()) continue;
        // Lowered again so that SetActive(true) is a real change from inactive to active.
        w.SetActiveRaw(go, false);
        go->SetActive(true);
    }
    return true;
}

void PrefabLoader::ClearCache() {
    PrefabCache().clear();
}

// Gives the scene manager its two callbacks, one that builds a scene and one that checks for it;
// both put "Scenes/" before the name.
void PrefabLoader::Install() {
    SceneManager::SetSceneBuilder(
        [](const std::string& name, Scene& into, std::string& error) {
            return BuildScene(name, into, &error);
        },
        [](const std::string& name) { return Resources::Exists("Scenes/" + name); });
}

// Returns the shared template itself, not a copy, so callers clone it before changing or placing
// anything.
GameObject* Resources::LoadPrefab(std::string_view path, std::string* error) {
    // Every reason reads on its own: it names the file and the problem.
    auto fail = [error](std::string why) -> GameObject* {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::string key(path);
    auto& cache = PrefabCache();
    if (auto it = cache.find(key); it != cache.end()) {
        if (it->second) return it->second;
    }
    // A prefab is cached only once built: one that includes itself would be built again
    // inside its own build, without end.
    const std::string file = key + ".prefab";
    const auto& chain = BuildChain();
    if (std::find(chain.begin(), chain.end(), file) != chain.end()) {
        std::string why = fmt::format("prefab '{}' includes itself: {}", key, ChainText(file));
        Log::Error("{}", why);
        return fail(why);
    }
    // The chain counts the scene file as well, so a prefab included straight from a scene finds
    // one entry here.
    if (chain.size() >= static_cast<size_t>(PrefabLoader::kMaxNesting)) {
        std::string why = fmt::format("prefab '{}' nests deeper than {} files: {}", key,
                                      PrefabLoader::kMaxNesting, ChainText(file));
        Log::Error("{}", why);
        return fail(why);
    }
    std::string why;
    auto doc = LoadJson(path, ".prefab", &why);
    if (!doc) return fail(fmt::format("prefab '{}' {}", key, why));
    ChainLink link(file);
    GameObject* root = PrefabLoader::BuildDetached(*doc, file, &why);
    // Passed on unchanged, since BuildDetached's message already names the file at fault.
    if (!root) return fail(why);
    // Stored by key at the end, as prefabs included during the build may have added entries of
    // their own meanwhile.
    cache[key] = root;
    return root;
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent,
                                    bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate called with no object");
        return nullptr;
    }
    GameObject* clone = PrefabLoader::CloneDetached(original);
    // Named after the original, so "Enemy" gives "Enemy(Clone)", and before placement, so code
    // that placing sets off sees the final name.
    clone->SetName(original->name() + "(Clone)");
    World::Get().PlaceDetached(clone, parent, SceneManager::GetActiveScene(), worldPositionStays);
    return clone;
}

GameObject* GameObject::Instantiate(const GameObject* original, Vec3 position, float rotation) {
    if (!original) {
        Log::Error("Instantiate called with no object");
        return nullptr;
    }
    GameObject* clone = PrefabLoader::CloneDetached(original);
    clone->SetName(original->name() + "(Clone)");
    // Set before placement; with no parent these local values are the world ones. Tilt and scale
    // stay those of the original.
    clone->transform()->SetLocalPosition(position);
    clone->transform()->SetLocalRotation(rotation);
    World::Get().PlaceDetached(clone, nullptr, SceneManager::GetActiveScene(), false);
    return clone;
}

}  // namespace engine
