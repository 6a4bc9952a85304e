// Where the messages, the status bar's totals and the no-video toast sit, measured in canvas units as they
// are laid out: a message hides the popup it comes over, a long total keeps clear of its icon and plus,
// the toast says what it means and covers no label of the home screen, and a long title keeps most of
// its size.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/fonts.h"
#include "engine/ui/canvas.h"
#include "foundation/text_keys.h"
#include "screen_fixture.h"
#include "screens/home/top_panel.h"

namespace {

// An object's rectangle in canvas units (axis-aligned: these objects are not rotated).
engine::UiRect CanvasRect(const engine::Object& o) {
  const engine::UiRect local = engine::Ui::LocalRect(o);
  const engine::Affine m = engine::Ui::ToCanvas(o);
  const glm::vec3 a = m * glm::vec3(local.min, 1.0f), b = m * glm::vec3(local.max, 1.0f);
  return {glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b))};
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
  return outer.Contains(inner.min) && outer.Contains(inner.max);
}

// Where a label's words are drawn: its rectangle narrowed to the widest line at the fitted size.
engine::UiRect InkOf(const engine::Object& o) {
  const auto* text = o.GetComponent<engine::Text>();
  const engine::UiRect box = CanvasRect(o);
  float width = 0.0f;
  for (const auto& line : text->lines())
    width = std::max(width, engine::Fonts::Get().Measure(line, text->fittedSize(), text->bold));
  const float x = box.centre().x;
  return {{x - width / 2, box.min.y}, {x + width / 2, box.max.y}};
}

class PopupLayoutTest : public ScreenTest {
 protected:
  static constexpr std::array kLanguages = {Language::English, Language::Simplified, Language::Traditional};
  UIMgr& panels() { return UIMgr::GetInstance(); }
  void Settle() { RunSeconds(1.5); }
  // The message popups opened by the game, each with a text of its own.
  std::vector<std::pair<std::string, std::function<void()>>> Messages() {
    return {
        {"TipsPanel", [this] { popups().ShowTips(TipsType::NetError, Text(TextKey::kSignInFailed)); }},
        {"NetErrorPanel", [this] { popups().ShowNetError(Text(TextKey::kNetErrorRetry)); }},
    };
  }
  static std::string Text(int key) { return I18N::Instance().GetString(key); }
};

TEST_F(PopupLayoutTest, AMessageOverTheAccountPanelHidesItsRibbonAndCloseButton) {
  panels().ShowPanel<BasePanel>("LoginPanel", E_UI_Layer::Top);
  Settle();
  engine::Object* account = Find("LoginPanel");
  ASSERT_NE(account, nullptr);
  const engine::UiRect ribbon = CanvasRect(*account->Find("panel_/Ribbon"));
  const engine::UiRect close = CanvasRect(*account->Find("panel_/btnClose"));
  for (const auto& [name, open] : Messages()) {
    SCOPED_TRACE(name);
    open();
    Settle();
    engine::Object* message = Find(name);
    ASSERT_NE(message, nullptr);
    // The message's card, ribbon and close button lie over the account panel's, whole.
    EXPECT_TRUE(Inside(ribbon, CanvasRect(*message->Find("panel_/Ribbon"))));
    EXPECT_TRUE(Inside(close, CanvasRect(*message->Find("panel_/btnClose"))));
    message->Destroy();
    Frames(1);
  }
}

TEST_F(PopupLayoutTest, LongTotalsOnTheStatusBarKeepClearOfTheirIconAndPlus) {
  panels().ShowPanel<BasePanel>("TopPanel", E_UI_Layer::Top);
  Settle();
  auto* top = panels().GetPanel<TopPanel>("TopPanel");
  ASSERT_NE(top, nullptr);
  constexpr float kGap = 8.0f;
  for (const bool inLevel : {false, true}) {
    if (inLevel)
      top->ShowGameTop();
    else
      top->ShowMainTop();
    Settle();
    const std::vector<std::string> chips = inLevel
                                               ? std::vector<std::string>{"btnGame_Dia"}
                                               : std::vector<std::string>{"btnLife", "btnCoin", "btnDiamond"};
    for (const std::string& chip : chips) {
      SCOPED_TRACE(chip);
      engine::Object* c = Find("TopPanel")->FindDeep(chip);
      ASSERT_NE(c, nullptr);
      engine::Object* value = nullptr;
      for (const auto& child : c->children())
        if (child->GetComponent<engine::Text>()) value = child.get();
      ASSERT_NE(value, nullptr);
      for (const char* total : {"12850", "99999", "100000"}) {
        value->GetComponent<engine::Text>()->SetText(total);
        const engine::UiRect ink = InkOf(*value);
        EXPECT_LE(ink.max.x + kGap, CanvasRect(*c->Find("Plus")).min.x) << total;
        EXPECT_GE(ink.min.x - kGap, CanvasRect(*c->Find("Icon")).max.x) << total;
      }
    }
  }
}

TEST_F(PopupLayoutTest, TheNoVideoToastSaysSoAndCoversNoLabelOfTheHomeScreen) {
  panels().ShowPanel<BasePanel>("TopPanel", E_UI_Layer::Top);
  panels().ShowPanel<BasePanel>("MainPanel", E_UI_Layer::Mid);
  Settle();
  for (Language language : kLanguages) {
    LanguageMgr::curLanguage = language;
    popups().ShowNoAD();
    RunSeconds(0.4);
    engine::Object* toast = Find("NoADPanel");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(TextOf(toast->FindDeep("txtNoAD")), Text(TextKey::kNoVideo));
    const engine::UiRect strip = CanvasRect(*toast->Find("NoAD"));
    for (const char* screen : {"MainPanel", "TopPanel"})
      Find(screen)->Walk([&](engine::Object& o) {
        auto* text = o.GetComponent<engine::Text>();
        if (!o.activeInHierarchy() || !text || text->text().empty()) return;
        EXPECT_FALSE(Overlap(strip, InkOf(o)))
            << "the toast covers " << o.name() << " \"" << text->text() << "\"";
      });
    RunSeconds(3.0);
    EXPECT_EQ(Find("NoADPanel"), nullptr);
  }
}

TEST_F(PopupLayoutTest, MessageTitlesKeepMostOfTheirSizeInEveryLanguage) {
  for (Language language : kLanguages) {
    LanguageMgr::curLanguage = language;
    for (const auto& [name, open] : Messages()) {
      SCOPED_TRACE(name + " " + std::to_string(static_cast<int>(language)));
      open();
      Settle();
      engine::Object* message = Find(name);
      ASSERT_NE(message, nullptr);
      const auto* title = message->Find("panel_/txtTitle")->GetComponent<engine::Text>();
      EXPECT_EQ(title->text(), Text(TextKey::kSomethingWentWrong));
      EXPECT_GE(title->fittedSize(), title->maxSize * 4 / 5);
      message->Destroy();
      Frames(1);
    }
  }
}

}  // namespace
