#pragma once

#include <functional>

// The screens' calls into the start-up root and the level controller. The root fills them in when it
// starts; an empty one is skipped, with the fallback each names.
struct ScreenLinks {
  // The root's screen family: Loading 0, Home 1, Play 2.
  enum class UiState { Loading = 0, Home = 1, Play = 2 };

  // Reads and writes GameRoot's uiState. Empty: a value kept here.
  static inline std::function<UiState()> getUiState;
  static inline std::function<void(UiState)> setUiState;
  // GameRoot's uiPopupState back to Null (the home screen was shown).
  static inline std::function<void()> clearUiPopupState;

  // Level controller: the last level started was won (GameDataController.Haswin). Empty: true.
  static inline std::function<bool()> hasWin;
  // Shows the game view and builds the level of the player state's mode and level
  // (UIMainDirect.ShowGame, then GameDataController.InitGame).
  static inline std::function<void()> startLevel;
  // Takes the game view out (UIMainDirect.HideGame).
  static inline std::function<void()> hideGame;
  // The status bar's in-level buttons: hint (KvConfirmUseHint), settings (Pause), retry (show the piece,
  // then Replay).
  static inline std::function<void()> useHint;
  static inline std::function<void()> pauseLevel;
  static inline std::function<void()> retryLevel;
  // The settings panel closed during a level: the player's pause ends, and the tick sound follows it
  // (ResumeByPlayer).
  static inline std::function<void()> resumeLevel;
  // The shop opened from the status bar during a level: the player's pause, as the settings button's
  // (PauseByPlayer). Left during a level, by whichever way it was opened: the pause ends and the tick
  // sound stays as it is (ResumeByPlayer without the tick).
  static inline std::function<void()> pauseForShop;
  static inline std::function<void()> resumeAfterShop;
  // A confirmed exit from a level: game time runs again and the level halts (Leave).
  static inline std::function<void()> abandonLevel;

  static UiState CurrentUiState() { return getUiState ? getUiState() : fallbackUiState; }
  static void SetUiState(UiState state) {
    if (setUiState)
      setUiState(state);
    else
      fallbackUiState = state;
  }
  static bool HasWin() { return hasWin ? hasWin() : true; }
  static void Call(const std::function<void()>& call) {
    if (call) call();
  }
  // Forgets every link, for a test that boots a fresh game.
  static void Reset() {
    getUiState = {};
    setUiState = {};
    clearUiPopupState = {};
    hasWin = {};
    startLevel = {};
    hideGame = {};
    useHint = {};
    pauseLevel = {};
    retryLevel = {};
    resumeLevel = {};
    pauseForShop = {};
    resumeAfterShop = {};
    abandonLevel = {};
    fallbackUiState = UiState::Loading;
  }

  static inline UiState fallbackUiState = UiState::Loading;
};
