#pragma once
// Match boards built from a server's board record, played by scripted touches and run to a
// still board; and the level's board of the same record beside it, for the rows that compare
// the two policies.
//
//   _MapData record = Record(Layout(Bottom({...})));     the record of a picture's layout texts
//   CAdMode* m = BuildMatch(record);                     the match board, grown in and still
//   CSinglePlay* l = BuildLevel(record);                 the level's board of the same record
//   Played p = Swap(m, from, to);                        a drag, run until the board is still
//
// The record reaches both boards through the layout store (MatrixData::SetMapDataForTest, read
// as a live match reads it). New pieces take colours that make no run where they land, unless a
// test gives its own; the match's extra draw before each new piece still happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BoardLayoutStore.h"
#include "board/BoardPictures.h"
#include "board/RuleBoard.h"
#include "board/MatrixData.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/SingleData.h"
#include "data/StateMachine.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "match/AdMode.h"
#include "play/LevelScene.h"
#include "play/SinglePlay.h"
#include "support/Headless.h"
#include "ui/Muisc.h"

namespace match_testing {

using namespace board_testing;

// The board record of layout texts (the keys of a level layout); a text longer than its field is
// cut to the field's width, with no terminator.
inline _MapData Record(const std::map<std::string, std::string>& texts) {
  _MapData m;
  auto text = [&](const char* key, char* field, size_t width) {
    auto it = texts.find(key);
    if (it != texts.end()) std::memcpy(field, it->second.data(), std::min(width, it->second.size()));
  };
  auto number = [&](const char* key, int32_t& field) {
    auto it = texts.find(key);
    if (it != texts.end()) field = std::stoi(it->second);
  };
  text("diff_line", m.diff_line, sizeof m.diff_line);
  text("cane", m.cane, sizeof m.cane);
  text("create", m.create, sizeof m.create);
  text("eddy", m.eddy, sizeof m.eddy);
  text("effect", m.effect, sizeof m.effect);
  text("empty", m.empty, sizeof m.empty);
  text("g_map", m.g_map, sizeof m.g_map);
  text("ice", m.ice, sizeof m.ice);
  text("invalid", m.invalid, sizeof m.invalid);
  text("lock", m.lock, sizeof m.lock);
  text("m_cane", m.m_cane, sizeof m.m_cane);
  text("snow", m.snow, sizeof m.snow);
  text("tool", m.tool, sizeof m.tool);
  text("z_cane", m.z_cane, sizeof m.z_cane);
  number("dw_sum", m.dw_sum);
  number("ice_sum", m.ice_sum);
  number("snow_sum", m.snow_sum);
  number("step", m.step);
  return m;
}

// The layout texts of a picture with more texts added (or replaced).
inline std::map<std::string, std::string> With(std::map<std::string, std::string> texts,
                                               const std::map<std::string, std::string>& more) {
  for (const auto& [k, v] : more) texts[k] = v;
  return texts;
}

// A cell list text.
inline std::string Cells(std::initializer_list<int> cells) {
  std::string text;
  for (int c : cells) text += (text.empty() ? "" : ",") + std::to_string(c);
  return text;
}

// The hooks a test hears, forwarded to the layer's own.
struct HookRecorder : BoardHooks {
  BoardHooks* forward = nullptr;
  std::function<void()> onSettled;  // runs after the forwarded settle work
  std::vector<std::string> calls;
  int newPieces = 0;
  int settles = 0;

  void BeforeNewPiece() override {
    ++newPieces;
    if (forward) forward->BeforeNewPiece();
  }
  void OnMoveSettled() override {
    ++settles;
    calls.push_back("settled");
    if (forward) forward->OnMoveSettled();
    if (onSettled) onSettled();
  }
  void OnToolUsed(int skill) override { calls.push_back("tool " + std::to_string(skill)); }
  void OnPieceRemoved(int kind, int cell, int delay) override {
    calls.push_back("mirror " + std::to_string(kind) + "@" + std::to_string(cell) + "+" + std::to_string(delay));
  }
  void OnObstacleCleared(int tag, int cell, int other) override {
    calls.push_back("obstacle " + std::to_string(tag) + "@" + std::to_string(cell) + (other >= 0 ? "/" + std::to_string(other) : ""));
  }
  void OnGiftBoxScored(int points, int portrait, int cell) override {
    calls.push_back("gift " + std::to_string(points) + " portrait " + std::to_string(portrait) + "@" + std::to_string(cell));
  }
};

// What one move did on either board.
struct Played {
  Recorder events;
  std::vector<int> sounds;  // played, after the sound blocks
  int points = 0;
  int stepsUsed = 0;
  std::vector<std::string> feedback;  // new feedback lines of the move
  std::vector<std::string> hooks;     // new hook calls of the move (match only)
  // The cells whose pieces started leaving in the first frame of removals, in order.
  std::vector<int> removedFirst() const {
    std::vector<int> cells = events.removed.empty() ? std::vector<int>{} : events.removed[0];
    std::sort(cells.begin(), cells.end());
    return cells;
  }
};

class MatchTest : public testing_support::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    engine::setLogToStderr(false);
    engine::Clock::instance().setFixed(1767268800.0);
    engine::FileUtils::getInstance()->setSearchPaths({"animal"});
    LoadBoardSheets();
    engine::seedRandom(7);
    srand48(7);
    CStateMachine::Instance()->Reset();
    CSingleData::Instance()->SetTaskFinishStatus(false);
    CSingleData::Instance()->SetTaskSuccessSt(false);
    CSingleData::Instance()->SetTaskFailureSt(false);
    CMatchData::Instance()->Reset();
    CMatchData::Instance()->SetSecretCode(_SecretCode{{1, 2, 3, 4}});
    PlayData::shareData()->setOnSkill(SkillNone);
    CPlayerData::Instance()->SetModuelTag(1);
    GameInit::shareData()->setInitLv(1, 1);
  }
  void TearDown() override {
    match = nullptr;
    level = nullptr;
    HeadlessTest::TearDown();
    CPlayerData::Instance()->SetModuelTag(0);
  }

  // The match board of the record, grown in and still.
  CAdMode* BuildMatch(const _MapData& record, ColourSupplier colours = ColourWithoutRun) {
    MatrixData::sharedMatrix()->SetMapDataForTest(record);
    GameInit::shareData()->setImgSum(4);
    match = CAdMode::create(std::move(colours));
    hooks.forward = &match->matchHooks();
    match->SetBoardHooks(&hooks);
    match->SetEventObserver(&matchEvents_);
    scene->addChild(match);
    RunToStill(match);
    return match;
  }
  CAdMode* BuildMatch(const std::map<std::string, std::string>& texts, ColourSupplier colours = ColourWithoutRun) {
    return BuildMatch(Record(texts), std::move(colours));
  }

  // The level's board of the same record (read through the layout store), grown in and still,
  // taking touches at once.
  CSinglePlay* BuildLevel(const _MapData& record, ColourSupplier colours = ColourWithoutRun) {
    MatrixData::sharedMatrix()->SetMapDataForTest(record);
    const BoardLayout layout = ReadBoardLayout(1);
    level = CSinglePlay::createWithLayout(layout, std::move(colours));
    level->setBoolFinishAddGoal(true);
    level->SetEventObserver(&levelEvents_);
    scene->addChild(level);
    RunToStill(level);
    return level;
  }
  CSinglePlay* BuildLevel(const std::map<std::string, std::string>& texts, ColourSupplier colours = ColourWithoutRun) {
    return BuildLevel(Record(texts), std::move(colours));
  }

  // ---- Gestures (on either board)

  template <class Layer>
  engine::Vec2 At(Layer* layer, int cell) const {
    return layer->positionOfItem(RowOf(cell), ColOf(cell));
  }
  template <class Layer>
  void Drag(Layer* layer, int from, int to) {
    input()->touchBegan(0, At(layer, from));
    frames(1);
    input()->touchMoved(0, At(layer, to));
    frames(1);
    input()->touchEnded(0, At(layer, to));
  }
  template <class Layer>
  void Tap(Layer* layer, int cell) {
    input()->touchBegan(0, At(layer, cell));
    frames(1);
    input()->touchEnded(0, At(layer, cell));
    frames(1);
  }

  // ---- Running to a still board

  static bool AnyPieceMoving(const CAdMode* m) {
    for (int c = 0; c < kBoardCells; ++c)
      if (ElimentSprite* p = m->pieceAt(c); p && p->getNumberOfRunningActions() > 0) return true;
    return false;
  }
  static bool AnyPieceMoving(const CSinglePlay* l) {
    for (int c = 0; c < kBoardCells; ++c)
      if (ElimentSprite* p = l->pieceAt(c); p && p->getNumberOfRunningActions() > 0) return true;
    return false;
  }
  static bool AtRest(const CAdMode* m) {
    const BoardModel& b = m->board();
    // (Every chain pass counts as movement, so a still board shows isAnimating at a frame's end.)
    return m->getIsTouchEnable() && !b.needRefill && b.pending.empty() && !m->isDeadBoardWait() && !m->isReshuffleWait() &&
           !AnyPieceMoving(m);
  }
  static bool AtRest(const CSinglePlay* l) {
    const BoardModel& b = l->board();
    return l->isIdle() && l->isSettled() && !b.needRefill && b.pending.empty() && !l->isStuck() && !AnyPieceMoving(l);
  }
  // Moves the wall clock on by `seconds` (it also moves with the frames).
  static void Later(double seconds) {
    engine::Clock::instance().setFixed(static_cast<double>(engine::Clock::instance().nowSeconds()) + seconds);
  }

  template <class Layer>
  void RunToStill(Layer* layer, int limit = 3600) {
    int still = 0;
    for (int i = 0; i < limit && still < 2; ++i) {
      frames(1);
      still = AtRest(layer) ? still + 1 : 0;
    }
  }

  // A gesture on a board, run until it is still: what it did.
  template <class Layer, class Gesture>
  Played Play(Layer* layer, Gesture gesture) {
    Played result;
    Recorder& events = std::is_same_v<Layer, CAdMode> ? matchEvents_ : levelEvents_;
    events = Recorder{};
    engine::AudioEngine::getInstance()->clearCalls();
    const size_t feedback = layer->feedback().size();
    const size_t calls = hooks.calls.size();
    const int steps = layer->getIntStepForShow();
    const int score = layer->getIntWinScore();
    gesture();
    frames(1);
    RunToStill(layer);
    result.events = events;
    result.sounds = SoundsPlayed();
    result.points = layer->getIntWinScore() - score;
    result.stepsUsed = steps - layer->getIntStepForShow();
    result.feedback.assign(layer->feedback().begin() + static_cast<long>(feedback), layer->feedback().end());
    if (std::is_same_v<Layer, CAdMode>) result.hooks.assign(hooks.calls.begin() + static_cast<long>(calls), hooks.calls.end());
    return result;
  }
  template <class Layer>
  Played Swap(Layer* layer, int from, int to) {
    return Play(layer, [&] { Drag(layer, from, to); });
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
  static int Count(const std::vector<int>& v, int x) { return static_cast<int>(std::count(v.begin(), v.end(), x)); }

  // The children of a layer showing a frame, at a z.
  static std::vector<engine::Node*> ChildrenShowing(engine::Node* layer, const std::string& frame) {
    std::vector<engine::Node*> out;
    for (engine::Node* child : layer->getChildren()) {
      nlohmann::ordered_json j;
      child->dumpFields(j);
      if (j.contains("frame") && j["frame"] == frame) out.push_back(child);
    }
    return out;
  }

  CAdMode* match = nullptr;
  CSinglePlay* level = nullptr;
  HookRecorder hooks;

 private:
  Recorder matchEvents_, levelEvents_;
};

}  // namespace match_testing
