/*
 * Checks how a request is turned into bytes: which text gets signed, how parameters are written as
 * query, form, JSON or encrypted JSON, and what is logged on the way. Signing comes first in each
 * path: the parameters are stamped with the server time, sorted, joined and hashed with the key,
 * and the body then carries the digest. Nothing is sent, so expected texts are built from the
 * fixed server clock and keys of the fixture. The later tests cover the expansion of compressed
 * answers and the time zone texts, which depend on state shared by the whole process.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "net/NetTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "net/wire/AESUtils.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "net/wire/Digest.hpp"
#include "net/wire/HelperFuncs.hpp"
#include "net/gameserver/HttpRequest.hpp"
#include "net/wire/LocalTimeZone.hpp"
#include "net/gameserver/RequestRenderer.hpp"

namespace {

using namespace NetWork;
using net_test::kAuthKey;
using net_test::kServerTime;

// Hashes an expected source text in the same form in which the request sends its signature, as
// lower-case hexadecimal digits.
std::string Sha1Lower(const std::string& text) { return Digest::Hex(Digest::Sha1(AsBytes(text)), false); }

// The fixed server time as text, as it stands in signature sources, forms and JSON bodies.
std::string T() { return std::to_string(kServerTime); }

class HttpRequestTest : public net_test::NetFixture {
protected:
    // Builds a bare request with no callback, which is enough because these tests only render it.
    static std::shared_ptr<HttpRequest> Make(const std::string& api) {
        auto request = std::make_shared<HttpRequest>(nullptr);
        request->api = api;
        return request;
    }
};

TEST_F(HttpRequestTest, SignsSortedParametersFollowedByTheKey) {
    auto request = Make("charge/create/");
    request->AddParam("name", "paypal");
    request->AddParam("charge_id", 12);
    std::string body = request->GenPostJsonData();

    std::string source = "charge_id=12&name=paypal&timestamp=" + T() + kAuthKey;
    // Two fields with close names: signature holds the source text, with the key at its end, while
    // signatured holds the digest. Only signatured is sent.
    EXPECT_EQ(request->signature, source);
    EXPECT_EQ(request->signatured, Sha1Lower(source));
    // The body keeps the order in which the parameters were added, name before charge_id, although
    // the source above is sorted. Numbers are written as text.
    EXPECT_EQ(body, R"({"name":"paypal","charge_id":"12","timestamp":")" + T() + R"(","signature":")" +
                        request->signatured + R"("})");
}

// The rules over plain texts, as the sandbox checks what it receives.
struct SignatureVector {
    const char* name;
    TextParams params;
    bool isGet;
    // The expected source without the key; the test appends "KEY" itself before hashing.
    std::string source;
};

class SignatureOfTest : public ::testing::TestWithParam<SignatureVector> {};

TEST_P(SignatureOfTest, SignsTheSortedTextsFollowedByTheKey) {
    EXPECT_EQ(HttpRequest::SignatureOf(GetParam().params, GetParam().isGet, "KEY"),
              Sha1Lower(GetParam().source + "KEY"));
}

// In a GET the picture value is signed in escaped form, a%26b, while the value of url is signed as
// it is. file is dropped unless it sorts first: after charge_id it disappears, but before name it
// stays. Equal keys keep the order they came in, so k=2 stays ahead of k=1.
INSTANTIATE_TEST_SUITE_P(
    Vectors, SignatureOfTest,
    ::testing::Values(
        SignatureVector{"KeyOrder", {{"name", "paypal"}, {"charge_id", "12"}, {"timestamp", "1700000000"}}, false,
                        "charge_id=12&name=paypal&timestamp=1700000000"},
        SignatureVector{"PictureInAGet", {{"picture_url", "a&b"}, {"url", "a&b"}}, true, "picture_url=a%26b&url=a&b"},
        SignatureVector{"PictureInAPost", {{"picture_url", "a&b"}}, false, "picture_url=a&b"},
        SignatureVector{"FileLeftOutUnlessFirst", {{"name", "x"}, {"file", "a"}, {"charge_id", "1"}}, false,
                        "charge_id=1&name=x"},
        SignatureVector{"FileFirst", {{"name", "x"}, {"file", "a"}}, false, "file=a&name=x"},
        SignatureVector{"UnderscoreBeforeLetters", {{"ab", "1"}, {"a_b", "2"}}, false, "a_b=2&ab=1"},
        SignatureVector{"DuplicatesKeepTheirOrder", {{"k", "2"}, {"a", "0"}, {"k", "1"}}, false, "a=0&k=2&k=1"}),
    [](const auto& c) { return std::string(c.param.name); });

// Worked out from the servers' key order, not from our code (the sandbox
// signs with the same code, so a round trip cannot tell): "_" before digits
// before letters, letters case-blind, and lower case first on a tie. Source:
// a_1=3&a1=4&ab=6&aB=5&alpha=2&Zeta=1KEY
TEST(CollatedSignatureTest, KeysWithDigitsUnderscoresAndCapitalsSignInTheServersOrder) {
    const TextParams params = {{"Zeta", "1"}, {"aB", "5"}, {"alpha", "2"}, {"a1", "4"}, {"ab", "6"}, {"a_1", "3"}};
    // A fixed digest, where the other vectors hash their expected source with the project's own
    // functions.
    EXPECT_EQ(HttpRequest::SignatureOf(params, false, "KEY"), "7910f462bd9b20beaada5871ff59c55e8c74a30c");
}

TEST(EncryptSignatureOfTest, SignsTheEncryptedTextAndTheTimestamp) {
    EXPECT_EQ(HttpRequest::EncryptSignatureOf("abc=", "1700000000", "KEY"),
              Sha1Lower("encrypted=abc=&timestamp=1700000000KEY"));
}

// Rendering a request a second time, as a retry does, must not change its signature.
TEST_F(HttpRequestTest, ARetryKeepsItsStampAndWritesMembersInKeyOrder) {
    auto request = Make("charge/create/");
    request->AddParam("name", "paypal");
    request->AddParam("charge_id", 12);
    std::string first = request->GenPostJsonData();
    // Moves the server clock 3 seconds on, so a stamp renewed by the second rendering would no
    // longer match T().
    app.RunFor(3.0f, 0.5f);
    std::string retry = request->GenPostJsonData();
    // The first body had name in front, as added; from the second on, charge_id comes first. Only
    // the order of the members differs, since the signature is made over sorted keys anyway.
    EXPECT_EQ(retry, R"({"charge_id":"12","name":"paypal","timestamp":")" + T() + R"(","signature":")" +
                         request->signatured + R"("})");
    EXPECT_EQ(nlohmann::json::parse(first)["signature"], nlohmann::json::parse(retry)["signature"]);
}

// A stamp set by hand survives signing until updateTimestamp is switched on; the next rendering
// then takes the server time.
TEST_F(HttpRequestTest, UpdateTimestampRefreshesTheStampInPlace) {
    auto request = Make("a");
    request->SetNotUpdateTimestamp(111);
    request->AddParam("b", 1);
    request->GenGetParams();
    EXPECT_EQ(request->GetParamTimeStamp(), 111);
    request->updateTimestamp = true;
    request->GenGetParams();
    EXPECT_EQ(request->GetParamTimeStamp(), kServerTime);
    // The two are b and timestamp, so the stamp was overwritten and not added a second time.
    EXPECT_EQ(request->Params.size(), 2u);
}

TEST_F(HttpRequestTest, GetEscapesAmpersandsAndSignsPictureValuesEscaped) {
    auto request = Make("user/info");
    request->isGet = true;
    request->AddParam("picture_url", "a&b");
    request->AddParam("url", "a&b");
    std::string query = request->GenGetParams();
    EXPECT_EQ(request->signature, "picture_url=a%26b&timestamp=" + T() + "&url=a&b" + kAuthKey);
    // The signature leads the query. Both values are escaped here, yet the source above escapes
    // only picture_url, so the text signed and the text sent differ for url.
    EXPECT_EQ(query, "signature=" + request->signatured + "&picture_url=a%26b&timestamp=" + T() + "&url=a%26b");
}

TEST_F(HttpRequestTest, QueryValuesAreEscapedSoTheServerReadsWhatWasSigned) {
    auto request = Make("x");
    request->isGet = true;
    request->AddParam("q", "1+1 #é");
    std::string query = request->GenGetParams();
    // A bare plus is commonly read as a space in a query, so it has to become %2B. The é is
    // escaped as its two UTF-8 bytes, C3 and A9.
    EXPECT_NE(query.find("&q=1%2B1%20%23%C3%A9"), std::string::npos) << query;
    EXPECT_NE(request->signature.find("q=1+1 #é"), std::string::npos);
}

// The sorted keys are alpha, file, timestamp, so file is second and left out. In the second
// request they are file and timestamp, so it comes first and is signed.
TEST_F(HttpRequestTest, FileKeyIsLeftOutOfTheSignatureUnlessFirst) {
    auto request = Make("x");
    request->AddParam("alpha", 1);
    request->AddParam("file", "blob");
    std::string body = request->GenPostJsonData();
    EXPECT_EQ(request->signature, "alpha=1&timestamp=" + T() + kAuthKey);
    EXPECT_EQ(nlohmann::json::parse(body)["file"], "blob") << "left out of the signature, still sent";
    auto first = Make("x");
    first->AddParam("file", "blob");
    first->GenPostJsonData();
    EXPECT_EQ(first->signature, "file=blob&timestamp=" + T() + kAuthKey);
}

TEST_F(HttpRequestTest, FormLeavesOutEmptyKeysButTheySign) {
    // Has to exist before the form is filled, because it captures only lines written during its
    // lifetime.
    engine::LogCapture log;
    auto request = Make("charge/webview/commit");
    request->AddParam("", "orphan");
    request->AddParam("order_id", "o_1");
    request->AddParam("gone", ParamValue());
    FormData form;
    request->SetFormFields(form);
    // The three are order_id, timestamp and signature. The parameter with the empty key and the
    // one with the null value are each logged and left out.
    ASSERT_EQ(form.fields().size(), 3u);
    EXPECT_EQ(form.fields()[0], (std::pair<std::string, std::string>{"order_id", "o_1"}));
    EXPECT_EQ(form.fields()[2].first, "signature");
    // Both left-out parameters are still signed: the empty key sorts first and gives =orphan, and
    // the null value gives gone= with nothing after it.
    EXPECT_EQ(request->signature, "=orphan&gone=&order_id=o_1&timestamp=" + T() + kAuthKey);
    EXPECT_TRUE(log.Contains("HttpRequest SetFormFields 错误 api=charge/webview/commit error:Key=null"));
    EXPECT_TRUE(log.Contains("error:Value=null"));
    EXPECT_FALSE(form.IsMultipart());
    EXPECT_EQ(ToText(form.Encode().body), "order_id=o_1&timestamp=" + T() + "&signature=" + request->signatured);
}

TEST_F(HttpRequestTest, AFileMakesTheFormMultipart) {
    auto request = Make("upload");
    // The bytes include a zero and 0xFF, so they arrive unchanged only if the body is treated as
    // binary data and not as text that ends at a zero.
    request->AddFile(Bytes{0, 1, 2, 0xFF});
    FormData form;
    request->SetFormFields(form);
    // A boundary passed in makes the body predictable, so it can be compared literally. The 4
    // given with the expected bytes below is needed because the literal starts with a zero byte.
    auto encoded = form.Encode("BOUNDARY");
    EXPECT_EQ(encoded.contentType, "multipart/form-data; boundary=BOUNDARY");
    std::string body = ToText(encoded.body);
    EXPECT_NE(body.find("name=\"file\"; filename=\"file\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                        std::string("\0\1\2\xFF", 4) + "\r\n"),
              std::string::npos);
    EXPECT_TRUE(body.ends_with("--BOUNDARY--\r\n"));
}

// An encrypted request is signed twice. The inner body is the ordinary signed JSON, and the outer
// one signs the encrypted text together with the timestamp.
TEST_F(HttpRequestTest, EncryptedBodyCarriesThePlainSignedBodyInside) {
    auto request = std::make_shared<ChargeCreateRequest>(nullptr, "", "paypal", 12);
    request->UseEncrypt();
    auto outer = nlohmann::json::parse(ToText(request->GenPostEncryptedData()));
    ASSERT_EQ(outer.size(), 3u);
    std::string encrypted = outer["encrypted"];
    // The outer timestamp is a JSON number, unlike the inner body, where values are written as
    // text.
    EXPECT_EQ(outer["timestamp"], kServerTime);
    std::string source = "encrypted=" + encrypted + "&timestamp=" + T() + kAuthKey;
    EXPECT_EQ(request->encryptSignature, source);
    EXPECT_EQ(outer["signature"], Sha1Lower(source));

    // Undoes the steps in reverse: the cipher was compressed last, so it is expanded first and
    // then decrypted with the message key.
    std::string plain = AESUtils::AESDecrypt(net_test::kMessageKey, AsBytes(HelperFuncs::ZipDecompress(encrypted)));
    auto inner = nlohmann::json::parse(plain);
    EXPECT_EQ(inner["name"], "paypal");
    EXPECT_EQ(inner["charge_id"], "12");
    EXPECT_EQ(inner["signature"], request->signatured);
}

TEST_F(HttpRequestTest, AWrongLengthKeyStillSendsASignedEmptyCipher) {
    settings->messageEncryptKey = "too short";
    auto request = Make("x");
    request->UseEncrypt();
    auto outer = nlohmann::json::parse(ToText(request->GenPostEncryptedData()));
    EXPECT_EQ(outer["encrypted"], "");
    EXPECT_EQ(outer["signature"], Sha1Lower("encrypted=&timestamp=" + T() + kAuthKey));
}

// Goes through the choices in turn: isGet gives a query, no flag gives a form, useRawData gives
// plain JSON and UseEncrypt() gives encrypted JSON.
TEST_F(HttpRequestTest, RendererPicksTheBodyTheRequestAsksFor) {
    auto get = Make("charge/mall");
    get->isGet = true;
    WireRequest g = RequestRenderer::Render(*get, "http://127.0.0.1:9/api");
    EXPECT_EQ(g.method, engine::HttpMethod::Get);
    EXPECT_TRUE(g.url.starts_with("http://127.0.0.1:9/api/charge/mall?signature=")) << g.url;

    auto form = Make("charge/mall");
    WireRequest f = RequestRenderer::Render(*form, "http://h/api");
    EXPECT_EQ(f.url, "http://h/api/charge/mall");
    // Asked for in lower case here and in mixed case further down, so the header lookup must not
    // depend on case.
    EXPECT_EQ(*f.Header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(f.timeoutSeconds, 15);

    auto plainJson = Make("charge/mall");
    plainJson->useRawData = true;
    EXPECT_TRUE(nlohmann::json::parse(ToText(RequestRenderer::Render(*plainJson, "http://h/api").body)).contains("timestamp"));

    auto sealed = Make("charge/mall");
    sealed->UseEncrypt();
    WireRequest s = RequestRenderer::Render(*sealed, "http://h/api");
    EXPECT_EQ(*s.Header("Content-Type"), "application/json");
    EXPECT_TRUE(nlohmann::json::parse(ToText(s.body)).contains("encrypted"));

    // The step from rendered request to engine exchange must change nothing: method, address, body
    // and time limit carry over, and the one header is the content type.
    auto exchange = s.ToExchange(nullptr);
    EXPECT_EQ(exchange->method(), engine::HttpMethod::Post);
    EXPECT_EQ(exchange->url(), "http://h/api/charge/mall");
    EXPECT_EQ(exchange->rawBody(), ToText(s.body));
    EXPECT_DOUBLE_EQ(exchange->timeoutSeconds(), 15);
    EXPECT_EQ(exchange->headers().size(), 1u);

    // The global setting overrides the request: UseEncrypt() then still gives JSON, but without
    // the encrypted member. It stands last because it changes the settings for the rest of the
    // test.
    settings->isOpenMessageEncrypt = false;
    auto switchedOff = Make("charge/mall");
    switchedOff->UseEncrypt();
    EXPECT_FALSE(nlohmann::json::parse(ToText(RequestRenderer::Render(*switchedOff, "http://h/api").body)).contains("encrypted"));
}

// Renders the same request once encrypted and once as a GET, so the log lines of both ways are
// searched.
TEST_F(HttpRequestTest, NoKeyOrSignatureSourceReachesTheLog) {
    engine::LogCapture log;
    auto request = Make("charge/create/");
    request->AddParam("name", "paypal");
    request->UseEncrypt();
    RequestRenderer::Render(*request, "http://h/api");
    request->isGet = true;
    RequestRenderer::Render(*request, "http://h/api");
    // These two checks also make sure the loop below does not pass merely because nothing was
    // logged.
    EXPECT_TRUE(log.Contains("<color=#00C4FDFF>【Request charge/create/】</color>"));
    EXPECT_TRUE(log.Contains("<color=#00C4FDFF>【Request charge/create/】EncryptSignature"));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(kAuthKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(net_test::kMessageKey), std::string::npos) << line.text;
        // name=paypal is how the parameter would look inside a signature source.
        EXPECT_EQ(line.text.find("name=paypal"), std::string::npos) << line.text;
    }
}

TEST_F(HttpRequestTest, NeedLogZeroWritesNoRequestLine) {
    engine::LogCapture log;
    auto request = Make("x");
    request->needLog = 0;
    request->GenPostJsonData();
    EXPECT_FALSE(log.Contains("【Request"));
}

TEST_F(HttpRequestTest, GzipAndLoginParametersAreAppendedInOrder) {
    auto request = Make("user/login");
    request->UseGZipCompress();
    request->AddLoginParams("device-1");
    // One parameter comes from UseGZipCompress() and three from AddLoginParams(). The indexes
    // below depend on the two being called in this order.
    ASSERT_EQ(request->Params.size(), 4u);
    EXPECT_TRUE(request->zip);
    EXPECT_EQ(request->Params[0].key, "gz_compress");
    EXPECT_EQ(request->Params[0].value, ParamValue(1));
    EXPECT_EQ(request->Params[1].key, "timezone");
    EXPECT_EQ(request->Params[2].value.Text(), "English");
    EXPECT_EQ(request->Params[3].value.Text(), "device-1");
}

TEST_F(HttpRequestTest, CompressedAnswersAreExpandedOnlyWhenAskedFor) {
    const std::string json = R"({"code":0})";
    const std::string zipped = HelperFuncs::ZipCompress(json);
    auto request = Make("charge/mall");
    // Without zip the bytes come back untouched, even though they are compressed.
    EXPECT_EQ(request->AnswerText(zipped), zipped);
    request->UseGZipCompress();
    EXPECT_EQ(request->AnswerText(zipped), json);
    EXPECT_EQ(request->AnswerText(json), json) << "a body with \"{\" is plain JSON";
    engine::LogCapture log;
    // Has no brace, so it is taken for compressed data. The failure is reported as an empty text
    // and a log line, not as an exception.
    EXPECT_EQ(request->AnswerText("not-zlib"), "");
    EXPECT_TRUE(log.Contains("ZipDecompress fail "));
}

struct ZoneCase {
    // A POSIX zone text, in which the sign is reversed: IST-5:30 lies five and a half hours east
    // of UTC and EST5 five hours west.
    const char* tz;
    const char* hours;
    const char* displayCore;
};

// The hours are cut towards zero: 5:30 gives 5, and -3:30 gives -3, not -4. The minutes survive
// only in the display text, as in UTC-03:30.
TEST(TimezoneTexts, WholeHoursOfTheLocalOffset) {
    const ZoneCase cases[] = {{"IST-5:30", "5", "UTC+05:30"}, {"NST3:30", "-3", "UTC-03:30"}, {"UTC0", "0", "UTC+00:00"},
                              {"CST-8", "8", "UTC+08:00"},    {"EST5", "-5", "UTC-05:00"}};
    for (const auto& c : cases) {
        // Has to be in force before the offset is read. It puts the previous zone back at the end
        // of each round, so the cases do not affect one another.
        net_test::ScopedTimeZone zone(c.tz);
        std::time_t now = std::time(nullptr);
        EXPECT_EQ(HttpRequest::HourOffsetText(LocalTimeZone::UtcOffsetSeconds(now)), c.hours) << c.tz;
        EXPECT_EQ(HttpRequest::DisplayNameCore(LocalTimeZone::DisplayName(now)), c.displayCore) << c.tz;
    }
    // A name without a UTC offset in it is returned whole.
    EXPECT_EQ(HttpRequest::DisplayNameCore("Coordinated Universal Time"), "Coordinated Universal Time");
}

TEST(TimezoneTexts, IsComputedOnceAndLoggedOnce) {
    engine::LogCapture log;
    std::string first;
    {
        net_test::ScopedTimeZone zone("IST-5:30");
        first = HttpRequest::Timezone();
    }
    // The zone is now a different one, yet both calls below must return the first text, because
    // the value is kept for the life of the process.
    net_test::ScopedTimeZone other("EST5");
    EXPECT_EQ(HttpRequest::Timezone(), first);
    EXPECT_EQ(HttpRequest::crackTimezone(), first);
    // At most one and not exactly one: if an earlier test in the same process has already asked
    // for the time zone, the line was written before this capture began.
    EXPECT_LE(log.Count("本地时区 => UTC："), 1);
}

}  // namespace
