#pragma once

#include <functional>
#include <string>
#include <vector>

// The maze's few calls to the layers above it (the start-up root, the player state, the backend client
// and the meta-game screens). Those layers fill these in when they start; an empty one is skipped, with
// the fallback each says.
struct GameplayLinks {
  // The player's level, mode, chosen skin and hint props, as the player state holds them.
  struct Profile {
    int level = 1;
    int mode = 1;
    int characterIdx = 10001;
    int suggestPropNum = 0;
  };
  // Empty: level 1 of Classic with the first skin and no props.
  static inline std::function<Profile()> profile;
  // The root's screen state becomes "playing".
  static inline std::function<void()> setUiStatePlay;
  // The backend's level-clearance reward: success(gold, diamonds) or failure().
  static inline std::function<void(int stars, std::function<void(int, int)> success,
                                   std::function<void()> failure)>
      reqClearanceReward;
  // The backend spends props: success(message) or failure(message).
  static inline std::function<void(const std::vector<int>& propIds, std::function<void(std::string)> success,
                                   std::function<void(std::string)> failure)>
      reqUseProps;
  // The status bar hides its time text (every mode but Time).
  static inline std::function<void()> hideTimeText;
  // Back to the home screen after the game view has been hidden. Empty: the panel "MainPanel" is shown.
  static inline std::function<void()> showHome;

  static Profile CurrentProfile() { return profile ? profile() : Profile{}; }
  static void Reset() {
    profile = {};
    setUiStatePlay = {};
    reqClearanceReward = {};
    reqUseProps = {};
    hideTimeText = {};
    showHome = {};
  }
};
