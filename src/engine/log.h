#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log: one line per message, to standard error unless a sink is set (tests collect lines).
namespace Log {
void Write(LogLevel level, std::string_view message);
inline void Info(std::string_view message) {
  Write(LogLevel::Info, message);
}
inline void Warning(std::string_view message) {
  Write(LogLevel::Warning, message);
}
inline void Error(std::string_view message) {
  Write(LogLevel::Error, message);
}
// A line that the game writes whatever its log switches are, word for word: the hint's portion count,
// the end of a hint line, a music pause, a tutorial step and a display id that was set. Tidying the
// logging keeps these as they stand.
inline void Always(std::string_view message) {
  Write(LogLevel::Info, message);
}
// Replaces the sink; an empty function restores standard error.
void SetSink(std::function<void(LogLevel, std::string_view)> sink);
}  // namespace Log

// Runs `call`, logging anything it throws: a failing callback ends, the frame loop goes on.
template <class F>
void Guarded(std::string_view where, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string(where) + ": " + e.what());
  } catch (...) {
    Log::Error(std::string(where) + ": unknown error");
  }
}

}  // namespace engine
