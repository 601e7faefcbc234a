/*
 * Builds the shop window, the deposit panel, the card form and the checkout as widget trees. Each
 * of the four stands on its own modal canvas with its own sorting order, and Escape is tied to a
 * list of button paths once the buttons exist. The shop window is wired here: its pack buttons
 * call an Ads component, which lives on a separate object. The other three fill a root handed in
 * and give their buttons no action, so other code reaches their parts through object names and
 * paths.
 */
#include "scenes/ShopTemplates.hpp"

#include <array>

#include "economy/CurrencyManager.hpp"
#include "engine/core/WorldHold.hpp"
#include "engine/ui/CancelButton.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/StackedPanel.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "scenes/GameTuning.hpp"
#include "scenes/HudWidgets.hpp"
#include "shop/Ads.hpp"
#include "shop/ImageSpiner.hpp"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using W = HudWidgets;

namespace {

constexpr Color kBackdrop{0, 0, 0, 0.55f};
constexpr Color kField = Color::Hex(0xf4f1ea);
constexpr Color kFieldText = Color::Hex(0x1d1d24);
constexpr Color kWarning = Color::Hex(0xff5a5a);
constexpr Color kSuccess = Color::Hex(0x5ad27a);
constexpr Color kPaypal = Color::Hex(0x2a6fdb);
constexpr Color kCard = Color::Hex(0x3f8f5a);
constexpr Color kClose = Color::Hex(0x8a3a3a);

// A panel's own canvas with a dim backdrop over the whole screen that takes
// the pointer. While it is open the world waits; a panel opened over it
// hides it.
void ModalCanvas(GameObject& root, int sortingOrder) {
    W::ScreenCanvas(root, sortingOrder);
    root.AddComponent<engine::WorldHold>();
    root.AddComponent<ui::StackedPanel>();
    // Added before any panel, so it lies under what the caller adds later; that is why the
    // builders call this function first.
    auto& backdrop = W::Stretched(root.transform(), "Backdrop").AddComponent<ui::Image>();
    backdrop.color = kBackdrop;
}

// Escape presses the first of these buttons that is shown (the way back of
// whatever the panel shows at the time).
void EscapePresses(GameObject& root, std::initializer_list<std::string_view> paths) {
    auto& cancel = root.AddComponent<ui::CancelButton>();
    // The paths are looked up now, so the buttons have to exist already. A path that finds nothing
    // is skipped silently: rename a button and Escape stops reaching it. The order matters, as in
    // the card form, where the hint's click area comes before Close.
    for (std::string_view path : paths)
        if (Transform* button = root.transform().Find(path))
            cancel.buttons.emplace_back(button->gameObject().GetComponent<ui::Button>());
}

constexpr float kToolbarHeight = 48;

// A ring turning while a page loads.
void Spinner(Transform& parent, const W::Place& place) {
    auto& ring = W::Box(parent, "Spinner", place, Color::Hex(0x6FC3FF), false);
    ring.shape = ui::ImageShape::Circle;
    ring.fillMethod = ui::FillMethod::Radial360;
    ring.fillOrigin = ui::Image::kRadialTop;
    // Three quarters of the circle: the gap is what makes the turning visible.
    ring.fillAmount = 0.75f;
    ring.gameObject().AddComponent<ImageSpiner>();
}

// A panel of the shop: opaque, so that nothing behind it (the map, another
// panel) shows through its face.
ui::Image& Panel(Transform& parent, const std::string& name, const W::Place& place) {
    ui::Image& panel = W::Panel(parent, name, place);
    panel.color.a = 1;
    return panel;
}

ui::Button& Button(Transform& parent, const std::string& name, const W::Place& place, const std::string& label,
                   Color fill, float fontSize = 22) {
    // The callback is empty, so a button from here does nothing until a listener is added to it.
    return W::TextButton(parent, name, place, label, fill, [] {}, fontSize);
}

// A text input: a light box, the text and a placeholder.
ui::InputField& Input(Transform& parent, const std::string& name, const W::Place& place, const std::string& hint) {
    ui::Image& box = W::Box(parent, name, place, kField);
    box.cornerRadius = 6;
    auto& field = box.gameObject().AddComponent<ui::InputField>();
    // Sixteen narrower than the box and centred, which leaves 8 on either side: a box of 640 gives
    // text 624 wide. Text and placeholder share it, so the hint stands where the typing will
    // appear.
    const W::Place inner{W::kCentre, W::kCentre, {0, 0}, {place.size.x - 16, place.size.y}};
    auto& text = W::Label(box.transform(), "Text", inner, "", 20, ui::TextAnchor::MiddleLeft, kFieldText);
    auto& placeholder =
        W::Label(box.transform(), "Placeholder", inner, hint, 20, ui::TextAnchor::MiddleLeft, Color(0.3f, 0.3f, 0.35f, 0.6f));
    field.textComponent = text;
    field.placeholder = placeholder;
    return field;
}

// A form field: title, input, and the notice line under it ("W"/"R" marks, text).
ui::InputField& FormField(Transform& content, const std::string& name, float y, const std::string& hint, float width,
                          float x = 0) {
    // The children are stacked down from the cell's top: title 0 to 22, input 24 to 62, notice 64
    // to 84, within a height of 86. Lower rows have a more negative y, as it counts from the
    // content's top.
    auto& cell = W::Element(content, name, {W::kTopLeft, W::kTopLeft, {x, y}, {width, 86}});
    W::Label(cell.transform(), "Title", W::At(W::kTopLeft, {0, 0}, {width, 22}), "", 17, ui::TextAnchor::MiddleLeft,
             W::kText);
    ui::InputField& input = Input(cell.transform(), "Input", W::At(W::kTopLeft, {0, -24}, {width, 38}), hint);
    auto& notice = W::Element(cell.transform(), "Notice", W::At(W::kTopLeft, {0, -64}, {width, 20}));
    W::Label(notice.transform(), "W", W::At(W::kLeft, {0, 0}, {18, 20}), "!", 17, ui::TextAnchor::MiddleCenter, kWarning)
        .bold = true;
    W::Label(notice.transform(), "R", W::At(W::kLeft, {0, 0}, {18, 20}), "OK", 14, ui::TextAnchor::MiddleCenter, kSuccess)
        .bold = true;
    W::Label(notice.transform(), "Text", W::At(W::kLeft, {22, 0}, {width - 22, 20}), "", 15, ui::TextAnchor::MiddleLeft,
             kWarning);
    // The caller gets the input, to set limits on it; the cell itself has to be found by name.
    return input;
}

// Builds one currency's row. The crystal flag picks the coin letter, the title, which bonus text
// of the shop is linked and which purchase method a click calls; the layout is common to both.
void PackRow(Transform& window, Ads& shop, const std::string& name, float y, Color colour,
             const std::vector<Ads::ChargeData>& packs, bool crystal) {
    auto& row = W::Element(window, name, W::At(W::kTop, {0, y}, {720, 150}));
    W::Coin(row.transform(), "Coin", W::At(W::kTopLeft, {8, -6}, {34, 34}), colour, crystal ? "C" : "W");
    W::Label(row.transform(), "Title", W::At(W::kTopLeft, {50, -4}, {200, 38}), crystal ? "Crystals" : "Wood", 26,
             ui::TextAnchor::MiddleLeft, W::kText);
    auto& perDay = W::Label(row.transform(), "PerDay", W::At(W::kTopRight, {-8, -4}, {200, 38}), "", 22,
                            ui::TextAnchor::MiddleRight, colour);
    (crystal ? shop.crystalText : shop.woodText) = perDay;
    // The figure alone reads as a price; it is what a pack gives on top today.
    W::Label(row.transform(), "PerDayCaption", W::At(W::kTopRight, {-96, -4}, {180, 38}), "today's bonus:", 16,
             ui::TextAnchor::MiddleRight, Color(1, 1, 1, 0.7f));
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const Ads::ChargeData& pack = packs[i];
        const std::string label = CurrencyManager::GetSuffix(pack.value) + "  $" + HelperFuncs::AutoDoubleCash(pack.amount);
        engine::Ref<Ads> ref(&shop);
        // The position follows i, but the name and the purchase follow the pack's own index, so
        // reordering the list moves buttons without changing what they buy.
        const int index = pack.index;
        // Steps of 178 leave 12 between buttons 166 wide: four start at 8, 186, 364 and 542 and
        // end at 708, inside the row's 720. A fifth would start at 720, outside it.
        auto& button = W::TextButton(row.transform(), "Pack" + std::to_string(index),
                      W::At(W::kBottomLeft, {8 + static_cast<float>(i) * 178, 6}, {166, 96}), label, W::kButton,
                      [ref, index, crystal] {
                          // The button may outlive the shop; the Ref then tests false and the
                          // click is dropped.
                          if (!ref) return;
                          if (crystal) {
                              ref->OnClickCrystal(index);
                          } else {
                              ref->OnClickWood(index);
                          }
                      },
                      22);
        // Both rows append to this one list, wood first because BuildShop builds that row first.
        shop.packButtons.emplace_back(button);
    }
}

}  // namespace

void ShopTemplates::BuildShop(Transform& hudCanvas) {
    auto& window = GameObject::Create("ShopWindow");
    ModalCanvas(window, kShopOrder);
    ui::Image& panel = Panel(window.transform(), "Panel", {W::kCentre, W::kCentre, {0, -10}, {760, 440}});
    Transform& t = panel.transform();
    W::Label(t, "Title", W::At(W::kTop, {0, -10}, {400, 44}), "Shop", 32, ui::TextAnchor::MiddleCenter, W::kGold).bold =
        true;
    // The shop stays active while its window is hidden: it hears the charge
    // events and asks about orders left open at the scene's start.
    // It is part of the purchase: it keeps time while the world waits.
    auto& shop = GameObject::Create("Shop").AddComponent<Ads>();
    shop.gameObject().SetClock(engine::TimeClock::Interface);
    shop.shopObj = window;
    // The wood row covers 64 to 214 from the panel's top and the crystal row 230 to 380; the
    // offline line starts at 396 of 440. A taller row would run into the next.
    PackRow(t, shop, "WoodPacks", -64, W::kWood, Ads::woodChargeDataList, false);
    PackRow(t, shop, "CrystalPacks", -230, W::kCrystal, Ads::crystalChargeDataList, true);
    engine::Ref<GameObject> windowRef(&window);
    W::TextButton(t, "Close", W::At(W::kTopRight, {-10, -10}, {44, 40}), "X", kClose, [windowRef] {
        if (windowRef) windowRef->SetActive(false);
    });
    auto& offline = W::Label(t, "Offline", W::At(W::kBottom, {0, 14}, {720, 30}), Ads::kOfflineNotice, 20,
                             ui::TextAnchor::MiddleCenter, kWarning);
    shop.offlineText = offline;
    offline.gameObject().SetActive(false);
    EscapePresses(window, {"Panel/Close"});
    window.SetActive(false);

    engine::Ref<Ads> shopRef(&shop);
    // Left of the day dial, placed from the top centre as the dial is, so the
    // two keep their distance at every window width, clear of the ring that
    // grows round the dial under fast time.
    W::TextButton(hudCanvas, "ShopButton", W::At(W::kTop, {-146, -8}, {60, 36}), "Shop",
                  W::kButton, [shopRef, windowRef] {
                      if (shopRef && windowRef) shopRef->OpenShop(*windowRef);
                  },
                  18);
}

// Lays out the amount, two payment channels, an outcome line and a contact button on the root
// handed in. Value and Outcome start empty. Names are the link to other code, and the Escape path
// at the end repeats two of them, so they have to change together.
void ShopTemplates::BuildDepositPanel(GameObject& root) {
    ModalCanvas(root, kDepositOrder);
    ui::Image& main = Panel(root.transform(), "No_Main", {W::kCentre, W::kCentre, {0, 0}, {520, 380}});
    Transform& t = main.transform();
    W::Label(t, "Title", W::At(W::kTop, {0, -12}, {400, 40}), "Deposit", 30, ui::TextAnchor::MiddleCenter, W::kGold).bold =
        true;
    auto& info = W::Element(t, "Info", W::At(W::kTop, {0, -60}, {480, 220}));
    auto& amount = W::Element(info.transform(), "Amount", W::At(W::kTop, {0, 0}, {480, 60}));
    W::Label(amount.transform(), "Value", W::At(W::kTop, {0, 0}, {480, 60}), "", 40, ui::TextAnchor::MiddleCenter,
             Color::White())
        .bold = true;
    auto& channels = W::Element(info.transform(), "Channels", W::At(W::kTop, {0, -80}, {480, 130}));
    Button(channels.transform(), "OnPaypal", W::At(W::kTop, {0, 0}, {360, 56}), "PayPal", kPaypal, 26);
    Button(channels.transform(), "OnCredit", W::At(W::kTop, {0, -68}, {360, 56}), "Credit card", kCard, 26);
    Button(t, "OnClose", W::At(W::kTopRight, {-10, -10}, {44, 40}), "X", kClose);
    W::Label(t, "Outcome", W::At(W::kBottom, {0, 60}, {480, 26}), "", 18, ui::TextAnchor::MiddleCenter, kWarning);
    auto& contact = W::Element(t, "Contact", W::At(W::kBottom, {0, 14}, {480, 40}));
    Button(contact.transform(), "Button", W::At(W::kCentre, {0, 0}, {200, 38}), "Contact us", W::kButton, 18);
    EscapePresses(root, {"No_Main/OnClose"});
}

void ShopTemplates::BuildCardForm(GameObject& root) {
    ModalCanvas(root, kCardOrder);
    // Low enough to leave the message line above it free: "Failed" shows over the map, not the title.
    ui::Image& main = Panel(root.transform(), "No_Main", {W::kCentre, W::kCentre, {0, -30}, {700, 540}});
    Transform& t = main.transform();
    W::Label(t, "Title", W::At(W::kTop, {0, -10}, {400, 40}), "Credit card", 28, ui::TextAnchor::MiddleCenter, W::kGold)
        .bold = true;
    W::Label(t, "Amount", W::At(W::kTopLeft, {20, -10}, {160, 40}), "", 26, ui::TextAnchor::MiddleLeft, Color::White())
        .bold = true;
    // Four rows 96 apart, each 86 high, end at 288 + 86 = 374 and fit the 384 without scrolling.
    // Content is stretched to the viewport's size, so a fifth row, ending at 470, would need a
    // taller content to be scrolled to.
    auto& scroll = W::Element(t, "ScrollView", W::At(W::kTop, {0, -56}, {640, 384}));
    auto& viewport = W::Stretched(scroll.transform(), "Viewport");
    auto& content = W::Stretched(viewport.transform(), "Content");
    auto& scrollRect = scroll.AddComponent<ui::ScrollRect>();
    scrollRect.viewport = viewport.GetComponent<ui::RectTransform>();
    scrollRect.content = content.GetComponent<ui::RectTransform>();
    Transform& c = content.transform();
    FormField(c, "InputField_Number", 0, "4242 4242 4242 4242", 640).characterLimit = 23;
    FormField(c, "InputField_Date", -96, "MM/YY", 300).characterLimit = 7;
    // Shares the date's row: 300 wide each, with x 340 leaving 40 between them inside the 640. The
    // limit of 4 matches the longer code the hint speaks of.
    ui::InputField& cvc = FormField(c, "InputField_CVC", -96, "123", 300, 340);
    cvc.characterLimit = 4;
    cvc.contentType = ui::ContentType::Pin;
    FormField(c, "InputField_First", -192, "First name", 300);
    FormField(c, "InputField_Last", -192, "Last name", 300, 340);
    FormField(c, "InputField_Email", -288, "name@example.com", 640);

    // FormField returned the input, not the cell, so the cell is found again by name. The result
    // is dereferenced at once: this name has to stay the one given above.
    Transform& cvcCell = *c.Find("InputField_CVC");
    Button(*cvcCell.Find("Title"), "HelpBtn", W::At(W::kRight, {-4, 0}, {28, 22}), "?", W::kButton, 16);
    // Set 86 above the bottom of a cell 86 high, so the hint floats directly above the field.
    ui::Image& hint = Panel(cvcCell, "FloatCVC", W::At(W::kBottomLeft, {0, 86}, {300, 70}));
    W::Label(hint.transform(), "Text", {W::kCentre, W::kCentre, {0, 0}, {280, 60}},
             "The 3 or 4 digits printed on the back of your card", 16);

    Button(t, "OnConfirm", W::At(W::kBottom, {0, 14}, {300, 56}), "Confirm", kCard, 26);
    Button(t, "_OnClose_", W::At(W::kTopRight, {-10, -10}, {44, 40}), "X", kClose);
    // Last, so that it lies over the form (the hint shows through) while the hint is up.
    auto& click = W::Stretched(root.transform(), "ClickCVC");
    // A fully clear image draws nothing but still takes the pointer, which gives the button an
    // area as large as the screen.
    click.AddComponent<ui::Image>().color = Color::Clear();
    click.AddComponent<ui::Button>();
    EscapePresses(root, {"ClickCVC", "No_Main/_OnClose_"});
}

// The slim bar over the page: the player's Back, pack, spinner and Close,
// and the developer's address, Go and page-event line (hidden unless the
// checkout is in developer mode).
void CheckoutToolbar(Transform& mobile) {
    ui::Image& bar = W::Box(mobile, "Toolbar", W::At(W::kTop, {0, 0}, {0, kToolbarHeight}), W::kPanel);
    bar.shape = ui::ImageShape::Rectangle;
    bar.color.a = 1;  // the HUD must not show through it
    // As wide as the window, whatever its width.
    auto& rect = *bar.GetComponent<ui::RectTransform>();
    // Anchored to both upper corners, the bar takes its parent's width, and the 0 given as its
    // width above means that nothing is added to that.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    Transform& t = bar.transform();
    Button(t, "Back", W::At(W::kLeft, {8, 0}, {90, 36}), "< Back", W::kButton, 18);
    // Product is centred in the stretch the developer's widgets use: at a width of 1280 it covers
    // 430 to 850, and the address field 106 to 526. The two would overlap if shown together.
    W::Label(t, "Product", W::At(W::kCentre, {0, 0}, {420, 36}), "", 20, ui::TextAnchor::MiddleCenter, W::kGold).bold =
        true;
    Spinner(t, W::At(W::kRight, {-118, 0}, {26, 26}));
    Input(t, "InputField", W::At(W::kLeft, {106, 0}, {420, 34}), "address");
    Button(t, "Go", W::At(W::kLeft, {534, 0}, {60, 36}), "Go", W::kButton, 18);
    auto& descView = W::Element(t, "DescScrollView", W::At(W::kLeft, {602, 0}, {520, 36}));
    auto& viewport = W::Stretched(descView.transform(), "Viewport");
    W::Label(viewport.transform(), "Content", {W::kCentre, W::kCentre, {0, 0}, {520, 36}}, "Checkout", 15,
             ui::TextAnchor::MiddleLeft, W::kText);
    Button(t, "Close", W::At(W::kRight, {-8, 0}, {100, 36}), "Close", kClose, 18);
}

// What the player reads while the page is in the system browser.
void BrowserNotice(Transform& root) {
    ui::Image& panel = Panel(root, "Browser", {W::kCentre, W::kCentre, {0, 0}, {640, 240}});
    W::Label(panel.transform(), "Text", W::At(W::kTop, {0, -24}, {580, 120}), "", 22);
    Button(panel.transform(), "Done", W::At(W::kBottom, {0, 20}, {200, 52}), "Done", kCard, 22);
    panel.gameObject().SetActive(false);
}

void ShopTemplates::BuildCheckout(GameObject& root) {
    ModalCanvas(root, kCheckoutOrder);
    auto& mobile = W::Stretched(root.transform(), "MobilePlatform");
    // Both page areas give up the toolbar's height, through the constant the bar is built with, so
    // page and bar stay in step when it changes.
    W::Stretched(mobile.transform(), "WebRect", {0, 0}, {0, kToolbarHeight});
    W::Stretched(mobile.transform(), "DevpWebRect", {0, 0}, {0, kToolbarHeight});
    W::Label(mobile.transform(), "Notice", {W::kCentre, W::kCentre, {0, -20}, {900, 60}},
             "The checkout page is open in its own window.", 24);
    CheckoutToolbar(mobile.transform());
    BrowserNotice(root.transform());

    ui::Image& editor = Panel(root.transform(), "Editor", {W::kCentre, W::kCentre, {0, 0}, {760, 460}});
    Transform& e = editor.transform();
    W::Label(e, "Title", W::At(W::kTop, {0, -10}, {700, 36}), "Checkout opened in the system browser", 22,
             ui::TextAnchor::MiddleCenter, W::kGold);
    const std::array<const char*, 4> fields{"order_id", "end_url", "url_params", "js"};
    // Each input takes the field's name and its label the name with _label added, so Find on a
    // bare name gives the input. Rows fall by 70, from -56 to -266; the last ends at 306, above
    // the buttons, whose tops are at 390 of the panel's 460.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const float y = -56 - static_cast<float>(i) * 70;
        W::Label(e, std::string(fields[i]) + "_label", W::At(W::kTopLeft, {20, y}, {140, 40}), fields[i], 18,
                 ui::TextAnchor::MiddleLeft, W::kText);
        Input(e, fields[i], W::At(W::kTopLeft, {160, y}, {560, 40}), "");
    }
    Button(*e.Find("js"), "Copy", W::At(W::kRight, {-4, 0}, {70, 32}), "Copy", W::kButton, 16);
    Button(e, "Commit", W::At(W::kBottom, {-110, 18}, {200, 52}), "Commit", kCard, 22);
    Button(e, "Close", W::At(W::kBottom, {110, 18}, {200, 52}), "Close", kClose, 22);
    EscapePresses(root, {"MobilePlatform/Toolbar/Close", "Browser/Done", "Editor/Close"});
}
