/*
 * Builds a FrameAnimation from a parsed document, checking each field as it goes. Faults are
 * counted and logged rather than ending the parse at once, so one load can report many of them;
 * only an unusable "states" stops it early. The result is handed out only when the count is zero,
 * so partly filled states never reach a caller. The loader registered at the end ties this type to
 * its file extension.
 */
#include "platform/engine/animation/FrameAnimation.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/resources/JsonResourceLoader.h"
#include "platform/engine/resources/Value.h"

namespace engine {

// The pointer refers into `states`, so adding states may invalidate it.
const FrameState* FrameAnimation::Find(const std::string& name) const {
    for (const FrameState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

std::shared_ptr<FrameAnimation> FrameAnimation::FromValue(const Value& doc,
                                                          const std::string& where) {
    int errors = 0;
    auto fail = [&](const std::string& what) {
        ++errors;
        Log::Error("frame animation '{}': {}", where, what);
    };
    auto anim = std::make_shared<FrameAnimation>();
    anim->path = where;
    // The rate for states that set none of their own; it is read before the states because each
    // copies it.
    float fps = 12.f;
    if (const Value* f = doc.Get("fps")) {
        if (!f->isNumber() || f->AsFloat() <= 0.f)
            fail("'fps' must be a number above 0");
        else
            fps = f->AsFloat();
    }
    const Value* states = doc.Get("states");
    if (!states || !states->isObject() || states->size() == 0) {
        fail("'states' must be an object of at least one named state");
        return nullptr;
    }
    // A faulty fps, loop or event is logged and the rest of the state is still checked.
    for (const auto& [name, s] : states->members()) {
        std::string place = "state '" + name + "'";
        FrameState st;
        st.name = name;
        st.fps = fps;
        if (const Value* f = s.Get("fps")) {
            if (!f->isNumber() || f->AsFloat() <= 0.f)
                fail(place + ": 'fps' must be a number above 0");
            else
                st.fps = f->AsFloat();
        }
        if (const Value* l = s.Get("loop")) {
            if (!l->isBool())
                fail(place + ": 'loop' must be true or false");
            else
                st.loop = l->AsBool();
        }
        const Value* frames = s.Get("frames");
        if (!frames || !frames->isArray() || frames->size() == 0) {
            fail(place + ": 'frames' must list at least one sprite");
            // The state is not added, so a "default" that names it is reported as well.
            continue;
        }
        for (size_t i = 0; i < frames->size(); ++i) {
            const Value& f = (*frames)[i];
            auto sprite = f.isString() ? Sprite::Load(f.AsString()) : nullptr;
            if (!sprite)
                fail(fmt::format("{}, frame {}: sprite '{}' was not found", place, i,
                                 f.AsString(f.ToJson())));
            // A missing sprite still takes its place as null, which keeps later frames at their
            // file index; the fault already counted means the animation is not returned.
            st.frames.push_back(std::move(sprite));
        }
        if (const Value* events = s.Get("events")) {
            for (size_t i = 0; i < events->size(); ++i) {
                const Value& e = (*events)[i];
                const Value* frame = e.Get("frame");
                const Value* ename = e.Get("name");
                // Needs the frame list checked above for its bound: with 3 frames, indexes 0 to 2
                // pass and 3 is refused.
                if (!frame || !frame->isNumber() || !ename || !ename->isString() ||
                    frame->AsInt() < 0 || static_cast<size_t>(frame->AsInt()) >= frames->size()) {
                    fail(fmt::format("{}, event {}: needs a \"name\" and a \"frame\" of the state",
                                     place, i));
                    continue;
                }
                st.events.push_back({frame->AsInt(), ename->AsString()});
            }
        }
        anim->states.push_back(std::move(st));
    }
    // Resolved after the loop, once the list no longer grows and each state can be found whatever
    // its position. The pointer's distance from the first element is the index, so the third state
    // gives 2. Without the key, defaultState stays 0.
    if (const Value* d = doc.Get("default")) {
        const FrameState* s = d->isString() ? anim->Find(d->AsString()) : nullptr;
        if (!s)
            fail("'default' must name one of the states");
        else
            anim->defaultState = static_cast<int>(s - anim->states.data());
    }
    return errors == 0 ? anim : nullptr;
}

void RegisterFrameAnimationLoader() {
    RegisterJsonResourceLoader<FrameAnimation>(".frames");
}

}  // namespace engine
