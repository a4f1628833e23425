/*
 * Drives layout by gathering the controller objects of a tree into one pre-order list and walking
 * it twice per axis: backwards to compute sizes, forwards to place. The one list serves both axes,
 * so parent and child order stays the same throughout.
 */
#include "platform/engine/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ILayoutElement.h"

namespace engine {
namespace {

// Active objects below `t` (pre-order) that have an enabled layout controller.
void CollectControlled(Transform* t, std::vector<GameObject*>& out) {
    GameObject* go = t->gameObject();
    // An inactive object ends the walk here, so nothing below it is laid out.
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->components()) {
        if (dynamic_cast<ILayoutController*>(c.get()) && c->isActiveAndEnabled()) {
            out.push_back(go);
            // An object is listed once however many controllers it has; RunAxis visits all its
            // components itself.
            break;
        }
    }
    for (Transform* child : t->children()) CollectControlled(child, out);
}

void RunAxis(const std::vector<GameObject*>& objects, int axis) {
    // Reverse pre-order puts every object after all of its descendants.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        for (const auto& c : (*it)->components())
            if (auto* e = dynamic_cast<ILayoutElement*>(c.get()); e && c->isActiveAndEnabled())
                e->CalculateLayoutInput(axis);
    // Parents come first because a group reads its own rect, which its parent has just set. A self
    // controller changes that same rect, so it must run before the group beside it.
    for (GameObject* go : objects) {
        for (int pass = 0; pass < 2; ++pass)  // self controllers (fitters) first, then groups
            for (const auto& c : go->components())
                if (auto* lc = dynamic_cast<ILayoutController*>(c.get());
                    lc && c->isActiveAndEnabled() && lc->controlsSelf() == (pass == 0))
                    lc->SetLayout(axis);
    }
}

}  // namespace

void LayoutRebuilder::Rebuild(Transform* root) {
    if (!root) return;
    std::vector<GameObject*> objects;
    CollectControlled(root, objects);
    if (objects.empty()) return;
    RunAxis(objects, 0);
    RunAxis(objects, 1);
}

void LayoutRebuilder::RebuildAll() {
    for (Canvas* c : Canvas::ActiveCanvases()) {
        auto* rt = c->gameObject()->rectTransform();
        // CollectControlled does not stop at canvases, so one rebuild covers every active object
        // below this one.
        if (rt && Canvas::Of(rt) == c) Rebuild(c->transform());
    }
}

}  // namespace engine
