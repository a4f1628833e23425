/*
 * Gathers pointer and key changes as they arrive and turns them into a per-frame picture that
 * callers can poll. HandleEvent translates SDL events into the Inject calls, which only append to
 * pending lists in one static state. BeginFrame applies those lists, the getters read the result,
 * and EndFrame clears what holds for a single frame, so the order is events, BeginFrame, queries,
 * EndFrame. No lock guards the state, so all of this has to stay on one thread.
 */
#include "platform/engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/engine/render/Screen.h"

namespace engine {
namespace {

struct PointerChange {
    enum Kind { Down, Move, Up } kind;
    int id;
    Vec2 pos;
};

struct InputState {
    std::vector<Touch> touches;
    // Changes not applied yet, oldest first. BeginFrame leaves here what has to wait for a later
    // frame.
    std::vector<PointerChange> pending;
    // Indexed by KeyCode through K(), which checks no bounds: the nine enumerators fit the 16
    // slots, but a longer enum would need larger arrays here.
    std::array<bool, 16> keys{};
    std::array<bool, 16> keysDown{};
    std::array<bool, 16> keysUp{};
    std::vector<std::pair<KeyCode, bool>> pendingKeys;
    Vec2 mouse;
    bool mouseDown = false, mouseDownFrame = false, mouseUpFrame = false;
    // Masks touches and buttons only when they are read; BeginFrame goes on tracking them, so
    // uncovering shows the current state.
    bool covered = false;
    // Touches that began in the system region, by finger id, and the last one released.
    std::function<bool(Vec2)> systemRegion;
    std::vector<int> systemFingers;
    std::optional<Vec2> systemRelease;
};

InputState& S() {
    static InputState s;
    return s;
}

size_t K(KeyCode k) {
    return static_cast<size_t>(k);
}

KeyCode FromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        // The Android back key shares Escape, so backPressed() answers for both.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        default:
            return KeyCode::None;
    }
}

}  // namespace

int Input::touchCount() {
    return S().covered ? 0 : static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    // Bounds come from touchCount(), so while covered each index is out of range and yields a
    // default Touch.
    if (index < 0 || index >= touchCount()) return {};
    return S().touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) {
    return button == 0 && !S().covered && S().mouseDown;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && !S().covered && S().mouseDownFrame;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && !S().covered && S().mouseUpFrame;
}

void Input::SetCovered(bool covered) {
    S().covered = covered;
}
void Input::SetSystemRegion(std::function<bool(Vec2)> covers) {
    S().systemRegion = std::move(covers);
}
bool Input::InSystemRegion(Vec2 screen) {
    const InputState& s = S();
    // False while covered, which makes BeginFrame track a new press as an ordinary touch that the
    // covering window can read.
    return !s.covered && s.systemRegion && s.systemRegion(screen);
}
std::optional<Vec2> Input::SystemRegionRelease() {
    return S().systemRelease;
}
bool Input::covered() {
    return S().covered;
}
bool Input::SystemPointerUp() {
    return S().mouseUpFrame;
}
Vec2 Input::SystemPointerPosition() {
    return S().mouse;
}
Vec2 Input::mousePosition() {
    return S().mouse;
}
bool Input::GetKey(KeyCode key) {
    return S().keys[K(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return S().keysDown[K(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return S().keysUp[K(key)];
}

void Input::HandleEvent(const SDL_Event& e, int windowWidth, int windowHeight) {
    // Window coordinates have a top-left origin; screen positions a lower-left one, scaled to
    // the screen's pixels (the window may be smaller than the screen it stands for).
    auto toScreen = [&](float wx, float wy) {
        // For a 1080x1920 screen shown in a 540x960 window both factors are 2, so a click at (100,
        // 200) becomes (200, 1920 - 400) = (200, 1520). A size of 0 counts as 1 to avoid dividing
        // by zero.
        float sx = static_cast<float>(Screen::width()) /
                   static_cast<float>(windowWidth > 0 ? windowWidth : 1);
        float sy = static_cast<float>(Screen::height()) /
                   static_cast<float>(windowHeight > 0 ? windowHeight : 1);
        return Vec2{wx * sx, static_cast<float>(Screen::height()) - wy * sy};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches, marked with SDL_TOUCH_MOUSEID. They are
            // skipped because the finger events below already report the same contact.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                InjectPointer(
                    0, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                    true);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                InjectPointer(
                    0, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                    false);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                InjectPointerMove(
                    0, toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Adding 1 keeps id 0 for the mouse: finger 0 becomes 1, finger 2345 becomes 346.
            int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
            // SDL gives finger positions as fractions of the window, so they become window units
            // before toScreen.
            Vec2 p = toScreen(e.tfinger.x * windowWidth, e.tfinger.y * windowHeight);
            if (e.type == SDL_FINGERMOTION)
                InjectPointerMove(id, p);
            else
                InjectPointer(id, p, e.type == SDL_FINGERDOWN);
            break;
        }
        case SDL_KEYDOWN:
            // Only one change per key is applied in a frame, so queued auto-repeats would hold
            // back the real release.
            if (!e.key.repeat) InjectKey(FromSdl(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            InjectKey(FromSdl(e.key.keysym.sym), false);
            break;
        default:
            break;
    }
}

void Input::InjectPointer(int fingerId, Vec2 position, bool down) {
    S().pending.push_back({down ? PointerChange::Down : PointerChange::Up, fingerId, position});
}

void Input::InjectPointerMove(int fingerId, Vec2 position) {
    S().pending.push_back({PointerChange::Move, fingerId, position});
}

void Input::InjectKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    S().pendingKeys.emplace_back(key, down);
}

void Input::BeginFrame() {
    InputState& s = S();
    // Ages last frame's touches: the delta restarts at zero, and a touch with no change this frame
    // reads as Stationary.
    for (Touch& t : s.touches) {
        t.deltaPosition = {};
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)
            t.phase = TouchPhase::Stationary;
    }
    // One change per pointer per frame: a gesture injected at once (press, moves, release)
    // plays out over the following frames, as a finger would.
    std::vector<PointerChange> later;
    // Pointers whose change was taken this frame. Down, move and up of finger 0 queued together
    // are applied in frames 1, 2 and 3, while a change of finger 1 still goes through in frame 1.
    std::vector<int> seen;
    for (const PointerChange& c : s.pending) {
        if (std::find(seen.begin(), seen.end(), c.id) != seen.end()) {
            later.push_back(c);
            continue;
        }
        seen.push_back(c.id);
        // A touch of the system region never reaches the app.
        auto system = std::find(s.systemFingers.begin(), s.systemFingers.end(), c.id);
        // Only the press is tested against the region. From then on the finger is known by its id,
        // so it stays with the system even when it moves out of the region.
        if (system == s.systemFingers.end() && c.kind == PointerChange::Down &&
            InSystemRegion(c.pos)) {
            s.systemFingers.push_back(c.id);
            continue;
        }
        if (system != s.systemFingers.end()) {
            if (c.kind == PointerChange::Up) {
                s.systemFingers.erase(system);
                s.systemRelease = c.pos;
            }
            // Skipping the rest also leaves the mouse position where the app last saw it.
            continue;
        }
        auto it = std::find_if(s.touches.begin(), s.touches.end(),
                               [&](const Touch& t) { return t.fingerId == c.id; });
        if (c.kind == PointerChange::Down) {
            // A second press of a finger already tracked adds no duplicate touch.
            if (it == s.touches.end()) s.touches.push_back({c.id, c.pos, {}, TouchPhase::Began});
            if (c.id == 0) {
                s.mouseDown = true;
                s.mouseDownFrame = true;
            }
        } else if (c.kind == PointerChange::Move) {
            if (it != s.touches.end()) {
                // The delta was zeroed above, so it holds this frame's movement: from (10, 10) to
                // (14, 10) gives (4, 0).
                it->deltaPosition += c.pos - it->position;
                it->position = c.pos;
                if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
            }
        } else {
            if (it != s.touches.end()) {
                it->deltaPosition += c.pos - it->position;
                it->position = c.pos;
                // The ended touch stays in the list until EndFrame, so queries in this frame can
                // still see the release.
                it->phase = TouchPhase::Ended;
            }
            if (c.id == 0) {
                s.mouseDown = false;
                s.mouseUpFrame = true;
            }
        }
        // Moves without a press count too, so the position follows a hovering mouse.
        if (c.id == 0) s.mouse = c.pos;
    }
    // Deferred changes keep their relative order, and events that arrive later are appended behind
    // them.
    s.pending.swap(later);
    std::vector<std::pair<KeyCode, bool>> laterKeys;
    std::vector<KeyCode> seenKeys;
    for (auto& [k, down] : s.pendingKeys) {
        if (std::find(seenKeys.begin(), seenKeys.end(), k) != seenKeys.end()) {
            laterKeys.emplace_back(k, down);
            continue;
        }
        seenKeys.push_back(k);
        // Down and up flags mark real transitions only: a second down of a held key sets nothing.
        if (down && !s.keys[K(k)]) s.keysDown[K(k)] = true;
        if (!down && s.keys[K(k)]) s.keysUp[K(k)] = true;
        s.keys[K(k)] = down;
    }
    s.pendingKeys.swap(laterKeys);
}

void Input::EndFrame() {
    InputState& s = S();
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    s.mouseDownFrame = false;
    s.mouseUpFrame = false;
    s.systemRelease.reset();
    s.keysDown.fill(false);
    s.keysUp.fill(false);
}

void Input::Reset() {
    // Drops the system region callback and the covered flag as well, so both have to be set again
    // afterwards.
    S() = InputState{};
}

}  // namespace engine
