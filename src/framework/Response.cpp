/*
 * Writes the plain envelope as JSON text through JsonHelper, without call-specific data.
 */
#include "framework/Response.hpp"

namespace NetWork {

std::string Response::ToJson() const { return JsonHelper::ToJson(*this); }

}  // namespace NetWork
