// The UI component types load from a prefab file with their fields and references.

#include "UIFixture.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Shadow.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"

using namespace engine;

// Loads a template, clones it under a canvas and checks the clone in three stages: plain field
// values, references between components, then layout and input after a step.
TEST_F(UITest, UiComponentsLoadFromAPrefabWithTheirFields) {
    // The root must be added before the load, since the prefab path is looked up relative to the
    // content roots.
    Resources::AddRoot(BEATMIX_TEST_DATA);
    GameObject* tmpl = Resources::LoadPrefab("UI/PopupSample");
    // An assert rather than an expect, because everything below uses the loaded object.
    ASSERT_TRUE(tmpl);
    GameObject* canvas = MakeCanvas();
    GameObject* popup = GameObject::Instantiate(tmpl, canvas->transform());
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(popup->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_EQ(popup->GetComponent<Image>()->color, (Color::FromBytes(0x20, 0x20, 0x40, 0x80)));

    // Find takes a path relative to the transform it is called on, with slashes between the
    // levels.
    Transform* content = popup->transform()->Find("content");
    auto* v = content->GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(v->padding, (RectOffset{10, 10, 20, 20}));
    EXPECT_EQ(v->childAlignment, TextAnchor::UpperCenter);
    EXPECT_TRUE(v->childControlWidth);
    EXPECT_EQ(content->GetComponent<ContentSizeFitter>()->verticalFit,
              ContentSizeFitter::FitMode::PreferredSize);

    auto* t = popup->transform()->Find("content/txt_content")->GetComponent<Text>();
    EXPECT_EQ(t->text, "Hello");
    // The font is a separate asset, so its name shows that the reference in the prefab was
    // resolved to a loaded font.
    EXPECT_EQ(t->font->name(), "Fonts/CherryBomb");
    EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(t->GetComponent<Outline>()->effectDistance, (Vec2{2, -2}));
    auto* bar = popup->transform()->Find("content/bar")->GetComponent<Image>();
    EXPECT_EQ(bar->type, Image::Type::Filled);
    EXPECT_EQ(bar->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);

    // References point into the clone, not the template.
    GameObject* close = popup->transform()->Find("content/bt_close")->gameObject();
    auto* b = close->GetComponent<Button>();
    // Compares addresses: an image with equal fields that belongs to the template would fail.
    EXPECT_EQ(b->targetGraphic.get(), close->GetComponent<Image>());
    EXPECT_FLOAT_EQ(b->clickPunch, 0.1f);
    auto* toggle = popup->transform()->Find("content/toggle")->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->graphic.get(),
              popup->transform()->Find("content/toggle/on")->GetComponent<Image>());
    // No frame has been stepped yet, so a toggle loaded as off must have hidden its mark by
    // itself.
    EXPECT_EQ(toggle->graphic->crossFadeAlpha(), 0.f);
    auto* scroll = popup->transform()->Find("list")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content.get(), popup->transform()->Find("list/grid"));
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    auto* grid = popup->transform()->Find("list/grid")->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->cellSize, (Vec2{120, 120}));

    // Laid out: heights are not controlled, so the column holds the children's own heights.
    harness->Step();
    // Top and bottom padding of 20 each, four children of 80, 40, 100 and 60, and three gaps of 8
    // come to 344.
    EXPECT_NEAR(content->gameObject()->rectTransform()->rect().height,
                40 + 80 + 40 + 100 + 60 + 3 * 8, 0.01f);
    // The clone's name carries the "(Clone)" suffix, so the path needs it. The toggle was off
    // above, and one real tap must turn it on, which also proves that nothing in the popup covers
    // it.
    EXPECT_TRUE(harness->Click("Canvas/PopupSample(Clone)/content/toggle"));
    EXPECT_TRUE(toggle->isOn());
}
