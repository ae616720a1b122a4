/*
 * Checks the stores for the player and the match, including the highlighted sprite copies, the
 * protected scores and the clean-up of downloaded resources. The stores lean on each other:
 * CMatchData takes the level from CSingleData, the nickname from CPlayerData and the upline mode
 * from CStateMachine, so tests often set one object and ask another. Protected values must be
 * encoded with the keys currently installed, and installing new keys converts the values already
 * held. Picture tests build tiny bitmaps and compare single texels, while resource tests use real
 * files in the fixture's folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "data/StoreFixture.h"
#include "engine/anim/SamAnimation.h"
#include "engine/base/Random.h"
#include "engine/core/Node.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using testing_support::StoreTest;

namespace {

using PlayerStoreTest = StoreTest;

TEST_F(PlayerStoreTest, BeforeAnyLoginThePlayerIsNobody) {
  CPlayerData* p = CPlayerData::Instance();
  EXPECT_EQ(p->GetPlayerId(), 0);
  EXPECT_EQ(p->GetPlayerNickname(), "");
  EXPECT_FALSE(p->IsLoginSuccess());
  EXPECT_EQ(p->GetMatchTestMode(), MatchTestOnline);
  EXPECT_EQ(p->GetAndroidSingleDebug(), NetworkRun);
  EXPECT_EQ(p->GetRoomNumb(), 12);
  EXPECT_EQ(p->GetDebugAddress().port, 60104);
  EXPECT_EQ(p->GetVersionName(), "1.5");
  EXPECT_TRUE(p->GetDebugConfig().isDict());
}

TEST_F(PlayerStoreTest, TextsAreCutToTheirFields) {
  CPlayerData* p = CPlayerData::Instance();
  p->ReadVersion(std::string(40, 'v'));
  // Of the 40 characters 29 stay.
  EXPECT_EQ(p->GetVersion(), std::string(29, 'v'));
  char small[8];
  // The caller's buffer limits the text a second time: 8 bytes hold 7 characters and the
  // terminating zero.
  p->GetVersion(small, sizeof small);
  EXPECT_EQ(std::string(small), std::string(7, 'v'));
  // A shorter text after a longer one must not leave any of the old characters behind it.
  p->ReadVersion("1.5.2");
  char buf[30];
  p->GetVersion(buf, sizeof buf);
  EXPECT_STREQ(buf, "1.5.2");

  _QZRegistLoginRes login;
  CopyFixedText(login.nickname, std::string(63, 'n'));
  p->SetQZRegistLoginRes(login);
  EXPECT_EQ(p->GetPlayerNickname().size(), 63u);
  // One character more than the field can show: the 64th is dropped, so the size stays at 63.
  CopyFixedText(login.nickname, std::string(64, 'n'));
  p->SetQZRegistLoginRes(login);
  EXPECT_EQ(p->GetPlayerNickname().size(), 63u);
}

TEST_F(PlayerStoreTest, PushedMessagesKeepTheirFirstText) {
  CPlayerData* p = CPlayerData::Instance();
  p->SetPushMessageMap(0, "first");
  // A second text under the same key is ignored until the map is cleared.
  p->SetPushMessageMap(0, "second");
  EXPECT_EQ(p->GetPushMessageMap().at(0), "first");
  p->ClearPushMessageMap();
  p->SetPushMessageMap(0, "second");
  EXPECT_EQ(p->GetPushMessageMap().at(0), "second");
}

// The height a piece has right after the first step of its settle animation.
float squashedHeight(engine::Sequence* seq) {
  engine::RefPtr<engine::Node> piece = engine::Node::create();
  piece->setScale(0.405405f);
  seq->startWithTarget(piece.get());
  seq->step(0);
  seq->step(0.05f);
  // Dividing by the starting scale gives the squash as a fraction of the piece's normal height, so
  // 0.3 means 30 percent of it whatever scale the piece has.
  return piece->getScaleY() / 0.405405f;
}

TEST_F(PlayerStoreTest, ALandedPieceSquashesByItsColour) {
  CPlayerData* p = CPlayerData::Instance();
  // Colour 5 is flattened most and colour 3 least. The unknown colour -1 gets the same 0.8 as
  // colours 0 and 4.
  const std::pair<int, float> cases[] = {{4, 0.8f}, {0, 0.8f}, {5, 0.3f}, {3, 0.9f}, {-1, 0.8f}};
  for (const auto& [colour, squash] : cases) {
    engine::RefPtr<engine::Sequence> seq = p->GetElimentDropActionSequence(colour);
    EXPECT_NEAR(squashedHeight(seq.get()), squash, 1e-3) << "colour " << colour;
    EXPECT_NEAR(seq->getDuration(), 0.65f, 1e-4);
  }
  // Two pieces landing at once each get their own copy.
  engine::RefPtr<engine::Sequence> a = p->GetElimentDropActionSequence(2);
  engine::RefPtr<engine::Sequence> b = p->GetElimentDropActionSequence(2);
  EXPECT_NE(a.get(), b.get());
  // Runs the first copy ahead. If both pointers shared any progress, the second piece would no
  // longer start from its own beginning.
  squashedHeight(a.get());
  EXPECT_NEAR(squashedHeight(b.get()), 0.8f, 1e-3);

  engine::RefPtr<engine::Sequence> jump = p->GetButtonAction_2(1.0f, 0.5f);
  // The parts add up to 0.5 + 0.15 + 0.8 = 1.45.
  EXPECT_NEAR(jump->getDuration(), 0.5f + 0.15f + 0.2f * 4, 1e-4);
}

// One texel of a small picture: where (from the top-left) and its straight colour.
struct Texel {
  int x, y;
  engine::Color4B colour;
};

// A sprite of a 3 x 2 picture, transparent but for `texels`.
engine::RefPtr<engine::Sprite> PictureSprite(std::initializer_list<Texel> texels) {
  engine::Bitmap picture = engine::makeBitmap(3, 2);
  // Bitmaps hold colours already multiplied by alpha, while a Texel gives the straight colour.
  // Rounding loses a little: 100 at alpha 128 is kept as about 50 and comes back as 99.6, which is
  // why the comparisons allow a tolerance.
  for (const Texel& t : texels) picture.row(t.y)[t.x] = engine::premultiply(t.colour);
  return engine::Sprite::createWithTexture(engine::Texture2D::createWithBitmap(picture));
}

// The texels of `out` hold the expected colours, red, green and blue within `tolerance` and
// alpha within `alphaTolerance`.
void ExpectTexels(const engine::Bitmap& out, std::initializer_list<Texel> expected, int tolerance, int alphaTolerance) {
  for (const Texel& t : expected) {
    // Read back as a straight colour, so the expected values can be written without regard to
    // alpha.
    const engine::Color4B got = out.getPixel(t.x, t.y);
    EXPECT_NEAR(got.r, t.colour.r, tolerance) << t.x << "," << t.y;
    EXPECT_NEAR(got.g, t.colour.g, tolerance) << t.x << "," << t.y;
    EXPECT_NEAR(got.b, t.colour.b, tolerance) << t.x << "," << t.y;
    EXPECT_NEAR(got.a, t.colour.a, alphaTolerance) << t.x << "," << t.y;
  }
}

TEST_F(PlayerStoreTest, TheHighlightedCopyIsBrighterWithTheSameAlpha) {
  CPlayerData* p = CPlayerData::Instance();
  EXPECT_EQ(p->getHighlightSprite(nullptr), nullptr);

  engine::RefPtr<engine::Sprite> sprite =
      PictureSprite({{0, 0, {220, 100, 0, 128}}, {1, 0, {10, 250, 255, 255}}, {2, 1, {40, 40, 40, 255}}});
  ASSERT_TRUE(sprite);
  // Position and scale are set to values that would show if they leaked into the copy, whose size
  // has to stay 3 by 2.
  sprite->setPosition(100, 200);
  sprite->setScale(2);

  engine::RefPtr<engine::Sprite> bright = p->getHighlightSprite(sprite.get());
  ASSERT_TRUE(bright);
  EXPECT_EQ(bright->getContentSize(), engine::Size(3, 2));
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(100, 200));  // the original is left as it was
  // Each channel gains 50 and stops at 255: (220, 100, 0) becomes (255, 150, 50) with its alpha of
  // 128 kept. The fully transparent texel stays empty instead of turning grey.
  ExpectTexels(bright->getTexture()->getBitmap(),
               {{0, 0, {255, 150, 50, 128}}, {1, 0, {60, 255, 255, 255}}, {2, 1, {90, 90, 90, 255}}, {1, 1, {0, 0, 0, 0}}},
               1, 0);
}

// The copy is the sprite as the player sees it: mirrored, tinted and half transparent, but not
// where it stands or how large it is drawn there.
TEST_F(PlayerStoreTest, TheHighlightedCopyOfAFlippedTintedHalfTransparentSprite) {
  engine::RefPtr<engine::Sprite> sprite =
      PictureSprite({{0, 0, {200, 100, 40, 255}}, {2, 0, {20, 240, 60, 255}}, {0, 1, {255, 255, 255, 255}}});
  ASSERT_TRUE(sprite);
  sprite->setFlippedX(true);
  // The tint has no blue, which reveals the order of the steps: a copy brightened before tinting
  // would end with blue 0, not 50.
  sprite->setColor({255, 128, 0});
  sprite->setOpacity(128);
  sprite->setPosition(300, 40);
  sprite->setScale(3, 2);
  sprite->setRotation(30);

  engine::RefPtr<engine::Sprite> bright = CPlayerData::Instance()->getHighlightSprite(sprite.get());
  ASSERT_TRUE(bright);
  // Worked through for the top-left texel (200, 100, 40): the flip moves it to x = 2, the tint
  // makes it about (200, 50, 0), and the added 50 gives (250, 100, 50). Its alpha of 255 is scaled
  // by the opacity to 128.
  const engine::Bitmap& out = bright->getTexture()->getBitmap();
  ASSERT_EQ(out.width, 3);
  ASSERT_EQ(out.height, 2);
  // Mirrored, times the tint, half the alpha, then 50 brighter.
  ExpectTexels(out,
               {{2, 0, {250, 100, 50, 128}}, {0, 0, {70, 170, 50, 128}}, {2, 1, {255, 178, 50, 128}},
                {1, 0, {0, 0, 0, 0}}, {0, 1, {0, 0, 0, 0}}},
               2, 1);
  // The sprite itself stands where it stood.
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(300, 40));
  // Drawing the copy must not leave a changed scale, rotation or flip on a sprite that is still on
  // screen.
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 3);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), 2);
  EXPECT_FLOAT_EQ(sprite->getRotation(), 30);
  EXPECT_TRUE(sprite->isFlippedX());
}

TEST_F(PlayerStoreTest, OnlyANullSpriteHasNoHighlightedCopy) {
  CPlayerData* p = CPlayerData::Instance();
  EXPECT_EQ(p->getHighlightSprite(nullptr), nullptr);
  engine::RefPtr<engine::Sprite> blank = engine::Sprite::create();  // no picture at all
  // The size alone decides the copy's dimensions here: with no picture to draw, the result is a
  // transparent 4 by 3 bitmap.
  blank->setContentSize({4, 3});
  engine::RefPtr<engine::Sprite> copy = p->getHighlightSprite(blank.get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getContentSize(), engine::Size(4, 3));
  EXPECT_EQ(copy->getTexture()->getBitmap().getPixel(1, 1).a, 0);
  // No size was set on this one either, and it still yields a copy, so callers get null back for a
  // null sprite only.
  engine::RefPtr<engine::Sprite> empty = engine::Sprite::create();
  EXPECT_TRUE(p->getHighlightSprite(empty.get()));
}

TEST_F(PlayerStoreTest, AHighlightedTrimmedFrameKeepsItsPlaceInTheUntrimmedBox) {
  engine::Bitmap sheet = engine::makeBitmap(4, 4);
  sheet.row(1)[1] = engine::premultiply({0, 0, 0, 255});  // the trimmed picture's top-left texel
  engine::Texture2D* texture = engine::Texture2D::createWithBitmap(sheet);
  // A 2x2 picture trimmed from a 4x4 one, its centre one pixel right of and above the box's.
  engine::SpriteFrame* frame =
      engine::SpriteFrame::createWithTexture(texture, engine::Rect(1, 1, 2, 2), false, {1, 1}, {4, 4});
  engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrame(frame);
  engine::RefPtr<engine::Sprite> bright = CPlayerData::Instance()->getHighlightSprite(sprite.get());
  ASSERT_TRUE(bright);
  const engine::Bitmap& out = bright->getTexture()->getBitmap();
  // The copy has the untrimmed width of 4, not the 2 of the trimmed picture.
  ASSERT_EQ(out.width, 4);
  // A 2 by 2 picture centred in a 4 by 4 box starts at (1, 1). The offset moves it one right and
  // one up, so its top-left texel lands at (2, 0), where black plus 50 gives (50, 50, 50).
  EXPECT_EQ(out.getPixel(2, 0), engine::Color4B(50, 50, 50, 255));
  // This is where the texel would be if the offset were ignored.
  EXPECT_EQ(out.getPixel(1, 1).a, 0);
}

using MatchStoreTest = StoreTest;

TEST_F(MatchStoreTest, MatchesUnlockAtTheirLevels) {
  CMatchData* m = CMatchData::Instance();
  CSingleData* s = CSingleData::Instance();
  struct Case {
    int matchId, levels;
    bool unlocked;
  };
  // The rows sit on both sides of a threshold: 1005 is closed at 14 and open at 15. Ids outside
  // 1001 to 1012 stay closed however high the level is.
  const Case cases[] = {
      {1001, 1, false}, {1001, 2, true},  {1005, 14, false}, {1005, 15, true}, {1012, 49, false},
      {1012, 50, true}, {1000, 51, false}, {1013, 51, false}, {0, 51, false},
  };
  for (const auto& c : cases) {
    // The level is set in the single-player store, and IsMatchUnlock picks it up from there.
    s->SetLevel(c.levels);
    EXPECT_EQ(m->IsMatchUnlock(c.matchId), c.unlocked) << c.matchId << " at " << c.levels;
  }
  // This number is not the threshold used above: IsMatchUnlock already opens 1005 at a stored
  // level of 15, while this call answers 16. An unknown id gives 0.
  EXPECT_EQ(m->GetMatchUnlockLv(1005), 16);
  EXPECT_EQ(m->GetMatchUnlockLv(1011), 45);
  EXPECT_EQ(m->GetMatchUnlockLv(999), 0);

  // Positions on the road run one ahead of the stored level: match 1001 opens at level 2 and
  // belongs to position 3, match 1012 opens at 50 and belongs to 51. A position without a match
  // gives 0.
  const std::pair<int, int> road[] = {{3, 1},  {4, 0},  {6, 2},  {13, 4}, {20, 6},
                                      {48, 11}, {51, 12}, {52, 0}, {2, 0},  {0, 0}};
  for (const auto& [pos, match] : road) EXPECT_EQ(m->GetUnlockMatchId(pos), match) << "position " << pos;
}

TEST_F(MatchStoreTest, MapIdsCycleAndTheBoxCounterNeverGoesBelowZero) {
  CMatchData* m = CMatchData::Instance();
  EXPECT_EQ(m->GetMapId(), 0);
  // After 7 the id returns to 1, so 0 appears only before the first call.
  for (int expected : {1, 2, 3, 4, 5, 6, 7, 1}) {
    m->SetMapId();
    EXPECT_EQ(m->GetMapId(), expected);
  }

  // Had this gone to -1, the two additions and one subtraction below would end at 0 instead of 1.
  m->BoxCounterMinus();
  EXPECT_EQ(m->GetBoxCounter(), 0);
  m->BoxCounterPlus();
  m->BoxCounterPlus();
  m->BoxCounterMinus();
  EXPECT_EQ(m->GetBoxCounter(), 1);
  m->InitBoxCounter();
  EXPECT_EQ(m->GetBoxCounter(), 0);
}

TEST_F(MatchStoreTest, GiftBoxesPayEvenScoresFrom60To240) {
  // A fixed seed makes the draws the same on each run.
  engine::seedRandom(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(CMatchData::Instance()->GetGemBoxScore(i));
  std::set<int> expected;
  for (int v = 60; v <= 240; v += 20) expected.insert(v);
  // Comparing whole sets checks both directions: no score outside the ten steps from 60 to 240
  // turns up, and none of the ten is missing after 2000 draws.
  EXPECT_EQ(seen, expected);
}

TEST_F(MatchStoreTest, CouponAndRoomNamesAreCut) {
  CMatchData* m = CMatchData::Instance();
  // The shown name ends before the first opening bracket, so "(x)" leaves nothing.
  const std::pair<const char*, const char*> coupons[] = {
      {"Gold ticket(limited)", "Gold ticket"}, {"Gold ticket", "Gold ticket"}, {"", ""}, {"(x)", ""}};
  for (const auto& [name, shown] : coupons) {
    _LoginInfo login;
    CopyFixedText(login.couponName, name);
    m->SetLoginInfo(login);
    EXPECT_EQ(m->GetCouponname(), shown) << name;
  }
  _LoginInfo login;
  CopyFixedText(login.couponName, std::string(80, 'c'));  // longer than the field
  m->SetLoginInfo(login);
  // With no bracket to stop at, the length of the field is the limit, and 51 of the 80 characters
  // remain.
  EXPECT_EQ(m->GetCouponname(), std::string(51, 'c'));

  m->SetRoomName(std::string(40, 'r').c_str());
  EXPECT_EQ(m->GetRoomName(), std::string(29, 'r'));
  m->SetRoomName(nullptr);
  EXPECT_EQ(m->GetRoomName(), "");

  LogIn(5);
  // Takes a copy of the login result, changes the name and stores it back, so the other login
  // fields keep their values.
  _QZRegistLoginRes named = CPlayerData::Instance()->GetQZRegistLoginRes();
  CopyFixedText(named.nickname, "Mia");
  CPlayerData::Instance()->SetQZRegistLoginRes(named);
  EXPECT_EQ(m->GetNickname(), "Mia");
}

TEST_F(MatchStoreTest, TheAskSignupRecordCarriesOnlyTheZoneId) {
  CMatchData* m = CMatchData::Instance();
  m->SetZoneId(42);
  AskSignupInfoStr r = m->GetAskSignupInfo();
  // The zone id sits in word 5 and the other fifteen words must be zero.
  for (int w = 0; w < 16; ++w) EXPECT_EQ(r.word[w], w == 5 ? 42 : 0) << "word " << w;
  EXPECT_EQ(m->GetZoneId(), 42);
  EXPECT_EQ(m->GetTotalCoupon(), 0);
}

TEST_F(MatchStoreTest, RoomListsArePublishedWhole) {
  CMatchData* m = CMatchData::Instance();
  _QZRoom room;
  EXPECT_EQ(room.id, -1);
  EXPECT_EQ(room.port, -1);
  for (int id : {1, 2, 3}) {
    room.id = id;
    m->SetRoomInfoToList(room);
  }
  std::vector<_QZRoom> seen;
  m->GetSecondRoomInfoFromList(&seen);
  EXPECT_TRUE(seen.empty());  // a batch still arriving is not visible
  m->GetRoomInfoFromList(&seen);
  // Publishing hands over the complete batch at once. Clearing the arriving list afterwards must
  // not touch the published one, which is why three rooms are still expected below.
  m->SetSecondRoomInfoToList(seen);
  m->ClearRoomInfoList();
  std::vector<_QZRoom> published;
  m->GetSecondRoomInfoFromList(&published);
  ASSERT_EQ(published.size(), 3u);
  EXPECT_EQ(published[2].id, 3);
  m->GetSecondRoomInfoFromList(nullptr);  // harmless
}

TEST_F(MatchStoreTest, ProtectedValuesReadBackAndSurviveNewKeys) {
  const _SecretCode codes[] = {{{0, 0, 0, 0}}, {{1, 2, 3, 4}}, {{-1, 77, 0, 2147483647}}};
  // The smallest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus sign is applied.
  const int values[] = {0, 1, -1, 30, 120, 2147483647, -2147483647 - 1};
  for (const auto& code : codes) {
    for (int v : values) EXPECT_EQ(code.Decode(code.Encode(v)), v);
    // The plain score the player sees is not what is held.
    EXPECT_NE(code.Encode(120), 120);
  }
  // A pure function of the keys.
  const _SecretCode same{{1, 2, 3, 4}};
  EXPECT_EQ(codes[1].Encode(30), same.Encode(30));
  // The same value looks different under other keys, so anything held has to be converted when the
  // keys change.
  EXPECT_NE(codes[1].Encode(30), codes[2].Encode(30));

  CMatchData* m = CMatchData::Instance();
  // The keys go in first. The values below are encoded with them, and the later change of keys has
  // to start from the matching old ones.
  m->SetSecretCode(codes[1]);
  m->SetSaveStep(codes[1].Encode(25));
  m->SetSOriginScore(codes[1].Encode(1200));
  m->SetLocalMatchInfo({25, codes[1].Encode(1100)});
  _TopTenRank row;
  row.score = codes[1].Encode(900);
  m->SetTopTenRankToList(row);
  // The player's step lives in the other store but is protected by the same keys, so a change of
  // keys has to reach it too. Its 24 differs from the 25 saved above, so a mix-up would show.
  CPlayerData::Instance()->SetStep(codes[1].Encode(24));

  m->SetSecretCode(codes[2]);  // a re-match brings new keys
  const _SecretCode now = m->GetSecretCode();
  // Decoding with the new keys gives the plain numbers only if each held value was converted. One
  // left under the old keys would come out wrong.
  EXPECT_EQ(now.Decode(m->GetSaveStep()), 25);
  EXPECT_EQ(now.Decode(m->GetOriginScore()), 1200);
  EXPECT_EQ(now.Decode(m->GetLocalMatchInfo().totalScore), 1100);
  // The step in this record is held plain, so the change of keys must leave it alone.
  EXPECT_EQ(m->GetLocalMatchInfo().step, 25);
  std::vector<_TopTenRank> rows;
  m->GetTopTenRankFromList(&rows);
  EXPECT_EQ(now.Decode(rows.at(0).score), 900);
  EXPECT_EQ(now.Decode(CPlayerData::Instance()->GetStep()), 24);
}

TEST_F(MatchStoreTest, HooksReachTheMatchScreensOnlyWhenInstalled) {
  CMatchData* m = CMatchData::Instance();
  m->IndirectAddFinishGame();  // nothing installed: nothing happens
  int opened = -1;
  // The hook captures a local variable by reference, so it may only be called while this test is
  // running. The same holds for the countdown hook below.
  m->SetFinishGameHook([&](FinishMatchUiTag tag) { opened = tag; });
  // The tag is stored first and reaches the hook when the finish call is made.
  m->SetFinishMatchUiTagSt(FinishMatchNoChallengeLeft);
  m->IndirectAddFinishGame();
  EXPECT_EQ(opened, FinishMatchNoChallengeLeft);

  int caughtUp = 0;
  m->SetCountDownHook([&] { ++caughtUp; });
  m->UpdateCountDownTime();
  EXPECT_EQ(caughtUp, 0);  // upline mode 0
  CStateMachine::Instance()->SetPlayerUplineMode(2);
  // With upline mode 2 the same call gets through to the hook, exactly once.
  m->UpdateCountDownTime();
  EXPECT_EQ(caughtUp, 1);
}

TEST_F(MatchStoreTest, TheShareScaleFollowsTheFrameWidth) {
  CMatchData* m = CMatchData::Instance();
  // With no width to divide by, the plain factor is used.
  EXPECT_NEAR(m->GetShareScaleFactor(), 0.672f, 1e-5);  // no frame stored yet
  m->SetFrameSize({1080, 1920});
  // Works out to 0.5 * 0.672 = 0.336. The frame's height has no part in it.
  EXPECT_NEAR(m->GetShareScaleFactor(), 540.0f / 1080 * 0.672f, 1e-5);
  EXPECT_EQ(m->GetHighestScoreForWater(), 10000);
}

TEST_F(MatchStoreTest, DownloadedResourcesAreNamedInTheWritableFolder) {
  CMatchData* m = CMatchData::Instance();
  m->SetFlashResToVect("gift");
  // Registering a name twice keeps a single entry.
  m->SetFlashResToVect("gift");
  ASSERT_EQ(m->GetFlashPicMap().size(), 1u);
  EXPECT_EQ(m->GetFlashPicMap().at("gift"), data.file("gift.png"));
  EXPECT_EQ(m->GetFlashAnimationMap().at("gift"), data.file("gift.sam"));
  // Registering only records the paths. The file counts as existing once it has been written to
  // the writable folder.
  EXPECT_FALSE(m->IsFileExist("gift.png"));
  testing_support::writeText(data.file("gift.png"), "png");
  EXPECT_TRUE(m->IsFileExist("gift.png"));
  EXPECT_FALSE(m->IsFileExist(nullptr));
  m->RemoveFlashRes();
  EXPECT_TRUE(m->GetFlashSheetMap().empty());
}

TEST_F(MatchStoreTest, RemovingDownloadedResourcesUnloadsTheirPicturesAndAnimations) {
  CMatchData* m = CMatchData::Instance();
  // A real picture is needed, because the texture cache has to be able to load it.
  ASSERT_TRUE(engine::saveBitmapPNG(engine::makeBitmap(2, 2), data.file("gift.png")));
  m->SetFlashResToVect("gift");
  engine::TextureCache* cache = engine::TextureCache::getInstance();
  // The picture must be in the cache before the removal, otherwise finding nothing there
  // afterwards would prove nothing.
  ASSERT_NE(cache->addImage(data.file("gift.png")), nullptr);
  m->RemoveFlashRes();
  EXPECT_EQ(cache->getTextureForKey(data.file("gift.png")), nullptr);
  EXPECT_TRUE(m->GetFlashPicMap().empty());

  // The parsed animation goes too: a new download of the same name plays what it holds.
  auto samWithSection = [](const char* section) {
    // The two files differ only in the name of their section, so looking up that name tells which
    // version was parsed.
    return std::string(R"({"sections": [{"name": ")") + section + R"(", "frames": [{"frame": "gift_1.png", "duration": 0.1}]}]})";
  };
  testing_support::writeText(data.file("gift.sam"), samWithSection("old"));
  ASSERT_TRUE(engine::loadSamData(data.file("gift.sam")));
  testing_support::writeText(data.file("gift.sam"), samWithSection("new"));
  EXPECT_TRUE(engine::loadSamData(data.file("gift.sam"))->findSection("old"));  // still the first parse
  // The first removal emptied the list of names, so the name has to be registered again for its
  // parsed animation to be dropped.
  m->SetFlashResToVect("gift");
  m->RemoveFlashRes();
  auto reloaded = engine::loadSamData(data.file("gift.sam"));
  ASSERT_TRUE(reloaded);
  EXPECT_TRUE(reloaded->findSection("new"));
  // A leftover cached parse would still contain the old section.
  EXPECT_FALSE(reloaded->findSection("old"));

  // Loads the picture afresh, since the earlier removal took it out of the cache.
  engine::Texture2D* downloaded = cache->addImage(data.file("gift.png"));
  m->SetNetResTexture2dToVect(downloaded);
  // A null texture is not added, so the list still holds one.
  m->SetNetResTexture2dToVect(nullptr);
  ASSERT_EQ(m->GetNetResTexture2dVect().size(), 1u);
  m->RemoveNetResTexture2d();
  // Removing takes the texture out of the cache as well as out of the list, so the raw pointer
  // `downloaded` is not used after this.
  EXPECT_EQ(cache->getTextureForKey(data.file("gift.png")), nullptr);
  EXPECT_TRUE(m->GetNetResTexture2dVect().empty());
}

}  // namespace
