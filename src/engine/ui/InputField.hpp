#pragma once
// A single-line text input. It takes focus when pressed (the event system's
// selection), edits with typed text and Backspace/Delete/Left/Right/Home/End,
// and ends editing on Return, on Escape or when the selection moves
// elsewhere. While it has the focus it holds the keyboard (Input's gate), so
// the game's key queries see none of the keys typed into it.
//
// Positions (caret, character limit, the validator's index) count characters
// (code points), not bytes. Typed characters go through the content type's
// filter, then through onValidateInput; the text setter is trusted and only
// cut to the character limit. onValueChanged runs once for every change of
// the text, after the caret has moved, so a listener may rewrite the text
// and the caret (nested changes notify again).
//
// Drawing: the field writes displayText() (masked for Password and Pin) into
// textComponent and shows placeholder only while the text is empty. A
// renderer drawing textComponent finds the field with
// GetComponentInParent<InputField>() and draws the caret after
// displayTextBeforeCaret() while caretVisible().
#include <functional>
#include <string>

#include "engine/core/Signal.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"

namespace engine::ui {

enum class ContentType {
    Standard,
    IntegerNumber,  // digits, a leading '-'
    DecimalNumber,  // digits, a leading '-', one '.'
    Alphanumeric,   // ASCII letters and digits
    Name,           // letters, single spaces and apostrophes; words start in capitals
    EmailAddress,   // letters, digits, one '@', the symbols of an address, no ".."
    Password,       // anything, shown masked
    Pin,            // digits, shown masked
};

class InputField : public Selectable {
public:
    // Returns the character to insert (possibly another one) or 0 to reject it.
    using Validator = std::function<char32_t(const std::string& text, int charIndex, char32_t added)>;

    Ref<Text> textComponent;
    Ref<Text> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    bool readOnly = false;
    Validator onValidateInput;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    char32_t asteriskChar = U'*';
    float caretBlinkRate = 0.85f;  // blinks per second; 0: steady
    float caretWidth = 2;          // canvas units
    Color caretColor{0.2f, 0.2f, 0.2f, 1};

    const std::string& text() const { return text_; }
    // Cuts to the character limit; notifies when the text changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int length() const;  // characters

    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);  // clamped to 0..length()
    void MoveTextEnd() { SetCaretPosition(length()); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();    // takes focus (and the event system's selection)
    void DeactivateInputField();  // ends editing: onEndEdit

    std::string displayText() const;
    std::string displayTextBeforeCaret() const;
    bool caretVisible() const;

    // The event system's per-frame call for the focused field: typed text,
    // then the edit keys, then Return.
    void ProcessKeyboard();
    // Rewrites textComponent and the placeholder now (after a content-type change).
    void ForceLabelUpdate();

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void ApplyText(std::string text, bool notify);
    void Insert(char32_t c);
    void Erase(int from, int count);
    bool AcceptsMoreText() const;
    void Focus();
    void Unfocus();

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    double caretShownAt_ = 0;
};

}  // namespace engine::ui
