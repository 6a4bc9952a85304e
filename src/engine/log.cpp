/*
 * Sends each log line to one shared sink, or to standard error while none is set.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>

namespace engine::Log {
namespace {

std::mutex& SinkLock() {
  static std::mutex lock;
  return lock;
}
std::function<void(LogLevel, std::string_view)>& Sink() {
  static std::function<void(LogLevel, std::string_view)> sink;
  return sink;
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
  // The sink runs under this lock, which is not recursive: a sink must not log or call SetSink
  // itself.
  std::lock_guard guard(SinkLock());
  if (Sink()) {
    Sink()(level, message);
    return;
  }
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // A string_view need not end in a null, so its length is passed along.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void SetSink(std::function<void(LogLevel, std::string_view)> sink) {
  std::lock_guard guard(SinkLock());
  Sink() = std::move(sink);
}

}  // namespace engine::Log
