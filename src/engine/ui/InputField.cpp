/*
 * Edits one line of text held as UTF-8, decoding it to code points for each change so that the
 * caret and the limit count characters, not bytes. Typed keys arrive through ProcessKeyboard,
 * which EventSystem calls while the field is selected and focused, and go through Insert and
 * Erase; SetText goes through ApplyText. Focus follows the selection by way of OnSelect and
 * OnDeselect.
 */
#include "engine/ui/InputField.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/detail/ContentFilter.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/core/Utf8.hpp"

namespace engine::ui {

namespace {

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

bool IsMasked(ContentType type) { return type == ContentType::Password || type == ContentType::Pin; }

// Looked up, not created: a field switched off while the application closes
// must not start a new system.
EventSystem* RunningEventSystem() {
    return Application::HasCurrent() ? Application::Current().FindSystem<EventSystem>() : nullptr;
}

}  // namespace

void InputField::SetText(std::string text) { ApplyText(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { ApplyText(std::move(text), false); }

int InputField::length() const { return static_cast<int>(engine::utf8::Decode(text_).size()); }

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, length());
    // Restarts the blink, so the caret is visible right after it moves.
    caretShownAt_ = Time::unscaledTime();
}

void InputField::ApplyText(std::string text, bool notify) {
    // A single-line field: line breaks are dropped, the limit cuts the rest.
    std::u32string chars = engine::utf8::Decode(text);
    // Done before the limit is applied, so line breaks use up no room: with a limit of 3, "a\nbcd"
    // becomes "abc".
    std::erase_if(chars, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit) chars.resize(characterLimit);
    std::string clean = engine::utf8::Encode(chars);
    if (clean == text_) return;
    text_ = std::move(clean);
    // The caret is only pulled back when the text got shorter, not moved to the end.
    caret_ = std::min(caret_, static_cast<int>(chars.size()));
    ForceLabelUpdate();
    // Passes a copy, so a listener that sets the text again does not change the string it is
    // reading.
    if (notify) onValueChanged.Invoke(std::string(text_));
}

bool InputField::AcceptsMoreText() const { return characterLimit <= 0 || length() < characterLimit; }

void InputField::Insert(char32_t c) {
    if (IsControl(c) || !AcceptsMoreText()) return;
    std::u32string chars = engine::utf8::Decode(text_);
    int pos = std::clamp(caret_, 0, static_cast<int>(chars.size()));
    // The filter may replace the character or refuse it with 0; onValidateInput is asked only
    // about what is left, and its answer is checked for control characters again.
    c = ContentFilter::Validate(contentType, chars, pos, c);
    if (c && onValidateInput) c = onValidateInput(text_, pos, c);
    if (!c || IsControl(c)) return;
    chars.insert(chars.begin() + pos, c);
    text_ = engine::utf8::Encode(chars);
    caret_ = pos + 1;
    caretShownAt_ = Time::unscaledTime();
    ForceLabelUpdate();
    onValueChanged.Invoke(std::string(text_));
}

void InputField::Erase(int from, int count) {
    std::u32string chars = engine::utf8::Decode(text_);
    // A range outside the text is ignored, which makes Delete at the end harmless: with 3
    // characters and the caret at 3, 3 + 1 exceeds 3.
    if (from < 0 || count <= 0 || from + count > static_cast<int>(chars.size())) return;
    chars.erase(from, count);
    text_ = engine::utf8::Encode(chars);
    caret_ = from;
    caretShownAt_ = Time::unscaledTime();
    ForceLabelUpdate();
    onValueChanged.Invoke(std::string(text_));
}

void InputField::ProcessKeyboard() {
    // A read-only field skips typing and deleting but still moves its caret and can be left.
    if (!readOnly)
        for (char32_t c : engine::utf8::Decode(Input::focusedInputString())) Insert(c);
    if (!readOnly && Input::FocusedKeyDown(Key::Backspace) && caret_ > 0) Erase(caret_ - 1, 1);
    if (!readOnly && Input::FocusedKeyDown(Key::Delete)) Erase(caret_, 1);
    if (Input::FocusedKeyDown(Key::Left)) SetCaretPosition(caret_ - 1);
    if (Input::FocusedKeyDown(Key::Right)) SetCaretPosition(caret_ + 1);
    if (Input::FocusedKeyDown(Key::Home)) SetCaretPosition(0);
    if (Input::FocusedKeyDown(Key::End)) MoveTextEnd();
    // Escape leaves the field only; the panel around it hears the next one.
    if (Input::FocusedKeyDown(Key::Return) || Input::FocusedKeyDown(Key::Escape)) DeactivateInputField();
}

std::string InputField::displayText() const {
    if (!IsMasked(contentType)) return text_;
    return engine::utf8::Encode(std::u32string(engine::utf8::Decode(text_).size(), asteriskChar));
}

std::string InputField::displayTextBeforeCaret() const {
    std::u32string shown = engine::utf8::Decode(displayText());
    return engine::utf8::Encode(std::u32string_view(shown).substr(0, std::clamp<std::size_t>(caret_, 0, shown.size())));
}

bool InputField::caretVisible() const {
    if (!focused_) return false;
    if (caretBlinkRate <= 0) return true;
    double period = 1.0 / caretBlinkRate;
    // At a caretBlinkRate of 2 the period is 0.5 s: shown for the first 0.25 s, hidden for the
    // rest.
    return std::fmod(Time::unscaledTime() - caretShownAt_, period) < period / 2;
}

void InputField::ForceLabelUpdate() {
    if (Text* shown = textComponent.get()) shown->text = displayText();
    // Switched only on a difference, as LateUpdate comes through here again and again.
    if (Text* hint = placeholder.get(); hint && hint->enabled() != text_.empty()) hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem& events = EventSystem::current();
    // Selecting the object focuses the field through OnSelect. If it is selected already,
    // SetSelectedGameObject would return without calling that, so Focus is called directly.
    if (events.currentSelectedGameObject() != &gameObject())
        events.SetSelectedGameObject(&gameObject());
    else
        Focus();
}

void InputField::DeactivateInputField() {
    EventSystem* events = RunningEventSystem();
    if (events && events->currentSelectedGameObject() == &gameObject()) events->SetSelectedGameObject(nullptr);
    // Needed when OnDeselect did not reach the field: no event system, not selected, or already
    // switched off. Otherwise it finds focused_ false and does nothing, so onEndEdit fires once.
    Unfocus();
}

void InputField::Focus() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    Input::TakeKeyboardFocus(this);
    SetCaretPosition(length());
}

void InputField::Unfocus() {
    if (!focused_) return;
    // Cleared before onEndEdit, so a listener that deactivates the field again does not end the
    // edit twice.
    focused_ = false;
    Input::ReleaseKeyboardFocus(this);
    onEndEdit.Invoke(std::string(text_));
}

void InputField::Awake() {
    Selectable::Awake();
    ForceLabelUpdate();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    ForceLabelUpdate();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_) DeactivateInputField();
}

void InputField::OnSelect() { Focus(); }

void InputField::OnDeselect() { Unfocus(); }

}  // namespace engine::ui
