// The shop: the goods rows' buttons by pay kind, goods that cannot be sold, the sections of the recharge
// tab, and the skin rows.
#include <gtest/gtest.h>

#include "backend/wire_records.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/text_keys.h"
#include "screen_fixture.h"
#include "screens/common/meta_links.h"
#include "screens/shop/recharge_item.h"
#include "screens/shop/recharge_shop.h"
#include "screens/shop/shop_panel.h"
#include "screens/shop/skin_item.h"
#include "screens/shop/skin_shop.h"

namespace {

class MetaShopTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    MetaLinks::Reset();
    // The purchase succeeds on the spot and hands the same goods back; the failure callback is
    // left unnamed because it is not used.
    MetaLinks::buyGoods = [this](const GoodsRef& goods, const std::function<void(GoodsRef)>& success,
                                 const MetaLinks::Action&) {
      bought.push_back(goods->goodsId);
      if (success) success(goods);
    };
    MetaLinks::showRewardAd = [this](const MetaLinks::Action& success,
                                     const std::function<void(KvAdError)>&) {
      ++adverts;
      if (success) success();
    };
  }
  void TearDown() override {
    // The links hold lambdas that captured this fixture, so they are dropped here; one called
    // later would write into a destroyed object.
    MetaLinks::Reset();
    ScreenTest::TearDown();
  }

  // Makes one row from its prefab without the shop around it and gives it a frame before a test
  // reads it. Rows from earlier calls stay on the canvas, which is why the finders below start
  // from the item's own node and not from a name in the scene.
  RechargeItem* Row(GoodsRef goods) {
    engine::Object* row =
        engine::Eng().resources().Instantiate(RechargeShop::kRechargeItem, Part("Canvas_Mid"));
    auto* item = row->GetComponent<RechargeItem>();
    item->Init(std::move(goods));
    Frames(1);
    return item;
  }
  engine::Button* BuyButton(RechargeItem* item) {
    return item->node().Find("btnBuy")->GetComponent<engine::Button>();
  }
  std::string Face(RechargeItem* item) { return SpriteOf(item->node().Find("btnBuy/Face")); }
  std::string PayIcon(RechargeItem* item) { return SpriteOf(item->node().Find("btnBuy/imgBuy")); }
  std::string Caption(RechargeItem* item) { return TextOf(item->node().Find("btnBuy/txtBuy")); }

  // The panel loads on the next frame, its tab pictures on the one after, and then the goods tab opens.
  ShopPanel* OpenShop() {
    UIMgr::GetInstance().ShowPanel<BasePanel>("ShopPanel", E_UI_Layer::Mid);
    Frames(3);
    return UIMgr::GetInstance().GetPanel<ShopPanel>("ShopPanel");
  }

  // Ids of the goods whose purchase reached the link, in order and with repeats kept.
  std::vector<std::string> bought;
  int adverts = 0;
};

TEST_F(MetaShopTest, TheBuyButtonSaysHowAGoodIsPaidForAndWhetherItCanBe) {
  // The balances sit at the edge of the prices below: 99 gold is one short of 100, while 10
  // diamonds meet a price of 10 exactly, which is enough.
  user->SetGoldNum(99);
  user->SetDiamondNum(10);
  struct Case {
    const char* what;
    GoodsRef goods;
    std::string caption, face, icon;
    bool enabled;
  };
  // The numbers after the id are the goods kind, the pay kind and the amount, then come the price
  // and the adverts watched. For pay kind 1 the price is the number of adverts needed, so "5" with
  // 2 watched reads "2/5". Gold that is short keeps the green face and only disables the button;
  // adverts that are used up change face, icon and caption as well.
  const Case cases[] = {
      {"adverts left", Good("a", 1, 1, 100, "5", 2), "2/5", "Sprites/ui/btn_green", "Sprites/icons/ad_video",
       true},
      {"adverts used up", Good("b", 1, 1, 100, "5", 5), I18N::Instance().GetString(TextKey::kSoldOut),
       "Sprites/ui/btn_grey", "Sprites/icons/ad_video_off", false},
      {"gold short", Good("c", 6, 2, 5, "100"), "100", "Sprites/ui/btn_green", "Sprites/icons/gold", false},
      {"diamonds enough", Good("d", 1, 4, 500, "10"), "10", "Sprites/ui/btn_purple", "Sprites/icons/diamond",
       true},
      {"money before the store", Good("e", 5, 3, 60, "0.99"), "$0.99", "Sprites/ui/btn_blue", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RechargeItem* item = Row(c.goods);
    EXPECT_EQ(Caption(item), c.caption);
    EXPECT_EQ(Face(item), c.face);
    EXPECT_EQ(PayIcon(item), c.icon);
    // enabled() tells whether the goods can be paid for; the rest after a press is a separate
    // state, read through interactable().
    EXPECT_EQ(BuyButton(item)->enabled(), c.enabled);
  }
}

TEST_F(MetaShopTest, AffordabilityFollowsTheBalance) {
  user->SetGoldNum(99);
  RechargeItem* gold = Row(Good("c", 1, 2, 5, "100"));
  EXPECT_FALSE(BuyButton(gold)->enabled());
  // Gold has to change before the diamonds do: the diamond change makes the row compare again, and
  // in the other order it would still find 99 against 100.
  user->SetGoldNum(100);
  user->SetDiamondNum(1);  // the rows look again when the diamonds change
  EXPECT_TRUE(BuyButton(gold)->enabled());
}

TEST_F(MetaShopTest, AGoodWithoutANumberForPriceOrPropIsNeverSold) {
  user->SetGoldNum(1000);
  // "ten" is no number, "12.5" is not a whole one and "" is empty. "undo" has a good price, which
  // the 1000 gold covers, but it is a prop (kind 7) whose id is not a number.
  for (const GoodsRef& goods : {Good("x", 1, 2, 5, "ten"), Good("y", 1, 4, 5, "12.5"), Good("z", 1, 1, 5, ""),
                                Good("undo", 7, 2, 1, "30")}) {
    SCOPED_TRACE(goods->goodsId);
    RechargeItem* item = Row(goods);
    EXPECT_FALSE(item->Sellable());
    // Calling the handler directly goes past the button's own state, so the refusal has to come
    // from the handler itself.
    item->ClickBtnBuy();
    // Longer than the two-second rest of the button, so a purchase or advert started late would
    // still be counted below.
    RunSeconds(2.5);
  }
  EXPECT_TRUE(bought.empty());
  EXPECT_EQ(adverts, 0);
  EXPECT_FALSE(lock().isShow());
}

TEST_F(MetaShopTest, StaminaIsNotSoldForAdvertsWhenFullAndTheButtonRestsTwoSeconds) {
  // 30 counts as full and 29 does not, so the two presses lie on either side of the limit.
  user->SetPhyNum(30);
  RechargeItem* stamina = Row(Good("p", 6, 1, 5, "3"));
  stamina->ClickBtnBuy();
  EXPECT_EQ(adverts, 0);
  // A refused press must not start the rest, or the button would be dead for two seconds after
  // doing nothing.
  EXPECT_TRUE(BuyButton(stamina)->interactable());

  user->SetPhyNum(29);
  stamina->ClickBtnBuy();
  EXPECT_EQ(adverts, 1);
  EXPECT_EQ(bought, std::vector<std::string>{"p"});
  EXPECT_FALSE(BuyButton(stamina)->interactable());
  // 1.9 s and then 2.1 s in total bracket the two-second rest, with a margin on each side for the
  // length of a frame.
  RunSeconds(1.9);
  EXPECT_FALSE(BuyButton(stamina)->interactable());
  RunSeconds(0.2);
  EXPECT_TRUE(BuyButton(stamina)->interactable());
}

TEST_F(MetaShopTest, TheRechargeTabRevealsTheMoneyDiamondsOfTheBottomSectionToo) {
  auto store = std::make_shared<StoreInfo>();
  store->physicalDic.TryAdd("p1", Good("p1", 6, 1, 5, "3"));
  store->goldDic.TryAdd("g1", Good("g1", 1, 4, 100, "2"));
  store->diamondDic.TryAdd("d1", Good("d1", 5, 2, 10, "2000"));
  store->diamondDic.TryAdd("d60", Good("d60", 5, 3, 60, "0.99"));
  user->storeInfo = store;
  ASSERT_NE(OpenShop(), nullptr);
  auto* tab = engine::Eng().scenes().FindObjectOfType<RechargeShop>();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->topContainer()->children().size(), 1u);
  // The diamond goods are split by how they are paid for: d1, bought with gold, joins g1 in the
  // middle, while d60, bought with money, is alone at the bottom.
  EXPECT_EQ(tab->midContainer()->children().size(), 2u);
  ASSERT_EQ(tab->botContainer()->children().size(), 1u);
  RunSeconds(1.0);
  engine::Object* money = tab->botContainer()->children()[0].get();
  EXPECT_TRUE(money->activeSelf());
  // Placed inside the list's clipped view, not lost while the frame popped in.
  const glm::vec2 centre = engine::Ui::CanvasCentre(*money);
  EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y));
  // The section's heading comes with its rows; the template keeps it hidden.
  engine::Object* title = Part("DiamondTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->activeInHierarchy());
}

TEST_F(MetaShopTest, TheAmountAndTheAdvertCountCanBeFittedAgain) {
  // 999 and 1000 are the two sides of the limit: three digits keep the normal size and four take
  // the one for long amounts.
  RechargeItem* small = Row(Good("s", 1, 2, 999, "10"));
  RechargeItem* large = Row(Good("l", 1, 2, 1000, "10"));
  small->FitTxtSize();
  large->FitTxtSize();
  auto amount = [](RechargeItem* item) { return item->node().Find("txtNum")->GetComponent<engine::Text>(); };
  EXPECT_EQ(amount(small)->fontSize, RechargeItem::kAmountFontSize);
  EXPECT_EQ(amount(large)->fontSize, RechargeItem::kLongAmountFontSize);

  // The count of watched adverts, on a green button while adverts are left and a grey one after.
  GoodsRef goods = Good("a", 5, 1, 10, "5", 4);
  RechargeItem* advert = Row(goods);
  advert->DecideADDiamondMoney();
  EXPECT_EQ(Caption(advert), "4/5");
  EXPECT_EQ(Face(advert), "Sprites/ui/btn_green");
  EXPECT_TRUE(BuyButton(advert)->enabled());
  // The row shares this record, so the new count is seen without another Init. This method writes
  // "5/5", whereas a row first made with its adverts used up carries the sold-out text.
  goods->currentVodNum = 5;
  advert->DecideADDiamondMoney();
  EXPECT_EQ(Caption(advert), "5/5");
  EXPECT_EQ(Face(advert), "Sprites/ui/btn_grey");
  EXPECT_FALSE(BuyButton(advert)->enabled());
}

// One long stamina row pops in however many there are; the middle rows follow one every 0.05 s from 0.15 s.
TEST_F(MetaShopTest, TheTabRevealsTheFirstLongRowAndThenTheMiddleRowsInTurn) {
  auto store = std::make_shared<StoreInfo>();
  store->physicalDic.TryAdd("p1", Good("p1", 6, 1, 5, "3"));
  store->physicalDic.TryAdd("p2", Good("p2", 6, 1, 10, "5"));
  for (const char* id : {"g1", "g2", "g3", "g4", "g5"}) store->goldDic.TryAdd(id, Good(id, 1, 4, 100, "2"));
  user->storeInfo = store;
  ASSERT_NE(OpenShop(), nullptr);
  // Lets the reveal that comes with opening finish, so that the one started below is timed from a
  // still list.
  RunSeconds(1.0);
  auto* tab = engine::Eng().scenes().FindObjectOfType<RechargeShop>();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->topContainer()->children().size(), 2u);
  ASSERT_EQ(tab->midContainer()->children().size(), 5u);
  // The long rows are hidden by hand to show which one ShowViews brings back. The middle rows are
  // left visible, so the count of 0 at the first moment proves that ShowViews hides them itself.
  for (const auto& row : tab->topContainer()->children()) row->SetActive(false);

  tab->ShowViews();
  auto shown = [&] {
    int count = 0;
    for (const auto& row : tab->midContainer()->children()) count += row->activeSelf() ? 1 : 0;
    return count;
  };
  // The first five moments lie halfway between steps, so a frame more or less changes no count.
  // The third row is due at 0.15 + 2 * 0.05 = 0.25 s, hence 3 at 0.275 s; the fifth is due at 0.35
  // s and checked at 0.4 s.
  const std::pair<double, int> moments[] = {{0.125, 0}, {0.175, 1}, {0.225, 2},
                                            {0.275, 3}, {0.325, 4}, {0.4, 5}};
  double at = 0;
  for (const auto& [moment, count] : moments) {
    // RunSeconds takes a length and not a point in time, so only the difference from the last
    // moment is run: 0.175 - 0.125 = 0.05 s.
    RunSeconds(moment - at);
    at = moment;
    EXPECT_EQ(shown(), count) << "at " << moment << " s";
  }
  EXPECT_TRUE(tab->topContainer()->children()[0]->activeSelf());
  EXPECT_FALSE(tab->topContainer()->children()[1]->activeSelf());
}

TEST_F(MetaShopTest, TheTabButtonsShowWhichTabIsOpen) {
  ShopPanel* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  // The recharge button's picture comes first and the skin button's second; comparing them as a
  // pair catches both being lit at once.
  auto looks = [&] {
    return std::make_pair(SpriteOf(Part("ShopPanel/panel/btnRechargeShop")),
                          SpriteOf(Part("ShopPanel/panel/btnSkinShop")));
  };
  EXPECT_EQ(looks(), std::make_pair(std::string("UI/Img/Shop/ShopBtnBG_ON"),
                                    std::string("UI/Img/Shop/ShopBtnBG_OFF")));
  shop->ShowSkinShop();
  EXPECT_EQ(looks(), std::make_pair(std::string("UI/Img/Shop/ShopBtnBG_OFF"),
                                    std::string("UI/Img/Shop/ShopBtnBG_ON")));
  shop->ShowRechargeShop();
  EXPECT_EQ(looks(), std::make_pair(std::string("UI/Img/Shop/ShopBtnBG_ON"),
                                    std::string("UI/Img/Shop/ShopBtnBG_OFF")));
}

TEST_F(MetaShopTest, SkinRowsShowTheSkinInUseAndALockedSkinCannotBeChosen) {
  user->SetCharacterIdx(10001);
  user->SetGoldNum(0);
  // Each role is an id, a price and whether it is owned. 10003 is owned in spite of its price, so
  // the flag and not the price decides whether it can be chosen.
  user->LevelGameRoleVoRole = {{10001, "0", true}, {10002, "100", false}, {10003, "200", true}};
  ShopPanel* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  shop->ShowSkinShop();
  RunSeconds(1.0);
  auto* tab = engine::Eng().scenes().FindObjectOfType<SkinShop>();
  ASSERT_NE(tab, nullptr);
  const auto& rows = tab->shopItemLst();
  ASSERT_EQ(rows.size(), 3u);
  auto caption = [&](int i) { return TextOf(rows[i]->node().Find("btnUse/Label")); };
  auto unlockShown = [&](int i) { return rows[i]->node().Find("btnCanBuy")->activeSelf(); };
  EXPECT_EQ(caption(0), "Using");
  EXPECT_EQ(SpriteOf(rows[0]->node().Find("btnUse/Face")), "Sprites/ui/btn_green");
  EXPECT_FALSE(unlockShown(0));
  EXPECT_EQ(caption(1), "Choose");
  // A locked row keeps its "Choose" button and shows the unlock button as well.
  EXPECT_TRUE(unlockShown(1));
  EXPECT_EQ(TextOf(rows[1]->node().Find("btnCanBuy/txtBuy")), "100");

  rows[1]->TouchUse();  // locked
  EXPECT_EQ(user->CharacterIdx(), 10001);
  EXPECT_TRUE(rows[0]->IsUse());

  // Choosing a skin has to update two rows: the new one, and the one that was in use, which goes
  // back to "Choose" without the tab being opened again.
  rows[2]->TouchUse();
  EXPECT_EQ(user->CharacterIdx(), 10003);
  EXPECT_TRUE(rows[2]->IsUse());
  EXPECT_FALSE(rows[0]->IsUse());
  EXPECT_EQ(caption(2), I18N::Instance().GetString(TextKey::kSkinUsing));
  EXPECT_EQ(caption(0), I18N::Instance().GetString(TextKey::kSkinChoose));
}

}  // namespace
