#include "engine/ui/dropdown.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace ambrel {

namespace {
constexpr Color32 kListColor{40, 40, 48, 255};
constexpr Color32 kBlockerColor{0, 0, 0, 0};  // invisible, but it takes the press that closes
}  // namespace

void Dropdown::SetValue(int index) {
  if (index == value || index < 0 || index >= static_cast<int>(options.size())) return;
  value = index;
  onValueChanged.Emit(index);
}

void Dropdown::LateUpdate() {
  Selectable::LateUpdate();
  // A value outside the options (they may have shrunk) shows nothing rather than failing.
  if (captionText)
    captionText->text = value >= 0 && value < static_cast<int>(options.size()) ? options[value] : "";
}

void Dropdown::OnPointerClick(const PointerEventData& e) {
  if (e.button != kClickButton || !IsInteractable()) return;
  isOpen() ? Close() : Open();
}

void Dropdown::Open() {
  Canvas* canvas = CanvasOf(gameObject());
  if (isOpen() || !canvas || options.empty()) return;
  // The list and its blocker go on top of the whole canvas, so nothing of the window covers them.
  Scene& s = scene();
  Transform* root = &canvas->transform();
  GameObject& blocker = s.CreateObject("Blocker", root);
  blocker.AddComponent<RectTransform>().Stretch();
  blocker.AddComponent<UIImage>().color = kBlockerColor;
  blocker.AddComponent<Button>().onClick.Connect(this, [this] { Close(); });
  blocker_ = &blocker;

  // The list hangs from the dropdown's lower edge, in canvas units from the canvas' corner.
  const Rect& r = GetComponent<RectTransform>()->rect();
  GameObject& list = s.CreateObject("List", root);
  auto& rect = list.AddComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {0, 0};
  rect.pivot = {0, 1};
  rect.anchoredPosition = {r.x, r.y};
  rect.sizeDelta = {r.w, itemHeight * static_cast<float>(options.size())};
  list.AddComponent<UIImage>().color = kListColor;
  list.AddComponent<Column>();
  for (int i = 0; i < static_cast<int>(options.size()); ++i) MakeItem(list, i);
  list_ = &list;
}

GameObject& Dropdown::MakeItem(GameObject& list, int index) {
  Scene& s = scene();
  GameObject& item = s.CreateObject("Item " + std::to_string(index), &list.transform());
  item.AddComponent<RectTransform>().sizeDelta = {0, itemHeight};
  item.AddComponent<UIImage>().color = kListColor;
  item.AddComponent<Button>().onClick.Connect(this, [this, index] {
    SetValue(index);
    Close();
  });
  GameObject& label = s.CreateObject("Label", &item.transform());
  label.AddComponent<RectTransform>().Stretch();
  auto& text = label.AddComponent<Text>();
  text.fontSize = textSize;
  text.alignment = Alignment::MiddleLeft;
  text.text = options[index];
  return item;
}

void Dropdown::Close() {
  if (list_) scene().Destroy(*list_);
  if (blocker_) scene().Destroy(*blocker_);
  // Destruction waits for the end of the frame; until then they are hidden.
  if (list_) list_->SetActive(false);
  if (blocker_) blocker_->SetActive(false);
  list_ = nullptr;
  blocker_ = nullptr;
}

}  // namespace ambrel
