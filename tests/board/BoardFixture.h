#pragma once
// A level board built from layout texts, played by scripted touches and run to a still board.
//
//   BoardTest::Build({{"g_map", GMap({...})}, {"effect", "{4,1}"}})   the board of those texts
//   Swap(from, to)                                                    a drag, run until still
//   result.removed[0], result.afterFirstPass, result.scores, ...      what the move did
//
// Layouts are written as pictures (BoardPictures.h). The top row spawns new pieces unless a test
// says otherwise, and new pieces take a colour that makes no run where they land.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/BoardLayoutStore.h"
#include "board/BoardPictures.h"
#include "board/MatrixData.h"
#include "board/core/BoardModel.h"
#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "enginedata/TempDir.h"
#include "play/LevelScene.h"
#include "play/SinglePlay.h"
#include "support/Headless.h"
#include "ui/Muisc.h"

namespace board_testing {

// What one move did.
struct MoveResult {
  Recorder events;
  BoardModel afterFirstPass;  // the board at the end of the frame of the first removals
  std::vector<BoardModel> afterPasses;  // the same for every frame with removals
  int firstPassPoints = 0;    // scored by the end of that frame
  std::vector<int> sounds;    // the sounds played, in order (MusicEnum)
  int stepsUsed = 0;
  int points = 0;             // total score gained
  std::vector<std::string> feedback;
  std::vector<int> removedFirst() const {
    std::vector<int> cells = events.removed.empty() ? std::vector<int>{} : events.removed[0];
    std::sort(cells.begin(), cells.end());
    return cells;
  }
};

class BoardTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    engine::setLogToStderr(false);
    engine::Clock::instance().setFixed(1767268800.0);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    roots_ = files->getResourceRoots();
    files->setSearchPaths({"animal"});
    files->addResourceRootFront(dir_.path());
    LoadBoardSheets();
    engine::seedRandom(7);
    CStateMachine::Instance()->Reset();
    CSingleData::Instance()->SetTaskFinishStatus(false);
    PlayData::shareData()->setOnSkill(SkillNone);
    CPlayerData::Instance()->SetModuelTag(0);
  }
  void TearDown() override {
    board = nullptr;
    HeadlessTest::TearDown();
    engine::FileUtils::getInstance()->setResourceRoots(roots_);
  }

  // The board of layout 1 written with these texts; runs until the grow-in is over.
  CSinglePlay* Build(const std::map<std::string, std::string>& texts, ColourSupplier colours = ColourWithoutRun) {
    Make(texts, std::move(colours));
    RunToStill();
    return board;
  }
  // The same without running a frame.
  CSinglePlay* Make(const std::map<std::string, std::string>& texts, ColourSupplier colours = ColourWithoutRun) {
    engine::Value level = engine::Value::dict();
    for (const auto& [key, text] : texts) level.set(key, text);
    engine::Value file = engine::Value::dict();
    file.set("map1", level);
    EXPECT_TRUE(engine::writePlistAtomic(dir_.file("stand_map.plist"), file));
    CPlayerData::Instance()->SetEnterWhichLv(1);
    GameInit::shareData()->setInitLv(0, 1);
    board = CSinglePlay::createWithLayout(ReadBoardLayout(1), std::move(colours));
    board->setBoolFinishAddGoal(true);  // no goal introduction
    board->SetEventObserver(&recorder_);
    scene->addChild(board);
    return board;
  }

  // Where a finger touches the piece on a cell.
  engine::Vec2 At(int cell) const { return board->positionOfItem(RowOf(cell), ColOf(cell)); }

  void Drag(int from, int to) {
    input()->touchBegan(0, At(from));
    frames(1);
    input()->touchMoved(0, At(to));
    frames(1);
    input()->touchEnded(0, At(to));
  }
  void Tap(int cell) {
    input()->touchBegan(0, At(cell));
    frames(1);
    input()->touchEnded(0, At(cell));
    frames(1);
  }

  // Frames until the board rests: idle, settled, nothing to refill or fire, for two frames.
  void RunToStill(int limit = 3600) {
    int still = 0;
    for (int i = 0; i < limit && still < 2; ++i) {
      recorder_.newFrame = true;
      frames(1);
      const BoardModel& m = board->board();
      const bool rest = board->isIdle() && board->isSettled() && !m.needRefill && m.pending.empty() && !AnyPieceMoving();
      still = rest ? still + 1 : 0;
    }
  }
  bool AnyPieceMoving() const {
    for (int c = 0; c < kBoardCells; ++c)
      if (ElimentSprite* p = board->pieceAt(c); p && p->getNumberOfRunningActions() > 0) return true;
    return false;
  }

  // A drag from `from` onto `to`, run until the board is still.
  MoveResult Swap(int from, int to) { return Play([&] { Drag(from, to); }); }

  template <class Gesture>
  MoveResult Play(Gesture gesture) {
    MoveResult result;
    recorder_ = Recorder{};
    engine::AudioEngine::getInstance()->clearCalls();
    const int steps = board->getIntStepForShow();
    const int score = board->getIntTotalScore();
    gesture();
    size_t batches = 0;
    int still = 0;
    for (int i = 0; i < 3600 && still < 2; ++i) {
      recorder_.newFrame = true;
      frames(1);
      if (recorder_.removed.size() > batches) {
        batches = recorder_.removed.size();
        result.afterPasses.push_back(board->board());
        if (batches == 1) {
          result.afterFirstPass = board->board();
          result.firstPassPoints = recorder_.points();
        }
      }
      const BoardModel& m = board->board();
      const bool rest = board->isIdle() && board->isSettled() && !m.needRefill && m.pending.empty() && !AnyPieceMoving();
      still = rest ? still + 1 : 0;
    }
    result.events = recorder_;
    result.stepsUsed = steps - board->getIntStepForShow();
    result.points = board->getIntTotalScore() - score;
    result.sounds = SoundsPlayed();
    result.feedback = board->feedback();
    return result;
  }

  // The board sounds asked of the audio engine since its log was last cleared.
  static std::vector<int> SoundsPlayed() {
    std::vector<int> ids;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->calls()) {
      if (call.kind != "playEffect") continue;
      for (int id = 0; id < kMusicCount; ++id)
        if (CMuisc::Instance()->GetNameOfMusic(id) == call.file) ids.push_back(id);
    }
    return ids;
  }

  int KindAt(int cell) const { return board->board().piece(cell).kind; }
  int ModeAt(int cell) const { return board->board().piece(cell).mode; }

  CSinglePlay* board = nullptr;

 private:
  testing_support::TempDir dir_;
  std::vector<std::string> roots_;
  Recorder recorder_;
};

}  // namespace board_testing
