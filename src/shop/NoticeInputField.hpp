#pragma once
// One validated text input of a framework form, with its title label and a
// notice line under it. The mode decides which characters may be typed (and
// how they are transformed); card numbers are grouped and expiry dates
// completed while the player types; the checks show a warning ("W") or a
// success mark ("R") in the notice line.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "shop/BaseCell.hpp"

enum class NIFType : std::int32_t {
    Null = 0,
    Email = 1,
    CardNumber = 2,
    CreditDate = 3,
    EnName = 4,
    CVC = 5,
    Cash = 6,
    CashNoMark = 7,
    MMDDYYYY = 8,
    Numbers = 9,
    InviteCode = 10,
    PhoneNumber = 11,
    Password = 12,
    ZipCode = 13,
    ZipCodeUS = 14,
    CountryCode = 15,
    State = 16,
    City = 17,
};

class NoticeInputField : public BaseCell {
public:
    class NoticePanel : public BaseCell {
    public:
        explicit NoticePanel(engine::Transform& t);

        engine::Ref<engine::ui::Text> text_desc;
        engine::Ref<engine::GameObject> gob_w;
        engine::Ref<engine::GameObject> gob_r;

        void Clear() { SetActiveSelf(false); }
        void SetW(std::string_view _desc) { Set(true, _desc); }
        void SetR(std::string_view _desc) { Set(false, _desc); }

    private:
        void Set(bool warning, std::string_view desc);
    };

    static constexpr std::string_view kCardNumberNotice = "Please enter the correct credit card number";
    static constexpr std::string_view kDateNotice = "Please enter the correct credit card date";
    static constexpr std::string_view kYearDigitsNotice = "Please enter 2 or 4 digit year";
    static constexpr std::string_view kYearNotice = "Please enter the correct year";
    static constexpr std::string_view kCvcNotice = "Please enter the correct credit card CVC";
    static constexpr std::string_view kFirstNameNotice = "Please enter the correct First Name";
    static constexpr std::string_view kLastNameNotice = "Please enter the correct Last Name";
    static constexpr std::string_view kEmailNotice = "Email format is not correct";

    NoticeInputField(engine::Transform& t, std::string_view _title, NIFType _mode);

    engine::Ref<engine::ui::InputField> inputField;
    std::unique_ptr<NoticePanel> noticePanel;
    NIFType Mode = NIFType::Null;
    std::int32_t lastLength = 0;
    bool AlwaysCheckError = false;
    bool InputClearNotice = true;
    std::string temp_value;

    void Init(NIFType _mode);
    void InitMode();
    void OnValueChanged(const std::string& _text);

    // What follows is the field's published interface, kept whole for every
    // form the payment screens may build: the card form uses the card, date,
    // CVC, name and e-mail parts, and the rest (the password, address, phone,
    // birthday, invite-code and cash checks, the read-only and length
    // properties, the short date) wait for the forms that ask for them.
    std::string Value() const;
    void SetValue(const std::string& s);  // "" changes nothing
    void SetValueNoNotify(const std::string& s);
    int LimitLength() const;
    void SetLimitLength(int limit);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    void SetPlaceholderText(const std::string& _text);

    bool CheckModeValue();
    std::string ToCardNumber() const;
    std::string Base64Number() const;

    bool CheckCardNumber(bool showR);
    bool CheckDateLen7(bool showR);
    bool CheckDateLen5(bool showR);
    bool CheckCVC(bool showR);
    bool CheckFirstName(bool showR);
    bool CheckLastName(bool showR);
    bool CheckEmail(bool showR);
    bool CheckPassword(bool showR);
    bool CheckCountry();
    bool CheckCountryCode();
    bool CheckCash(double limit);
    bool CheckCashNoMark(double limit);
    bool CheckProvince();
    bool CheckCity();
    bool CheckAddress();
    bool CheckZipCode();
    bool CheckZipCodeUS();
    bool CheckBirthday();
    bool CheckInviteCode();
    bool CheckPhoneNumber();
    bool CheckDefault();

    void UpdateCardNumber(const std::string& _text);
    void UpdateCardDate7Len(const std::string& _text);
    void UpdateCardDate5Len(const std::string& _text);

private:
    // The outcome of a check: the warning on failure, the success mark when asked.
    bool Report(bool passed, std::string_view warning, bool showR = false);
    bool NotEmpty(std::string_view warning) { return Report(!Value().empty(), warning); }
    // The text after a date rule rewrote it; the caret goes to the end.
    void RewriteDate(const std::string& text);
    // Lengths 0 to 2 of both date completions; true when the text is handled.
    bool CompleteMonth(const std::string& text);
    static int CurrentYear();
};
