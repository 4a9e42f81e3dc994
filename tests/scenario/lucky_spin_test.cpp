// The lucky spin in the real scene: the draw table's boundaries, every stop setting stopping the wheel on its
// segment, free rolls (one at most), the prize pop-up paying each kind of prize, and the item segment always
// offering a piece the player does not own.
#include <algorithm>

#include "engine/core/log.hpp"
#include "progression/profile_data.hpp"
#include "progression/item.hpp"
#include "progression/shop_controller.hpp"
#include "progression/lucky_spin_controller.hpp"
#include "scenario/game_fixture.hpp"

namespace hoopduel::testing {
namespace {

// Starts each test on the lucky spin screen and lets it choose where the wheel stops. Tests either
// spend a free roll through Started or the button, which leaves the segment to the draw, or call
// TurnTo, which sets the segment and needs no roll.
class LuckySpinTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The manager opens the loading screen alone on its first frame, so the spin screen has to be
    // opened after that.
    Frames(2);
    manager().OpenScreen(ScreenId::LuckySpinScreen);
    Frames(1);
  }
  LuckySpinController& spin() { return Controller<LuckySpinController>(); }
  // Turns the wheel from a standstill as a spin that drew `segment` does, until it stops.
  void TurnTo(int segment) {
    // Starting from 0 lets a test read the final rotation as the distance turned.
    spin().Spin->transform().SetLocalRotation(0);
    spin().SelectedSegment = segment;
    spin().StopSpin = false;
    // The x of the segment's stop setting is its starting speed.
    spin().CurrentSpeed = spin().StopSetting(segment).x;
    ASSERT_TRUE(RunUntil([this] { return spin().StopSpin; }, 20)) << "the wheel never stopped";
  }
  void CollectPrize() { manager().CloseSingle(ScreenId::ShowReward); }
  // Returns the controller's own list, so changing a piece here changes it for the game too.
  std::vector<Item*>& Pieces(ShopTab kind) { return Controller<ShopController>().Buttons(kind); }
  // Owns every piece but the one named.
  void OwnAllBut(ShopTab keptKind, int kept) {
    for (ShopTab kind : {ShopTab::Shop_Head, ShopTab::Shop_Hand, ShopTab::Shop_Leg})
      for (std::size_t i = 0; i < Pieces(kind).size(); ++i)
        Pieces(kind)[i]->isBuy = kind == keptKind && static_cast<int>(i) == kept;
  }
  int Coins() const { return Controller<ProfileData>().GetCoin(); }
};

TEST(LuckySpinTable, EachDrawLandsOnTheSegmentOfItsBand) {
  // Both ends of each band are listed, so moving a boundary by one fails: 50 is still segment 0
  // and 51 is segment 1. Segment 5 has the single value 100.
  const std::pair<int, int> draws[] = {{0, 0},  {50, 0}, {51, 1}, {72, 1}, {73, 2}, {87, 2},
                                       {88, 3}, {94, 3}, {95, 4}, {99, 4}, {100, 5}};
  for (const auto& [r, segment] : draws) EXPECT_EQ(LuckySpinController::SegmentOfDraw(r), segment) << r;
}

TEST_F(LuckySpinTest, TheHomeButtonAndTheCoinCountLeaveTheTitleClear) {
  // Covering skips widgets that are not shown, so this needs the spin screen open, as SetUp leaves
  // it.
  EXPECT_EQ(Covering({"SpinWindown/Home", "TrasUIGenrate/Coins"},
                     {"SpinWindown/Title", "SpinWindown/Caption", "SpinWindown/Roll", "SpinWindown/FreeRoll"}),
            std::vector<std::string>{});
}

TEST_F(LuckySpinTest, EveryStopSettingEasesTheWheelToAStopOnItsSegmentAndPaysItsPrize) {
  const int coins[] = {50, 200, 500, 1000};
  for (int segment = 0; segment < 4; ++segment) {
    SCOPED_TRACE(segment);
    const int before = Coins();
    TurnTo(segment);
    EXPECT_EQ(spin().SegmentAt(spin().Spin->transform().LocalRotation()), segment);
    // 1080 degrees is three full turns; the absolute value allows either direction.
    EXPECT_GT(std::abs(spin().Spin->transform().LocalRotation()), 1080.0f) << "fewer than three turns";
    EXPECT_TRUE(Shown(ScreenId::ShowReward));
    // Checked before the pop-up is closed: the coins are paid when the wheel stops, not on
    // collecting.
    EXPECT_EQ(Coins() - before, coins[segment]);
    EXPECT_EQ(spin().CurrentSpeed, -1);
    EXPECT_FALSE(spin().isRolling);
    CollectPrize();
  }
  // These two pay a roll or a piece rather than a fixed sum, so only the landing is checked here;
  // later tests check what they give.
  for (int segment : {4, 5}) {
    TurnTo(segment);
    EXPECT_EQ(spin().SegmentAt(spin().Spin->transform().LocalRotation()), segment);
    CollectPrize();
  }
}

TEST_F(LuckySpinTest, AtMostOneFreeRollIsHeldAndASpinUsesIt) {
  EXPECT_EQ(spin().GetFreeRoll(), 0);
  EXPECT_FALSE(spin().ButtonRoll->Interactable());
  spin().Started();
  EXPECT_TRUE(spin().StopSpin) << "the wheel turned without a free roll";
  // Gives the roll at once because the fixture answers videos immediately as watched.
  spin().WatchVideoForRoll();
  EXPECT_EQ(spin().GetFreeRoll(), 1);
  EXPECT_TRUE(spin().ButtonRoll->Interactable());
  spin().WatchVideoForRoll();
  EXPECT_EQ(spin().GetFreeRoll(), 1) << "a second roll was held";
  spin().Started();
  EXPECT_EQ(spin().GetFreeRoll(), 0);
  Frames(1);
  EXPECT_TRUE(spin().isRolling);
  // Adding a roll and starting again are each refused with a status event, which makes the 2
  // below, and the held rolls stay at 0.
  spin().AddFreeRoll();
  spin().StartRolling();
  EXPECT_EQ(CountEvents("status"), 2) << "requests while the wheel turns are refused on screen";
  EXPECT_EQ(spin().GetFreeRoll(), 0);
  ASSERT_TRUE(RunUntil([this] { return spin().StopSpin; }, 20));
  // Holds as long as the draw is not segment 4, which would give a roll back; the fixture's fixed
  // seed keeps the draw the same from run to run.
  EXPECT_FALSE(spin().ButtonRoll->Interactable());
}

TEST_F(LuckySpinTest, SpinPressedWhileTheWheelTurnsSaysItIsRolling) {
  spin().WatchVideoForRoll();
  Click("SpinWindown/Roll");
  Frames(1);
  ASSERT_TRUE(spin().isRolling);
  Click("SpinWindown/Roll");
  ASSERT_EQ(CountEvents("status"), 1) << "the press was not answered";
  for (const auto& e : events)
    if (e["event"] == "status") { EXPECT_EQ(e["text"], "Spin is Rolling ..."); }
  ASSERT_TRUE(RunUntil([this] { return spin().StopSpin; }, 20));
  // Compared with the rolls held rather than with false, so it stays right if the wheel stopped on
  // the free spin segment.
  EXPECT_EQ(spin().ButtonRoll->Interactable(), spin().GetFreeRoll() > 0) << "stopped: pressable with a roll held";
}

TEST_F(LuckySpinTest, LandingOnTheFreeSpinSegmentGivesARollBackAndEnablesTheButton) {
  spin().WatchVideoForRoll();
  spin().Started();
  // Replaces the segment drawn by Started. The rolls held go from 1 to 0 on starting and back to 1
  // on landing.
  TurnTo(4);
  EXPECT_EQ(spin().GetFreeRoll(), 1);
  EXPECT_TRUE(spin().ButtonRoll->Interactable());
}

TEST_F(LuckySpinTest, TheItemSegmentOffersOnlyAPieceThePlayerDoesNotOwnAndGivesIt) {
  OwnAllBut(ShopTab::Shop_Leg, 4);
  // Repeated because a single draw could hit the only unowned piece by luck.
  for (int draw = 0; draw < 20; ++draw) {
    spin().DrawOfferedPiece();
    const SkinSave skin = spin().GetOfferedPiece();
    ASSERT_EQ(skin.typeSkin, ShopTab::Shop_Leg);
    ASSERT_EQ(skin.rSkin, 4);
  }
  TurnTo(5);
  EXPECT_FALSE(Pieces(ShopTab::Shop_Leg)[4]->isBuy) << "the piece was not given";
  // The piece must also be marked as owned in the saved profile, not just in memory.
  EXPECT_NE(store.GetString("Key_Shop_Leg").find(R"({"id":4,"isBuy":false)"), std::string::npos);
  CollectPrize();

  // Every piece owned: nothing to offer, and the item segment pays coins instead.
  const int before = Coins();
  // The last unowned piece was given by the turn above, so there is none left to offer.
  TurnTo(5);
  EXPECT_FALSE(spin().HasOfferedPiece());
  EXPECT_EQ(Coins() - before, 2000);
}

TEST_F(LuckySpinTest, OpeningTheScreenAfterTheOfferedPieceWasBoughtOffersAnother) {
  const SkinSave offered = spin().GetOfferedPiece();
  // Marks the offered piece as owned, as a purchase in the shop would.
  Pieces(offered.typeSkin)[static_cast<std::size_t>(offered.rSkin)]->isBuy = false;
  manager().OpenScreen(ScreenId::Home);
  // Leaving and coming back makes the screen check its saved offer again.
  manager().OpenScreen(ScreenId::LuckySpinScreen);
  const SkinSave next = spin().GetOfferedPiece();
  // True means the new piece can still be bought, so the player does not own it.
  EXPECT_TRUE(spin().isBuy(next.rSkin, next.typeSkin));
  const Item& piece = *Pieces(next.typeSkin)[static_cast<std::size_t>(next.rSkin)];
  // Segment 5 must show the picture of the new offer, not that of the piece just bought.
  EXPECT_EQ(spin().Segments[5]->Skin->sprite, Controller<ProfileData>().Catalogue.Texture(piece.Picture));
}

TEST_F(LuckySpinTest, ADamagedOfferIsReplacedWithAWarningNamingItsKeyAndTheCoinsStay) {
  // One text that does not parse, then two that do but name a kind or an index with no piece
  // behind it.
  for (const char* damaged : {"{broken", R"({"typeSkin":7,"rSkin":0})", R"({"typeSkin":1,"rSkin":999})"}) {
    SCOPED_TRACE(damaged);
    store.SetString("Key_Random_Skin", damaged);
    const int coins = Coins();
    engine::log::Capture log;
    // Opening the screen again, though it is already open, is what reads the damaged offer; the
    // log capture has to exist by then.
    manager().OpenScreen(ScreenId::LuckySpinScreen);
    EXPECT_TRUE(log.Contains("Key_Random_Skin"));
    const SkinSave skin = spin().GetOfferedPiece();
    EXPECT_TRUE(spin().isBuy(skin.rSkin, skin.typeSkin));
    EXPECT_EQ(Coins(), coins);
  }
}

}  // namespace
}  // namespace hoopduel::testing
