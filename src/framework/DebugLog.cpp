#include "framework/DebugLog.hpp"

#include <string>

#include "engine/core/Log.hpp"

void DebugLog::Log(std::string_view text) { engine::Log::Info(text); }

void DebugLog::LogWarning(std::string_view text) { engine::Log::Warning(text); }

void DebugLog::LogError(std::string_view text) { engine::Log::Error(text); }

std::string DebugLog::Body(std::string_view body) {
    if (body.size() <= kBodyShown) return std::string(body);
    std::size_t cut = kBodyShown;
    // Cut before a character, not inside one.
    while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) --cut;
    return std::string(body.substr(0, cut)) + "... [" + std::to_string(body.size()) + " bytes in all]";
}

void DebugLog::Tagged(std::string_view colour, std::string_view text) {
    std::string line = "<color=";
    line.append(colour).append(">").append(text).append(End);
    engine::Log::Info(line);
}

void DebugLog::Red(std::string_view text) { Tagged("red", text); }
void DebugLog::Yellow(std::string_view text) { Tagged("yellow", text); }
void DebugLog::Green(std::string_view text) { Tagged("green", text); }
void DebugLog::Blue(std::string_view text) { Tagged("blue", text); }
void DebugLog::Orange(std::string_view text) { Tagged("orange", text); }
void DebugLog::Purple(std::string_view text) { Tagged("purple", text); }
void DebugLog::Black(std::string_view text) { Tagged("black", text); }
void DebugLog::Grey(std::string_view text) { Tagged("grey", text); }
