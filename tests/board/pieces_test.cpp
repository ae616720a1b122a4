// Board pieces, cells, dividers and covers: what the player sees change as the board drives them.
#include <nlohmann/json.hpp>

#include "board/BoardTest.h"
#include "board/ElimentSprite.h"
#include "board/GridSprite.h"
#include "board/MatrixData.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {

// The fixture for the piece, cell, divider and cover tests. Nodes go into the scene of the base
// fixture, and frames(n) then runs their actions for n steps of 1/60 s, so the durations below
// turn straight into frame counts: 0.25 s is 15 frames. The fixed seed makes the colour drawn by
// ElimentSprite::create the same on every run.
class BoardPieces : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    seedRandom(11);
  }

  // Creation draws a random colour, so UpdateDisplayMode puts the wanted one over it. The colour
  // must lie below the board's colour count, or the call is ignored and the drawn colour stays.
  // The piece joins the scene because the tests step its actions with frames().
  ElimentSprite* piece(int colour = 0) {
    ElimentSprite* p = ElimentSprite::create(4, 4);
    p->UpdateDisplayMode(colour);
    scene->addChild(p);
    return p;
  }

  // A null node, a node that is no sprite and a sprite without a frame all give the empty string.
  // The result of getChildByTag can therefore go in unchecked, and a missing child shows up as a
  // wrong name instead of a crash.
  static std::string frameOf(Node* n) {
    auto* s = dynamic_cast<Sprite*>(n);
    return s && s->getSpriteFrame() ? s->getSpriteFrame()->getName() : "";
  }
};

TEST_F(BoardPieces, CellPitchIsTheTransparentFrameAndThePictureStandsOnTheCellFloor) {
  EXPECT_FLOAT_EQ(ElimentSprite::getContentWidth(), 60.0f);
  ElimentSprite* p = piece(2);
  Sprite* picture = p->getSpriteElimentSon();
  ASSERT_NE(picture, nullptr);
  // Picture names count from 1 and colours from 0, so colour 2 shows picture 3.
  EXPECT_EQ(frameOf(picture), "eliment_3_n.png");
  EXPECT_EQ(picture->getAnchorPoint(), Vec2(0.5f, 0));
  // The anchor is the middle of the bottom edge, so x = 30, half the 60 pitch, centres the picture
  // and y = 0 stands it on the floor.
  EXPECT_EQ(picture->getPosition(), Vec2(30, 0));
  EXPECT_FLOAT_EQ(picture->getScale(), 0.405405f);
  EXPECT_EQ(p->getOpacity(), 0);
}

// One change of look: the mode set first, the mode asked for next, and the mode, arrows and
// background the piece must end with. Where expectMode differs from to, the piece has refused the
// change.
struct ModeCase {
  int from;
  int to;
  int expectMode;
  bool arrows;
  const char* background;  // "" for none
};

// GoogleTest finds this by argument lookup and names the case in its messages; without it a
// failure would print the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.from << " -> " << c.to; }

class DisplayModes : public BoardPieces, public testing::WithParamInterface<ModeCase> {};

TEST_P(DisplayModes, SpecialLooksFollowTheTransitionRules) {
  ModeCase c = GetParam();
  ElimentSprite* p = piece(1);
  // A from of 0 leaves the new piece as it was created, so those rows test the first change of a
  // plain piece.
  if (c.from != 0) p->setDisplayMode(c.from);
  p->setDisplayMode(c.to);
  EXPECT_EQ(p->getDisplayMode(), c.expectMode);
  EXPECT_EQ(p->getChildByTag(ElimentSprite::kTagArrows) != nullptr, c.arrows);
  // The effect background hangs under getSpriteEliment(), while the arrows hang on the piece
  // itself, so the two are looked up in different parents.
  Node* bg = p->getSpriteEliment()->getChildByTag(ElimentSprite::kTagEffectBg);
  EXPECT_EQ(bg ? frameOf(bg) : "", c.background);
}

// One special may still become another: in {2, 4} the piece ends in mode 4 with boost_cross.png in
// place of boost_upright.png. Mode 6 is reachable from a special too, and takes both arrows and
// background away.
INSTANTIATE_TEST_SUITE_P(
    Transitions, DisplayModes,
    testing::Values(ModeCase{0, 2, 2, true, "boost_upright.png"}, ModeCase{0, 3, 3, true, "boost_horizontal.png"},
                    ModeCase{0, 4, 4, true, "boost_cross.png"}, ModeCase{0, 5, 5, false, "boost_rainbow_frame.png"},
                    ModeCase{2, 0, 2, true, "boost_upright.png"},  // a special never turns back
                    ModeCase{3, 1, 3, true, "boost_horizontal.png"}, ModeCase{2, 4, 4, true, "boost_cross.png"},
                    ModeCase{2, 6, 6, false, ""}, ModeCase{0, 6, 6, false, ""},
                    ModeCase{5, 0, 5, false, ""}));  // a king stays a king but loses its frame

TEST_F(BoardPieces, KingIsCentredAndTurnsAndKeepsTurningThroughAHintReset) {
  ElimentSprite* p = piece(3);
  p->setDisplayMode(DisplayKing);
  EXPECT_EQ(p->getImgIndex(), 6);
  Sprite* picture = p->getSpriteElimentSon();
  EXPECT_EQ(frameOf(picture), "king_1.png");
  EXPECT_EQ(picture->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // A quarter turn takes 15 frames, or 0.25 s. After DeleteTipForEliminate another 15 frames must
  // bring it to 180 degrees; a reset that stopped every action on the picture would leave it at
  // 90.
  frames(15);
  EXPECT_NEAR(picture->getRotation(), 90.0f, 0.5f);
  p->DeleteTipForEliminate();
  frames(15);
  EXPECT_NEAR(picture->getRotation(), 180.0f, 0.5f);
}

TEST_F(BoardPieces, LockShowsOnceAndOpensWithItsAnimation) {
  ElimentSprite* p = piece();
  p->setIsLock(true);
  p->setIsLock(true);
  int locks = 0;
  // The children are counted by tag because getChildByTag returns a single node and would hide a
  // second lock.
  for (Node* c : p->getChildren()) locks += c->getTag() == ElimentSprite::kTagLock;
  EXPECT_EQ(locks, 1);
  p->setIsLock(false);
  // The flag drops at once, while the lock node stays on to play its opening. Game state must be
  // read from getIsLock, not from the presence of the node.
  EXPECT_FALSE(p->getIsLock());
  Node* lock = p->getChildByTag(ElimentSprite::kTagLock);
  ASSERT_NE(lock, nullptr);
  EXPECT_FLOAT_EQ(lock->getScale(), 0.5f);
  frames(8);
  EXPECT_EQ(frameOf(lock).rfind("ef_lock_d_", 0), 0u);
  frames(60);  // 17 frames of 0.035 s, then gone
  EXPECT_EQ(p->getChildByTag(ElimentSprite::kTagLock), nullptr);
  ElimentSprite* q = piece();
  q->setIsLock(false);  // no lock shown: only the flag changes
  EXPECT_EQ(q->getChildByTag(ElimentSprite::kTagLock), nullptr);
}

// Every arrow of a special: its picture and place in the arrow container, and the three moves it
// breathes with (0.25 s, 0.5 s, 0.25 s, for ever). r = 0.8 * 60 / 2.
struct ArrowRow {
  // The moves are offsets from wherever the arrow stands, not positions, and each row's three add
  // up to zero.
  int mode;
  const char* frame;
  Vec2 at;
  float rotation;
  Vec2 moves[3];
};

void PrintTo(const ArrowRow& a, std::ostream* os) { *os << "mode " << a.mode << " arrow at (" << a.at.x << "," << a.at.y << ")"; }

TEST_F(BoardPieces, ArrowsOfEachSpecialFollowTheArrowTable) {
  constexpr float r = 24;
  // The arrows of a column clearer first move away from the centre; those of a row clearer and a
  // bomb first move towards it. So a bomb's upright arrows run opposite to a column clearer's,
  // although picture, place and rotation are the same.
  const ArrowRow table[] = {
      {DisplayColumnClearer, "arrow_upright.png", {0, -r}, 0, {{0, -5}, {0, 10}, {0, -5}}},
      {DisplayColumnClearer, "arrow_upright.png", {0, r}, 180, {{0, 5}, {0, -10}, {0, 5}}},
      {DisplayRowClearer, "arrow_horizontal.png", {r, 0}, 0, {{-5, 0}, {10, 0}, {-5, 0}}},
      {DisplayRowClearer, "arrow_horizontal.png", {-r, 0}, 180, {{5, 0}, {-10, 0}, {5, 0}}},
      {DisplayBomb, "arrow_horizontal.png", {r, 0}, 0, {{-5, 0}, {10, 0}, {-5, 0}}},
      {DisplayBomb, "arrow_horizontal.png", {-r, 0}, 180, {{5, 0}, {-10, 0}, {5, 0}}},
      {DisplayBomb, "arrow_upright.png", {0, -r}, 0, {{0, 5}, {0, -10}, {0, 5}}},
      {DisplayBomb, "arrow_upright.png", {0, r}, 180, {{0, -5}, {0, 10}, {0, -5}}},
  };
  const std::map<int, size_t> arrowsPerMode = {{DisplayColumnClearer, 2}, {DisplayRowClearer, 2}, {DisplayBomb, 4}};
  for (const ArrowRow& row : table) {
    SCOPED_TRACE(testing::PrintToString(row));
    ElimentSprite* p = piece();
    p->setDisplayMode(row.mode);
    EXPECT_EQ(p->getLocalZOrder(), 1);  // drawn above plain pieces
    Node* arrows = p->getChildByTag(ElimentSprite::kTagArrows);
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->getPosition(), Vec2(30, 30));
    EXPECT_EQ(arrows->getLocalZOrder(), 2);
    EXPECT_EQ(arrows->getChildrenCount(), arrowsPerMode.at(row.mode));
    Node* arrow = nullptr;
    // An arrow is recognised by its starting place, so the search has to come before any frames
    // are run. Container and arrows share one tag, which cannot tell the arrows apart.
    for (Node* c : arrows->getChildren())
      if (c->getPosition() == row.at) arrow = c;
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(frameOf(arrow), row.frame);
    EXPECT_FLOAT_EQ(arrow->getRotation(), row.rotation);
    EXPECT_FLOAT_EQ(arrow->getScale(), 0.4f);
    EXPECT_EQ(arrow->getTag(), ElimentSprite::kTagArrows);
    Vec2 expected = row.at;
    for (int step = 0; step < 3; ++step) {
      // The middle move lasts 0.5 s, hence 30 frames between two of 15. The lower arrow of a
      // column clearer goes from y = -24 to -29, then -19, then back to -24.
      frames(step == 1 ? 30 : 15);
      expected = expected + row.moves[step];
      EXPECT_NEAR(arrow->getPositionX(), expected.x, 1e-3) << "after move " << step + 1;
      EXPECT_NEAR(arrow->getPositionY(), expected.y, 1e-3) << "after move " << step + 1;
    }
    // This checks the table itself: moves that did not cancel out would let the arrow drift a
    // little further with every repeat.
    EXPECT_EQ(expected, row.at);  // and round again
  }
}

// A landing piece: the 13 drop frames at 0.07 s each on its picture, and at the same time the
// landing bounce of its colour, a squash and a wobble of eight steps (0.65 s). Each row is the
// picture at the end of a bounce step.
struct LandingRow {
  // Counted from the landing, not from the row before; the test runs only the difference between
  // rows. Frame 9 is 0.15 s, which falls in the third 0.07 s picture.
  int frame;  // frames of 1/60 s since the landing
  const char* picture;
  float scaleY;  // over the board scale 0.405405
  float skewX, skewY;
};

TEST_F(BoardPieces, ALandingPiecePlaysItsDropFramesAndBouncesWithItsSkews) {
  const LandingRow steps[] = {
      {3, "xiao1-xiao1-1_1.png", 0.8f, 0, 0},     // squashed to 0.8 in 0.05 s
      {9, "xiao1-xiao1-1_3.png", 0.9f, 0, 0},     // up to 0.9 in 0.1 s
      {12, "xiao1-xiao1-1_3.png", 0.9f, 10, 5},   // leans over in 0.05 s
      {18, "xiao1-xiao1-1_5.png", 0.9f, -10, -5},  // and back the other way
      {24, "xiao1-xiao1-1_6.png", 0.95f, 5, 5},
      {30, "xiao1-xiao1-1_8.png", 0.95f, -5, -5},
      {36, "xiao1-xiao1-1_9.png", 1.0f, 2, 5},
      {39, "xiao1-xiao1-1_10.png", 1.0f, 0, 0},  // upright and full height at 0.65 s
  };
  ElimentSprite* p = piece(0);
  Sprite* picture = p->getSpriteElimentSon();
  // Both animations start at the same moment and must run side by side on one picture: one changes
  // its frame, the other its scale and skew. Stopping either when the other starts would break the
  // rows above.
  p->SetDropAnimation();
  p->SetMoveFinishAction();
  int at = 0;
  for (const LandingRow& row : steps) {
    SCOPED_TRACE("frame " + std::to_string(row.frame));
    frames(row.frame - at);
    at = row.frame;
    EXPECT_EQ(frameOf(picture), row.picture);
    EXPECT_NEAR(picture->getScaleX(), 0.405405f, 1e-4);
    EXPECT_NEAR(picture->getScaleY() / 0.405405f, row.scaleY, 1e-3);
    EXPECT_NEAR(picture->getSkewX(), row.skewX, 1e-2);
    EXPECT_NEAR(picture->getSkewY(), row.skewY, 1e-2);
  }
  // 16 more frames after the last row make 55, or about 0.917 s, just past the end of the drop
  // frames. By then no action may be left on the picture.
  frames(55 - at);  // 13 x 0.07 s = 0.91 s: the drop frames end on the piece's own picture
  EXPECT_EQ(frameOf(picture), "eliment_1_n.png");
  EXPECT_EQ(picture->getNumberOfRunningActions(), 0u);
}

TEST_F(BoardPieces, TheLandingSquashDependsOnTheColourAndKingsAndGiftsDoNotLand) {
  for (auto [colour, squash] : {std::pair{0, 0.8f}, std::pair{3, 0.9f}, std::pair{5, 0.3f}}) {
    ElimentSprite* p = piece(colour);
    p->SetMoveFinishAction();
    // Three frames are 0.05 s, the length of the first bounce step, so the scale is read at its
    // lowest.
    frames(3);
    EXPECT_NEAR(p->getSpriteElimentSon()->getScaleY() / 0.405405f, squash, 1e-3) << "colour " << colour;
  }
  ElimentSprite* king = piece();
  king->setDisplayMode(DisplayKing);
  // A king's picture already runs its turning action, so the count is compared with the one before
  // the landing calls and not with zero.
  const size_t turning = king->getSpriteElimentSon()->getNumberOfRunningActions();
  king->SetDropAnimation();
  king->SetMoveFinishAction();
  EXPECT_EQ(king->getSpriteElimentSon()->getNumberOfRunningActions(), turning);
}

TEST_F(BoardPieces, FlyPointIsKeptOnlyWhileMarkedToFly) {
  ElimentSprite* p = piece();
  // A point given before the piece is marked is dropped, not stored for later, so callers must
  // call setIsBlowFly(true) first.
  p->setFlyPoint({100, 100});
  EXPECT_EQ(p->getFlyPoint(), Vec2(0, 0));
  p->setIsBlowFly(true);
  p->setFlyPoint({100, 100});
  EXPECT_EQ(p->getFlyPoint(), Vec2(100, 100));
}

TEST_F(BoardPieces, SelectionMarkerGrowsInAndGoes) {
  ElimentSprite* p = piece(4);
  p->SetElimentClickStatus(1);
  Sprite* marker = p->getSpriteClickSelect();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(frameOf(marker), "eliment_5_n_light.png");
  // The marker has finished growing after 0.1 s, at 1.2 times the board scale.
  frames(6);
  EXPECT_NEAR(marker->getScale(), 0.405405f * 1.2f, 1e-4);
  EXPECT_TRUE(p->getIsSelect());
  p->SetElimentClickStatus(0);
  EXPECT_EQ(p->getSpriteClickSelect(), nullptr);
  EXPECT_FALSE(p->getIsSelect());
}

TEST_F(BoardPieces, HintPulsesThreeTimesThenClearsItself) {
  ElimentSprite* p = piece();
  p->TipForEliminate();
  EXPECT_TRUE(p->GetTipForEliminateStatus());
  Sprite* picture = p->getSpriteElimentSon();
  EXPECT_NE(picture->getChildByTag(ElimentSprite::kTagHintLight), nullptr);
  // 180 frames are 3 s; the one extra lets the step that clears the hint run.
  frames(181);
  EXPECT_FALSE(p->GetTipForEliminateStatus());
  EXPECT_EQ(picture->getChildByTag(ElimentSprite::kTagHintLight), nullptr);
  EXPECT_NE(picture->getChildByTag(ElimentSprite::kTagHintCopy), nullptr);  // the copy stays
}

TEST_F(BoardPieces, ColourDrawIsRepeatableFromTheSeed) {
  auto draw = [] {
    // Each call seeds again, so both lists start from the same point of the random sequence. The
    // column wraps with i % 9 because twelve pieces do not fit in a row of nine.
    seedRandom(99);
    std::vector<int> kinds;
    for (int i = 0; i < 12; ++i) kinds.push_back(ElimentSprite::create(0, i % 9)->getImgIndex());
    return kinds;
  };
  auto a = draw();
  auto b = draw();
  EXPECT_EQ(a, b);
  for (int k : a) EXPECT_TRUE(k >= 0 && k < 6);
}

TEST_F(BoardPieces, RecolouringIgnoresColoursOutsideTheBoardsCount) {
  ElimentSprite* p = piece(1);
  // With four colours the valid ones are 0 to 3. So 5 and -1 leave colour 1 in place, and 3, the
  // highest allowed, is taken.
  GameInit::shareData()->setImgSum(4);
  p->UpdateDisplayMode(5);
  EXPECT_EQ(p->getImgIndex(), 1);
  p->UpdateDisplayMode(-1);
  EXPECT_EQ(p->getImgIndex(), 1);
  p->UpdateDisplayMode(3);
  EXPECT_EQ(frameOf(p->getSpriteElimentSon()), "eliment_4_n.png");
}

TEST_F(BoardPieces, AFinishedRippleLeavesThePictureFlat) {
  ElimentSprite* p = piece();
  NodeGrid* grid = p->getGridContainer();
  // The waves last 12 frames: after 6 the mesh is still bent, and after 18 in all they are over.
  grid->runAction(Waves::create(0.2f, Size(4, 4), 1, 6, true, true));
  frames(6);
  EXPECT_FALSE(grid->isFlat());
  frames(12);  // the waves end, then the piece's own check drops the mesh
  EXPECT_TRUE(grid->isFlat());
}

TEST_F(BoardPieces, DumpShowsCellKindModeAndLock) {
  ElimentSprite* p = piece(2);
  p->setRow(3);
  p->setCol(5);
  p->setIsLock(true);
  nlohmann::ordered_json j;
  p->dumpFields(j);
  // The cell number is row * 9 + column: 3 * 9 + 5 = 32. The level runner's test reads cell, kind
  // and mode from this dump by these names.
  EXPECT_EQ(j["cell"], 32);
  EXPECT_EQ(j["kind"], 2);
  EXPECT_EQ(j["mode"], 0);
  EXPECT_EQ(j["lock"], true);
}

// ---- Cells, dividers and covers

TEST_F(BoardPieces, IceCoverLosesLayersWithTheRightPicturesAndBreaks) {
  // The audio engine keeps a list of its calls, so it is emptied here to count only the sounds of
  // this cover.
  AudioEngine::getInstance()->clearCalls();
  CFloatSprite* ice = CFloatSprite::create(2, 2);
  ice->SetImage(FloatIce, 3);
  scene->addChild(ice);
  // The last removeIce takes the cover out of the scene, which gives up the scene's reference. The
  // test holds its own so that getParent can still be asked afterwards.
  ice->retain();
  EXPECT_EQ(frameOf(ice), "play_ice_3.png");
  ice->removeIce();
  EXPECT_EQ(frameOf(ice), "play_ice_2.png");
  ice->removeIce();
  EXPECT_EQ(frameOf(ice), "play_ice_1.png");
  ice->removeIce();
  EXPECT_EQ(ice->getParent(), nullptr);  // broke and went
  ASSERT_EQ(scene->getChildrenCount(), 1u);  // the breaking animation in its place
  int sounds = 0;
  for (const AudioCall& c : AudioEngine::getInstance()->calls()) sounds += c.kind == "playEffect" && c.file == "music/icebroken.ogg";
  // Every layer sounds, the last one included: three layers, three sounds.
  EXPECT_EQ(sounds, 3);
  ice->release();
  frames(60);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(BoardPieces, SnowCoverShowsOnePictureUntilItBreaks) {
  CFloatSprite* snow = CFloatSprite::create(2, 2);
  snow->SetImage(FloatSnow, 3);
  scene->addChild(snow);
  snow->removeSnow();
  // Unlike ice, snow has no picture per layer; only the count falls, from 3 to 1 after two hits.
  EXPECT_EQ(frameOf(snow), "play_snow_3.png");
  snow->removeSnow();
  EXPECT_EQ(frameOf(snow), "play_snow_3.png");
  EXPECT_EQ(snow->getIntNumb(), 1);
}

TEST_F(BoardPieces, ACoverOfNoLayersShowsNothing) {
  for (FloatMode mode : {FloatIce, FloatSnow}) {
    CFloatSprite* cover = CFloatSprite::create(3, 3);
    cover->SetImage(mode, 0);
    scene->addChild(cover);
    EXPECT_EQ(cover->getIntNumb(), 0);
    EXPECT_EQ(cover->getSpriteFrame(), nullptr);
    EXPECT_FALSE(cover->isVisible());
    // A hit on an empty cover must not run the breaking path, which would take the node out of the
    // scene.
    mode == FloatIce ? cover->removeIce() : cover->removeSnow();  // nothing to break
    EXPECT_EQ(cover->getParent(), scene);
    cover->SetImage(mode, 2);  // a count given later shows its picture
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(frameOf(cover), mode == FloatIce ? "play_ice_2.png" : "play_snow_3.png");
  }
}

TEST_F(BoardPieces, LayerCountsFromLayoutsStayWithinThePicturesThatExist) {
  CFloatSprite* ice = CFloatSprite::create(0, 0);
  ice->SetImage(FloatIce, 7);
  // Larger counts are cut to 3, the highest layer with an ice picture; the cell applies the same
  // limit as the cover.
  EXPECT_EQ(ice->getIntNumb(), 3);
  GridSprite* cell = GridSprite::create(0, 0);
  cell->setCoverIce(9);
  EXPECT_EQ(cell->getIceSum(), 3);
}

TEST_F(BoardPieces, CellCoversFollowTheirCounts) {
  GridSprite* cell = GridSprite::create(1, 1);
  cell->setCoverIce(0);
  EXPECT_EQ(cell->getIceSum(), 0);
  cell->setCoverIce(2);
  EXPECT_EQ(frameOf(cell->getChildByTag(GridSprite::kTagIce)), "play_ice_2.png");
  // The cell's own ice child carries the right picture but stays hidden.
  EXPECT_FALSE(cell->getChildByTag(GridSprite::kTagIce)->isVisible());
  cell->removeIce();
  EXPECT_EQ(frameOf(cell->getChildByTag(GridSprite::kTagIce)), "play_ice_1.png");
  cell->setCoverIce(2);
  // removeIceDirect lowers the count by one like removeIce, but drops the picture node even though
  // a layer is left. After it, the count and not the child tells whether the cell has ice.
  cell->removeIceDirect();
  EXPECT_EQ(cell->getIceSum(), 1);
  EXPECT_EQ(cell->getChildByTag(GridSprite::kTagIce), nullptr);

  GridSprite* hole = GridSprite::create(1, 2);
  // The cell is made a hole before the covers are set, and from then on it ignores layer counts.
  hole->setGridInvalid();
  hole->setCoverIce(2);
  hole->setCoverSnow(1);
  EXPECT_EQ(hole->getIceSum(), 0);
  EXPECT_EQ(hole->getSnowSum(), 0);
  EXPECT_FALSE(hole->isVisible());
}

TEST_F(BoardPieces, PortalMarksMoveBetweenEntranceAndExit) {
  GridSprite* cell = GridSprite::create(0, 0);
  // Counts the portal marks by tag, so that a mark left behind by an earlier call would show as 2.
  auto marks = [cell] {
    int n = 0;
    for (Node* c : cell->getChildren()) n += c->getTag() == GridSprite::kTagPortal;
    return n;
  };
  cell->setInEddy(1);
  cell->setInEddy(2);
  EXPECT_EQ(marks(), 1);
  EXPECT_EQ(cell->getInEddy(), 2);
  // A cell is an entrance or an exit, not both: setting the exit clears the entrance number and
  // replaces its mark.
  cell->setOutEddy(3);
  EXPECT_EQ(marks(), 1);
  EXPECT_EQ(cell->getInEddy(), 0);
  EXPECT_EQ(cell->getOutEddy(), 3);
  Size s = cell->getContentSize();
  EXPECT_FLOAT_EQ(cell->getChildByTag(GridSprite::kTagPortal)->getPositionY(), 9 * s.height / 10);
}

TEST_F(BoardPieces, DividerScoreTagsAndFrames) {
  struct Case {
    int mode;
    int score;
    const char* frame;
  };
  for (Case c : {Case{0, 5, "ef_nor_cane.png"}, Case{1, 6, "ef_mon_cane.png"}, Case{2, 7, "ef_son_cane.png"},
                 Case{3, 7, "ef_rope.png"}}) {
    DividerSprite* d = DividerSprite::create(0, 0, 0, 1, static_cast<LineMode>(c.mode));
    EXPECT_EQ(d->getScoreTag(), c.score);
    EXPECT_EQ(frameOf(d), c.frame);
    // Unturned, a divider lies along the vertical edge between two cells of a row, one cell
    // long; turned 90 degrees it lies along the edge between two cells of a column.
    scene->addChild(d);
    d->setPosition(300, 300);
    // The bounding box is measured in the parent's space with the rotation applied, so turning the
    // divider swaps its long and short sides. The content size would not change.
    Rect upright = d->getBoundingBox();
    EXPECT_NEAR(upright.size.height, 60, 1) << c.frame;
    EXPECT_LT(upright.size.width, 20) << c.frame;
    d->setRotation(90);
    Rect turned = d->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 60, 1) << c.frame;
    EXPECT_LT(turned.size.height, 20) << c.frame;
  }
  // A mode outside the four known ones falls back to tag 5, the same as mode 0.
  EXPECT_EQ(DividerSprite::GetScoreTag(9), 5);
}

}  // namespace
