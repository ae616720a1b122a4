// The lucky wheel's rules: host prize types to prize ids, pictures, follow-up screens and
// fly-to points; amount texts; the order in which the road's boxes open; which draws may spin.
#include <gmock/gmock.h>

#include "SideFixture.h"
#include "ui/CommonCode.h"

using namespace engine;

namespace {

using RulesTest = side_testing::SideTest;

// Tables of inputs and expected results pin down the wheel's rules without opening the popup. A
// host prize type is turned into a prize id, and that id then selects the picture, the follow-up
// screen and the point the prize flies to. Other tables cover amount texts, box order and the
// conditions for a spin. Most rules are plain lookups, but the last test follows state in the
// CTurntableData singleton, where the order of calls matters.
struct TypeCase {
  int type;
  int prizeId;
  int followUp;
};

// Host type 11 becomes prize 3, which leads to follow-up 2, and 998 becomes prize 4 with follow-up
// 3. Types without a mapping, such as 7 or -1, fall to prize 0, which shares follow-up 1 with gold
// and gems.
TEST_F(RulesTest, HostTypesBecomePrizeIdsAndPrizeIdsDecideWhatOpensNext) {
  const TypeCase cases[] = {
      {1, 1, 1}, {0, 2, 1}, {11, 3, 2}, {998, 4, 3}, {7, 0, 1}, {2, 0, 1}, {-1, 0, 1}, {999, 0, 1},
  };
  CTurntableData* data = CTurntableData::Instance();
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.type);
    const int id = CTurntableData::GetAwardIdByAwardType(c.type);
    EXPECT_EQ(id, c.prizeId);
    // The setter takes a prize id but the getter answers with the follow-up screen, so the two
    // values normally differ.
    data->SetAwardClass(id);
    EXPECT_EQ(data->GetAwardClass(), c.followUp);
  }
  // Potions and tools, which no host type gives, open the level entry popup.
  for (int id = 5; id <= 9; ++id) {
    data->SetAwardClass(id);
    EXPECT_EQ(data->GetAwardClass(), 0) << id;
  }
}

struct PictureCase {
  int prizeId;
  int amount;
  const char* picture;
};

// Gold changes picture at 100 and 1000, gems at 10 and 100, and the rows sit on both sides of
// those steps. An amount of 0 still has a picture for gold but none for prize 0. Negative amounts
// and the unknown id 10 give an empty name.
TEST_F(RulesTest, ThePictureFollowsThePrizeAndItsAmount) {
  const PictureCase cases[] = {
      {1, 0, "com_many_gold_1.png"},     {1, 99, "com_many_gold_1.png"},  {1, 100, "com_many_gold_2.png"},
      {1, 500, "com_many_gold_2.png"},   {1, 999, "com_many_gold_2.png"}, {1, 1000, "com_many_gold_3.png"},
      {2, 9, "com_many_gem_1.png"},      {2, 10, "com_many_gem_2.png"},   {2, 99, "com_many_gem_2.png"},
      {2, 100, "com_many_gem_3.png"},    {3, 1, "com_seize_coupon.png"},  {4, 1, "com_ticket.png"},
      {0, 1, "com_fee_1.png"},           {0, 5000, "com_fee_1.png"},      {0, 0, ""},
      {5, 1, "com_bottle_1.png"},        {6, 1, "com_bottle_2.png"},      {7, 1, "com_rearrange.png"},
      {8, 1, "com_hammer.png"},          {9, 1, "com_magic_stick.png"},   {1, -1, ""},
      {4, -5, ""},                       {10, 1, ""},
  };
  for (const PictureCase& c : cases)
    EXPECT_EQ(CTurntableData::GetAwardImage(c.prizeId, c.amount), c.picture) << c.prizeId << " x " << c.amount;
}

// The ratios count from the top-left while the scene's y grows upwards, hence the 1 - y. Gold at
// (0.276, 0.036) lands at about (149, 925) on the 540 by 960 scene.
TEST_F(RulesTest, PrizesFlyToTheirCounters) {
  const std::pair<int, Vec2> cases[] = {
      {1, {0.276f, 0.036f}}, {2, {0.67f, 0.036f}},  {5, {0.143f, 0.144f}}, {6, {0.143f, 0.144f}},
      {7, {0.093f, 0.044f}}, {9, {0.093f, 0.044f}}, {0, {0.1f, 0.921f}},   {3, {0.1f, 0.921f}},
      {4, {0.1f, 0.921f}},
  };
  for (const auto& [id, ratio] : cases) {
    const Vec2 p = CTurntableData::Instance()->GetAwardFlyToPosByItemId(id);
    EXPECT_NEAR(p.x, 540 * ratio.x, 1e-3) << id;
    EXPECT_NEAR(p.y, 960 * (1 - ratio.y), 1e-3) << id;
  }
}

// From 10000 on, the amount is divided by 10000. Exact multiples lose the decimals, so 30000 is
// "x3"; others keep one, so 25000 is "x2.5" and 10001 is "x1.0". Smaller and negative amounts stay
// as they are.
TEST_F(RulesTest, LargeAmountsAreShownInTensOfThousands) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"}, {500, "500"}, {9999, "9999"}, {10000, "x1"}, {30000, "x3"}, {25000, "x2.5"}, {10001, "x1.0"},
      {-20, "-20"},
  };
  for (const auto& [amount, text] : cases)
    EXPECT_EQ(CTurntableData::Instance()->GetDisplayNumbStr(amount), text) << amount;
}

TEST_F(RulesTest, TheBoxesOpenInRoadOrder) {
  // 0 means nothing drawn yet and leads to box 1. The last box, 100, and values that are no box,
  // such as 5 or -1, lead to 0.
  const std::pair<int, int> successor[] = {{0, 1}, {1, 10}, {10, 20}, {20, 30}, {30, 40},
                                           {40, 50}, {50, 100}, {5, 0}, {100, 0}, {-1, 0}};
  for (const auto& [stored, next] : successor)
    EXPECT_EQ(CTurntableData::GetNextTreasureIdByAlreadyGetTreasureId(stored), next) << stored;
  // A box may be drawn when it is not above the successor of the last one drawn.
  auto mayDraw = [](int stored, int box) { return box <= CTurntableData::GetNextTreasureIdByAlreadyGetTreasureId(stored); };
  // With box 1 drawn the limit is 10, so 1 and 10 pass and 20 does not. The comparison alone does
  // not exclude a box already drawn.
  EXPECT_TRUE(mayDraw(1, 1));
  EXPECT_TRUE(mayDraw(1, 10));
  EXPECT_FALSE(mayDraw(1, 20));
  // After 50 the limit is 100, which admits all six boxes; the unknown 5 gives a limit of 0, which
  // admits none.
  for (int box : {1, 10, 20, 30, 40, 50}) {
    EXPECT_TRUE(mayDraw(50, box)) << box;
    EXPECT_FALSE(mayDraw(5, box)) << box;
  }
  EXPECT_FALSE(mayDraw(0, 10));  // with 12 levels passed and nothing drawn, box 10 waits for box 1
}

// A spin needs state exactly 1, a sector from 0 to 7 and a VIP level from 0 to 6. {1, 7, 6} sits
// on both upper bounds, while {1, 8, 1} and {1, 3, 7} are each one past.
TEST_F(RulesTest, OnlyAGrantedDrawOfAWheelSectorForAVipTabMaySpin) {
  struct Case {
    int state, index, vip;
    bool spins;
  };
  const Case cases[] = {
      {1, 0, 0, true},  {1, 7, 6, true},   {1, 3, 1, true},  {0, 3, 1, false}, {2, 3, 1, false},
      {-1, 3, 1, false}, {1, -1, 1, false}, {1, 8, 1, false}, {1, 3, -1, false}, {1, 3, 7, false},
  };
  for (const Case& c : cases) {
    _QZLuckDrawRes draw;
    draw.state = c.state;
    draw.index = c.index;
    EXPECT_EQ(CTurntableData::IsGrantedDraw(draw, c.vip), c.spins) << c.state << " " << c.index << " " << c.vip;
  }
}

TEST_F(RulesTest, TheStoreKeepsTheHostsAnswersAndAPhoneOnceBoundStaysBound) {
  CTurntableData* data = CTurntableData::Instance();
  // An answer of 0 still counts as an answer: the arrival flag rises while the phone stays
  // unbound.
  GetCellBindResult(0);
  EXPECT_TRUE(data->GetAlreadGetBindCell());
  EXPECT_FALSE(data->GetIsBindCellPhoneNumber());
  GetCellBindResult(1);
  // Once bound, the setter ignores false, so a later negative answer cannot undo the binding.
  data->SetIsBindCellPhoneNumber(false);
  EXPECT_TRUE(data->GetIsBindCellPhoneNumber());

  _QZLuckDrawRes draw;
  draw.state = 1;
  draw.index = 4;
  GetTurntableAward(draw);
  EXPECT_TRUE(data->GetAlreadyGetAward());
  EXPECT_EQ(data->GetTurntableAwardInfo().index, 4);

  // Reset does clear the binding, unlike the setter, and drops the award flag too.
  data->Reset();
  EXPECT_FALSE(data->GetAlreadyGetAward());
  EXPECT_FALSE(data->GetIsBindCellPhoneNumber());
  EXPECT_EQ(GetTurntableSectorCounter(), 0);
}

}  // namespace
