#pragma once
// A contact-us button anywhere: opens the support mail, then hides the
// object the button sits in.
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/ui/Button.hpp"

class ContactUsUI : public engine::Component {
public:
    static constexpr std::string_view SupportEmailBody =
        "{0}\n------------------------------\nPlease tell us how can we help you:\n";

    engine::Ref<engine::ui::Button> contactUsBtn;

    void OnContactUsBtn();
    static void SendServiceEmail();

    void Awake() override;
};
