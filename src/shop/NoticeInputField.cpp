/*
 * Wraps one input field and its notice panel. Init hooks the change event, finds the notice and
 * installs the character filter of the mode. From then on a change clears the notice while
 * InputClearNotice is set, and card numbers and dates are rewritten into their grouped shape. The
 * Check methods read the current text and pass their verdict through Report, which shows the
 * warning. The formatters tell typing from deleting by lastLength, so it has to follow the text
 * the field holds after a rewrite.
 */
#include "shop/NoticeInputField.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <functional>

#include "net/wire/HelperFuncs.hpp"
#include "shop/CreditCard.hpp"

namespace {

using engine::ui::InputField;

// Returned by a validator in place of a character it refuses.
constexpr char32_t kReject = 0;

std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// A validator from a character predicate, with an optional transformation
// of the accepted character.
InputField::Validator Accepting(std::function<bool(char16_t)> accepts, std::function<char32_t(char32_t)> map = {}) {
    return [accepts = std::move(accepts), map = std::move(map)](const std::string&, int, char32_t added) -> char32_t {
        // The range test comes before the cast, which would cut U+10031 down to U+0031 and let it
        // pass as the digit 1.
        if (added > 0xFFFF || !accepts(static_cast<char16_t>(added))) return kReject;
        // The predicate has judged the character as typed; map only changes what is entered, so an
        // accepted "Q" becomes "q" under ToLower.
        return map ? map(added) : added;
    };
}

InputField::Validator AcceptingWithText(bool (*accepts)(std::string_view, char16_t)) {
    return [accepts](const std::string& text, int, char32_t added) -> char32_t {
        if (added > 0xFFFF || !accepts(text, static_cast<char16_t>(added))) return kReject;
        return added;
    };
}

char32_t ToLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }
char32_t ToUpper(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The whole text has to be one number: "07" gives 7, while an empty text, "1/", "12a" or a value
// too large for int gives nullopt.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

engine::Ref<engine::ui::Text> TextAt(engine::Transform& t, std::string_view path) {
    engine::Transform* child = t.Find(path);
    return child ? child->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

NoticeInputField::NoticePanel::NoticePanel(engine::Transform& t) : BaseCell(t), text_desc(TextAt(t, "Text")) {
    if (engine::Transform* w = t.Find("W")) gob_w = &w->gameObject();
    if (engine::Transform* r = t.Find("R")) gob_r = &r->gameObject();
}

// The two marks exclude each other: gob_w shows for a warning, gob_r otherwise. Parts not found in
// the layout are skipped.
void NoticeInputField::NoticePanel::Set(bool warning, std::string_view desc) {
    SetActiveSelf(true);
    if (gob_w) gob_w->SetActive(warning);
    if (gob_r) gob_r->SetActive(!warning);
    if (text_desc) text_desc->text = std::string(desc);
}

NoticeInputField::NoticeInputField(engine::Transform& t, std::string_view _title, NIFType _mode) : BaseCell(t) {
    if (!_title.empty()) {
        if (auto title = TextAt(t, "Title")) title->text = std::string(_title);
    }
    Init(_mode);
}

void NoticeInputField::Init(NIFType _mode) {
    InputClearNotice = true;
    inputField = gameObject->GetComponentInChildren<InputField>();
    if (inputField) {
        // Lets Init run again without handling a change twice; listeners added by others are
        // removed as well.
        inputField->onValueChanged.RemoveAllListeners();
        // The field lives as long as its form, which owns both; the input
        // may outlive neither.
        inputField->onValueChanged.AddListener([this](const std::string& text) { OnValueChanged(text); });
    }
    if (engine::Transform* notice = transform->Find("Notice")) {
        noticePanel = std::make_unique<NoticePanel>(*notice);
        noticePanel->Clear();
    }
    Mode = _mode;
    InitMode();
}

// Chooses the filter for Mode, which has to be set first. Modes that assign no validator end with
// an empty one, so no filter of an earlier mode survives; ZipCodeUS relies on the input's own
// integer type and a limit of five characters instead.
void NoticeInputField::InitMode() {
    if (!inputField) return;
    inputField->onValidateInput = nullptr;
    InputField::Validator validator;
    switch (Mode) {
        case NIFType::Email: validator = Accepting(&HelperFuncs::IsEmailChar, ToLower); break;
        case NIFType::CardNumber: validator = Accepting(&HelperFuncs::IsCardNumberChar); break;
        case NIFType::CreditDate: validator = Accepting(&HelperFuncs::IsCardDateChar); break;
        case NIFType::EnName: validator = Accepting(&HelperFuncs::IsEnNameChar); break;
        case NIFType::CVC:
        case NIFType::Numbers: validator = Accepting(&HelperFuncs::IsNumberChar); break;
        case NIFType::Cash: validator = AcceptingWithText(&HelperFuncs::IsCashChar); break;
        case NIFType::CashNoMark: validator = AcceptingWithText(&HelperFuncs::IsCashCharNoMark); break;
        case NIFType::InviteCode: validator = Accepting(&HelperFuncs::IsLetterNumberChar, ToUpper); break;
        case NIFType::PhoneNumber: validator = Accepting(&HelperFuncs::IsPhoneNumberChar); break;
        case NIFType::ZipCode: validator = Accepting(&HelperFuncs::IsLetterNumberChar); break;
        case NIFType::CountryCode: validator = Accepting(&HelperFuncs::IsCountryCodeChar); break;
        case NIFType::State: validator = Accepting(&HelperFuncs::IsStateChar); break;
        case NIFType::City: validator = Accepting(&HelperFuncs::IsCityChar); break;
        case NIFType::ZipCodeUS:
            inputField->contentType = engine::ui::ContentType::IntegerNumber;
            inputField->characterLimit = 5;
            break;
        case NIFType::Null:
        case NIFType::MMDDYYYY:
        case NIFType::Password: break;
    }
    inputField->onValidateInput = std::move(validator);
}

void NoticeInputField::OnValueChanged(const std::string& _text) {
    if (InputClearNotice && noticePanel) noticePanel->Clear();
    if (Mode == NIFType::CardNumber) {
        UpdateCardNumber(_text);
    } else if (Mode == NIFType::CreditDate) {
        UpdateCardDate7Len(_text);
    }
}

std::string NoticeInputField::Value() const { return inputField ? inputField->text() : std::string(); }

void NoticeInputField::SetValue(const std::string& s) {
    // An empty string is ignored, so this cannot clear the field; SetValueNoNotify can.
    if (!s.empty()) SetValueNoNotify(s);
}

void NoticeInputField::SetValueNoNotify(const std::string& s) {
    if (inputField) inputField->SetText(s);
}

int NoticeInputField::LimitLength() const { return inputField ? inputField->characterLimit : 0; }
void NoticeInputField::SetLimitLength(int limit) {
    if (inputField) inputField->characterLimit = limit;
}
bool NoticeInputField::ReadOnly() const { return inputField && inputField->readOnly; }
void NoticeInputField::SetReadOnly(bool readOnly) {
    if (inputField) inputField->readOnly = readOnly;
}

void NoticeInputField::SetPlaceholderText(const std::string& _text) {
    if (inputField && inputField->placeholder) inputField->placeholder->text = _text;
}

// Judges EnName and Email only; every other mode answers false, without a notice.
bool NoticeInputField::CheckModeValue() {
    if (Mode == NIFType::EnName) return CheckFirstName(false);
    if (Mode == NIFType::Email) return CheckEmail(false);
    return false;
}

std::string NoticeInputField::ToCardNumber() const { return WithoutSpaces(Value()); }

std::string NoticeInputField::Base64Number() const { return CreditCard::Encrypt(ToCardNumber()); }

// Hands passed back unchanged so that a check can return it directly, with or without a notice
// panel. A pass with showR false leaves the panel as it is: an earlier warning stays until
// something clears it.
bool NoticeInputField::Report(bool passed, std::string_view warning, bool showR) {
    if (!noticePanel) return passed;
    if (!passed) {
        noticePanel->SetW(warning);
    } else if (showR) {
        noticePanel->SetR("");
    }
    return passed;
}

bool NoticeInputField::CheckCardNumber(bool showR) {
    const std::string digits = ToCardNumber();
    // Counted without the grouping spaces: "1234 5678 9012 34" has 17 characters but 14 digits,
    // just enough to reach the Luhn test.
    return Report(digits.size() >= 14 && CreditCard::IsLuhnValid(digits), kCardNumberNotice, showR);
}

int NoticeInputField::CurrentYear() {
    // The clock is read in UTC, so the year turns at midnight UTC, not local time.
    auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    return static_cast<int>(today.year());
}

// Takes a two- or four-digit year after the slash. The tests run from coarse to fine so that the
// notice fits the mistake: "0730" lacks the slash, "07/3" has the wrong number of digits, and only
// "07/30" or "07/2030" gets as far as the year.
bool NoticeInputField::CheckDateLen7(bool showR) {
    const std::string text = Value();
    const auto slash = text.find('/');
    if (text.size() < 4 || slash == std::string::npos) return Report(false, kDateNotice);
    if (text.size() != 5 && text.size() != 7) return Report(false, kYearDigitsNotice);
    std::optional<int> year = WholeNumber(std::string_view(text).substr(slash + 1));
    // A short year belongs to this century: 30 becomes 2030 before it is compared with the current
    // year.
    if (year && *year <= 99) *year += 2000;
    return Report(year && *year <= 2099 && *year >= CurrentYear(), kYearNotice, showR);
}

bool NoticeInputField::CheckDateLen5(bool showR) {
    const std::string text = Value();
    return Report(text.size() >= 5 && text.find('/') != std::string::npos, kDateNotice, showR);
}

bool NoticeInputField::CheckCVC(bool showR) { return Report(Value().size() > 2, kCvcNotice, showR); }
bool NoticeInputField::CheckFirstName(bool showR) { return Report(!Value().empty(), kFirstNameNotice, showR); }
bool NoticeInputField::CheckLastName(bool showR) { return Report(!Value().empty(), kLastNameNotice, showR); }

bool NoticeInputField::CheckEmail(bool showR) {
    std::string text = Value();
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(ToLower(c)); });
    return Report(HelperFuncs::IsEmailString(text), kEmailNotice, showR);
}

bool NoticeInputField::CheckPassword(bool showR) {
    return Report(Value().size() > 5, "Password format is not correct", showR);
}

bool NoticeInputField::CheckCountry() { return NotEmpty("Please enter the correct country!"); }
bool NoticeInputField::CheckCountryCode() { return NotEmpty("Please enter the correct country!"); }
bool NoticeInputField::CheckCash(double) { return Report(Value().size() > 1, "Please enter the correct amount!"); }

bool NoticeInputField::CheckCashNoMark(double limit) {
    const std::string text = Value();
    // Refuses an empty text, a leading dot (".5") and a second dot ("1.2.3") before parsing.
    bool passed = !text.empty() && text[0] != '.' && std::count(text.begin(), text.end(), '.') <= 1;
    if (passed) {
        double value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The parse has to use up the whole text, and the limit itself passes: "10" is enough for
        // a limit of 10.
        passed = ec == std::errc() && end == text.data() + text.size() && value >= limit;
    }
    return Report(passed, "Please enter the correct amount!");
}

bool NoticeInputField::CheckProvince() { return NotEmpty("Please enter the correct province/state!"); }
bool NoticeInputField::CheckCity() { return NotEmpty("Please enter the correct town/city!"); }
bool NoticeInputField::CheckAddress() { return NotEmpty("Please enter correct address!"); }
bool NoticeInputField::CheckZipCode() { return NotEmpty("Please enter the correct zip code!"); }
bool NoticeInputField::CheckZipCodeUS() { return NotEmpty("Please enter the correct zip code!"); }
bool NoticeInputField::CheckBirthday() { return NotEmpty("Please enter correct birthday!"); }
bool NoticeInputField::CheckInviteCode() { return Report(Value().size() == 6, "Code format is not correct"); }
bool NoticeInputField::CheckPhoneNumber() { return NotEmpty("Please enter correct phone number!"); }
bool NoticeInputField::CheckDefault() { return NotEmpty("Please enter correct format!"); }

// Growth (typing, pasting) is regrouped; deleting never is, so backspace
// over a group's space removes only the space.
void NoticeInputField::UpdateCardNumber(const std::string& _text) {
    if (_text.empty() || !inputField) return;
    const auto length = static_cast<std::int32_t>(_text.size());
    // Text that did not grow is a deletion or replacement: only its length is noted, so the next
    // typed character counts as growth again.
    if (lastLength >= length) {
        lastLength = length;
        return;
    }
    const int oldCaret = inputField->caretPosition();
    temp_value = WithoutSpaces(_text);
    std::string grouped;
    for (std::size_t at = 0; at < temp_value.size(); at += 4) {
        grouped += temp_value.substr(at, 4);
        // A full group gets its space at once: "1234" becomes "1234 " and "12345" becomes "1234
        // 5".
        if (at + 4 <= temp_value.size()) grouped += ' ';
    }
    inputField->SetText(grouped);
    // Keeps the caret's distance from the end of the text. After typing the 4 of "1234" the caret
    // is at 4 of 4; the grouped text has 5 characters, so it moves to 4 - 4 + 5 = 5, behind the
    // new space.
    inputField->SetCaretPosition(oldCaret - length + static_cast<int>(grouped.size()));
    lastLength = static_cast<std::int32_t>(grouped.size());
}

// Callers have already checked inputField. The caret goes to the end so that typing continues
// behind an inserted slash.
void NoticeInputField::RewriteDate(const std::string& text) {
    inputField->SetText(text);
    inputField->MoveTextEnd();
}

// Handles the text while it is still only a month and returns true; a longer text returns false
// and is left to the caller. A single "/" is erased, "7" can only be July and becomes "07/", while
// "0" and "1" wait for a second digit.
bool NoticeInputField::CompleteMonth(const std::string& text) {
    if (text.size() == 1) {
        if (text == "/") {
            RewriteDate("");
        } else if (IsDigit(text[0]) && text[0] >= '2') {
            RewriteDate("0" + text + "/");
        }
        return true;
    }
    if (text.size() != 2) return text.empty();
    if (text[1] == '/') {
        // A slash typed after one digit completes the month: "1/" becomes "01/", but "0/" falls
        // back to "0".
        RewriteDate(text[0] == '0' ? "0" : "0" + text);
    } else if (lastLength == 1) {
        const std::optional<int> month = WholeNumber(text);
        RewriteDate(month && *month >= 13 ? text.substr(0, 1) : text + "/");
    }
    return true;
}

void NoticeInputField::UpdateCardDate7Len(const std::string& _text) {
    if (_text.empty() || !inputField) return;
    // CompleteMonth runs first for its rewrites. The slash is put back when a year digit follows a
    // bare month: "123" becomes "12/3".
    if (!CompleteMonth(_text) && _text.size() == 3 && _text[2] != '/') {
        RewriteDate(_text.substr(0, 2) + "/" + _text.substr(2));
    }
    // Read back from the field, not from _text, since a rewrite may have changed it: "7" is stored
    // as 3 for "07/".
    lastLength = static_cast<std::int32_t>(inputField->text().size());
}

// Formats MM/YY and drops year digits that would lie in the past. In 2031 y is 31 and dec is 3:
// "072" becomes "07/", "073" becomes "07/3", "07/2" falls back to "07/", and "07/30" to "07/3"
// because 30 is below 31.
void NoticeInputField::UpdateCardDate5Len(const std::string& _text) {
    if (_text.empty() || !inputField) return;
    const int y = CurrentYear() % 2000;
    const int dec = y / 10;
    const std::size_t length = _text.size();
    if (!CompleteMonth(_text)) {
        if (length == 3 && _text[2] != '/') {
            // A character below "0" gives a negative difference, so it is dropped like a digit
            // that is too small.
            RewriteDate(_text[2] - '0' < dec ? _text.substr(0, 2) + "/" : _text.substr(0, 2) + "/" + _text.substr(2));
        } else if (length == 4 && (_text[3] == '/' || _text[3] - '0' < dec)) {
            RewriteDate(_text.substr(0, 3));
        } else if (length == 5) {
            const std::optional<int> year = WholeNumber(std::string_view(_text).substr(3, 2));
            if (_text[4] == '/' || (year && *year < y)) RewriteDate(_text.substr(0, 4));
        }
    }
    lastLength = static_cast<std::int32_t>(inputField->text().size());
}
