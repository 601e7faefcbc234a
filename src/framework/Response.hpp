#pragma once
// The envelope of every game-server answer. Records of particular calls
// derive from it, add their `data` member and override ToJson.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/HttpRespCode.hpp"
#include "framework/JsonHelper.hpp"
#include "framework/SharedRecords.hpp"

namespace NetWork {

class Response {
public:
    Response() = default;
    Response(int code_, std::string error_) : code(code_), error(std::move(error_)) {}
    virtual ~Response() = default;

    int code = 0;
    std::optional<int> time;
    std::string message;
    std::string error;
    std::vector<std::string> errors;
    std::map<std::string, nlohmann::json> tag;
    std::optional<PopupNotice> popup_notice;
    std::vector<HttpNotification> notification;

    int TimeSpan() const { return time.value_or(0); }
    bool HasPopupNotice() const { return popup_notice.has_value(); }
    const std::string& Error() const { return error; }
    virtual std::string ToJson() const;

    // The answer text mapped into a new T; on any failure a new T with code
    // SerializeFail and the failure's message in `error`.
    template <class T>
    static std::shared_ptr<T> ToObject(std::string_view json) {
        auto record = std::make_shared<T>();
        try {
            from_json(JsonHelper::Parse(json), *record);
        } catch (const std::exception& e) {
            record = std::make_shared<T>();
            record->code = HttpRespCode::SerializeFail;
            record->error = e.what();
        }
        return record;
    }

    // The record as the derived type a callback expects; nullptr when the
    // client answered with a plain envelope (transport or parse failure).
    template <class T>
    T* As() {
        return dynamic_cast<T*>(this);
    }
};
NK_JSON_RECORD(Response, code, time, message, error, errors, tag, popup_notice, notification)

}  // namespace NetWork
