// The manifest editor on a realistic manifest: attributes found by namespace whatever the prefix, the
// launch mode set on the first activity, the rest of the file kept, and a failed save that keeps the old
// file.
#include "client_kit/manifest_editor.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The Android namespace under the prefix "a"; "android" is bound to something else, so matching the
// literal text "android:" finds the wrong attributes.
constexpr const char* kManifest = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- Packaging manifest -->
<manifest xmlns:a="http://schemas.android.com/apk/res/android" xmlns:android="urn:example:not-android"
    xmlns:tools="http://schemas.android.com/tools" package="org.example.quobbeton" a:versionCode="12">
  <uses-permission a:name="android.permission.INTERNET"/>
  <application a:label="@string/app_name" a:icon="@mipmap/icon" tools:replace="a:label">
    <activity a:name=".SplashActivity" android:launchMode="standard" a:exported="false"/>
    <activity a:name=".MainActivity" a:exported="true">
      <intent-filter>
        <action a:name="android.intent.action.MAIN"/>
        <category a:name="android.intent.category.LAUNCHER"/>
      </intent-filter>
    </activity>
    <meta-data a:name="org.example.quobbeton.channel" a:value="desktop"/>
  </application>
</manifest>
)";

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test a folder of its own, named after the test, with kManifest written as
// AndroidManifest.xml. Tests may overwrite that file or put others beside it, because the whole
// folder is removed afterwards.
class ManifestEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("manifest-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, such as the folder that the failed
    // save test puts in the way.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "AndroidManifest.xml";
    // The stream is a temporary, so it is closed and its text is on disk by the end of this
    // statement. The tests that write their own manifests rely on the same thing.
    std::ofstream(file_, std::ios::binary) << kManifest;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_, file_;
};

TEST_F(ManifestEditor, SetsTheFirstActivitysLaunchModeByNamespaceAndKeepsTheRest) {
  {
    // This object lives only inside the block, and the checks after it read the file again, so
    // they see what was saved and not what was held in memory.
    KvAndroidManifest manifest(file_.string());
    ASSERT_TRUE(manifest.ApplicationElement);
    pugi::xml_node launcher = manifest.GetActivityWithLaunchIntent();
    ASSERT_TRUE(launcher);
    // The launcher is the second activity here, while the launch mode goes to the first one,
    // .SplashActivity. The two lookups must not be mixed up.
    EXPECT_STREQ(KvAndroidManifest::AndroidAttribute(launcher, "name").value(), ".MainActivity");

    manifest.SetUpLaunchMode("");  // nothing
    manifest.SetUpLaunchMode("singleTask");
    manifest.SetUpLaunchMode("singleTop");  // replaces, does not add a second
    EXPECT_EQ(manifest.Save(), file_.string());
  }
  const std::string text = Read(file_);
  // Searching backwards from position 0 can match only at the very start of the text, so this
  // fails if anything at all stands before the declaration.
  EXPECT_NE(text.rfind("<?xml", 0), std::string::npos) << "no byte-order mark, declaration first";
  EXPECT_NE(text.find("<!-- Packaging manifest -->"), std::string::npos);
  EXPECT_NE(text.find("\n    <activity"), std::string::npos) << "indented";

  KvAndroidManifest back(file_.string());
  pugi::xml_node first = back.ApplicationElement.child("activity");
  EXPECT_STREQ(KvAndroidManifest::AndroidAttribute(first, "name").value(), ".SplashActivity");
  // The attribute did not exist under the Android namespace before: the file had only
  // android:launchMode, whose prefix is bound to another namespace here. The edit therefore had to
  // add a:launchMode and leave the other one at "standard".
  EXPECT_STREQ(KvAndroidManifest::AndroidAttribute(first, "launchMode").value(), "singleTop");
  EXPECT_STREQ(first.attribute("a:launchMode").value(), "singleTop") << "the file's own prefix";
  EXPECT_STREQ(first.attribute("android:launchMode").value(), "standard") << "the other namespace untouched";
  // Counts the attributes whatever their prefix. Two are right, the added one and the foreign one;
  // three would mean that the second call to SetUpLaunchMode added another instead of replacing
  // the value.
  int launchModes = 0;
  for (pugi::xml_attribute a : first.attributes())
    launchModes += std::string(a.name()).find("launchMode") != std::string::npos;
  EXPECT_EQ(launchModes, 2);
  // Only the first activity is changed, so the launcher still has no launch mode and the lookup
  // gives an empty attribute, which tests as false.
  EXPECT_FALSE(KvAndroidManifest::AndroidAttribute(first.next_sibling("activity"), "launchMode"));
  EXPECT_STREQ(back.document().child("manifest").attribute("package").value(), "org.example.quobbeton");
  EXPECT_STREQ(back.ApplicationElement.attribute("tools:replace").value(), "a:label");
  EXPECT_TRUE(back.ApplicationElement.child("meta-data"));
}

// The launcher is the first activity with the action MAIN in one of its filters and the category
// LAUNCHER in one of them, the same filter or another; activities with only one of the two are passed by.
TEST_F(ManifestEditor, FindsTheLauncherWhateverFiltersHoldItsActionAndCategory) {
  // Replaces the fixture's manifest. The first two activities have one half of the launcher's
  // marks each, so a search that stops at either half would return the wrong one.
  std::ofstream(file_, std::ios::binary)
      << R"(<manifest xmlns:android="http://schemas.android.com/apk/res/android">
  <application>
    <activity android:name=".OnlyMain">
      <intent-filter><action android:name="android.intent.action.MAIN"/></intent-filter>
    </activity>
    <activity android:name=".OnlyLauncher">
      <intent-filter><category android:name="android.intent.category.LAUNCHER"/></intent-filter>
    </activity>
    <activity android:name=".TwoFilters">
      <intent-filter><action android:name="android.intent.action.MAIN"/></intent-filter>
      <intent-filter><category android:name="android.intent.category.LAUNCHER"/></intent-filter>
    </activity>
  </application>
</manifest>
)";
  KvAndroidManifest manifest(file_.string());
  pugi::xml_node launcher = manifest.GetActivityWithLaunchIntent();
  ASSERT_TRUE(launcher);
  EXPECT_STREQ(KvAndroidManifest::AndroidAttribute(launcher, "name").value(), ".TwoFilters");

  // The reverse of kManifest: the prefix is the usual one but stands for another namespace, so a
  // search by prefix would find .Main.
  std::ofstream(file_, std::ios::binary) << R"(<manifest xmlns:android="urn:example:not-android">
  <application>
    <activity android:name=".Main">
      <intent-filter>
        <action android:name="android.intent.action.MAIN"/>
        <category android:name="android.intent.category.LAUNCHER"/>
      </intent-filter>
    </activity>
  </application>
</manifest>
)";
  EXPECT_FALSE(KvAndroidManifest(file_.string()).GetActivityWithLaunchIntent())
      << "attributes of another namespace are not Android's, whatever their prefix";
}

TEST_F(ManifestEditor, DeclaresTheNamespaceWhenTheFileHasNone) {
  std::ofstream(file_, std::ios::binary) << R"(<manifest><application><activity/></application></manifest>)";
  {
    KvAndroidManifest manifest(file_.string());
    // With no namespace declared nothing can count as an Android attribute, so there is no
    // launcher, and the edit that follows has to work without one.
    EXPECT_FALSE(manifest.GetActivityWithLaunchIntent());
    manifest.SetUpLaunchMode("singleInstance");
    manifest.Save();
  }
  KvAndroidManifest back(file_.string());
  // The declaration must land on the root element, where it covers every activity. Without it the
  // saved attribute would have an unbound prefix and the lookup below would not find it.
  EXPECT_STREQ(back.document().child("manifest").attribute("xmlns:android").value(),
               KvAndroidMainfestDocument::AndroidXmlNamespace);
  EXPECT_STREQ(
      KvAndroidManifest::AndroidAttribute(back.ApplicationElement.child("activity"), "launchMode").value(),
      "singleInstance");
}

TEST_F(ManifestEditor, BadFilesAndEditsRaise) {
  EXPECT_THROW(KvAndroidManifest((dir_ / "missing.xml").string()), ManifestError);
  // The tags are left open, so the text is not well-formed and the constructor throws, just as it
  // does for a missing file.
  std::ofstream(dir_ / "broken.xml") << "<manifest><application>";
  EXPECT_THROW(KvAndroidManifest((dir_ / "broken.xml").string()), ManifestError);
  std::ofstream(dir_ / "empty.xml") << "<manifest><application/></manifest>";
  // A manifest without activities loads without an error. Only setting a mode fails, since there
  // is nothing to set it on; an empty mode asks for no change and does not throw.
  KvAndroidManifest noActivity((dir_ / "empty.xml").string());
  EXPECT_NO_THROW(noActivity.SetUpLaunchMode(""));
  EXPECT_THROW(noActivity.SetUpLaunchMode("singleTask"), ManifestError);
}

TEST_F(ManifestEditor, AFailedSaveLeavesTheOldFileWhole) {
  KvAndroidManifest manifest(file_.string());
  manifest.SetUpLaunchMode("singleTask");
  // Something in the way of the new copy: the save cannot write it.
  fs::create_directories(file_.string() + ".new/stale");
  // The copy's path is taken by a folder that is not empty, so it can be neither opened as a file
  // nor replaced by a simple remove. The error must come before the real manifest is touched,
  // which the comparison of the whole text confirms.
  EXPECT_THROW(manifest.Save(), ManifestError);
  EXPECT_EQ(Read(file_), kManifest);
  // Into a folder that does not exist.
  EXPECT_THROW(manifest.SaveAs((dir_ / "no-such-dir" / "AndroidManifest.xml").string()), ManifestError);
}

}  // namespace
