// Particle systems, motion streaks, grid effects and greyed-out trees.
#include <nlohmann/json.hpp>

#include <fstream>

#include "RenderFixture.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/data/Plist.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace render_test;

namespace {

// Runs effects for a fixed number of steps, then checks their own state or the pixels of the drawn
// frame. frames() moves time on, and draw() must follow a change to the scene before inkBox(),
// count() or at() can see it. Particle systems are set up from small dictionaries of text made by
// emitter(), and the grid tests share one white square whose resting place is known, so a moved
// edge can be measured. Tests that compare random results call seedRandom() first, so that both
// runs start alike.
class EffectsTest : public RenderTest {
 protected:
  // A grid node over the whole screen holding a white 100 x 100 square at its centre
  // (x 220..320, y 430..530).
  NodeGrid* addGridWithSquare() {
    NodeGrid* grid = NodeGrid::create();
    scene->addChild(grid);
    Sprite* s = Sprite::create(writeSolidPNG("w.png", 100, 100, kWhite));
    s->setPosition(270, 480);
    grid->addChild(s);
    return grid;
  }
  // Values go in as text, even numbers, points and colours, so the reader under test has to
  // convert them.
  Value emitter(std::initializer_list<std::pair<const char*, const char*>> keys) {
    Value d = Value::dict();
    for (auto& [k, v] : keys) d.set(k, v);
    return d;
  }
};

TEST_F(EffectsTest, EmitterKeysAreReadAndClamped) {
  ParticleConfig c;
  // One call mixes good values with a count over the cap, an alpha of 2 and a word in place of a
  // number. The bad ones must not make the whole dictionary fail.
  ASSERT_TRUE(parseParticleConfig(emitter({{"maxParticles", "999999"},
                                           {"duration", "0.5"},
                                           {"gravity", "{0,-100}"},
                                           {"startColor", "{1,0.5,0,2}"},
                                           {"speed", "fast"},
                                           {"positionType", "grouped"},
                                           {"additive", "1"}}),
                                  c));
  EXPECT_EQ(c.maxParticles, ParticleConfig::kMaxParticles);
  EXPECT_FLOAT_EQ(c.duration, 0.5f);
  EXPECT_EQ(c.gravity, Vec2(0, -100));
  EXPECT_FLOAT_EQ(c.startColor.a, 1);  // clamped
  EXPECT_FLOAT_EQ(c.speed, 0);         // not a number: default kept
  EXPECT_EQ(c.positionType, ParticleConfig::PositionType::GROUPED);
  EXPECT_TRUE(c.additive);
  // Only the outer shape is fatal: a value that is no dictionary gives false.
  EXPECT_FALSE(parseParticleConfig(Value("not a dictionary"), c));
}

TEST_F(EffectsTest, ParticlesAreEmittedMoveAndDieAndTheSystemCanRemoveItself) {
  // At 60 a second and a life of 0.25 s about 15 particles are alive at once, well under the cap
  // of 50, so the counts below depend on rate and life alone.
  ParticleSystem* p = ParticleSystem::createWithDictionary(emitter({{"maxParticles", "50"},
                                                                    {"duration", "0.5"},
                                                                    {"emissionRate", "60"},
                                                                    {"life", "0.25"},
                                                                    {"speed", "120"},
                                                                    {"angle", "90"},
                                                                    {"startSize", "8"}}));
  ASSERT_NE(p, nullptr);
  p->setPosition(200, 200);
  p->setAutoRemoveOnFinish(true);
  scene->addChild(p);
  frames(6);  // 0.1 s at 60 per second
  EXPECT_NEAR(static_cast<int>(p->getParticleCount()), 6, 1);
  director()->requestDraw();
  draw();
  const Box ink = inkBox();
  ASSERT_FALSE(ink.empty());
  // A particle of size 8 reaches 4 points below its centre, so the lowest ink allowed is 200 - 4 =
  // 196.
  EXPECT_GE(ink.y0, 196);  // sent straight up from (200, 200)
  EXPECT_LE(ink.x1 - ink.x0, 10);
  // 36 steps in all make 0.6 s. Particles born just before 0.5 s are still alive, so the system is
  // inactive but not yet removed.
  frames(30);  // emission over at 0.5 s
  EXPECT_FALSE(p->isActive());
  // Leaving the scene drops the scene's reference. This one keeps the system alive so that p can
  // still be read after the removal.
  RefPtr<ParticleSystem> keep(p);
  // 56 steps are 0.93 s, past the last possible death at about 0.5 + 0.25 = 0.75 s.
  frames(20);  // the last particles die; the system leaves
  EXPECT_EQ(p->getParticleCount(), 0u);
  EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(EffectsTest, FreeParticlesStayBehindAMovingEmitterGroupedOnesFollow) {
  for (const char* type : {"free", "grouped"}) {
    SCOPED_TRACE(type);
    scene->removeAllChildren();
    // Emission is over almost at once and the particles live for 10 s. No speed is given, so they
    // stay where they were born and the centre of the ink shows which origin they are drawn from.
    ParticleSystem* p = ParticleSystem::createWithDictionary(
        emitter({{"maxParticles", "10"}, {"emissionRate", "1000"}, {"life", "10"}, {"duration", "0.01"},
                 {"positionType", type}}));
    p->setPosition(100, 100);
    scene->addChild(p);
    // This step emits the particles at x = 100; the emitter must not move before it.
    frames(1);
    ASSERT_GT(p->getParticleCount(), 0u);
    p->setPosition(300, 100);
    draw();
    const Box ink = inkBox();
    const float centre = (ink.x0 + ink.x1) / 2;
    // Free particles keep the old place, 100; grouped ones are carried along to 300.
    EXPECT_NEAR(centre, std::string(type) == "free" ? 100 : 300, 2);
  }
}

TEST_F(EffectsTest, SameSeedGivesTheSameParticles) {
  auto run = [&] {
    scene->removeAllChildren();
    // The seed is set before the system exists, so nothing random in it can come from the state
    // the previous run left behind.
    seedRandom(42);
    // An angle variance of 180 sends particles in all directions, so a different draw would show
    // up as different pixels.
    ParticleSystem* p = ParticleSystem::createWithDictionary(emitter(
        {{"maxParticles", "30"}, {"life", "1"}, {"speed", "100"}, {"angleVariance", "180"}, {"startSize", "6"}}));
    p->setPosition(270, 480);
    scene->addChild(p);
    frames(20);
    draw();
    std::vector<uint8_t> px;
    int w, h;
    renderer().readPixels(px, w, h);
    return px;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(EffectsTest, ParticlesAndShakesTakeNoNumberFromTheGamesSources) {
  // The board's colours come from the engine's source and lrand48: a streak or a shaking grid on
  // screen must not change which colours fall next.
  auto nextDraws = [] { return std::make_pair(randomInt(0, 1000000), lrand48()); };
  seedRandom(9);
  const auto quiet = nextDraws();
  seedRandom(9);
  ParticleSystem* p = ParticleSystem::createWithDictionary(emitter({{"maxParticles", "30"}, {"life", "1"}}));
  scene->addChild(p);
  NodeGrid* grid = addGridWithSquare();
  // The shake lasts 0.2 s, 12 of the 20 steps, so its start, its run and its end all fall between
  // the seeding and the second reading.
  grid->runAction(Shaky::create(0.2f, Size(4, 4), 4));
  frames(20);
  EXPECT_EQ(nextDraws(), quiet);
}

TEST_F(EffectsTest, EmitterFileAndMissingFile) {
  const std::string path = dir + "fly.plist";
  Value d = emitter({{"maxParticles", "5"}, {"startSize", "4"}});
  ASSERT_TRUE(writePlistAtomic(path, d));
  ParticleSystem* p = ParticleSystem::create(path);
  ASSERT_NE(p, nullptr);
  // The 5 can only have come from the file, which shows that the plist was written and read back.
  EXPECT_EQ(p->getConfig().maxParticles, 5);
  EXPECT_EQ(ParticleSystem::create(dir + "none.plist"), nullptr);
}

TEST_F(EffectsTest, MotionStreakTrailsBehindAndFades) {
  MotionStreak* s = MotionStreak::create(0.4f, 1, 10, Color3B::WHITE, writeSolidPNG("tail.png", 8, 8, kWhite));
  ASSERT_NE(s, nullptr);
  s->setPosition(100, 300);
  scene->addChild(s);
  s->runAction(MoveTo::create(0.2f, Vec2(300, 300)));
  // 12 steps are the 0.2 s of the move, about 16.7 points a step, so the head has reached x = 300.
  frames(12);
  EXPECT_GT(s->getPointCount(), 5u);
  draw();
  // A ribbon 10 points high along the path, brightest at the head.
  const Box ink = inkBox();
  EXPECT_NEAR(ink.y1 - ink.y0, 10, 1);
  EXPECT_LT(ink.x0, 200);
  EXPECT_GE(ink.x1, 290);
  // The head passed x = 150 after 3 steps and x = 290 near the twelfth, so the older part has had
  // more time to fade.
  EXPECT_GT(at(290, 300).r, at(150, 300).r);
  frames(30);  // 0.5 s later the whole trail has faded
  draw();
  // One point may remain at the resting head, but it must draw nothing.
  EXPECT_LE(s->getPointCount(), 1u);
  EXPECT_TRUE(inkBox().empty());
}

TEST_F(EffectsTest, GridEffectMovesThePictureAndFlattensWhenDone) {
  NodeGrid* grid = addGridWithSquare();
  grid->runAction(Waves::create(0.5f, Size(10, 10), 2, 12, false, true));
  frames(4);
  EXPECT_FALSE(grid->isFlat());
  draw();
  const Box moved = inkBox();
  EXPECT_NE(moved.y1, 530);  // edges are displaced by the waves
  // The bent edges blend with the black ground, so the area is compared loosely and near-white
  // pixels count too.
  EXPECT_NEAR(count(kWhite, 8), 100 * 100, 1500);
  // 44 steps are 0.73 s, past the 0.5 s the effect lasts. The picture must then be back to the
  // exact pixel.
  frames(40);
  EXPECT_TRUE(grid->isFlat());
  draw();
  expectInkBox(220, 430, 320, 530);
  EXPECT_EQ(count(kWhite), 100 * 100);
}

TEST_F(EffectsTest, ShakyGridStaysWithinItsRange) {
  NodeGrid* grid = addGridWithSquare();
  grid->runAction(Shaky::create(1, Size(8, 8), 4));
  frames(3);
  draw();
  const Box b = inkBox();
  // The range is 4 points; the fifth leaves room for an edge that covers part of a pixel.
  EXPECT_GE(b.x0, 220 - 5);
  EXPECT_LE(b.x1, 320 + 5);
  EXPECT_GE(b.y0, 430 - 5);
  EXPECT_LE(b.y1, 530 + 5);
}

TEST_F(EffectsTest, GreyingATreeGreysEverySpriteInIt) {
  Node* button = Node::create();
  scene->addChild(button);
  Sprite* face = Sprite::create(writeSolidPNG("r.png", 20, 20, kRed));
  face->setPosition(100, 100);
  button->addChild(face);
  Scale9Sprite* frame = Scale9Sprite::create(writeSolidPNG("g.png", 30, 30, kGreen));
  frame->setPosition(200, 100);
  button->addChild(frame);
  // The button itself draws nothing, so grey can reach the picture only if the call goes down into
  // the children, whatever their type.
  setTreeGray(button, true);
  draw();
  const Color4B a = at(100, 100), b = at(200, 100);
  // Grey means equal channels. Pure red and pure green both fail this, so an untouched sprite
  // would be noticed.
  EXPECT_TRUE(a.r == a.g && a.g == a.b) << describe(a);
  EXPECT_TRUE(b.r == b.g && b.g == b.b) << describe(b);
  setTreeGray(button, false);
  draw();
  EXPECT_COLOR(at(100, 100), kRed);
  EXPECT_COLOR(at(200, 100), kGreen);
}

}  // namespace
