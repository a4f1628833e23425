/*
 * Makes the UI components known to the type registry and ties the UI into the frame.
 * RegisterUITypes binds the names used in files to C++ types, members and enum values, with small
 * templates adding the fields that related components inherit. StartUIModule adds a pointer hook
 * and an overlay pass and keeps their ids in one shared state; StopUIModule uses those ids to
 * remove them again. The registration keeps nothing in that state, so stopping the module leaves
 * the types registered.
 */
#include "platform/engine/ui/UIModule.h"

#include "platform/engine/app/Engine.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasRenderPass.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Shadow.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextMesh.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// The module's place in the frame while a run is started (0: none).
struct UIModuleState {
    // Ids returned when the hook and the pass were added; StopUIModule needs them for the removal
    // and skips an id that is 0.
    int pointerHook = 0;
    int canvasPass = 0;
};

// The single state shared by StartUIModule and StopUIModule, created on the first call.
UIModuleState& S() {
    static UIModuleState s;
    return s;
}

// Adds the fields inherited from Graphic to the builder of any graphic type. It returns the same
// kind of builder reference, so the caller can go on chaining the fields of its own type.
template <class T>
ComponentTypeBuilder<T>& GraphicFields(ComponentTypeBuilder<T>& b) {
    return b.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::material);
}

// Works like GraphicFields for the Selectable base, used by Button and Toggle. A field added here
// becomes readable from files for both.
template <class T>
ComponentTypeBuilder<T>& SelectableFields(ComponentTypeBuilder<T>& b) {
    return b.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("colorMultiplier", &Selectable::colorMultiplier)
        .Field("fadeDuration", &Selectable::fadeDuration);
}

// The fields shared by the row and column groups, gathered from two base classes. The grid does
// not use this helper: its spacing is a member of its own, and it has none of the expand and
// control switches registered here.
template <class T>
ComponentTypeBuilder<T>& LineGroupFields(ComponentTypeBuilder<T>& b) {
    return b.Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// Outline only overrides Offsets and adds no data to Shadow, so one list serves both types.
template <class T>
ComponentTypeBuilder<T>& ShadowFields(ComponentTypeBuilder<T>& b) {
    return b.Field("effectColor", &Shadow::effectColor)
        .Field("effectDistance", &Shadow::effectDistance)
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

// Gives each enum the names that files may use for its values. The numbers are written by hand and
// have to equal the enumerators' values: reordering an enum without changing its table would still
// compile, but a name would then select a different value.
void RegisterEnums() {
    // These values also carry the geometry, since AnchorX takes the value modulo 3 and
    // AnchorFromTop divides it by 3. MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, and 5 / 3 = 1
    // gives 0.5 down.
    EnumNames::Register<TextAnchor>({{"UpperLeft", 0},
                                     {"UpperCenter", 1},
                                     {"UpperRight", 2},
                                     {"MiddleLeft", 3},
                                     {"MiddleCenter", 4},
                                     {"MiddleRight", 5},
                                     {"LowerLeft", 6},
                                     {"LowerCenter", 7},
                                     {"LowerRight", 8}});
    EnumNames::Register<Image::Type>({{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    EnumNames::Register<Image::FillMethod>(
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    EnumNames::Register<HorizontalWrapMode>({{"Wrap", 0}, {"Overflow", 1}});
    // Names are registered per enum type, so both wrap modes can have their own "Overflow".
    EnumNames::Register<VerticalWrapMode>({{"Truncate", 0}, {"Overflow", 1}});
    EnumNames::Register<Selectable::Transition>({{"None", 0}, {"ColorTint", 1}});
    // The corner names also occur in TextAnchor but with other numbers: LowerLeft is 2 here and 6
    // there.
    EnumNames::Register<GridLayoutGroup::Corner>(
        {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}});
    EnumNames::Register<GridLayoutGroup::Axis>({{"Horizontal", 0}, {"Vertical", 1}});
    EnumNames::Register<GridLayoutGroup::Constraint>(
        {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    EnumNames::Register<ContentSizeFitter::FitMode>(
        {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
    EnumNames::Register<ScrollRect::MovementType>(
        {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
}

}  // namespace

// The strings are what files contain, while the member pointers are checked by the compiler. A C++
// member can therefore be renamed freely as long as its string stays, but changing a string stops
// existing files from matching it. The font loader and the enum names are put in place ahead of
// the types whose fields use them.
void RegisterUITypes() {
    RegisterFontLoader();
    RegisterEnums();

    // The builder is held in a variable because GraphicFields takes it by non-const reference and
    // then hands it back for the image's own fields.
    auto image = TypeRegistry::Register<Image>("Image");
    GraphicFields(image)
        .Field("sprite", &Image::sprite)
        // "type" names the component in a file, so the image's type is "imageType" there.
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);

    // The texture of a raw image is set in code (an ad's assets); a file sets its colour only.
    auto rawImage = TypeRegistry::Register<RawImage>("RawImage");
    GraphicFields(rawImage);

    // A text in the world, sorted with the sprites.
    TypeRegistry::Register<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("font", &TextMesh::font)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("anchor", &TextMesh::anchor)
        .Field("color", &TextMesh::color)
        .Field("sortingLayer", &TextMesh::sortingLayerName)
        .Field("order", &TextMesh::sortingOrder);

    // Apart from the Graphic fields, what is registered here decides the layout of the lines, so a
    // new value leads to a new raster, while a new colour is only applied when drawing.
    auto text = TypeRegistry::Register<Text>("Text");
    GraphicFields(text)
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);

    auto shadow = TypeRegistry::Register<Shadow>("Shadow");
    ShadowFields(shadow);
    auto outline = TypeRegistry::Register<Outline>("Outline");
    ShadowFields(outline);

    auto button = TypeRegistry::Register<Button>("Button");
    SelectableFields(button)
        .Field("clickPunch", &Button::clickPunch)
        .Field("punchDuration", &Button::punchDuration);

    // The on state is private and changes through setters, so it cannot be bound as a plain member
    // like the other fields. Custom takes two functions instead: one reads the value from a file,
    // the other copies it from one toggle to another.
    auto toggle = TypeRegistry::Register<Toggle>("Toggle");
    SelectableFields(toggle)
        .Field("graphic", &Toggle::graphic)
        .Custom(
            "isOn",
            [](Toggle& t, const Value& v, LoadContext&, std::string& err) {
                // Only a real boolean is accepted. Anything else reports an error and leaves the
                // toggle as it was.
                if (!v.isBool()) {
                    err = "expected true or false";
                    return false;
                }
                // Loading sets the initial state and is not a user's change, so onValueChanged
                // must stay silent.
                t.SetIsOnWithoutNotify(v.AsBool());
                return true;
            },
            [](Toggle& dst, const Toggle& src, const CloneContext&) {
                // A clone takes over the state in the same silent way.
                dst.SetIsOnWithoutNotify(src.isOn());
            });

    TypeRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // This type and the next are registered by name alone: a file can add them to an object but
    // has no fields to set on them.
    TypeRegistry::Register<EventTrigger>("EventTrigger");
    TypeRegistry::Register<RectMask2D>("RectMask2D");

    auto horizontal = TypeRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    LineGroupFields(horizontal);
    auto vertical = TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    LineGroupFields(vertical);
    TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
    // The last key differs from its member: "layoutPriority" in a file fills
    // LayoutElement::priority.
    TypeRegistry::Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::priority);
    TypeRegistry::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

// Calls must alternate with StopUIModule. The ids are overwritten without a check, so a second
// start in a row would lose the first pair and leave its hook and pass installed.
void StartUIModule() {
    UIModuleState& s = S();
    s.pointerHook = Engine::AddHook(FrameStage::Pointer, [] { EventSystem::Process(); });
    s.canvasPass =
        Graphics::AddOverlayPass(0, [](DrawList& list) { CanvasRenderPass::Draw(list); });
}

// Can be called without a start, or twice: zero ids skip the removals, and the event system is
// reset in either case.
void StopUIModule() {
    UIModuleState& s = S();
    if (s.pointerHook) Engine::RemoveHook(s.pointerHook);
    if (s.canvasPass) Graphics::RemoveOverlayPass(s.canvasPass);
    // Back to zero ids, so that a later stop does not remove the same hook and pass again.
    s = UIModuleState{};
    EventSystem::Reset();
}

}  // namespace engine
