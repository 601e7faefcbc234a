#pragma once
// libcurl, opened when the first exchange is sent rather than linked: with
// its TLS, Kerberos, LDAP and SSH libraries it is the largest set of code
// the program maps, and the menu's first frame needs none of it. The client
// calls libcurl only through this table.
#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlApi {
    decltype(&curl_global_init) global_init;
    decltype(&curl_global_cleanup) global_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_setopt) multi_setopt;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_mime_init) mime_init;
    decltype(&curl_mime_free) mime_free;
    decltype(&curl_mime_addpart) mime_addpart;
    decltype(&curl_mime_name) mime_name;
    decltype(&curl_mime_data) mime_data;
    decltype(&curl_mime_filename) mime_filename;
    decltype(&curl_mime_type) mime_type;
};

class CurlLibrary {
public:
    // The soname the game was built against.
    static const std::string& DefaultName();
    // libcurl's functions, the library opened on the first call for each
    // name; null (error says why) when it cannot be opened or lacks one.
    static const CurlApi* Open(const std::string& name, std::string& error);
};

}  // namespace engine
