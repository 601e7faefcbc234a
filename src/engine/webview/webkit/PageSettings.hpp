#pragma once
// What a payment page may use of the desktop: scripts and nothing else (no
// files, no windows it opens by itself, no inspector, no clipboard). Header
// only, so that the bare program the checkout is measured against applies
// the very same settings.
#include <webkit2/webkit2.h>

namespace engine {

class PageSettings {
public:
    static void LockDown(WebKitWebView* view) {
        WebKitSettings* settings = webkit_web_view_get_settings(view);
        webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
        webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
        webkit_settings_set_allow_top_navigation_to_data_urls(settings, FALSE);
        webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
        webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
        webkit_settings_set_enable_developer_extras(settings, FALSE);
    }
};

}  // namespace engine
