/*
 * Passes tagged lines to the engine's log when the shared switches allow it. SetSwitches replaces
 * the whole set, and every logging method tests it before Line joins prefix and text, so a
 * silenced call builds no string.
 */
#include "foundation/log_manager.h"

#include <string>

#include "engine/log.h"

namespace {

LogManager::Switches current;

constexpr std::string_view kPrefix = "[Zy]: ";
constexpr std::string_view kWarningPrefix = "[Zy][Warn]: ";
constexpr std::string_view kAdPrefix = "[Zy][AD]: ";

std::string Line(std::string_view prefix, std::string_view tips) {
  return std::string(prefix) + std::string(tips);
}

}  // namespace

void LogManager::SetSwitches(const Switches& switches) {
  current = switches;
}

const LogManager::Switches& LogManager::switches() {
  return current;
}

void LogManager::Log(std::string_view tips) {
  if (current.rootExists && current.isDebug) engine::Log::Info(Line(kPrefix, tips));
}

void LogManager::Log_Detail(std::string_view tips) {
  // Needs isDebug as well: isDebug_Detail alone prints nothing.
  if (current.rootExists && current.isDebug && current.isDebug_Detail) engine::Log::Info(Line(kPrefix, tips));
}

void LogManager::LogError(std::string_view tips) {
  if (current.rootExists && current.isDebug) engine::Log::Error(Line(kPrefix, tips));
}

void LogManager::LogWarning(std::string_view tips) {
  if (current.rootExists && current.isDebug) engine::Log::Warning(Line(kWarningPrefix, tips));
}

void LogManager::Log_ADdetail(std::string_view tips) {
  // Does not depend on isDebug_Detail, so these lines can be on while the other detail lines are
  // off.
  if (current.rootExists && current.isDebug && current.isDebug_AD_Detail)
    engine::Log::Info(Line(kAdPrefix, tips));
}
