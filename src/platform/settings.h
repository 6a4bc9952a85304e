#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// A settings file that cannot be used; the text is the one line shown to the player.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BackendSettings {
  // Run the development server inside the game, on a free loopback port.
  bool embedded = true;
  std::string developmentUrl;
  std::string productionUrl;
};

// The request cipher shared with the backend. Empty until the backend provides them.
struct CipherSettings {
  std::string aesKey;
  std::string iv;
  std::string rsaPublicKey;
  std::string signSeparator;
  std::string digestSeparator;
};

struct DeviceSettings {
  // "Android" or "iPhone".
  std::string platform = "Android";
  // A locale name such as "zh_TW"; empty to take the system's.
  std::string systemLanguage;
};

// The game's settings: the shipped defaults with the player's settings file laid over them.
struct Settings {
  bool isDebug = false;
  bool isDebug_Detail = false;
  bool isDebug_AD_Detail = false;
  bool isLocal = true;
  std::string applicationId;
  std::string productName;
  BackendSettings backend;
  CipherSettings cipher;
  DeviceSettings device;
  double loadingNeedReqAmount = 11;
  std::string leaderboardId;
  // The store's application page; the application identifier is appended.
  std::string storeUrl;
  // The store's front page.
  std::string storeFrontUrl;
  // A page fetched to learn whether the network can be reached.
  std::string probeUrl;
  std::string googleClientId;
  // Addresses with the "market" scheme are handed to the system as well as web addresses.
  bool openMarketLinks = false;

  // The "standIns" entry for one stand-in (an empty object when the file gives none). Each is checked by
  // the validator registered under its name when the settings are read.
  const nlohmann::ordered_json& standIn(std::string_view name) const;

  std::shared_ptr<const nlohmann::ordered_json> standIns;
};

// Reads the defaults file and, when given, the player's file laid over it. An unknown key, a value of
// the wrong kind or out of range, or a file that is not JSON raises SettingsError with one line.
Settings LoadSettings(const std::filesystem::path& defaultsFile,
                      const std::filesystem::path& settingsFile = {});
// The same from texts; `source` names the player's file in errors.
Settings ParseSettings(std::string_view defaultsText, std::string_view settingsText, std::string_view source);

// How a stand-in for a phone service behaves: as a working service, failing every call, never answering,
// or answering after a delay.
enum class StandInMode { Normal, Fail, Stall, Late };

struct StandInBehaviour {
  StandInMode mode = StandInMode::Normal;
  // The delay of the Late mode, in seconds of game time.
  double seconds = 2.0;
};

// Checks one stand-in's settings object, raising SettingsError on a mistake.
using StandInValidator = std::function<void(const nlohmann::ordered_json& entry)>;

// Makes "standIns.<name>" a known key, checked by `validate`. Called from a static initialiser of the
// stand-in's own file, so that the settings reader knows every stand-in of the program.
bool RegisterStandIn(std::string name, StandInValidator validate);

// Reads the shared keys of a stand-in entry, "mode" ("normal", "fail", "stall" or "late") and "seconds";
// raises SettingsError for any key that is neither those nor in `ownKeys`, which the stand-in reads itself.
StandInBehaviour ReadStandInBehaviour(const nlohmann::ordered_json& entry, std::string_view name,
                                      std::initializer_list<std::string_view> ownKeys = {});

}  // namespace platform
