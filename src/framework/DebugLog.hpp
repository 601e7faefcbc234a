#pragma once
// The developer log of the payment framework. Lines keep the rich-text colour
// tags the team reads them with; they go to engine::Log, which owns the sinks.
#include <cstddef>
#include <string>
#include <string_view>

class DebugLog {
public:
    static constexpr std::size_t kBodyShown = 1024;
    static constexpr std::string_view End = "</color>";
    static constexpr std::string_view HttpRequest = "<color=#00C4FDFF>";
    static constexpr std::string_view HttpResponse = "<color=#8D6DFFFF>";
    static constexpr std::string_view HttpWarning = "<color=yellow>";
    static constexpr std::string_view HttpError = "<color=orange>";
    static constexpr std::string_view Deposit = "<color=purple>";
    static constexpr std::string_view DepositWarning = "<color=yellow>";
    static constexpr std::string_view DepositError = "<color=orange>";

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    // An answer body as a line shows it: the first kBodyShown bytes and,
    // when that is not all, how long it is (a hostile answer may run to
    // megabytes).
    static std::string Body(std::string_view body);

    // The developer log's published colours; this build writes some of them only.
    static void Red(std::string_view text);
    static void Yellow(std::string_view text);
    static void Green(std::string_view text);
    static void Blue(std::string_view text);
    static void Orange(std::string_view text);
    static void Purple(std::string_view text);
    static void Black(std::string_view text);
    static void Grey(std::string_view text);

private:
    static void Tagged(std::string_view colour, std::string_view text);
};
