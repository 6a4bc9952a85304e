#pragma once

#include <functional>

// The framework's few questions to the layers above it (the start-up root and the backend client), which
// those layers answer when they start. Empty answers mean "not there yet".
struct RootLink {
  // Whether the start-up root exists.
  static inline std::function<bool()> rootExists;
  // The device's system language as the backend client reports it: 0 Chinese or Simplified Chinese,
  // 1 Traditional Chinese, 2 anything else.
  static inline std::function<int()> sysLanguage;

  static bool RootExists() { return rootExists && rootExists(); }
  static void Reset() {
    rootExists = {};
    sysLanguage = {};
  }
};
