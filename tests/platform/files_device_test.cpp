/*
 * Checks the desktop file access, device identity, system language and URL rules against temporary
 * folders and small settings texts. DesktopFiles confines writes to its data folder and reads
 * shipped files from a second, streaming folder. The identity tests build on it: an Activity
 * carries a DesktopFiles, and setupAdParams keeps the identity as a file in that object's data
 * folder, so two objects over one folder must agree. The language test changes LC_ALL for the
 * whole process and puts it back at its end.
 */
#include <cctype>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_files.h"
#include "platform/desktop/xdg_url_opener.h"
#include "platform/settings.h"
#include "temp_folder.h"

using platform::AuthDeviceTools;
using platform::SystemLanguage;
using platform::desktop::DesktopFiles;

namespace {

// Lays the given JSON text over the shipped defaults, so a test names just the settings it changes
// and "{}" leaves the defaults as they are.
platform::Settings SettingsWith(const std::string& text) {
  auto defaults = ReadText(std::filesystem::path(QB_ASSETS_DIR) / "settings" / "defaults.json");
  return platform::ParseSettings(defaults, text, "test");
}

}  // namespace

TEST(FilesTest, PathsStayInsideTheDataFolder) {
  TempFolder folder;
  DesktopFiles files(folder / "data" / "quobbeton", folder / "streaming");
  const std::string root = files.persistentDataPath();
  // No directory has been asked for yet, so the root and its missing parent "data" were made by
  // DesktopFiles itself, with access for the owner alone.
  EXPECT_EQ(ModeOf(root), 0700u);
  ASSERT_TRUE(files.CreateDirectory("ImageDir") && files.CreateDirectory("a"));

  // The flag says whether the path ends up inside the root once its dots are worked out:
  // "a/../../escape" enters a, returns to the root and then climbs one above it. The last entry
  // needs its explicit length of 3, because a plain literal would stop at the NUL and become the
  // valid name "a".
  const std::pair<std::string, bool> cases[] = {
      {"imgAcatar.jpg", true},
      {root + "/ImageDir/10001.jpg", true},
      {root + "/ImageDir/../imgAcatar.jpg", true},
      {"a/./b", true},
      {"../escape", false},
      {"a/../../escape", false},
      {root + "/../escape", false},
      {root + "x/file", false},  // a sibling folder whose name begins like the data folder
      {"/etc/passwd", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& [path, inside] : cases) {
    SCOPED_TRACE(path);
    auto resolved = files.Resolve(path);
    // The assertion must end the test on a mismatch, since the lines below dereference the result
    // when the path counts as inside.
    ASSERT_EQ(resolved.has_value(), inside);
    if (inside) {
      // Searching backwards from position 0 can match at the very start alone, so this is a prefix
      // test; the added slash keeps a sibling such as root + "x" from passing.
      EXPECT_EQ(resolved->string().rfind(root + "/", 0), 0u);
    }
    EXPECT_EQ(files.WriteFileAtomic(path, "x"), inside);
  }
}

TEST(FilesTest, FilesAreWrittenWholeForTheOwnerAndShippedFilesReadByAddress) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "streaming");
  WriteText(folder / "streaming" / "i18nAppStrings.bytes", "<items/>");
  WriteText(folder / "secret", "not shipped");
  DesktopFiles files(folder / "data", folder / "streaming");

  ASSERT_TRUE(files.CreateDirectory("/ImageDir") == false);  // absolute and outside
  ASSERT_TRUE(files.CreateDirectory(files.persistentDataPath() + "/ImageDir"));
  // The length of 10 keeps the two trailing NUL bytes, so reading the file back shows that binary
  // content is not cut at a NUL.
  std::string png("\x89PNG\r\n\x1a\n\0\0", 10);
  ASSERT_TRUE(files.WriteFileAtomic(files.persistentDataPath() + "/ImageDir/10001.jpg", png));
  EXPECT_EQ(files.ReadFile("ImageDir/10001.jpg"), png);
  EXPECT_EQ(ModeOf(folder / "data" / "ImageDir" / "10001.jpg"), 0600u);
  EXPECT_EQ(ModeOf(folder / "data" / "ImageDir"), 0700u);
  // The new text is shorter than the ten bytes it replaces, so any remainder of the old content
  // would show in the next read.
  EXPECT_TRUE(files.WriteFileAtomic("ImageDir/10001.jpg", "new"));
  EXPECT_EQ(files.ReadFile("ImageDir/10001.jpg"), "new");
  EXPECT_FALSE(files.Exists("ImageDir/10002.jpg"));

  EXPECT_EQ(files.ReadShipped(files.streamingAssetsPath() + "/i18nAppStrings.bytes"), "<items/>");
  // The file named here exists, so the empty result comes from leaving the streaming folder; the
  // next line covers a file that is absent.
  EXPECT_FALSE(files.ReadShipped(files.streamingAssetsPath() + "/../secret"));
  EXPECT_FALSE(files.ReadShipped(files.streamingAssetsPath() + "/missing.bytes"));
}

TEST(DeviceTest, TheSystemLanguageComesFromTheLocaleName) {
  // For Chinese the region or script picks the variant, with either "_" or "-" as separator, and a
  // bare "zh" stays plain Chinese. Encoding suffixes do not matter, and "C" or an empty name gives
  // Other.
  const std::pair<std::string, SystemLanguage> cases[] = {
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"en_GB.UTF-8", SystemLanguage::English},
      {"de_DE@euro", SystemLanguage::Other},
      {"C", SystemLanguage::Other},
      {"", SystemLanguage::Other},
  };
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(platform::SystemLanguageFromLocale(locale), language) << locale;

  // The setting wins over the environment; without it the environment decides.
  const char* old = getenv("LC_ALL");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  setenv("LC_ALL", "zh_TW.UTF-8", 1);
  EXPECT_EQ(platform::desktop::DesktopDevice(SettingsWith("{}"), nullptr).systemLanguage(),
            SystemLanguage::ChineseTraditional);
  // LC_ALL still names zh_TW here, so Other can come from the setting alone.
  EXPECT_EQ(
      platform::desktop::DesktopDevice(SettingsWith(R"({"device": {"systemLanguage": "de_DE"}})"), nullptr)
          .systemLanguage(),
      SystemLanguage::Other);
  // A variable that was unset before is removed again, not left behind as an empty string.
  old ? setenv("LC_ALL", saved.c_str(), 1) : unsetenv("LC_ALL");
}

TEST(DeviceTest, TheIdentityIsMadeOnceAndKeptInTheDataFolder) {
  TempFolder folder;
  DesktopFiles files(folder / "a", folder / "streaming");
  platform::desktop::DesktopDevice device(SettingsWith("{}"), &files);
  std::string first = AuthDeviceTools::setupAdParams(device.currentActivity());
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(AuthDeviceTools::setupAdParams(device.currentActivity()), first);
  EXPECT_EQ(ModeOf(folder / "a" / "device-identity"), 0600u);

  // A fresh start on the same folder keeps it; another folder is another device.
  DesktopFiles again(folder / "a", folder / "streaming");
  // The second DesktopFiles shares nothing with the first but the folder on disk.
  platform::Activity sameFolder{&again};
  EXPECT_EQ(AuthDeviceTools::setupAdParams(&sameFolder), first);
  DesktopFiles other(folder / "b", folder / "streaming");
  platform::Activity otherFolder{&other};
  EXPECT_NE(AuthDeviceTools::setupAdParams(&otherFolder), first);

  // The identity written in another case or with space around it is the same identity; a file from which
  // none can be read is set aside and replaced.
  std::string capitals = first;
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    std::string text;
    bool same;
  };
  // Case and surrounding whitespace are forgiven, but length is not: 35 characters or 37 make the
  // file unreadable as an identity.
  const Case cases[] = {
      {capitals + "\n", true},
      {" \t" + first + " \r\n\n", true},
      {"\n" + capitals, true},
      {first.substr(0, 35) + "\n", false},
      {first + "0\n", false},
      {"garbage", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto file = folder / "a" / "device-identity";
    const auto aside = folder / "a" / "device-identity.damaged";
    // A copy set aside by an earlier case would otherwise spoil the check that a readable file
    // leaves none.
    std::filesystem::remove(aside);
    WriteText(file, c.text);
    const std::string read = AuthDeviceTools::setupAdParams(&sameFolder);
    if (c.same) {
      EXPECT_EQ(read, first);
      EXPECT_FALSE(std::filesystem::exists(aside));
    } else {
      EXPECT_NE(read, first);
      EXPECT_EQ(read.size(), 36u);
      // The unreadable text is kept unchanged under the second name, not discarded.
      EXPECT_EQ(ReadText(aside), c.text);
      EXPECT_EQ(AuthDeviceTools::setupAdParams(&sameFolder), read) << "the new identity is kept";
    }
  }

  // The folder holds a good identity from the last case, so the throw comes from the "fail" mode
  // and not from the file.
  platform::desktop::DesktopDevice failing(SettingsWith(R"({"standIns": {"device": {"mode": "fail"}}})"),
                                           &files);
  EXPECT_THROW(AuthDeviceTools::setupAdParams(failing.currentActivity()), std::runtime_error);
  EXPECT_THROW(AuthDeviceTools::setupAdParams(nullptr), std::runtime_error);
}

TEST(UrlOpenerTest, OnlyWebAddressesAndAllowedStoreAddressesAreOpened) {
  // The two flags are the expected answers without and with store addresses allowed; just the
  // market scheme differs between them. The scheme is matched in either case, and a space, a line
  // break or a missing host refuses a web address.
  const std::tuple<std::string, bool, bool> cases[] = {
      {"https://store.example.org/apps/details?id=org.example.quobbeton", true, true},
      {"HTTP://example.org/", true, true},
      {"market://details?id=org.example.quobbeton", false, true},
      {"file:///etc/passwd", false, false},
      {"--help", false, false},
      {"https://example.org/a b", false, false},
      {"https://example.org/\n", false, false},
      {"https://", false, false},
  };
  for (const auto& [url, plain, withMarket] : cases) {
    EXPECT_EQ(platform::IsOpenableUrl(url, false), plain) << url;
    EXPECT_EQ(platform::IsOpenableUrl(url, true), withMarket) << url;
  }
  platform::desktop::RecordingUrlOpener opener;
  EXPECT_TRUE(opener.Open("https://example.org/privacy"));
  EXPECT_FALSE(opener.Open("market://details?id=x"));
  // The refused market address must leave no trace in the record.
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.org/privacy"});
}
