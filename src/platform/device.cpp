#include "platform/device.h"

#include <algorithm>
#include <cctype>

namespace platform {

SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
  // "zh_TW.UTF-8@variant" -> "zh_tw"; script subtags ("zh-Hant") count like regions.
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return c == '-' ? '_' : static_cast<char>(std::tolower(c)); });
  std::string language = name.substr(0, name.find('_'));
  if (language == "en") return SystemLanguage::English;
  if (language != "zh") return SystemLanguage::Other;
  if (name == "zh") return SystemLanguage::Chinese;
  for (std::string_view traditional : {"zh_tw", "zh_hk", "zh_mo", "zh_hant"})
    if (name.starts_with(traditional)) return SystemLanguage::ChineseTraditional;
  return SystemLanguage::ChineseSimplified;
}

}  // namespace platform
