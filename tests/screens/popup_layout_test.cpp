// Where the messages, the status bar's totals and the no-video toast sit, measured in canvas units as they
// are laid out: a message hides the popup it comes over, a long total keeps clear of its icon and plus,
// the toast says what it means and covers no label of the home screen, a long title keeps most of its
// size, and labels keep clear of the buttons beside them. What must hide what lies below it (an open
// list, a full-screen sheet, a button under another, the time-up card over the board) is judged in
// pictures: what it covers is drawn once and then hidden, and the picture must not change.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/render/fonts.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "foundation/text_keys.h"
#include "gameplay/menus/level_selection_menu.h"
#include "gameplay/menus_fixture.h"
#include "screen_fixture.h"
#include "screens/home/top_panel.h"
#include "screens/shop/shop_panel.h"
#include "screens/sign/sign_panel.h"
#include "screens/task/task_panel.h"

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
  // Opens each message popup in each language, lets it settle, hands it to `check` and closes it.
  void ForEachMessageInEveryLanguage(const std::function<void(engine::Object& message)>& check) {
    for (Language language : kLanguages) {
      LanguageMgr::curLanguage = language;
      for (const auto& [name, open] : Messages()) {
        SCOPED_TRACE(name + " " + std::to_string(static_cast<int>(language)));
        open();
        Settle();
        engine::Object* message = Find(name);
        ASSERT_NE(message, nullptr);
        check(*message);
        message->Destroy();
        Frames(1);
      }
    }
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
  ForEachMessageInEveryLanguage([&](engine::Object& message) {
    const auto* title = message.Find("panel_/txtTitle")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text(), Text(TextKey::kSomethingWentWrong));
    EXPECT_GE(title->fittedSize(), title->maxSize * 4 / 5);
  });
}

// Captions keep this far from the edge of the button or ribbon they sit on, and from a button beside them.
constexpr float kLabelGap = 16.0f;
constexpr float kBesideButton = 40.0f;

TEST_F(PopupLayoutTest, MessageTitlesKeepClearOfTheCloseButtonInsideTheirRibbon) {
  ForEachMessageInEveryLanguage([&](engine::Object& message) {
    const engine::UiRect ink = InkOf(*message.Find("panel_/txtTitle"));
    const engine::UiRect ribbon = CanvasRect(*message.Find("panel_/Ribbon"));
    EXPECT_LE(ink.max.x + kLabelGap, CanvasRect(*message.Find("panel_/btnClose")).min.x);
    // The ribbon's tails take a tenth of it at each end: the title stays inside its face.
    const float tail = ribbon.size().x / 10;
    EXPECT_GE(ink.min.x - kLabelGap, ribbon.min.x + tail);
    EXPECT_LE(ink.max.x + kLabelGap, ribbon.max.x - tail);
  });
}

TEST_F(PopupLayoutTest, TaskTitlesKeepClearOfTheirClaimButtons) {
  auto tasks = std::make_shared<AllTask>();
  // The longest titles of each kind, with the largest counts the tasks reach.
  tasks->dayTasks.TryAdd(1, {1, 1, 1, "", 0, 20, 100});
  tasks->dayTasks.TryAdd(2, {2, 1, 2, "", 0, 50, 100});
  tasks->achiTasks.TryAdd(3, {3, 2, 3, "", 0, 50, 500});
  tasks->achiTasks.TryAdd(4, {4, 2, 1, "", 100, 100, 500});
  user->allTask = tasks;
  for (Language language : kLanguages) {
    LanguageMgr::curLanguage = language;
    panels().ShowPanel<BasePanel>("TaskPanel", E_UI_Layer::Top);
    Frames(2);
    auto* panel = panels().GetPanel<TaskPanel>("TaskPanel");
    ASSERT_NE(panel, nullptr);
    panel->OnTaskInfo();
    Settle();
    int rows = 0;
    for (const char* page : {"posDailyCont", "posAchieCont"})
      for (const auto& row : Find("TaskPanel")->FindDeep(page)->children()) {
        engine::Object* title = row->FindDeep("txtTaskTilte");
        SCOPED_TRACE(TextOf(title));
        EXPECT_LE(InkOf(*title).max.x + kBesideButton, CanvasRect(*row->FindDeep("okBtn")).min.x);
        ++rows;
      }
    EXPECT_EQ(rows, 4);
    panels().HidePanel("TaskPanel");
    Frames(1);
  }
}

TEST_F(PopupLayoutTest, TheCalendarsClaimSitsOnItsButtonsFace) {
  auto calendar = std::make_shared<SignData>();
  calendar->signInInfo = 0;
  for (int day = 1; day <= 7; ++day) calendar->signInConfigVOS.push_back({day, day * 10, 0});
  user->signData = calendar;
  for (Language language : kLanguages) {
    LanguageMgr::curLanguage = language;
    panels().ShowPanel<BasePanel>("SignPanel", E_UI_Layer::Top);
    Frames(2);
    auto* panel = panels().GetPanel<SignPanel>("SignPanel");
    ASSERT_NE(panel, nullptr);
    panel->OnCalendar();
    RunSeconds(2.0);
    engine::Object* claim = Find("SignPanel")->FindDeep("getBtn");
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(claim->activeInHierarchy());
    const auto* label = claim->Find("Label")->GetComponent<engine::Text>();
    const engine::UiRect button = CanvasRect(*claim);
    // The face is the button less its lip: the upper four fifths.
    const float faceTop = button.max.y - button.size().y / 20;
    const float faceBottom = button.min.y + button.size().y / 5;
    const float centre = CanvasRect(*claim->Find("Label")).centre().y;
    SCOPED_TRACE(label->text());
    EXPECT_LE(centre + label->fittedSize() / 2 + kLabelGap / 2, faceTop);
    EXPECT_GE(centre - label->fittedSize() / 2 - kLabelGap / 2, faceBottom);
    panels().HidePanel("SignPanel");
    Frames(1);
  }
}

TEST_F(PopupLayoutTest, TheSignInSheetsButtonsFollowItsAccountLine) {
  engine::Object* sheet = engine_->resources().Instantiate("UI/StandIn/SignInSheet");
  ASSERT_NE(sheet, nullptr);
  Frames(1);
  const engine::UiRect account = CanvasRect(*sheet->FindDeep("txtSignInAccount"));
  const engine::UiRect buttons = CanvasRect(*sheet->FindDeep("btnSignInAccept"));
  const engine::UiRect card = CanvasRect(*sheet->Find("Panel"));
  // No band wider than half a button is left empty, between the account and the buttons or below them.
  EXPECT_LE(account.min.y - buttons.max.y, buttons.size().y / 2);
  EXPECT_LE(buttons.min.y - card.min.y, buttons.size().y);
  EXPECT_GT(account.min.y, buttons.max.y);
}

// Pictures of the screen as it is now, drawn offscreen with no frame run in between, and what changes
// between two of them.
class Pictures {
 public:
  struct Picture {
    SDL_Surface* surface = nullptr;
    Picture() = default;
    Picture(const Picture&) = delete;
    ~Picture() {
      if (surface) SDL_FreeSurface(surface);
    }
  };
  explicit Pictures(engine::Engine& engine) : engine_(engine) {}

  std::unique_ptr<Picture> Take() {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("cover-test-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(engine_.renderer()->SaveScreenshot(file));
    auto picture = std::make_unique<Picture>();
    if (SDL_Surface* raw = IMG_Load(file.string().c_str())) {
      picture->surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
    }
    std::filesystem::remove(file);
    EXPECT_NE(picture->surface, nullptr) << "no picture";
    return picture;
  }
  // How much of `below` shows through what covers it inside `area` (canvas units): the largest change
  // of a colour channel, 0 to 255, when `below` is hidden.
  int ShowsThrough(engine::Object& below, const engine::UiRect& area) {
    const auto with = Take();
    const bool was = below.activeSelf();
    below.SetActive(false);
    const auto without = Take();
    below.SetActive(was);
    int most = 0;
    Visit(*with, area, [&](int x, int y, Uint32 p) {
      const Uint32 q = Pixel(*without, x, y);
      for (int shift : {0, 8, 16})
        most = std::max(
            most, std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)));
    });
    return most;
  }
  // The mean brightness of `area`, 0 to 255.
  double Light(const Picture& picture, const engine::UiRect& area) {
    double sum = 0.0;
    long count = 0;
    Visit(picture, area, [&](int, int, Uint32 p) {
      sum += (((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / 3.0;
      ++count;
    });
    return count ? sum / static_cast<double>(count) : 0.0;
  }
  static engine::UiRect WholeScreen() { return {{-540.0f, -960.0f}, {540.0f, 960.0f}}; }

 private:
  static Uint32 Pixel(const Picture& picture, int x, int y) {
    const SDL_Surface* s = picture.surface;
    return s ? static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] : 0;
  }
  template <class F>
  void Visit(const Picture& picture, const engine::UiRect& area, F visit) {
    if (!picture.surface) return;
    const glm::vec2 a = engine_.renderer()->CanvasToPixels({area.min.x, area.max.y});
    const glm::vec2 b = engine_.renderer()->CanvasToPixels({area.max.x, area.min.y});
    const int x0 = std::max(0, static_cast<int>(a.x)), y0 = std::max(0, static_cast<int>(a.y));
    const int x1 = std::min(picture.surface->w, static_cast<int>(b.x));
    const int y1 = std::min(picture.surface->h, static_cast<int>(b.y));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) visit(x, y, Pixel(picture, x, y));
  }
  engine::Engine& engine_;
};

// A change the eye does not see.
constexpr int kUnseen = 4;

class CoverTest : public PopupLayoutTest {
 protected:
  void SetUp() override {
    drawing = true;
    PopupLayoutTest::SetUp();
  }
  int ShowsThrough(engine::Object& below, const engine::UiRect& area) {
    return Pictures(*engine_).ShowsThrough(below, area);
  }
  static engine::UiRect WholeScreen() { return Pictures::WholeScreen(); }
};

TEST_F(CoverTest, TheOpenLanguageListHidesWhatLiesBelowIt) {
  for (Language language : kLanguages) {
    LanguageMgr::curLanguage = language;
    panels().ShowPanel<BasePanel>("SettingPanel", E_UI_Layer::Top);
    Settle();
    engine::Object* dropdown = Find("SettingPanel")->FindDeep("languageDropdown");
    dropdown->GetComponent<engine::Dropdown>()->Show();
    Frames(1);
    engine::Object* list = dropdown->Find("Dropdown List");
    ASSERT_NE(list, nullptr);
    engine::Object* home = Find("SettingPanel")->FindDeep("btnHome");
    ASSERT_TRUE(Overlap(CanvasRect(*list), CanvasRect(*home)))
        << "the list no longer opens over the Home button";
    EXPECT_LE(ShowsThrough(*home, CanvasRect(*list)), kUnseen);
    dropdown->GetComponent<engine::Dropdown>()->Hide();
    panels().HidePanel("SettingPanel");
    Frames(2);
  }
}

// A test advert, sign-in or store sheet stands for a screen of another program: nothing of the panel it came
// over shows, so there is one way to close.
TEST_F(CoverTest, TheStandInSheetsHideThePanelTheyComeOver) {
  user->SetStatus(1);
  for (const char* sheet : {"UI/StandIn/AdCard", "UI/StandIn/SignInSheet", "UI/StandIn/BillingSheet"})
    for (const char* below : {"LoginPanel", "SignPanel", "TaskPanel", "LuckyPanel", "ShopPanel"}) {
      SCOPED_TRACE(std::string(sheet) + " over " + below);
      panels().ShowPanel<BasePanel>(below, E_UI_Layer::Top);
      RunSeconds(2.5);
      engine::Object* cover = engine_->resources().Instantiate(sheet);
      ASSERT_NE(cover, nullptr);
      Frames(1);
      EXPECT_LE(ShowsThrough(*Find(below), WholeScreen()), kUnseen);
      cover->Destroy();
      panels().HidePanel(below);
      Frames(2);
    }
}

// While its row fades in, a locked skin's unlock button lets nothing of the use button below it through.
TEST_F(CoverTest, ALockedSkinsUnlockButtonHidesTheUseButtonAsTheRowFadesIn) {
  user->LevelGameRoleVoRole = {{10001, "0", true}, {10002, "400", false}, {10003, "500", false}};
  auto* shop = [&] {
    panels().ShowPanel<BasePanel>("ShopPanel", E_UI_Layer::Mid);
    Frames(2);
    return panels().GetPanel<ShopPanel>("ShopPanel");
  }();
  ASSERT_NE(shop, nullptr);
  RunSeconds(1.0);
  shop->ShowSkinShop();
  RunSeconds(0.45);  // the locked rows are half faded in
  for (const char* skin : {"Skin10002", "Skin10003"}) {
    SCOPED_TRACE(skin);
    engine::Object* row = Find(skin);
    ASSERT_NE(row, nullptr);
    const float alpha = engine::Ui::GroupAlpha(*row);
    ASSERT_TRUE(alpha > 0.1f && alpha < 0.9f) << "not fading in: " << alpha;
    EXPECT_LE(ShowsThrough(*row->Find("btnUse"), CanvasRect(*row->Find("btnCanBuy"))), kUnseen);
  }
}

// The Time mode's time-up popup over the offline menus' board and their bar of the level's buttons.
class TimeUpCoverTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    // Again, drawing; the request stand-in goes with the engine that polls it.
    http_.reset();
    Boot(QB_ASSETS_DIR, true);
    http_ = std::make_unique<CannedHttp>(*engine_);
    MenuServices::http = http_.get();
    Prefs::SetInt("ModeUnlockedTIME ATTACK", 1);
    StartScene();
  }
  // Plays the first Time level until its clock runs out; false when it does not within a minute.
  bool RunOutTheClock() {
    RunSeconds(3.5);  // the daily bonus of a first start comes up
    Tap("btnCollect");
    RunSeconds(1.0);
    Tap("btnPlay");
    Tap("List/Time");
    auto* grid = engine_->scenes().FindObjectOfType<LevelSelectionMenu>(true);
    if (!grid) return false;
    Tap(&grid->listBtn()[0]->node(), "level 1");
    for (int frame = 0; frame < 60 * 60; ++frame) {
      if (Shown("timeUpMenu")) return true;
      Frames(1);
    }
    return false;
  }
  // The card's rectangle as drawn now, less its rounded corners.
  engine::UiRect CardFace() {
    engine::Object* card = Visible("timeUpMenu/Card");
    const engine::UiRect local = engine::Ui::LocalRect(*card);
    const engine::Affine m = engine::Ui::ToCanvas(*card);
    const glm::vec2 a = glm::vec2(m * glm::vec3(local.min, 1.0f)),
                    b = glm::vec2(m * glm::vec3(local.max, 1.0f));
    const glm::vec2 corner(kCorner * card->transform().localScale.x);
    return {glm::min(a, b) + corner, glm::max(a, b) - corner};
  }
  static constexpr float kCorner = 56.0f;
};

TEST_F(TimeUpCoverTest, TheCardHidesTheBoardAsItComesAndGoes) {
  ASSERT_TRUE(RunOutTheClock()) << "the clock did not run out";
  engine::Object* board = engine_->scenes().Find("Board");
  ASSERT_NE(board, nullptr);
  Pictures pictures(*engine_);
  // Coming in, shown, and going at the restart a second later, with the board growing in again.
  for (int frame = 0; frame < 90; frame += 3) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const engine::UiRect face = CardFace();
    if (face.size().x > 0 && face.size().y > 0) {
      EXPECT_LE(pictures.ShowsThrough(*board, face), kUnseen);
    }
    Frames(3);
  }
}

TEST_F(TimeUpCoverTest, TheDimCoversTheLevelsButtonsAsItCoversTheBoard) {
  ASSERT_TRUE(RunOutTheClock()) << "the clock did not run out";
  RunSeconds(0.4);  // fully in
  engine::Object* popup = engine_->scenes().Find("GameHUD/timeUpMenu");
  engine::Object* bar = Visible("LevelBar");
  ASSERT_TRUE(popup && bar);
  const engine::UiRect barRect = CanvasRect(*bar);
  Pictures pictures(*engine_);
  const auto dimmed = pictures.Take();
  popup->SetActive(false);
  const auto bright = pictures.Take();
  popup->SetActive(true);
  EXPECT_LT(pictures.Light(*dimmed, barRect), pictures.Light(*bright, barRect) / 2);
  // Under the dim the buttons take no press: a pause now would leave the popup up behind the pause menu.
  engine::Object* pause = Visible("btnPause");
  ASSERT_NE(pause, nullptr);
  engine::Object* taker = engine_->eventSystem().PressTarget(engine::Ui::CanvasCentre(*pause));
  bool underPopup = false;
  for (const engine::Object* p = taker; p; p = p->parent()) underPopup = underPopup || p == popup;
  EXPECT_TRUE(underPopup) << "the pause button takes presses through the time-up popup";
}

}  // namespace
