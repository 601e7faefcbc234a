/*
 * Render chooses between GET, raw JSON POST and form POST from the request's flags, and the
 * request generates its own parameters or body. isGet is tested first, so a GET that also has
 * useRawData set still goes out without a body.
 */
#include "net/gameserver/RequestRenderer.hpp"

#include "framework/FunctionDefine.hpp"

namespace NetWork {

Bytes RequestRenderer::CheckUseEncryptData(HttpRequest& request) {
    if (FunctionDefine::Settings().isOpenMessageEncrypt && request.isEncrypt) return request.GenPostEncryptedData();
    return request.GenPostByteData();
}

WireRequest RequestRenderer::Render(HttpRequest& request, std::string_view apiBase) {
    WireRequest wire;
    wire.url.append(apiBase).append("/").append(request.api);
    wire.timeoutSeconds = request.timeout;
    if (request.isGet) {
        wire.method = engine::HttpMethod::Get;
        wire.url.append("?").append(request.GenGetParams());
    } else if (request.useRawData) {
        wire.method = engine::HttpMethod::Post;
        wire.headers.emplace_back("Content-Type", "application/json");
        wire.body = CheckUseEncryptData(request);
    } else {
        wire.method = engine::HttpMethod::Post;
        FormData form;
        request.SetFormFields(form);
        // Encoded before the header is set, because the encoding yields the content type together
        // with the body and the two have to match.
        FormData::Encoded encoded = form.Encode();
        wire.headers.emplace_back("Content-Type", encoded.contentType);
        wire.body = std::move(encoded.body);
    }
    return wire;
}

}  // namespace NetWork
