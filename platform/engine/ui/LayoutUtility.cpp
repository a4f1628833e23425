/*
 * Answers layout size queries by polling the enabled layout elements on one object and merging
 * their replies. Layout groups call it for children whose size they control, and to find out which
 * children to skip.
 */
#include "platform/engine/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/ui/LayoutElement.h"

namespace engine {
namespace {

// Negative replies are skipped, but 0 is a real answer. With 64 at priority 0 and 100 at priority
// 1 the result is 100; if the latter is -1, it is 64.
template <class Fn>
float Property(const RectTransform* rect, float fallback, Fn&& get) {
    if (!rect) return fallback;
    float best = fallback;
    int bestPriority = -1000000;
    for (const auto& c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->isActiveAndEnabled()) continue;
        float v = get(*e);
        if (v < 0.f) continue;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return Property(rect, 0.f, [axis](const ILayoutElement& e) { return e.minSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = Property(rect, 0.f, [axis](const ILayoutElement& e) {
        return std::max(e.minSize(axis), e.preferredSize(axis));
    });
    // The two winners can be different elements: preferred 30 at priority 1 and minimum 40 at
    // priority 0 give 40.
    return std::max(pref, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Property(rect, 0.f, [axis](const ILayoutElement& e) { return e.flexibleSize(axis); });
}

// `rect` must not be null here, unlike in the size queries. One enabled element with the flag is
// enough.
bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    for (LayoutElement* e : rect->gameObject()->GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout) return true;
    return false;
}

}  // namespace engine
