// The game-server client against the sandbox over real HTTP: the reaction
// to every code a server can produce, the one-per-path guard, the overlay,
// retries and the log lines.
#include <memory>
#include <string>
#include <vector>

#include "engine/http/RawListener.hpp"
#include "net/gameserver/ChargeApi.hpp"
#include "framework/HttpRespCode.hpp"
#include "framework/ServerTimeTool.hpp"
#include "net/IntegrationFixture.hpp"
#include "net/gameserver/PaymentApi.hpp"
#include "net/gameserver/ResponseParser.hpp"

namespace net_test {
namespace {

using NetWork::ApiManager;
using NetWork::HttpRespCode;
using NetWork::Response;
using sandbox::Fault;

// Must match an entry of kSandboxApis to the letter, trailing slash included, because Sent looks
// up the starting count with at(), which throws for an unknown path.
const std::string kCreate = "charge/create/";
// Defined ahead of kOtherCodeLine, which is built from it: namespace-scope objects of one file are
// initialised in the order they are written.
const std::string kDashes(64, '-');

// What a request's callback received, and how many attempts had failed in
// the log when each answer came.
struct Answers {
    std::vector<std::shared_ptr<Response>> records;
    std::vector<int> failuresSeen;

    std::vector<int> codes() const {
        std::vector<int> out;
        for (const auto& r : records) out.push_back(r->code);
        return out;
    }
};

class ApiManagerTest : public ClientFixture {
protected:
    // The callback keeps references to the fixture and to answers, so the Answers object must live
    // until the request is finished; the tests declare it before the request and call Settle
    // before reading it. The failure count is taken at the moment of the call: a 1 means that one
    // failed attempt was already logged when the answer came.
    NetWork::HttpRequest::ResultCallback Into(Answers& answers) {
        return [this, &answers](const std::shared_ptr<Response>& record) {
            answers.records.push_back(record);
            answers.failuresSeen.push_back(log.Count(".HTTPRequest fail: api=【"));
        };
    }
    // Builds the request without sending it, so a test can still change repeat, zip or needLog
    // before Post.
    std::shared_ptr<NetWork::ChargeCreateRequest> Create(Answers& answers) {
        auto request = std::make_shared<NetWork::ChargeCreateRequest>(Into(answers), "", "paypal", 12);
        request->waitName = "DepositInfoUI";
        return request;
    }
    int WarningsAndErrors() const {
        int n = 0;
        for (const auto& l : log.lines()) n += l.level != engine::LogLevel::Info ? 1 : 0;
        return n;
    }
};

// One row of the reaction table. The name becomes part of the test's name, so it must be unique in
// the table and made of letters and digits.
struct CodeRow {
    const char* name;
    Fault fault;
    bool zip;
    // An empty list means the answer was received but the request's callback was never called.
    std::vector<int> callbacks;  // codes, in order; a client failure is retried once
    int exchanges;
    const char* logLine;  // nullptr: no warning or error at all
    engine::LogLevel level;
    const char* error;    // the first record's exact error text, when checked
};

class ApiManagerCodeTest : public ApiManagerTest, public ::testing::WithParamInterface<CodeRow> {};

TEST_P(ApiManagerCodeTest, ReactsToTheCodeAsTheTableSays) {
    const CodeRow& row = GetParam();
    Boot();
    // The fault applies to one call. With two attempts allowed, a client failure is followed by
    // the sandbox's normal answer: Http(500) gives the codes 100002 and then 0 over two exchanges,
    // while a server code such as 1000 ends after one.
    sandbox.InjectFault(kCreate, row.fault, 1);
    Answers answers;
    auto request = Create(answers);
    request->repeat = 2;
    request->zip = row.zip;
    request->Post();
    // Steps frames until neither client has a path in use, then three more, so a late callback or
    // a stray retry would still show up in the checks below.
    Settle();

    EXPECT_EQ(answers.codes(), row.callbacks);
    EXPECT_EQ(Sent(kCreate), row.exchanges) << "server answers are never retried, client failures are";
    EXPECT_FALSE(overlay->HasOpenedUI());
    if (row.logLine) {
        // The line is found by a fragment, so a row may give just the stable beginning of a
        // message and leave out the JSON that follows.
        const engine::LogLine* line = log.Find(row.logLine);
        ASSERT_NE(line, nullptr) << row.logLine;
        EXPECT_EQ(line->level, row.level);
    } else {
        EXPECT_EQ(WarningsAndErrors(), 0);
    }
    if (row.error) {
        EXPECT_EQ(answers.records.at(0)->error, row.error);
    }
}

// The whole line for server code 1102, up to the opening brace of the JSON. The table keeps a
// pointer to this text through c_str(), so the string has to stay a namespace-scope constant.
const std::string kOtherCodeLine = "<color=orange> HttpClient.HTTPRequest Success! but srever api=charge/create/ code=1102 "
                                   "message=scripted fault error=[charge/create/]: scripted fault</color>\njson text start " +
                                   kDashes + "\n{";

// The rows fall into three groups. Server codes that reach the callback do so once; codes 1119,
// 1129, 1130, 1204 and 1128 are taken without calling it; and the last three are client failures,
// from 100000 to 100002, each followed by a successful second attempt.
INSTANTIATE_TEST_SUITE_P(
    CodeTable, ApiManagerCodeTest,
    ::testing::Values(
        CodeRow{"Succ", Fault::Code(0), false, {0}, 1, nullptr, {}, nullptr},
        CodeRow{"ServerError", Fault::Code(1000), false, {1000}, 1, "服务器错误：code=1000 api=charge/create/ json={",
                engine::LogLevel::Warning, nullptr},
        CodeRow{"SignError", Fault::Code(1099), false, {1099}, 1, "签名错误：code=1099 api=charge/create/ json={",
                engine::LogLevel::Error, nullptr},
        CodeRow{"ReLogin", Fault::Code(1100), false, {1100}, 1, nullptr, {}, nullptr},
        CodeRow{"Black", Fault::Code(1200), false, {1200}, 1, nullptr, {}, nullptr},
        CodeRow{"Frozen", Fault::Code(1203), false, {1203}, 1, nullptr, {}, nullptr},
        CodeRow{"CommonErrorCode", Fault::Code(20001), false, {20001}, 1, nullptr, {}, nullptr},
        CodeRow{"WithdrawCannotBeCancelled", Fault::Code(1119), false, {}, 1, nullptr, {}, nullptr},
        CodeRow{"ServerStopped", Fault::Code(1129), false, {}, 1, nullptr, {}, nullptr},
        CodeRow{"LimitLogin", Fault::Code(1130), false, {}, 1, nullptr, {}, nullptr},
        CodeRow{"NoAccount", Fault::Code(1204), false, {}, 1, nullptr, {}, nullptr},
        CodeRow{"WillStopServerElsewhere", Fault::Code(1128), false, {}, 1, nullptr, {}, nullptr},
        CodeRow{"AnyOtherCode", Fault::Code(1102), false, {1102}, 1, kOtherCodeLine.c_str(), engine::LogLevel::Info, nullptr},
        CodeRow{"SerializeFail", Fault::MalformedBody(), false, {100000, 0}, 2, "[json.exception.parse_error",
                engine::LogLevel::Warning, nullptr},
        CodeRow{"UnZipFail", Fault::Http(200), true, {100001, 0}, 2, "[charge/create/]: error=解压 http text 失败",
                engine::LogLevel::Warning, "[charge/create/]: error=解压 http text 失败"},
        CodeRow{"HttpClientError", Fault::Http(500), false, {100002, 0}, 2, "[charge/create/]: error=Request Successfully",
                engine::LogLevel::Warning,
                "[charge/create/]: error=Request Successfully, but server error. Status Code: 500-Internal Server Error, "
                "Text: sandbox fault: HTTP 500"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ApiManagerTest, TwoPostsOfOnePathInOneFrameSendOneExchange) {
    Boot();
    Answers first, second;
    // Both posts happen before any frame is stepped, so the first still holds the path when the
    // second arrives. The second is dropped rather than queued: its callback never runs, not even
    // with an error.
    Create(first)->Post();
    Create(second)->Post();
    Settle();

    EXPECT_EQ(Sent(kCreate), 1);
    EXPECT_EQ(first.codes(), std::vector<int>{0});
    EXPECT_TRUE(second.records.empty());
    // The same call signed in the same second would be refused as a replay.
    ServerTimeTool::Set(ServerTimeTool::ServerTimeSpanSeconds() + 1);
    Create(second)->Post();
    Settle();
    EXPECT_EQ(second.codes(), std::vector<int>{0}) << "the path is free again once the answer is handled";
}

TEST_F(ApiManagerTest, OverlayShowsUnderTheWaitNameWhileTheRequestRuns) {
    Boot();
    Answers answers;
    Create(answers)->Post();

    // No frame has run since Post, so the overlay must open within the call itself and not on the
    // first update.
    EXPECT_TRUE(overlay->HasOpenedUI());
    // Cells are keyed by the request's waitName. The ASSERT guards the at() below, which would
    // throw if the key were missing.
    ASSERT_EQ(overlay->usedCells.count("DepositInfoUI"), 1u);
    EXPECT_EQ(overlay->usedCells.at("DepositInfoUI")->gameObject->name, "Waitting_WaittingUI");
    Settle();
    EXPECT_FALSE(overlay->HasOpenedUI());
}

TEST_F(ApiManagerTest, ZipRequestTakesAnAnswerWithABraceAsItIs) {
    Boot();
    Answers answers;
    auto request = Create(answers);
    // The answer arrives as plain JSON although the flag is set. It must be parsed rather than
    // reported as 100001, the code the table's UnZipFail row expects for a body that cannot be
    // unpacked.
    request->zip = true;  // without asking the server to compress
    request->Post();
    Settle();

    ASSERT_EQ(answers.codes(), std::vector<int>{0});
    EXPECT_FALSE(answers.records[0]->As<NetWork::ChargeCreateResponse>()->data.order_id.empty());
    EXPECT_FALSE(log.Contains("ZipDecompress fail"));
}

class ApiManagerNeedLogTest : public ApiManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(ApiManagerNeedLogTest, RequestAndResponseLinesFollowNeedLogFailuresDoNot) {
    const int needLog = GetParam();
    Boot();
    // One failure followed by one success makes a single run produce both kinds of line: the
    // failure, which must appear for either value of needLog, and the response, which must appear
    // for 1 and be absent for 0.
    sandbox.InjectFault(kCreate, Fault::Http(500), 1);
    Answers answers;
    auto request = Create(answers);
    request->needLog = needLog;
    request->repeat = 2;
    request->Post();
    Settle();

    ASSERT_EQ(answers.codes(), (std::vector<int>{100002, 0}));
    EXPECT_EQ(log.Contains("【Request charge/create/】"), needLog >= 1);
    EXPECT_EQ(log.Contains("<color=#8D6DFFFF>【Response charge/create/】</color> \njson text start " + kDashes + "\n{"),
              needLog >= 1);
    EXPECT_TRUE(log.Contains("[charge/create/]: error=Request Successfully, but server error. Status Code: 500"));
}

INSTANTIATE_TEST_SUITE_P(NeedLog, ApiManagerNeedLogTest, ::testing::Values(0, 1));

TEST_F(ApiManagerTest, GameStartStillHearsWillStopServerAndEveryExchangeCarriesTheDefaultHeaders) {
    HeaderEchoServer echo;
    Boot(echo.url());
    // The path needs a parser before the answer arrives; the plain Response type is enough, as
    // only code and message are read.
    NetWork::ResponseParser::Register<Response>("game/start");
    Answers answers;
    auto request = std::make_shared<NetWork::HttpRequest>(Into(answers));
    request->api = "game/start";
    request->Post();
    Settle();

    // The same code 1128 never reaches the callback for charge/create/, as the table's
    // WillStopServerElsewhere row shows. The echo server puts the headers it received into the
    // message, joined by "|", so a missing header would show as "-".
    ASSERT_EQ(answers.codes(), std::vector<int>{HttpRespCode::WillStopServer});
    EXPECT_EQ(answers.records[0]->message, std::string(ApiManager::EngineVersion) + "|" + engine::OS::AppVersion() + "|" +
                                               engine::OS::PlatformName());
}

// The order query of the game server's pay-center path: three attempts, no
// pause between them, and with CallOnceWhenError one answer at the end.
struct TransportRow {
    const char* name;
    bool silentListener;  // false: nothing listens, the connection is refused
    bool callOnceWhenError;
    std::vector<int> callbacks;
    // For each callback, the failed attempts logged by then: {3} is one answer after all three
    // attempts, {1, 2, 3} one answer after each.
    std::vector<int> failuresSeen;
};

class ApiManagerTransportTest : public ApiManagerTest, public ::testing::WithParamInterface<TransportRow> {};

TEST_P(ApiManagerTransportTest, FailedAttemptsAreRetriedAndReportedAsTheRuleSays) {
    const TransportRow& row = GetParam();
    auto listener = nktest::RawListener::Silent();
    // An unused port has nothing behind it, so connecting fails at once with Error; the silent
    // listener leaves the client waiting until its timeout, which gives TimedOut.
    const int port = row.silentListener ? listener.port() : nktest::RawListener::UnusedPort();
    Boot("http://127.0.0.1:" + std::to_string(port));
    Answers answers;
    auto request = std::make_shared<NetWork::QueryOrderPayCRequest>(Into(answers), "2024-3-5-1-123456-23456");
    // Kept short because all three attempts must time out before Settle gives up after 15 seconds
    // of real time.
    request->timeout = 1;
    request->CallOnceWhenError = row.callOnceWhenError;
    request->Post();
    Settle();

    EXPECT_EQ(answers.codes(), row.callbacks);
    EXPECT_EQ(answers.failuresSeen, row.failuresSeen);
    // Three lines in every row: holding back the callback does not hold back the log.
    EXPECT_EQ(log.Count(" HttpClient.HTTPRequest fail: api=【payment/query】, error=result="), 3);
    const std::string state = row.silentListener ? "result=TimedOut, error=" : "result=Error, error=";
    // rfind with position 0 tests for a prefix: it returns 0 just when the error text begins with
    // the expected state.
    EXPECT_EQ(answers.records.back()->error.rfind(state, 0), 0u) << answers.records.back()->error;
}

INSTANTIATE_TEST_SUITE_P(
    Transport, ApiManagerTransportTest,
    ::testing::Values(TransportRow{"TimedOutOnce", true, true, {HttpRespCode::TimedOut}, {3}},
                      TransportRow{"TimedOutEveryTime", true, false,
                                   {HttpRespCode::TimedOut, HttpRespCode::TimedOut, HttpRespCode::TimedOut}, {1, 2, 3}},
                      TransportRow{"RefusedOnce", false, true, {HttpRespCode::Error}, {3}}),
    [](const auto& row) { return std::string(row.param.name); });

// An answer whose parser gives no record at all (SerializeFailEx) is a
// client failure like a transport one: retried, and held back until the
// last attempt when the call asks for one answer.
struct UnparsedRow {
    const char* name;
    bool callOnceWhenError;
    std::vector<int> parsesSeen;  // attempts made when each answer came
};

// GoogleTest finds this function through the row's namespace and prints the name; without it a
// failing case would show the struct as raw bytes.
void PrintTo(const UnparsedRow& row, std::ostream* out) { *out << row.name; }

class ApiManagerUnparsedTest : public ApiManagerTest, public ::testing::WithParamInterface<UnparsedRow> {};

TEST_P(ApiManagerUnparsedTest, AnAnswerNoParserReadsIsRetriedAndReportedAsTheRuleSays) {
    const UnparsedRow& row = GetParam();
    HeaderEchoServer echo;
    Boot(echo.url());
    // A copy of the parser table, which is shared by the whole process. It is put back after
    // Settle, because the parser registered next refers to the local counter and must not be
    // called once this test has returned.
    const auto parsers = NetWork::ResponseParser::responseParsers;
    int parses = 0;
    NetWork::ResponseParser::Register("game/start", [&parses](const std::string&, std::string_view) {
        ++parses;
        // A null record, as opposed to a record carrying an error code. The client has to make one
        // itself, since the callback below reads its code and error.
        return std::shared_ptr<Response>();
    });
    std::vector<std::shared_ptr<Response>> records;
    std::vector<int> parsesSeen;
    auto request = std::make_shared<NetWork::HttpRequest>([&](const std::shared_ptr<Response>& record) {
        // Into would count failure lines in the log; here the number of parser runs is recorded
        // instead, which tells the attempt each answer belongs to.
        records.push_back(record);
        parsesSeen.push_back(parses);
    });
    request->api = "game/start";
    request->repeat = 3;
    request->repeatSpace = 0;
    request->CallOnceWhenError = row.callOnceWhenError;
    request->Post();
    Settle();
    NetWork::ResponseParser::responseParsers = parsers;

    EXPECT_EQ(parses, 3);
    EXPECT_EQ(parsesSeen, row.parsesSeen);
    for (const auto& record : records) {
        EXPECT_EQ(record->code, HttpRespCode::SerializeFailEx);
        EXPECT_EQ(record->error, "[game/start]");
    }
}

INSTANTIATE_TEST_SUITE_P(Unparsed, ApiManagerUnparsedTest,
                         ::testing::Values(UnparsedRow{"AnsweredOnceAfterTheLastAttempt", true, {3}},
                                           UnparsedRow{"AnsweredAfterEveryAttempt", false, {1, 2, 3}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ApiManagerTest, CallOnceWhenErrorAnswersOnceWhenALaterAttemptSucceeds) {
    Boot();
    Answers created;
    Create(created)->Post();
    Settle();
    ASSERT_EQ(created.codes(), std::vector<int>{0});
    // The commit is sent for an order that the sandbox has really created, so its second attempt
    // can succeed.
    const std::string orderId = created.records[0]->As<NetWork::ChargeCreateResponse>()->data.order_id;

    // The first commit gets no answer and times out, the second is served normally, and the third
    // attempt allowed by repeat is not used: two calls sent, one callback with code 0, and one
    // failure logged before it. The failed attempt itself is not reported to the caller, unlike
    // the 100002 and 0 of the create request.
    sandbox.InjectFault("charge/webview/commit", Fault::NeverAnswer(), 1);
    Answers committed;
    auto commit = std::make_shared<NetWork::ChargeWebviewCommitRequest>(Into(committed), orderId, "", "");
    commit->repeat = 3;
    commit->timeout = 1;
    commit->Post();
    Settle();

    ASSERT_EQ(committed.codes(), std::vector<int>{0});
    EXPECT_EQ(committed.failuresSeen, std::vector<int>{1});
    EXPECT_EQ(committed.records[0]->As<NetWork::ChargeWebviewCommitResponse>()->data.order_id, orderId);
    EXPECT_EQ(Sent("charge/webview/commit"), 2);
}

}  // namespace
}  // namespace net_test
