// The purchase as a player meets it in the game window (under Xvfb): the
// real WebKit page laid into the SDL window over its "WebRect" area, pressed
// with the X pointer; each way a purchase ends, read from the message line;
// and keys typed into the card form, as SDL delivers them, reaching only the
// field. With NK_SCREENSHOT_DIR set, the window (the page included) is
// written there as PNGs to look at.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "ShopFlowFixture.hpp"
#include "XScreen.hpp"
#include "combat/PlayerShooter.hpp"
#include "economy/Upgrades.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/NativeWindow.hpp"
#include "engine/render/PngWriter.hpp"
#include "sandbox/TestCards.hpp"
#include "world/GameManager.hpp"

namespace shop_test {
namespace {

class CheckoutInWindow : public ShopFlow {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "the window and the web view need a display";
        ASSERT_TRUE(screen.open());
        windowed = true;
        // Windows of other test programs on the shared display cross the
        // pointer over ours: the pointer moves only with the pushed events.
        SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    }
    void TearDown() override {
        SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
        run.reset();
        engine::Screen::SetSize(1280, 720);
    }

    WebViewCanvas& Checkout() { return *WebViewCanvas::Instance(); }
    XScreen::Window GameWindow() const { return static_cast<XScreen::Window>(engine::NativeWindow::x11Window()); }
    XScreen::Window PageWindow() { return static_cast<XScreen::Window>(Checkout().webView->nativeWindow()); }
    bool PageShown(std::string_view fragment) {
        const WebViewCanvas& c = Checkout();
        return c.InAppView() && c.desc && c.desc->text.starts_with("WebViewCanvas PageFinished:") &&
               c.desc->text.find(fragment) != std::string::npos;
    }
    void OpenPaypal() {
        Boot(true);
        TapPack(false, 1);
        PressPaypal();
        ASSERT_TRUE(RunUntil([&] { return PageShown("/sandbox/pay/"); }, 30)) << "the checkout page did not load";
        Step(10);  // painted
    }
    // Where the page's element shows; nothing once the page has none (it moved on).
    std::optional<engine::Rect> ElementBox(const std::string& id) {
        std::optional<engine::Rect> at;
        bool answered = false;
        Checkout().webView->EvaluateJavaScript(
            "JSON.stringify(document.getElementById('" + id + "')?.getBoundingClientRect() ?? null)",
            [&](const engine::ScriptResult& r) {
                nlohmann::json box = nlohmann::json::parse(r.data, nullptr, false);
                if (box.is_object()) at = engine::Rect{box["x"], box["y"], box["width"], box["height"]};
                answered = true;
            });
        EXPECT_TRUE(RunUntil([&] { return answered; }));
        return at;
    }
    // The page's button, pressed with the X pointer where it shows.
    void PressInPage(const std::string& button) {
        std::optional<engine::Rect> at = ElementBox(button);
        ASSERT_TRUE(at.has_value()) << "the page has no " << button;
        screen.Click(PageWindow(), at->Center());
    }
    // Presses a button that ends the page until `done`. Other test programs'
    // windows on the shared display can come up over the page between the
    // raise and the click and take it; a press that did nothing is made again
    // while the button is still there.
    bool PressInPageUntil(const std::string& button, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!Checkout().InAppView()) break;
            std::optional<engine::Rect> at = ElementBox(button);
            if (!at) break;  // pressed: the page moved on
            screen.Click(PageWindow(), at->Center());
            if (RunUntil(done, 10)) return true;
        }
        return RunUntil(done, 30);
    }
    std::string Evaluate(const std::string& script) {
        std::optional<std::string> value;
        Checkout().webView->EvaluateJavaScript(script, [&value](const engine::ScriptResult& r) { value = r.data; });
        EXPECT_TRUE(RunUntil([&] { return value.has_value(); }));
        return value.value_or("");
    }
    void Shot(const char* name) {
        const char* folder = std::getenv("NK_SCREENSHOT_DIR");
        if (!folder) return;
        screen.Raise(GameWindow());
        Step(5);
        engine::PngWriter::Write(std::filesystem::path(folder) / name, screen.Capture(GameWindow()));
    }
    void ExpectPageInItsArea() {
        ASSERT_TRUE(Checkout().webView->embedded());
        const XScreen::Window page = PageWindow();
        ASSERT_NE(page, 0u);
        EXPECT_TRUE(screen.IsDescendant(page, GameWindow())) << "the page is laid into the game window";
        EXPECT_TRUE(screen.Mapped(page));
        const engine::Rect shown = screen.RectIn(page, GameWindow());
        const engine::Rect area = Checkout().PageArea();
        EXPECT_NEAR(shown.x, area.x, 1);
        EXPECT_NEAR(shown.y, area.y, 1);
        EXPECT_NEAR(shown.w, area.w, 1);
        EXPECT_NEAR(shown.h, area.h, 1);
        EXPECT_GT(shown.y, 0) << "below the toolbar";
        EXPECT_LE(shown.x + shown.w, engine::Screen::width());
        EXPECT_LE(shown.y + shown.h, engine::Screen::height());
    }

    XScreen screen;
};

TEST_F(CheckoutInWindow, ThePageLiesInTheGameWindowOverItsAreaThroughAResize) {
    OpenPaypal();
    ExpectPageInItsArea();
    Shot("checkout-1280x720.png");

    SDL_SetWindowSize(run->window->window(), 800, 600);
    ASSERT_TRUE(RunUntil([] { return engine::Screen::width() == 800 && engine::Screen::height() == 600; }));
    Step(10);
    ExpectPageInItsArea();
    Shot("checkout-800x600.png");
}

TEST_F(CheckoutInWindow, TheKeyboardTypesIntoThePageOnceItIsClicked) {
    OpenPaypal();
    Evaluate("const f = document.createElement('input'); f.id = 'typed'; document.body.prepend(f); f.focus(); 'ok'");
    // Clicked, the page takes the keyboard. Other test programs' pages on the
    // shared display take it when they show, so a try they spoilt is made again.
    std::string typed;
    for (int attempt = 0; attempt < 3 && typed != "keep"; ++attempt) {
        Evaluate("document.getElementById('typed').value = ''");
        PressInPage("typed");
        Step(5);
        screen.Type("keep");
        Step(20);
        typed = Evaluate("document.getElementById('typed').value");
    }
    EXPECT_EQ(typed, "keep");

    screen.Click(GameWindow(), {engine::Screen::width() / 2.0f, 20});  // the toolbar's middle: the game's part
    Step(5);
    screen.Type("x");
    Step(20);
    EXPECT_EQ(Evaluate("document.getElementById('typed').value"), "keep") << "the game took the keyboard back";
    EXPECT_EQ(Wood(), CurrencyManager::kStartWoods);
}

TEST_F(CheckoutInWindow, PayPressedInThePageCreditsThePack) {
    OpenPaypal();
    const int wood = Wood();
    ASSERT_TRUE(PressInPageUntil("pay", [&] { return Shown("Reward collected") > 0; }));
    EXPECT_EQ(Wood(), wood + 500);
    EXPECT_FALSE(Checkout().InAppView());
}

TEST_F(CheckoutInWindow, CancelPressedInThePageSaysFailedAndWhy) {
    OpenPaypal();
    const int wood = Wood();
    ASSERT_TRUE(PressInPageUntil("cancel", [&] { return Shown("Failed") > 0; }));
    EXPECT_EQ(Wood(), wood);
    EXPECT_EQ(DepositInfoUI::Instance()->text_outcome->text, "Payment cancelled: nothing was charged.");
    Step(30);
    Shot("paypal-cancelled.png");
}

// The card form in the window, typed into through SDL's own key and text events.
class CardInWindow : public CheckoutInWindow {
protected:
    CreditCardUI& Form() { return *CreditCardUI::Instance(); }
    void OpenForm() {
        Boot(true);
        TapPack(true, 2);
        PressCard();
        Step(2);
        ASSERT_TRUE(Form().gameObject().activeSelf());
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void ClickAt(engine::Vec2 at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event b{};
            b.type = type;
            b.button.button = SDL_BUTTON_LEFT;
            b.button.x = static_cast<Sint32>(at.x);
            b.button.y = static_cast<Sint32>(at.y);
            Push(b);
            Step();
        }
    }
    void Focus(NoticeInputField& field) { ClickAt(field.inputField->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center()); }
    // A key as the keyboard sends it: down, its text, up.
    void Key(SDL_Keycode key, const char* text = nullptr) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = key;
        Push(down);
        if (text) {
            SDL_Event typed{};
            typed.type = SDL_TEXTINPUT;
            SDL_strlcpy(typed.text.text, text, sizeof(typed.text.text));
            Push(typed);
        }
        Step();
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        Push(up);
        Step();
    }
    void TypeInto(NoticeInputField& field, std::string_view text) {
        Focus(field);
        for (char c : text) Key(SDLK_UNKNOWN, std::string(1, c).c_str());
    }
    void Fill(std::string_view number) {
        TypeInto(*Form().if_cardnumber, number);
        TypeInto(*Form().if_carddate, "1229");
        TypeInto(*Form().if_cardcvc, "987");
        TypeInto(*Form().if_firstname, "Ada");
        TypeInto(*Form().if_lastname, "Keeper");
        TypeInto(*Form().if_email, "ada@example.com");
        Step();
    }
};

TEST_F(CardInWindow, KeysTypedIntoEachFieldReachNoGameAction) {
    OpenForm();
    engine::Transform& player = engine::FindObjectsOfType<PlayerShooter>().front()->transform();
    const engine::Vec2 where = player.position();
    const int wood = Wood(), crystals = Crystals();
    GameManager& game = *GameManager::instance;
    Upgrades& upgrades = *Upgrades::instance;
    struct Typed {
        SDL_Keycode key;
        const char* text;
    };
    // Walk, build a ballista, the upgrades, mute; Escape last.
    const Typed keys[] = {{SDLK_w, "w"}, {SDLK_d, "d"}, {SDLK_4, "4"}, {SDLK_n, "n"}, {SDLK_m, "m"}, {SDLK_1, "1"}};
    CreditCardUI& form = Form();
    for (NoticeInputField* field : {form.if_cardnumber.get(), form.if_carddate.get(), form.if_cardcvc.get(),
                                    form.if_firstname.get(), form.if_lastname.get(), form.if_email.get()}) {
        Focus(*field);
        ASSERT_TRUE(field->inputField->isFocused());
        for (const Typed& k : keys) Key(k.key, k.text);
        EXPECT_EQ(player.position(), where) << field->transform->gameObject().name;
        EXPECT_FALSE(game.isBuildingUnderPlacement) << field->transform->gameObject().name;
        EXPECT_FALSE(upgrades.upgradeWindow && upgrades.upgradeWindow->activeSelf()) << field->transform->gameObject().name;
        EXPECT_EQ(Wood(), wood);
        EXPECT_EQ(Crystals(), crystals);
    }
    EXPECT_EQ(Form().if_firstname->Value(), "wdnm") << "the letters went to the field";

    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Form().if_email->inputField->isFocused()) << "Escape leaves the field";
    EXPECT_TRUE(Form().gameObject().activeSelf());
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Form().gameObject().activeSelf()) << "then closes the form";
    EXPECT_TRUE(DepositInfoUI::Instance()->gameObject().activeSelf());
    EXPECT_FALSE(game.isPaused) << "and never pauses the game";
}

TEST_F(CardInWindow, ACardThatPaysSaysRewardCollected) {
    OpenForm();
    Fill(sandbox::TestCards::kPays);
    ClickAt(Form().btn_confirm->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center());
    ASSERT_TRUE(RunUntil([&] { return Shown("Reward collected") > 0; }, 30));
}

TEST_F(CardInWindow, ADeclinedCardSaysFailedOverTheForm) {
    OpenForm();
    Fill(sandbox::TestCards::kRefused);
    ClickAt(Form().btn_confirm->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center());
    ASSERT_TRUE(RunUntil([&] { return Shown("Failed") > 0; }, 30));
    EXPECT_TRUE(Form().gameObject().activeSelf()) << "the form stays with the player's input";
    Step(20);
    Shot("card-declined.png");
}

}  // namespace
}  // namespace shop_test
