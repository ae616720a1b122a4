// The seize-treasure screen on the hub: the shop, a treasure's detail and its purchase.
#include "seize/SeizeFixture.h"

using namespace seize_testing;
using treasure_testing::Reply;

namespace {

class SeizeShop : public SeizeScreenTest {};

TEST_F(SeizeShop, TheLoginReplyOpensTheShopOnce) {
  CSeizeTreasure* s = OpenScreen({Treasure(11, 100, 40), Treasure(12, 50, 50)});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(g_seize_treasure, s);
  EXPECT_TRUE(CStateMachine::Instance()->GetSeizeTreasureSt());
  EXPECT_EQ(s->GetModel().tableMode, SeizeTableShop);
  EXPECT_EQ(CellsShown(), 2);
  EXPECT_FALSE(loading());
  hub()->AddSeizeTreasure();
  EXPECT_EQ(screen(), s) << "a second login reply adds nothing";
}

TEST_F(SeizeShop, TappingATreasureAsksForItAndItsReplyOpensTheDetail) {
  OpenScreen({Treasure(11, 100, 40)});
  Press(Item(11));
  EXPECT_EQ(SentIds(), std::vector<int>{201});
  EXPECT_TRUE(loading());
  FromServer(Reply(kStAskTreasure, {0, 0, 30}));
  EXPECT_FALSE(loading());
  EXPECT_NE(screen()->GetPurchaseBox(), nullptr);
}

}  // namespace
