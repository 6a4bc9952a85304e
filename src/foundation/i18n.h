#pragma once

#include <map>
#include <string>
#include <vector>

// Languages of the string table.
enum class Language { Traditional = 1, Simplified = 2, English = 4 };

struct I18NCfgItem {
  int id = -1;
  std::string zhCn;
  std::string zhTw;
  std::string english;
};

// The meta-game's texts by integer key in three languages, loaded once from the streaming asset
// "i18nAppStrings.bytes".
class I18N {
 public:
  static I18N& Instance();

  void Init();
  void Reload();
  std::string GetString(int key) const;
  bool isInited() const { return m_isInited; }

  // Helpers kept with the table.
  std::string getResString(int key, const std::vector<std::string>& args) const;
  std::string getResString(const std::vector<bool>& indices, const std::vector<std::string>& values) const;
  std::string getSeparateResString(int key, int key2, char sp1, char sp2, bool default_output) const;

  // Forgets the table, for a test that boots a fresh game.
  static void ResetForTests();

 private:
  bool m_isInited = false;
  std::map<int, I18NCfgItem> m_i18nCfg;
};

// The current language: restored at start-up from the preference "dix" or the device's language, and
// announced with ChangeLanguage when it changes.
class LanguageMgr {
 public:
  static LanguageMgr& Instance();
  void InitMgr();
  static Language CurLanguage() { return curLanguage; }
  static void SetCurLanguage(Language language);
  void ChangeLanguageType(Language index) { curLanguage = index; }

  static inline Language curLanguage = Language::English;
};
