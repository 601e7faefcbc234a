#pragma once
// Renders a game-server request the way the client sends it: GET with the
// signed query string, POST with a JSON body (encrypted when both the
// settings and the request ask for it), or POST with a form (URL-encoded, or
// multipart when a file goes along).
#include <string>
#include <string_view>

#include "net/gameserver/HttpRequest.hpp"
#include "net/gameserver/WireRequest.hpp"

namespace NetWork {

class RequestRenderer {
public:
    // apiBase: the server base followed by "/api".
    static WireRequest Render(HttpRequest& request, std::string_view apiBase);
    // The POST body of a JSON request: plain, or encrypted when the
    // settings' isOpenMessageEncrypt and the request's isEncrypt are both set.
    static Bytes CheckUseEncryptData(HttpRequest& request);
};

}  // namespace NetWork
