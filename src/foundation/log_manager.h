#pragma once

#include <string_view>

// The switchable debug log of the game's own layer. Silent until the start-up root exists and turns on
// `isDebug`; every line starts with "[Zy]: " and carries a bracketed area tag chosen by the caller.
class LogManager {
 public:
  struct Switches {
    bool rootExists = false;
    bool isDebug = false;
    bool isDebug_Detail = false;
    bool isDebug_AD_Detail = false;
  };
  // Set by the start-up root when it wakes (and cleared when it goes).
  static void SetSwitches(const Switches& switches);
  static const Switches& switches();

  static void Log(std::string_view tips);
  static void Log_Detail(std::string_view tips);
  static void LogError(std::string_view tips);
  static void LogWarning(std::string_view tips);
  static void Log_ADdetail(std::string_view tips);
};
