#pragma once
// An HTML form as the servers receive it: text fields in order and binary
// parts. Without binary parts it goes out URL-encoded, with them as
// multipart/form-data.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/wire/Bytes.hpp"

class FormData {
public:
    struct BinaryPart {
        std::string fieldName;
        std::string fileName;
        std::string contentType;
        Bytes data;
    };

    void AddField(std::string name, std::string value);
    void AddBinaryData(std::string fieldName, Bytes data, std::string fileName = "file",
                       std::string contentType = "application/octet-stream");

    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    bool IsMultipart() const { return !parts_.empty(); }

    // The Content-Type header and the body bytes. The multipart boundary is
    // random; Encode(boundary) fixes it (tests, benchmarks).
    struct Encoded {
        std::string contentType;
        Bytes body;
    };
    Encoded Encode() const;
    Encoded Encode(std::string_view boundary) const;

    // application/x-www-form-urlencoded escaping: unreserved bytes stay, space
    // becomes "+", every other byte %XX.
    static std::string UrlEncode(std::string_view text);
    // RFC 3986 escaping for query strings: unreserved bytes stay, every other
    // byte %XX (a space too, so that no server reads a "+" as a space).
    static std::string PercentEncode(std::string_view text);

private:
    Encoded EncodeUrlEncoded() const;
    Encoded EncodeMultipart(std::string_view boundary) const;

    std::vector<std::pair<std::string, std::string>> fields_;
    std::vector<BinaryPart> parts_;
};
