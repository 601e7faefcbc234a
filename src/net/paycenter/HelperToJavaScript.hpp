#pragma once
// The page scripts a card launch answer brings for the in-app checkout. Each
// helper's content is "IV#cipher": AES-CBC/PKCS#7 under the application
// secret, IV and key used as their UTF-8 bytes, cipher text in Base64.
#include <string>
#include <string_view>
#include <vector>

#include "net/gameserver/CatalogueRecords.hpp"
#include "framework/JsonRecord.hpp"

namespace NetWorkPayC {

using JavaScript = NetWork::JavaScript;

struct Helper {
    std::string sub_string;
    std::string content;
};
NK_JSON_RECORD(Helper, sub_string, content)

// The scripts of the helpers, in order. A helper without a page fragment or
// content, whose content is not exactly two "#"-separated parts, or that does
// not decrypt under the secret, is left out.
std::vector<JavaScript> HelperToJavaScript(const std::vector<Helper>& helpers, std::string_view secret);

}  // namespace NetWorkPayC
