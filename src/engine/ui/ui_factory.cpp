/*
 * Builds widgets in layers: CreateObject makes a child with its RectTransform already placed,
 * CreateImage and CreateText add a graphic to it, and the button and scroll view start from an
 * image and add their behaviour to that same object.
 */
#include "engine/ui/ui_factory.hpp"

namespace engine::ui {

void SetShown(Component* widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

Canvas& CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
  GameObject& object = scene.CreateObject(std::move(name));
  // The root has no parent rectangle, so Fill stretches it over kCanvasSize.
  object.AddComponent<RectTransform>().Apply(UiLayout::Fill());
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  return canvas;
}

GameObject& CreateObject(GameObject& parent, std::string name, const UiLayout& layout) {
  GameObject& object = parent.scene().CreateObject(std::move(name), &parent.transform());
  object.AddComponent<RectTransform>().Apply(layout);
  return object;
}

Image& CreateImage(GameObject& parent, std::string name, const UiLayout& layout, Color color, TextureId sprite) {
  Image& image = CreateObject(parent, std::move(name), layout).AddComponent<Image>();
  image.color = color;
  image.sprite = sprite;
  return image;
}

Text& CreateText(GameObject& parent, std::string name, const UiLayout& layout, std::string text, int fontSize,
                 Color color) {
  Text& label = CreateObject(parent, std::move(name), layout).AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

Button& CreateButton(GameObject& parent, std::string name, const UiLayout& layout, Color color, std::string label,
                     int fontSize) {
  Image& face = CreateImage(parent, std::move(name), layout, color);
  // The label is a child, so it is drawn after the face and lies on top. Text is no raycast target
  // by default, so a press on the label hits the face, where the Button sits.
  if (!label.empty()) CreateText(face.gameObject(), "Label", UiLayout::Fill(), std::move(label), fontSize).bold = true;
  return face.gameObject().AddComponent<Button>();
}

ScrollView& CreateScrollView(GameObject& parent, std::string name, const UiLayout& layout, Color background,
                             Vector2 contentSize) {
  Image& viewport = CreateImage(parent, std::move(name), layout, background);
  // Anchors and pivot are all at the top centre, so the content starts at the viewport's top edge
  // and a larger sizeDelta.y extends it downwards only.
  GameObject& content =
      CreateObject(viewport.gameObject(), "Content", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, contentSize});
  // Sits on the background's object because ViewRect reads the RectTransform there; the clip then
  // covers the content but not the background itself.
  ScrollView& view = viewport.gameObject().AddComponent<ScrollView>();
  view.content = content.GetComponent<RectTransform>();
  return view;
}

}  // namespace engine::ui
