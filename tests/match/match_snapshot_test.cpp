// Reconnect snapshots: what a save keeps, which snapshot a roll-back takes, what the board looks
// like after it, and the re-match that starts the run again in the same layer.
#include "board/core/Hint.h"
#include "engine/render/SpriteFrameCache.h"
#include "match/MatchFixture.h"

using namespace match_testing;

namespace {

// The board of the match tests' server fixture: rows 0 to 7 coloured ((c + 2r) mod 4) + 1, the
// top row 1 1 2 4 4 1 3 3 4, four colours, no spawn cells (so nothing refills). Three moves, 30
// points each: (8,2)-(7,2), (8,5)-(7,5), (8,8)-(7,8).
std::map<std::string, std::string> ThreeMoves() {
  const int top[] = {1, 1, 2, 4, 4, 1, 3, 3, 4};
  std::string gmap;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const int r = RowOf(cell), c = ColOf(cell);
    // Row 7 under (8,2) gives (2 + 14) % 4 + 1 = 1, which the swap lifts beside the two 1s of the
    // top row.
    const int colour = r < 8 ? (c + 2 * r) % 4 + 1 : top[c];
    gmap += (gmap.empty() ? "" : ",") + ("{" + std::to_string(cell) + "," + std::to_string(colour) + "}");
  }
  return {{"g_map", gmap}, {"dw_sum", "4"}, {"step", "10"}};
}
// The moves use separate columns and clear only top row cells, with nothing above to fall and
// nothing to refill. Each one therefore leaves the others playable, and played in this order they
// bring the total to 30, 60 and 90.
constexpr std::pair<int, int> kMoves[] = {{Cell(8, 2), Cell(7, 2)}, {Cell(8, 5), Cell(7, 5)}, {Cell(8, 8), Cell(7, 8)}};

// What a roll-back must bring back, as plain values.
struct BoardState {
  std::vector<std::tuple<int, int, bool>> pieces;  // kind, mode, locked (kind -1: none)
  std::vector<std::pair<int, int>> covers;         // ice, snow
  std::set<std::tuple<int, int, int>> dividers;    // lower cell, upper cell, mode
  // Compared member by member: pieces and covers by their cell index, dividers as a set, so the
  // order in which the board lists them does not count.
  bool operator==(const BoardState&) const = default;
};

BoardState StateOf(const BoardModel& b) {
  BoardState s;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const BoardPiece& p = b.piece(cell);
    // An empty cell gets fixed values, so whatever its piece record still holds cannot make two
    // equal boards differ.
    s.pieces.emplace_back(b.hasPiece(cell) ? p.kind : -1, b.hasPiece(cell) ? p.mode : 0, b.hasPiece(cell) && p.locked);
    s.covers.emplace_back(b.cells[cell].ice, b.cells[cell].snow);
  }
  // The lower cell goes first, so a divider held as (19,10) equals one held as (10,19).
  for (const BoardDivider& d : b.dividers)
    s.dividers.emplace(std::min(d.first, d.second), std::max(d.first, d.second), d.mode);
  return s;
}

// A sign-up reply: 10 steps, rank 5, no clock.
_SignUpInfo TenSteps() {
  _SignUpInfo info;
  info.result = 1;
  info.stepLimit = 10;
  info.rank = 5;
  info.remainSeconds = -1;
  return info;
}

class MatchSnapshots : public MatchTest {
 protected:
  int Protect(int plain) const { return CMatchData::Instance()->GetSecretCode().Encode(plain); }
  int Plain(int stored) const { return CMatchData::Instance()->GetSecretCode().Decode(stored); }

  // The play scene's match layer, entered on a sign-up reply and the server's board.
  CAdMode* BuildLive(const std::map<std::string, std::string>& texts, const _SignUpInfo& signUp) {
    CMatchData::Instance()->SetMatchData(Record(texts));
    CMatchData::Instance()->SetSignUpInfo(signUp);
    GameInit::shareData()->setImgSum(4);
    match = CAdMode::createMatch();
    // The recorder takes the place of the layer's own hooks and forwards to them, so calls are
    // counted while the live match still reports and saves. It is put in before addChild to see
    // the entry as well.
    hooks.forward = &match->matchHooks();
    match->SetBoardHooks(&hooks);
    scene->addChild(match);
    RunToStill(match);
    return match;
  }
  // A snapshot keyed `total` of the board as it stands.
  void SaveAt(int total) {
    // The total is the key of a snapshot, so setting it first decides where the save goes. The
    // match keeps this total afterwards.
    match->setIntWinScore(total);
    match->saveAnimalMatrix();
  }
  // Every cover sprite in the board's clipping node.
  int CoverSprites() const {
    int n = 0;
    // Counted from the node tree and not from covers(), so a sprite dropped from the list but left
    // in the scene shows up as a difference.
    for (engine::Node* child : match->getClippingNodeSprite()->getChildren())
      if (dynamic_cast<CFloatSprite*>(child)) ++n;
    return n;
  }
  int FlyingLabels() const {
    int n = 0;
    // Labels that stand still, such as a fixed score text, run no actions and are left out.
    for (engine::Node* child : match->getChildren())
      if (dynamic_cast<engine::Label*>(child) && child->getNumberOfRunningActions() > 0) ++n;
    return n;
  }
  // The sprites stand exactly where the model has pieces, showing them.
  void ExpectSpritesShowTheModel() const {
    for (int cell = 0; cell < kBoardCells; ++cell) {
      ElimentSprite* sprite = match->pieceAt(cell);
      // A failed ASSERT leaves only this helper; the calling test carries on after it.
      ASSERT_EQ(sprite != nullptr, match->board().hasPiece(cell)) << cell;
      if (!sprite) continue;
      EXPECT_EQ(sprite->getDisplayMode(), match->board().piece(cell).mode) << cell;
      EXPECT_EQ(sprite->getIsLock(), match->board().piece(cell).locked) << cell;
      EXPECT_EQ(sprite->getParent(), match->getClippingNodeSprite()) << cell;
    }
    EXPECT_EQ(match->covers().size(), static_cast<size_t>(CoverSprites()));
    EXPECT_EQ(match->dividers().size(), match->board().dividers.size());
  }
};

TEST_F(MatchSnapshots, TheSnapshotAfterAKeyIsTheNextSaveAndNoneAfterTheLastOrAnUnknownKey) {
  BuildMatch(ThreeMoves());
  for (int total : {0, 30, 60}) SaveAt(total);
  // The last key, an unknown key and a negative one all give 0, which is also the key of the first
  // snapshot. The result alone cannot tell "none" from that key.
  const std::pair<int, int> cases[] = {{0, 30}, {30, 60}, {60, 0}, {45, 0}, {-5, 0}};
  for (const auto& [total, after] : cases) EXPECT_EQ(match->GetLastScore(total), after) << total;
  // A key saved again takes a new place in the order: what followed its first save follows the
  // key before it.
  SaveAt(30);
  // The order is now 0, 60, 30.
  EXPECT_EQ(match->GetLastScore(0), 60);
  EXPECT_EQ(match->GetLastScore(60), 30);
  EXPECT_EQ(match->GetLastScore(30), 0);
}

TEST_F(MatchSnapshots, BeyondTwentyTheOldestSnapshotLeavesEveryStore) {
  BuildMatch(ThreeMoves());
  for (int i = 0; i < 25; ++i) {
    // The step counter is stored with the snapshot, so it has to be set before each save: key 0
    // gets step 100 and key 240 gets step 76.
    CPlayerData::Instance()->SetStep(Protect(100 - i));
    SaveAt(10 * i);
  }
  EXPECT_EQ(match->SnapshotCount(), CAdMode::kMaxSnapshots);
  // The counter counts saves made, not snapshots held.
  EXPECT_EQ(match->SaveCounter(), 25);
  // Twenty-five saves with room for twenty push out keys 0 to 40. Their steps then read -1 and
  // their following key 0.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(match->HasSnapshot(10 * i)) << i;
    EXPECT_EQ(match->GetStepFromScore(10 * i), -1) << i;
    EXPECT_EQ(match->GetLastScore(10 * i), 0) << i;
  }
  for (int i = 5; i < 25; ++i) {
    EXPECT_TRUE(match->HasSnapshot(10 * i)) << i;
    EXPECT_EQ(match->GetStepFromScore(10 * i), 100 - i) << i;
  }
  EXPECT_EQ(match->GetLastScore(100), 110);
}

TEST_F(MatchSnapshots, ARollBackToATotalWithoutASnapshotAfterItUsesTheNewest) {
  BuildMatch(ThreeMoves());
  for (int i = 0; i < 25; ++i) {
    CPlayerData::Instance()->SetStep(Protect(100 - i));
    match->setIntAddstepscore(i);
    SaveAt(10 * i);
  }
  // Neither the total nor the one keyed 0 is held any more.
  match->restoreAnimalMatrix(35);
  // Key 35 was never saved, so the lookup gives 0, and key 0 has been pushed out. The newest
  // snapshot is the one from i = 24: total 240, move score 24, step 100 - 24 = 76.
  EXPECT_EQ(match->getIntWinScore(), 240);
  EXPECT_EQ(match->getIntWinScoreForSet(), 240);
  EXPECT_EQ(match->getIntAddstepscore(), 24);
  EXPECT_EQ(match->getIntStepForShow(), 76);
  EXPECT_EQ(Plain(CPlayerData::Instance()->GetStep()), 76);
  EXPECT_EQ(Plain(CMatchData::Instance()->GetSaveStep()), 76);
}

TEST_F(MatchSnapshots, ARollBackWithoutALaterSnapshotGoesToTheOneKeyedNought) {
  BuildLive(ThreeMoves(), TenSteps());
  // Entering the live match has already saved this board under key 0.
  const BoardState start = StateOf(match->board());
  Swap(match, kMoves[0].first, kMoves[0].second);
  ASSERT_EQ(match->getIntWinScore(), 30);
  match->restoreAnimalMatrix(30);  // the latest: nothing after it
  EXPECT_EQ(StateOf(match->board()), start);
  EXPECT_EQ(match->getIntWinScore(), 0);
  EXPECT_EQ(match->getIntStepForShow(), 10);
}

TEST_F(MatchSnapshots, ARollBackBringsBackPiecesLocksIceSnowAndVinesButNoRopes) {
  auto texts = With(ThreeMoves(), {{"lock", Cells({Cell(3, 3)})},
                                   {"ice", Cells({Cell(2, 2), Cell(2, 3)})},
                                   {"ice_sum", "2"},
                                   {"snow", Cells({Cell(5, 5)})},
                                   {"snow_sum", "2"},
                                   {"effect", "{" + std::to_string(Cell(4, 4)) + ",2}"},
                                   {"cane", "{10,19}"},
                                   {"m_cane", "{28,37}"},
                                   {"z_cane", "{57,58}"}});
  BuildMatch(texts);
  // The rope is added by hand after the build, so the board holds all the kinds of divider when it
  // is saved.
  match->putDivider(match->gridOfPoint(0, 7), match->gridOfPoint(1, 7), LineRope);
  BoardState saved = StateOf(match->board());
  SaveAt(0);
  // A roll-back to 0 takes the snapshot after key 0, so the same board is saved a second time
  // under key 10.
  SaveAt(10);
  match->restoreAnimalMatrix(0);
  // The rope is not kept.
  saved.dividers.erase({Cell(0, 7), Cell(1, 7), LineRope});
  EXPECT_EQ(StateOf(match->board()), saved);
  EXPECT_TRUE(match->board().piece(Cell(3, 3)).locked);
  EXPECT_EQ(match->board().cells[Cell(2, 2)].ice, 2);
  EXPECT_EQ(match->board().cells[Cell(5, 5)].snow, 2);
  // Two cells of ice and one of snow make three.
  EXPECT_EQ(match->covers().size(), 3u);  // the old board's cover sprites went first
  ExpectSpritesShowTheModel();
  // The total of 10 shows which of the two equal boards was taken.
  EXPECT_EQ(match->getIntWinScore(), 10);
}

TEST_F(MatchSnapshots, ASaveReplacesEveryEntryOfItsKeyEvenWithAnEmptyBoard) {
  BuildMatch(With(ThreeMoves(), {{"cane", "{10,19}"}, {"ice", Cells({Cell(2, 2)})}, {"ice_sum", "1"}}));
  SaveAt(0);
  match->setIntAddstepscore(7);
  // This first save under key 5 holds the full board and a move score of 7. If the second save
  // only added to it, the old pieces, vine and ice would come back below.
  SaveAt(5);
  // The same key saved again from an empty board, vines and ice gone.
  match->CleanMatrixAndMatrixGrid();
  match->RemoveFloatSpriteWithVect();
  match->setIntAddstepscore(3);
  SaveAt(5);
  match->restoreAnimalMatrix(0);
  for (int cell = 0; cell < kBoardCells; ++cell) EXPECT_FALSE(match->board().hasPiece(cell)) << cell;
  EXPECT_TRUE(match->board().dividers.empty());
  EXPECT_EQ(match->board().cells[Cell(2, 2)].ice, 0);
  EXPECT_TRUE(match->covers().empty());
  // The scores were kept beside the (no) pieces.
  EXPECT_EQ(match->getIntWinScore(), 5);
  EXPECT_EQ(match->getIntAddstepscore(), 3);
}

TEST_F(MatchSnapshots, ARollBackTakesTheFlyingNumbersAndEverythingOfAMoveInProgress) {
  BuildMatch(ThreeMoves());
  SaveAt(0);
  SaveAt(30);
  Drag(match, kMoves[0].first, kMoves[0].second);
  // Runs until the first number is in flight, for two seconds at most, so that the roll-back falls
  // in the middle of the move.
  for (int i = 0; i < 120 && FlyingLabels() == 0; ++i) frames(1);
  ASSERT_GT(FlyingLabels(), 0);
  // A selection, an armed tool with its marker.
  CMatchData::Instance()->SetTempToolCount(0);
  // The record names no tools, so one is handed out before ClickHammer arms it.
  match->RecoverTool(false, true, false);
  match->ClickHammer();
  ASSERT_NE(match->aperture(), nullptr);
  match->setBoolHaveClick(true);
  match->restoreAnimalMatrix(0);
  EXPECT_EQ(FlyingLabels(), 0);
  EXPECT_EQ(PlayData::shareData()->getOnSkill(), SkillNone);
  EXPECT_EQ(match->aperture(), nullptr);
  EXPECT_FALSE(match->getBoolHaveClick());
  // An id of 0 means that no piece is chosen for a swap.
  EXPECT_EQ(match->board().firstId, 0);
  EXPECT_EQ(match->board().secondId, 0);
  EXPECT_TRUE(match->board().pending.empty());
  EXPECT_FALSE(match->isDeadBoardWait());
  RunToStill(match);
  ExpectSpritesShowTheModel();
}

TEST_F(MatchSnapshots, ARollBackDuringARefillLeavesABoardThatPlaysOn) {
  BuildMatch(Layout(Bottom({"..1......", "11......."}), 10));
  SaveAt(0);
  // Both saves hold the untouched board, so the roll-back to 0 brings back a board whose only move
  // is still open.
  SaveAt(10);
  Drag(match, Cell(1, 2), Cell(0, 2));
  // The check flag goes down while pieces refill; the loop stops in the first frame where it is
  // down.
  for (int i = 0; i < 240 && match->getIsCheckEnable(); ++i) frames(1);
  ASSERT_FALSE(match->getIsCheckEnable()) << "no refill was under way";
  match->restoreAnimalMatrix(0);
  RunToStill(match);
  // The refill that was cut off can no longer raise the flags itself. If the roll-back left either
  // one down, the swap below could not be played.
  EXPECT_TRUE(match->getIsCheckEnable());
  EXPECT_TRUE(match->getIsTouchEnable());
  ExpectSpritesShowTheModel();
  // A move on the restored board is played out.
  const Played move = Swap(match, Cell(1, 2), Cell(0, 2));
  EXPECT_EQ(move.points, 30);
}

TEST_F(MatchSnapshots, TheSnapshotKeepsTheToolsHeldAndARollBackGivesBackAToolUsedSince) {
  BuildMatch(With(ThreeMoves(), {{"tool", "{1,1},{2,1},{3,1}"}}));
  SaveAt(0);
  // Taking the hammer leaves tools 1 and 3 for the save under key 10, and taking the realignment
  // leaves only 3 for key 20. The roll-back to 0 lands on key 10, so tool 1 returns and the hammer
  // does not.
  match->DeleteAndMoveTool(HandleHammer);
  SaveAt(10);
  match->DeleteAndMoveTool(HandleRealignment);
  SaveAt(20);
  ASSERT_EQ(match->HeldTools(), std::vector<int>{3});
  match->restoreAnimalMatrix(0);
  EXPECT_EQ(match->HeldTools(), (std::vector<int>{1, 3}));
  ASSERT_NE(match->toolButton(3), nullptr);
  // The buttons are laid out again for two tools, which puts the second one at half the width.
  EXPECT_NEAR(match->toolButton(3)->getPosition().x, match->getVisibleSize().width * 0.5f, 0.01);
  EXPECT_EQ(CMatchData::Instance()->GetTempToolCount(), 2);
}

TEST_F(MatchSnapshots, AReconnectRollsBackToTheBoardAfterTheServersTotalAndSettlesItOnce) {
  BuildLive(ThreeMoves(), TenSteps());
  Swap(match, kMoves[0].first, kMoves[0].second);
  Swap(match, kMoves[1].first, kMoves[1].second);
  const BoardState afterTwo = StateOf(match->board());
  Swap(match, kMoves[2].first, kMoves[2].second);
  ASSERT_EQ(match->getIntWinScore(), 90);
  ASSERT_EQ(match->getIntStepForShow(), 7);
  // Without this difference the comparison after the roll-back would pass even if nothing had been
  // restored.
  ASSERT_NE(StateOf(match->board()), afterTwo);

  // The server counted the first move only.
  CMatchData::Instance()->SetLocalMatchInfo({9, Protect(30)});
  // The server's figures are total 30 and step 9. The roll-back takes the snapshot after 30, which
  // is the board after the second move with total 60 and step 8, one move ahead of the server.
  CPlayerData::Instance()->SetStep(Protect(9));
  CStateMachine::Instance()->SetReconnectNetSychroData(true);
  const int settles = hooks.settles;
  // The restored move is left unsettled on purpose: its settle sends the second move again, and
  // the flag set above keeps that settle from taking another step.
  match->SynchronDataForRetryConnect();
  EXPECT_EQ(StateOf(match->board()), afterTwo);
  EXPECT_EQ(match->getIntWinScore(), 60);
  EXPECT_EQ(match->getIntWinScoreForSet(), 60);
  EXPECT_EQ(match->getIntAddstepscore(), 30);
  EXPECT_EQ(match->getIntStepForShow(), 8);
  EXPECT_EQ(Plain(CPlayerData::Instance()->GetStep()), 8);
  EXPECT_FALSE(match->isStepShown());
  EXPECT_FALSE(match->getIsMoveSettled());
  ExpectSpritesShowTheModel();
  // Only feedback from here on counts, since the same report was already sent when the move was
  // first played.
  const size_t seen = match->feedback().size();
  RunToStill(match);
  EXPECT_EQ(hooks.settles, settles + 1);
  // Reported again with the restored figures, the step not counted twice.
  const std::vector<std::string> shown(match->feedback().begin() + static_cast<long>(seen), match->feedback().end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "report 0 30 60 8"), shown.end());
  EXPECT_FALSE(CStateMachine::Instance()->GetReconnectNetSychroData());
}

TEST_F(MatchSnapshots, AReMatchEmptiesTheStoresAndStartsAgainFromTheReply) {
  BuildLive(With(ThreeMoves(), {{"tool", "{2,1}"}}), TenSteps());
  // The entry's own save, keyed 0.
  ASSERT_EQ(match->SnapshotCount(), 1);
  Swap(match, kMoves[0].first, kMoves[0].second);
  ASSERT_EQ(match->getIntWinScore(), 30);
  ASSERT_EQ(match->SnapshotCount(), 2);
  match->ClickHammer();
  Play(match, [&] {
    Tap(match, Cell(0, 0));
    // Half a second, long enough for the swing to land and use up the tool.
    frames(30);
  });
  ASSERT_TRUE(match->HeldTools().empty());
  ASSERT_FALSE(match->toolScores().empty());
  // A selection left open, which the re-match has to drop.
  match->setBoolHaveClick(true);
  const int counter = match->SaveCounter();

  // Steps, rank and time all differ from the first sign-up, so a value left over from the old run
  // cannot pass for a new one.
  _SignUpInfo reply;
  reply.result = 1;
  reply.stepLimit = 15;
  reply.rank = 8;
  reply.remainSeconds = 120;
  // As the dispatcher leaves it for the re-match.
  CMatchData::Instance()->SetSignUpInfo(reply);
  CPlayerData::Instance()->SetStep(Protect(15));
  // A used tool is noted so that the check for nought below has something to clear.
  CMatchData::Instance()->SetUseTool(1);
  match->ReMatch();
  EXPECT_EQ(match->getIntStepForShow(), 15);
  EXPECT_EQ(match->getLabelStepNumb()->getString(), "15");
  EXPECT_EQ(match->getLabelRank()->getString(), "8");
  EXPECT_EQ(match->getLabelWinScore()->getString(), "0");
  EXPECT_EQ(match->getCountDownLabel()->getString(), "00:02:00");
  EXPECT_EQ(match->GetWaterPercent(), 0.0f);
  EXPECT_EQ(match->getIntWinScore(), 0);
  EXPECT_EQ(match->getIntWinScoreForSet(), 0);
  EXPECT_EQ(match->getIntAddstepscore(), 0);
  EXPECT_EQ(Plain(CMatchData::Instance()->GetOriginScore()), 0);
  EXPECT_EQ(Plain(CMatchData::Instance()->GetSaveStep()), 15);
  EXPECT_EQ(CMatchData::Instance()->GetTotalStep(), 15);
  EXPECT_EQ(CMatchData::Instance()->GetLastRank(), 8);
  EXPECT_EQ(CMatchData::Instance()->GetCurrentRank(), 8);
  EXPECT_EQ(CMatchData::Instance()->GetUseTool(), 0);
  EXPECT_TRUE(match->toolScores().empty());
  // The tool spent in the first run is back, since the re-match hands out the record's tools
  // again.
  EXPECT_EQ(match->HeldTools(), std::vector<int>{2});
  EXPECT_EQ(CMatchData::Instance()->GetTempToolCount(), 1);
  EXPECT_FALSE(match->getBoolHaveClick());
  EXPECT_TRUE(match->isScheduled("CheckRankUpTimer"));
  // One new snapshot keyed 0; the counter went on.
  EXPECT_EQ(match->SnapshotCount(), 1);
  EXPECT_TRUE(match->HasSnapshot(0));
  // The stores are emptied but the save counter is not reset; the re-match adds its single save to
  // it.
  EXPECT_EQ(match->SaveCounter(), counter + 1);
  EXPECT_FALSE(match->HasSnapshot(30));
  EXPECT_EQ(match->GetStepFromScore(30), -1);
  // The new board is the record's again and plays.
  RunToStill(match);
  const Played move = Swap(match, kMoves[0].first, kMoves[0].second);
  EXPECT_EQ(move.points, 30);
  // The first move of the new run takes the step from 15 to 14, and the total starts from nought
  // again.
  EXPECT_NE(std::find(move.feedback.begin(), move.feedback.end(), "report 0 30 30 14"), move.feedback.end());
}

}  // namespace

// This test stands after the unnamed namespace has closed; the fixture and helpers inside it can
// still be named from here in the same file.
TEST_F(MatchSnapshots, ASwingUnderWayAtAReMatchNeverStrikesTheNewBoard) {
  BuildLive(With(ThreeMoves(), {{"tool", "{2,1}"}}), TenSteps());
  match->ClickHammer();
  Tap(match, Cell(0, 0));  // the swing lands 0.3 s later
  _SignUpInfo reply;
  reply.result = 1;
  reply.stepLimit = 15;
  reply.rank = 8;
  reply.remainSeconds = 120;
  CMatchData::Instance()->SetSignUpInfo(reply);
  CPlayerData::Instance()->SetStep(Protect(15));
  // The re-match comes before the swing lands and gives the hammer out anew, so a late strike
  // would use up the new tool and score on the new board.
  match->ReMatch();
  ASSERT_EQ(match->HeldTools(), std::vector<int>{2});
  const size_t seen = match->feedback().size();
  // Half a second takes the match past the 0.3 s at which the old swing would have landed.
  frames(30);
  EXPECT_EQ(match->HeldTools(), std::vector<int>{2});
  EXPECT_TRUE(match->toolScores().empty());
  const std::vector<std::string> after(match->feedback().begin() + static_cast<long>(seen), match->feedback().end());
  // Only feedback after the re-match is searched, so nothing the first run reported can affect the
  // result.
  EXPECT_EQ(std::find(after.begin(), after.end(), "hammer used"), after.end());
}
