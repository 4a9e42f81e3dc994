// Short ways to build UI trees in code: a canvas, a bare UI object, and the common widgets with their usual
// parts (a button is an image with a centred label). Every widget is an ordinary object under its parent.
#pragma once

#include <string>

#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

// A root object covering the whole 1280×720 canvas.
// Shows or hides a widget's object, or an object, when there is one: screens hold optional widgets.
void SetShown(Component* widget, bool shown);
void SetShown(GameObject* object, bool shown);

Canvas& CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
// An empty UI object (a RectTransform only), for panels and groups.
GameObject& CreateObject(GameObject& parent, std::string name, const UiLayout& layout);
Image& CreateImage(GameObject& parent, std::string name, const UiLayout& layout, Color color,
                   TextureId sprite = kNoTexture);
Text& CreateText(GameObject& parent, std::string name, const UiLayout& layout, std::string text, int fontSize,
                 Color color = Color::White());
// An image that clicks, with a label (object "Label") filling it; the label is skipped when empty.
Button& CreateButton(GameObject& parent, std::string name, const UiLayout& layout, Color color,
                     std::string label = {}, int fontSize = 28);
// A clipping viewport (with a background image) and a content child ("Content") anchored to its top edge,
// `contentSize` big. The content is where list entries go.
ScrollView& CreateScrollView(GameObject& parent, std::string name, const UiLayout& layout, Color background,
                             Vector2 contentSize);

}  // namespace engine::ui
