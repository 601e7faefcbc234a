/*
 * Fills the table of libcurl functions by looking each one up by name in a library opened at run
 * time. HttpClient asks for the table once, in its constructor, and passes the same pointer to
 * each transfer.
 */
#include "engine/http/detail/CurlLibrary.hpp"

#include "engine/core/SharedLibrary.hpp"

namespace engine {
namespace {

// The chain stops at the first name that fails to bind, so a library lacking one function counts
// as unusable. A new field in CurlApi needs its line here, or calls through it would use a pointer
// nobody set.
bool BindAll(SharedLibrary& library, CurlApi& api) {
    return library.Bind(api.global_init, "curl_global_init") &&
           library.Bind(api.global_cleanup, "curl_global_cleanup") &&
           library.Bind(api.multi_init, "curl_multi_init") && library.Bind(api.multi_cleanup, "curl_multi_cleanup") &&
           library.Bind(api.multi_setopt, "curl_multi_setopt") &&
           library.Bind(api.multi_add_handle, "curl_multi_add_handle") &&
           library.Bind(api.multi_remove_handle, "curl_multi_remove_handle") &&
           library.Bind(api.multi_perform, "curl_multi_perform") &&
           library.Bind(api.multi_info_read, "curl_multi_info_read") &&
           library.Bind(api.multi_poll, "curl_multi_poll") && library.Bind(api.easy_init, "curl_easy_init") &&
           library.Bind(api.easy_cleanup, "curl_easy_cleanup") && library.Bind(api.easy_setopt, "curl_easy_setopt") &&
           library.Bind(api.easy_getinfo, "curl_easy_getinfo") &&
           library.Bind(api.easy_strerror, "curl_easy_strerror") &&
           library.Bind(api.slist_append, "curl_slist_append") &&
           library.Bind(api.slist_free_all, "curl_slist_free_all") && library.Bind(api.mime_init, "curl_mime_init") &&
           library.Bind(api.mime_free, "curl_mime_free") && library.Bind(api.mime_addpart, "curl_mime_addpart") &&
           library.Bind(api.mime_name, "curl_mime_name") && library.Bind(api.mime_data, "curl_mime_data") &&
           library.Bind(api.mime_filename, "curl_mime_filename") && library.Bind(api.mime_type, "curl_mime_type");
}

}  // namespace

const std::string& CurlLibrary::DefaultName() {
    static const std::string name = NK_CURL_SONAME;
    return name;
}

const CurlApi* CurlLibrary::Open(const std::string& name, std::string& error) {
    const CurlApi* api = SharedLibrary::Table<CurlApi>(name, BindAll, error);
    // The right side is built before the assignment, so the reason already in error is kept behind
    // the prefix.
    if (!api) error = "the HTTP library cannot be used: " + error;
    return api;
}

}  // namespace engine
