#pragma once
// Selectable: the base of Button and Toggle. It is interactable when `interactable` is set,
// it is active and enabled, and no CanvasGroup above it (up to one that ignores its parents)
// has `interactable` off. With the ColorTint transition its target graphic is tinted by the
// state: normal, highlighted (pointer over it), pressed (pointer down on it) or disabled,
// fading over `fadeDuration` seconds of real time.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    /// The graphic tinted by the transition; empty: the Graphic on the same object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;

    /// Interactable now (see the file comment).
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    /// The graphic the transition tints (targetGraphic, else this object's Graphic).
    Graphic* graphic() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    bool pressed_ = false;
    bool hovered_ = false;

private:
    void ApplyTint(bool instant);
    Color fromTint_ = Color::White();
    Color toTint_ = Color::White();
    float fadeElapsed_ = 0.f;
    bool fading_ = false;
};

}  // namespace engine
