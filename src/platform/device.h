#pragma once

#include <string>

namespace platform {

class Files;

enum class DevicePlatform { Android, IPhone };

// The language the device's owner has chosen for the whole system.
enum class SystemLanguage { Chinese, ChineseSimplified, ChineseTraditional, English, Other };

// The screen the game runs in, as the native side of a phone knows it. The device-identity plug-in keeps
// its state in the activity's storage.
struct Activity {
  Files* files = nullptr;
  // The plug-in cannot be reached (set by the "device" stand-in's "fail" mode).
  bool pluginMissing = false;
};

// Facts about the device and the application that the game reports or acts on.
class Device {
 public:
  virtual ~Device() = default;

  virtual DevicePlatform platform() const = 0;
  virtual SystemLanguage systemLanguage() const = 0;
  // The application's package identifier, such as "org.example.quobbeton".
  virtual std::string applicationId() const = 0;
  virtual std::string productName() const = 0;
  // The current activity; nullptr when there is none.
  virtual const Activity* currentActivity() const = 0;
};

// An activity to be started: an action on a data address, done by the application `package` names
// (any that can, when it is empty).
struct Intent {
  static constexpr const char* ACTION_VIEW = "android.intent.action.VIEW";
  std::string action;
  std::string data;
  std::string package;
};

// The device-identity plug-in, the native class kClassName: it is made once with no arguments, and its one
// static operation gives the device's identity string. On this machine the identity is a random one, made at
// first use and kept in the data folder, so that it survives restarts as a phone's would. Failures are
// thrown, as the native side would raise them: the cause nested in the call that failed
// (std::rethrow_if_nested reaches it).
class AuthDeviceTools {
 public:
  static constexpr const char* kClassName = "com.kv.authdevice.AuthDeviceTools";

  AuthDeviceTools() = default;
  static std::string setupAdParams(const Activity* activity);

 private:
  static std::string IdentityOf(const Activity* activity);
};

// Reads a locale name such as "zh_TW.UTF-8" or "en_GB" into the system language it stands for.
SystemLanguage SystemLanguageFromLocale(const std::string& locale);

}  // namespace platform
