#pragma once

#include <functional>

// The maze's calls to the layers above it. Everything below the maze (the player state, the backend
// client, the panel manager) is called directly; only these two go up, to the start-up root and to the
// status bar, and the application fills them in when it starts. An empty one is skipped.
struct GameplayLinks {
  // The start-up root's screen state becomes "playing" (GameRoot.uiState = Play).
  static inline std::function<void()> setUiStatePlay;
  // The status bar hides its time text (TopPanel.HideTimeText on the panel "TopPanel").
  static inline std::function<void()> hideTimeText;

  // The level, mode, chosen skin and hint props the level controller plays by.
  struct Profile {
    int level = 1;
    int mode = 1;
    int characterIdx = 10001;
    int suggestPropNum = 0;
  };
  // Read from the player state (UserManager) when one exists. Without one (the offline menus, a bare
  // game scene) `profile` answers when set, else level 1 of Classic with the first skin.
  static Profile CurrentProfile();
  static inline std::function<Profile()> profile;

  static void Reset() {
    setUiStatePlay = {};
    hideTimeText = {};
    profile = {};
  }
};
