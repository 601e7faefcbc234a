/*
 * Shows and hides waiting indicators for running requests, one cell per wait name. _Awake installs
 * the two static request handlers, which find the live overlay and pass the target on to Show or
 * Hide. Show reuses the cell stored under the name or builds one from the template, and Hide
 * deactivates it but keeps it for the next Show.
 */
#include "shop/WaittingUI.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "shop/ImageSpiner.hpp"

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;

RectTransform& AddRect(GameObject& object, engine::Vec2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    return rect;
}

}  // namespace

void WaittingUI::Cell::Show(std::string_view desc) {
    gameObject->SetActive(true);
    if (!text_desc) return;
    // An empty description switches the line off, so a text left from an earlier request does not
    // reappear.
    text_desc->gameObject().SetActive(!desc.empty());
    if (!desc.empty()) text_desc->text = std::string(desc);
}

void WaittingUI::Cell::Hide() {
    status = 0;
    // usedCells may still hold a cell whose object was destroyed with its parent, so hiding it
    // must tolerate a null object.
    if (gameObject) gameObject->SetActive(false);
}

void WaittingUI::_Awake() {
    RequestWait::Install(&WaittingUI::ShowRequest, &WaittingUI::HideRequest);
    // A canvas already on the object keeps its own sorting order; kSortingOrder goes to one added
    // here.
    if (!GetComponent<engine::ui::Canvas>()) gameObject().AddComponent<engine::ui::Canvas>().sortingOrder = kSortingOrder;
}

std::shared_ptr<WaittingUI::Cell> WaittingUI::CreateCell(engine::Transform& parent) {
    GameObject& copy = engine::Prefab::Instantiate(cellTemp, &parent);
    copy.name = "Waitting_" + parent.gameObject().name;
    auto cell = std::make_shared<Cell>();
    cell->rectTransform = copy.GetComponent<RectTransform>();
    cell->gameObject = &copy;
    if (engine::Transform* text = copy.transform().Find("Content/Text")) {
        cell->text_desc = text->gameObject().GetComponent<engine::ui::Text>();
    }
    return cell;
}

// A name keeps its cell for the run; only a cell that went down with the
// parent it was placed under is made anew, so that the name shows again.
void WaittingUI::Show(std::string_view _show, engine::Ref<engine::Transform> _p, std::string_view _desc) {
    auto found = usedCells.find(_show);
    std::shared_ptr<Cell> cell = found != usedCells.end() ? found->second : nullptr;
    if (!cell || !cell->alive()) {
        // Checked before anything is stored, so a missing template leaves both containers as they
        // were and a later Show can try again.
        if (!engine::Prefab::Exists(cellTemp)) {
            engine::Log::Error("WaittingUI: no cell template \"" + cellTemp + "\" is registered");
            return;
        }
        // Dead cells leave the list here, while the dead entry under this name is replaced by
        // insert_or_assign below.
        std::erase_if(cells, [](const std::shared_ptr<Cell>& c) { return !c->alive(); });
        cell = CreateCell(_p ? *_p : transform());
        usedCells.insert_or_assign(std::string(_show), cell);
        cells.push_back(cell);
    }
    cell->Show(_desc);
}

void WaittingUI::Show(engine::Ref<engine::Transform> _p, std::string_view _desc) {
    if (!_p) return;
    // The parent's name becomes the cell's key. HideRequest derives the key the same way, so the
    // object must keep its name while the request runs.
    std::string name = _p->gameObject().name;
    Show(name, _p, _desc);
}

void WaittingUI::Hide(std::string_view _show) {
    // Shows are not counted: one Hide ends the display however often the name was shown. An
    // unknown name does nothing.
    auto found = usedCells.find(_show);
    if (found != usedCells.end()) found->second->Hide();
}

bool WaittingUI::HasOpenedUI() const {
    return std::any_of(cells.begin(), cells.end(), [](const std::shared_ptr<Cell>& c) { return c->visible(); });
}

void WaittingUI::ShowRequest(const WaitTarget& target) {
    WaittingUI* overlay = Instance();
    if (!overlay) return;
    // parentEx takes precedence over the name, and a target with neither shows nothing.
    // HideRequest must choose in the same order, or it would look for another key than the one
    // shown.
    if (target.parentEx) {
        overlay->Show(target.parentEx, target.desc);
    } else if (!target.name.empty()) {
        overlay->Show(target.name, target.parent, target.desc);
    }
}

void WaittingUI::HideRequest(const WaitTarget& target) {
    WaittingUI* overlay = Instance();
    if (!overlay) return;
    if (target.parentEx) {
        overlay->Hide(target.parentEx->gameObject().name);
    } else if (!target.name.empty()) {
        overlay->Hide(target.name);
    }
}

void WaittingUI::BuildDefaultCell(GameObject& root) {
    AddRect(root, {}).Stretch();
    auto& backdrop = root.AddComponent<Image>();
    backdrop.color = {0, 0, 0, 0.45f};

    // "Content" and the "Text" child below form the path CreateCell searches; under other names
    // the cell would work but show no description.
    GameObject& content = GameObject::Create("Content", &root.transform());
    AddRect(content, {280, 170});
    auto& panel = content.AddComponent<Image>();
    panel.shape = engine::ui::ImageShape::RoundedRectangle;
    panel.cornerRadius = 14;
    panel.color = engine::Color::Hex(0x1E2430, 0.95f);
    panel.outlineColor = engine::Color::Hex(0x5A6B8C);
    panel.outlineWidth = 2;

    GameObject& spinner = GameObject::Create("Spinner", &content.transform());
    AddRect(spinner, {64, 64}).anchoredPosition = {0, 22};
    auto& ring = spinner.AddComponent<Image>();
    ring.shape = engine::ui::ImageShape::Circle;
    ring.color = engine::Color::Hex(0x6FC3FF);
    ring.fillMethod = engine::ui::FillMethod::Radial360;
    ring.fillOrigin = Image::kRadialTop;
    // Three quarters of the circle, 270 degrees, are drawn; the open quarter is what makes the
    // turning visible.
    ring.fillAmount = 0.75f;
    ring.raycastTarget = false;
    spinner.AddComponent<ImageSpiner>();

    GameObject& line = GameObject::Create("Text", &content.transform());
    AddRect(line, {260, 40}).anchoredPosition = {0, -50};
    auto& text = line.AddComponent<engine::ui::Text>();
    text.fontSize = 20;
    text.alignment = engine::ui::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
}
