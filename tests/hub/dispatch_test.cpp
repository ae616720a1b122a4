// The hub's dispatch: the main interface's buttons, the sub-screen switches, the level road's
// buttons, the settings panel, the prompts' buttons and the back key.
#include "HubFixture.h"
#include "board/MatrixData.h"
#include "engine/core/Director.h"
#include "engine/ui/ControlSwitch.h"
#include "lobby/LobbyLinks.h"
#include "lobby/Settings.h"
#include "ui/MaskLayer.h"
#include "ui/Muisc.h"
#include "ui/Prompt.h"

namespace {

using hub_testing::HubTest;

// Presses the hub's buttons and keys by calling its callbacks directly with a tagged sender, then
// checks the requests sent to the host, the sounds played and the state of the singletons. The
// set-up opens the main interface first and then marks the end of the request list and clears the
// audio calls, so since() and clickSounds() see only what the test itself causes. Work that waits
// for the host or for a slide is driven by advancing frames with step() and steps() between the
// press and the check. Tables cover the buttons that differ only in their requests and in what
// they leave on screen.
class DispatchTest : public HubTest {
 protected:
  // The order matters: the start sends requests of its own, so the mark and the clearing have to
  // come after it, or the tests would count them as theirs.
  void SetUp() override {
    HubTest::SetUp();
    reachMainInterface();
    mark = requests.size();
    engine::AudioEngine::getInstance()->clearCalls();
  }
  // The requests sent since the mark.
  std::vector<std::string> since() const {
    // Returns a copy, so a test has to call it again after a further press. The list may only grow
    // during a test; if it became shorter than the mark, the range would be invalid.
    return std::vector<std::string>(requests.begin() + static_cast<long>(mark), requests.end());
  }
  // Counts by file name, so other effects played by the same press are left out. Each comparison
  // adds 0 or 1.
  int clickSounds() const {
    const std::string click = CMuisc::Instance()->GetNameOfMusic(kMusicButtonPress);
    int n = 0;
    for (const engine::AudioCall& c : engine::AudioEngine::getInstance()->calls()) n += c.kind == "playEffect" && c.file == click;
    return n;
  }
  bool logged(const std::string& line) const {
    const std::vector<std::string> log = engine::recentLogLines();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  // An empty string stands for "no tip", so a comparison fails cleanly instead of reading through
  // a null label.
  std::string tipText() const {
    engine::Label* tip = hub()->GetLoading()->getSpriteTempTipTTF();
    return tip ? tip->getString() : "";
  }
  // Takes the wording from the hub's own dictionary, so an expectation follows the text when it is
  // reworded.
  std::string text(const char* key) const { return (*hub()->GetEliminateDict())[key].asString(); }

  // An index instead of an iterator, because the request list may reallocate as it grows.
  size_t mark = 0;
};

// ---- Main interface

struct MainCase {
  int tag;
  std::vector<std::string> requests;  // in order, before any vibration stop
  // When set, "SetVibrate(0)" must follow as the last request.
  bool stopsVibration;
};

void PrintTo(const MainCase& c, std::ostream* os) { *os << "tag " << c.tag; }

class MainInterfaceTable : public DispatchTest, public testing::WithParamInterface<MainCase> {};

TEST_P(MainInterfaceTable, EachButtonAsksTheHostForItsScreen) {
  const MainCase c = GetParam();
  // The row is extended here rather than in the table, which ties the stop to the end: for tag
  // 1003 the full order is RequestNotReadEmail, Email, SetVibrate(0).
  std::vector<std::string> expected = c.requests;
  if (c.stopsVibration) expected.push_back("SetVibrate(0)");
  hub()->MainInterfaceCallback(button(c.tag));
  EXPECT_EQ(since(), expected);
  // Also holds for the rows without requests: a button that asks the host for nothing still
  // clicks, and just once.
  EXPECT_EQ(clickSounds(), 1);
}

// The same request does not imply the same vibration handling: 1001, 1006 and 1007 all send
// Purchase(1), but only 1001 stops the vibration. For 1010, 1012 and 1020 the empty list means
// that nothing at all may be sent.
INSTANTIATE_TEST_SUITE_P(
    Tags, MainInterfaceTable,
    testing::Values(MainCase{1001, {"Purchase(1)"}, true}, MainCase{1002, {"GetKoShopUrl"}, true},
                    MainCase{1003, {"RequestNotReadEmail", "Email"}, true}, MainCase{1004, {"ShowBag"}, true},
                    MainCase{1006, {"Purchase(1)"}, false}, MainCase{1007, {"Purchase(1)"}, false},
                    MainCase{1008, {"Purchase(2)"}, false}, MainCase{1010, {}, false}, MainCase{1011, {"PlayerCenter"}, false},
                    MainCase{1012, {}, false}, MainCase{1013, {"ExchangeShop"}, true}, MainCase{1020, {}, false}));

TEST_F(DispatchTest, SettingsSavesTheProgressFirst) {
  hub()->MainInterfaceCallback(button(MainTagSettings));
  // Ends the test before since()[0] and since()[1] are read from a shorter list.
  ASSERT_EQ(since().size(), 2u);
  // rfind with position 0 matches only at the very start, so this is a prefix check; the rest of
  // the saved progress is left open.
  EXPECT_EQ(since()[0].rfind("SavePlayData(4321, {1,", 0), 0u) << since()[0];
  EXPECT_EQ(since()[1], "SetVibrate(0)");
}

// With vibration on, the bag button is followed by "SetVibrate(0)"; here ShowBag has to be the
// only request.
TEST_F(DispatchTest, NoVibrationStopWhenVibrationIsOff) {
  CStateMachine::Instance()->SetVibrateSt(false);
  hub()->MainInterfaceCallback(button(MainTagBag));
  EXPECT_EQ(since(), std::vector<std::string>{"ShowBag"});
}

// Tag 1009 is left out of the table because what counts here is a prompt above a mask, not a
// request.
TEST_F(DispatchTest, TheLotteryButtonTellsWhatItIs) {
  hub()->MainInterfaceCallback(button(1009));
  ASSERT_NE(hub()->GetPrompt(), nullptr);
  EXPECT_NE(hub()->GetMaskLayer(), nullptr);
}

TEST_F(DispatchTest, TheShopButtonWaitsForTheAddressUnderTheLoadingBox) {
  hub()->MainInterfaceCallback(button(MainTagExchangeShop));
  // The press alone only starts the wait: the box is up and the schedule runs until an address
  // arrives.
  EXPECT_TRUE(CStateMachine::Instance()->GetBeingLoadingSt());
  EXPECT_TRUE(CStateMachine::Instance()->GetIsRunKoShopSchedule());
  // Plays the host's answer. It only delivers the address; the running schedule picks it up in the
  // next frame, hence the step before the checks.
  GetKoShopResult(0, "http://127.0.0.1:8088/shop");
  step();
  EXPECT_FALSE(CStateMachine::Instance()->GetBeingLoadingSt());
  EXPECT_FALSE(CStateMachine::Instance()->GetIsRunKoShopSchedule());
  // The arrival flag is used up together with the wait, so it cannot end a later one.
  EXPECT_FALSE(CStateMachine::Instance()->GetIsGetKoShopUrl());
}

// ---- Sub-screens

TEST_F(DispatchTest, TheMatchButtonSwitchesAtOnceWhenTheRoomsAreThere) {
  _QZRoom room;
  room.maxrequest = 1;
  // A list with one room is enough for the switch to happen inside the callback, with no loading
  // box and no request for rooms.
  CMatchData::Instance()->SetSecondRoomInfoToList(std::vector<_QZRoom>{room});
  hub()->MainInterfaceCallback(button(MainTagMatch));
  EXPECT_EQ(hub()->GetCurrentStartTag(), StartTagMatchRoom);
  EXPECT_FALSE(CStateMachine::Instance()->GetBeingLoadingSt());
  EXPECT_TRUE(since().empty());
}

TEST_F(DispatchTest, TheMatchButtonWithoutRoomsWaitsForThemAndThenSwitches) {
  // Empties the list so that the press has to take the waiting path.
  CMatchData::Instance()->ClearSecondRoomInfoList();
  hub()->MainInterfaceCallback(button(MainTagMatch));
  EXPECT_TRUE(CStateMachine::Instance()->GetBeingLoadingSt());
  EXPECT_EQ(since(), std::vector<std::string>{"GetRooms(0)"});
  _QZRoom room;
  room.maxrequest = 1;
  GetQZRoom(room, 1, 1, 0);  // the host's one room
  // At 60 steps a second five seconds are 300 steps; the two extra ones make sure that the look
  // itself has happened.
  steps(5 * 60 + 2);         // the wait looks every 5 s
  EXPECT_FALSE(CStateMachine::Instance()->GetBeingLoadingSt());
  EXPECT_EQ(hub()->GetCurrentStartTag(), StartTagMatchRoom);
}

// The first hub asks for the rooms at once, and again every 5 s until they come; their arrival
// neither switches nor ends someone else's loading box.
TEST_F(HubTest, TheFirstHubPreloadsTheRooms) {
  // Uses the plain hub fixture, since the requests sent during the start are the subject here. The
  // count goes from 1 to 2 after 300 steps and then has to stay there.
  reachMainInterface();
  EXPECT_EQ(sentOf({"GetRooms"}).size(), 1u);
  steps(5 * 60);
  EXPECT_EQ(sentOf({"GetRooms"}).size(), 2u);
  // A box raised for something else is on screen while the rooms arrive; the checks at the end
  // show that it outlives them.
  hub()->AddBeingLoading("buying_power", 1.5f);
  GetEmptyRooms();
  steps(5 * 60);
  // Another full interval without a third request: the repeat has ended.
  EXPECT_EQ(sentOf({"GetRooms"}).size(), 2u);
  EXPECT_TRUE(CStateMachine::Instance()->GetBeingLoadingSt());
  EXPECT_EQ(hub()->GetCurrentStartTag(), StartTagTreasureRank);
}

TEST_F(DispatchTest, SwitchingSubScreensShowsTheRankButtonAwayFromTheLeaderboard) {
  // The node is fetched once and watched through both switches; it is hidden only while the
  // leaderboard is the current screen.
  engine::Node* rank = mainInterface()->getNodeRankBt();
  EXPECT_FALSE(rank->isVisible());
  hub()->MainInterfaceCallback(button(MainTagLevels));
  EXPECT_EQ(hub()->GetCurrentStartTag(), StartTagSliderRoad);
  EXPECT_EQ(CStateMachine::Instance()->GetLastUiStatus(), StartTagTreasureRank);
  // The button appears with the press, before the slide is over.
  EXPECT_TRUE(rank->isVisible());
  steps(60);  // the leaderboard slides out and goes; the road slides in
  EXPECT_EQ(hub()->GetTreasureRank(), nullptr);
  EXPECT_NE(hub()->GetSliderRoad(), nullptr);
  EXPECT_TRUE(rank->isVisible());
  hub()->MainInterfaceCallback(button(MainTagRank));
  EXPECT_EQ(hub()->GetCurrentStartTag(), StartTagTreasureRank);
  // The new screen exists as soon as the callback returns; only the old one needs frames to
  // disappear.
  EXPECT_NE(hub()->GetTreasureRank(), nullptr);
  EXPECT_FALSE(rank->isVisible());
  // Going there and back leaves a single entry, so the list of open screens does not pile up.
  EXPECT_EQ(CStateMachine::Instance()->GetAllUiStartTagVect(), std::vector<AllUiStartTag>{StartTagTreasureRank});
}

TEST_F(DispatchTest, NoSwitchToTheCurrentSubScreenNorWhileOneSlidesIn) {
  hub()->UiInteraction(StartTagTreasureRank);
  EXPECT_NE(hub()->GetTreasureRank(), nullptr);
  // Asking for the current screen must not start its closing slide, which would take it away with
  // nothing in its place.
  EXPECT_FALSE(hub()->GetTreasureRank()->getCloseUiEffectTag());
  hub()->UiInteraction(StartTagSliderRoad);
  steps(60);  // the road has slid in
  hub()->UiInteraction(StartTagTreasureRank);  // the leaderboard starts to slide in
  // From here until the slide is over the switch is barred; the press below must leave the
  // leaderboard as the current screen.
  EXPECT_FALSE(CStateMachine::Instance()->GetOpenUiFinish());
  hub()->MainInterfaceCallback(button(MainTagLevels));
  EXPECT_EQ(hub()->GetCurrentStartTag(), StartTagTreasureRank);
  EXPECT_EQ(clickSounds(), 1);  // the press still clicks
}

// ---- Level road

TEST_F(DispatchTest, ALevelButtonOpensTheEntryOfAnOpenLevel) {
  // With level 1 as the player's level, level 2 is the next one and open, while level 3 is already
  // too far ahead.
  CSingleData::Instance()->SetLevel(1);
  // The tag of a level button is the level number itself.
  hub()->SliderRoadCallback(button(2));
  EXPECT_EQ(CPlayerData::Instance()->GetEnterWhichLv(), 2);
  EXPECT_EQ(CPlayerData::Instance()->GetModuelTag(), 0);
  EXPECT_EQ(GameInit::shareData()->getInitLevel(), 2);  // the next unplayed level
  EXPECT_EQ(since().size(), 1u);
  EXPECT_EQ(since()[0].rfind("SavePlayData(4321,", 0), 0u);  // the entry popup saves first
  EXPECT_EQ(clickSounds(), 1);
}

TEST_F(DispatchTest, ALevelTooFarAheadIsLocked) {
  CSingleData::Instance()->SetLevel(1);
  // Reset to 0 so that the check below can tell an untouched value from a newly chosen level.
  CPlayerData::Instance()->SetEnterWhichLv(0);
  hub()->SliderRoadCallback(button(3));
  EXPECT_EQ(tipText(), text("lv_lock"));
  EXPECT_EQ(CPlayerData::Instance()->GetEnterWhichLv(), 0);
  EXPECT_TRUE(since().empty());
  // A locked level answers with a tip only: no mask, no popup and, as checked above, no save.
  EXPECT_EQ(hub()->GetMaskLayer(), nullptr);
}

// The tags lie above the levels and below the match tags such as 1005, so they belong to no button
// and must not even click.
TEST_F(DispatchTest, RoadTagsBetweenTheLevelsAndTheMatchesAreSilent) {
  for (int tag : {52, 500, 999}) hub()->SliderRoadCallback(button(tag));
  EXPECT_EQ(clickSounds(), 0);
  EXPECT_TRUE(since().empty());
}

TEST_F(DispatchTest, TheRoadsBoxesOpenTheirWheels) {
  const int levels[] = {1, 10, 20, 30, 40, 50};
  for (int i = 0; i < 6; ++i) {
    // The tags run on from 10001 while the levels do not: i = 2 presses 10003 and has to ask for
    // level 20.
    hub()->SliderRoadCallback(button(10001 + i));
    // Each round adds requests to the same list, so the newest one is read from the end.
    EXPECT_EQ(since().back(), "GetTurntableInfoWithLv(" + std::to_string(levels[i]) + ")");
    // The level is remembered here, because the later award request takes it from this place and
    // not from the button.
    EXPECT_EQ(CTurntableData::Instance()->GetClickGameLv(), levels[i]);
    EXPECT_TRUE(CTurntableData::Instance()->GetIsRunTurntableSchedule());
  }
  // A match button of the road: match 5 is locked for a new player and has no rooms.
  hub()->SliderRoadCallback(button(1005));
  EXPECT_EQ(hub()->GetMatchAreaPopup(), nullptr);
  // Guards the next line, which reads the text through this pointer.
  ASSERT_NE(hub()->GetLoading()->getSpriteTempTipTTF(), nullptr);
  EXPECT_EQ(hub()->GetLoading()->getSpriteTempTipTTF()->getString(), "There are no matches right now. Come back soon!");
}

// The lobby's screens call into the hub through its links: filled while the hub is up, empty
// once it has gone.
TEST_F(DispatchTest, TheLobbyScreensReachTheHubOnlyWhileItIsUp) {
  // A reference, so the check at the end looks at the same links after the hub has gone, not at an
  // earlier copy.
  const LobbyLinks::Hub& links = GetLobbyLinks().hub;
  // All six have to be filled before any is used; a missing one ends the test here instead of at a
  // call through an empty link.
  ASSERT_TRUE(links.StartUiWithTag && links.DeleteLoginBg && links.AddEntry && links.OpenTreasureBox &&
              links.EnterPlayGame && links.GetTurntableAwardCommonInterface);
  links.OpenTreasureBox(20);
  EXPECT_EQ(since().back(), "GetTurntableInfoWithLv(20)");
  // Takes no level: the 20 in the request is the one that OpenTreasureBox(20) left behind.
  links.GetTurntableAwardCommonInterface();
  EXPECT_EQ(since().back(), "GetTurntableAward(20)");
  // AddEntry has no argument either, so the level is stored first.
  CPlayerData::Instance()->SetEnterWhichLv(3);
  links.AddEntry();
  EXPECT_NE(hub()->GetEntry(), nullptr);

  // The replacement is carried out by the director in a following frame, so the hub is gone only
  // after the steps.
  director()->replaceScene(engine::Scene::create());
  steps(2);
  ASSERT_EQ(game_scene, nullptr);
  // Joined with "or", so a single link left behind fails the test; it would lead into a destroyed
  // hub.
  EXPECT_FALSE(links.StartUiWithTag || links.DeleteLoginBg || links.AddEntry || links.OpenTreasureBox ||
               links.EnterPlayGame || links.GetTurntableAwardCommonInterface);
}

// ---- Settings

engine::ControlSwitch* Switch(int tag, bool on) {
  // Four empty sprites are enough, since the tests only need a sender with a tag and an on/off
  // state.
  engine::ControlSwitch* s = engine::ControlSwitch::create(engine::Sprite::create(), engine::Sprite::create(),
                                                           engine::Sprite::create(), engine::Sprite::create());
  s->setTag(tag);
  s->setOn(on);
  return s;
}

TEST_F(DispatchTest, TheSettingsSwitchesMuteAndStoreTheirState) {
  UserDefaultTest* settings = UserDefaultTest::Instance();
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  // The stored settings are the reverse of the switch: off is saved as "closed" = true. The music
  // is silenced through its volume, 0 for off and 1 for on.
  hub()->SettingsCallback(Switch(CSettings::kMusicTag, false));
  EXPECT_TRUE(settings->GetCloseMuiscSettings());
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 0);
  EXPECT_FALSE(CStateMachine::Instance()->GetPlayMusicSt());
  hub()->SettingsCallback(Switch(CSettings::kMusicTag, true));
  EXPECT_FALSE(settings->GetCloseMuiscSettings());
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 1);

  hub()->SettingsCallback(Switch(CSettings::kEffectsTag, false));
  EXPECT_TRUE(settings->GetCloseEffectSettings());
  EXPECT_EQ(audio->getEffectsVolume(), 0);
  hub()->SettingsCallback(Switch(CSettings::kEffectsTag, true));
  EXPECT_EQ(audio->getEffectsVolume(), 1);

  hub()->SettingsCallback(Switch(CSettings::kVibrationTag, false));
  EXPECT_TRUE(settings->GetCloseVibrateSettings());
  EXPECT_FALSE(CStateMachine::Instance()->GetVibrateSt());
  // None of the switches, the vibration one included, sends the host anything.
  EXPECT_TRUE(since().empty());
}

TEST_F(DispatchTest, SettingsLogOutAsksTheHostAndQuitKeepsTheStaminaClock) {
  hub()->SettingsCallback(button(CSettings::kLogOutTag));
  EXPECT_EQ(since(), std::vector<std::string>{"Logout"});
  // Logging out only asks the host; the game itself goes on running.
  EXPECT_FALSE(engine::Director::getInstance()->isEnding());
  // Moves the clock away from the time of the set-up, so the stored value has to be the moment of
  // quitting, written as whole seconds in decimal.
  engine::Clock::instance().advance(100);
  hub()->SettingsCallback(button(CSettings::kQuitTag));
  EXPECT_TRUE(engine::Director::getInstance()->isEnding());
  EXPECT_EQ(UserDefaultTest::Instance()->GetPowerCloseTime(),
            std::to_string(engine::Clock::instance().nowSeconds()));
}

// ---- Prompts

struct PromptCase {
  // Used twice: the prompt is opened with it, and the pressed button carries it.
  int tag;
  // True where the prompt and its mask stay up after the press.
  bool promptStays;
  std::vector<std::string> requests;
  const char* loadingKey;  // the loading box left up, or null
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << "tag " << c.tag; }

class PromptTable : public DispatchTest, public testing::WithParamInterface<PromptCase> {};

TEST_P(PromptTable, EachButtonDoesItsPartAndClicks) {
  const PromptCase c = GetParam();
  hub()->AddPrompt("Something happened.", c.tag);
  ASSERT_NE(hub()->GetPrompt(), nullptr);
  hub()->PromptCallback(button(c.tag));
  EXPECT_EQ(hub()->GetPrompt() != nullptr, c.promptStays);
  // Prompt and mask go together; a mask left alone would cover the hub with nothing to press.
  EXPECT_EQ(hub()->GetMaskLayer() != nullptr, c.promptStays);
  EXPECT_EQ(since(), c.requests);
  // Only whether there is a key counts here; its text is not compared.
  EXPECT_EQ(CStateMachine::Instance()->GetBeingLoadingSt(), c.loadingKey != nullptr);
  EXPECT_EQ(clickSounds(), 1);
  // The prompt object is gone at once, but the prompt state is checked only after 20 frames.
  steps(20);
  if (!c.promptStays) {
    EXPECT_FALSE(CStateMachine::Instance()->GetPromptSt());
  }
}

// Prompt and loading box are independent: 3 and 5 keep the prompt with a box up, 12 closes it and
// leaves a box, 4 closes it and sends a purchase. For 6 and 20 the press clicks and changes
// nothing else that is checked.
INSTANTIATE_TEST_SUITE_P(Tags, PromptTable,
                         testing::Values(PromptCase{0, false, {}, nullptr}, PromptCase{1, false, {}, nullptr},
                                         PromptCase{2, false, {}, nullptr}, PromptCase{3, true, {}, "ask_signup_info"},
                                         PromptCase{4, false, {"Purchase(1)"}, nullptr},
                                         PromptCase{5, true, {}, "get_signup_info"},
                                         PromptCase{12, false, {}, "connect_server"},
                                         PromptCase{21, false, {}, nullptr}, PromptCase{24, false, {"SetVibrate(0)"}, nullptr},
                                         PromptCase{28, false, {}, nullptr}, PromptCase{29, false, {}, nullptr},
                                         PromptCase{6, true, {}, nullptr}, PromptCase{20, true, {}, nullptr}));

TEST_F(DispatchTest, OnePromptAtATimeAboveOneMask) {
  hub()->AddPrompt("first", 0);
  hub()->AddPrompt("second", 1, 2, "retry_connect", "exit_game");
  int prompts = 0, masks = 0;
  // Counts the hub's children instead of asking GetPrompt(), which returns one pointer and would
  // hide an earlier prompt still attached.
  for (engine::Node* c : hub()->getChildren()) {
    prompts += dynamic_cast<CPrompt*>(c) != nullptr;
    masks += dynamic_cast<MaskLayer*>(c) != nullptr;
  }
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(masks, 1);
}

// Tag 11 is the button that leaves the game, as in the back key test below. The closing time has
// to be stored on this way out too.
TEST_F(DispatchTest, AFailingHostExitClosesTheGame) {
  hub()->AddForceExitGame();
  hub()->PromptCallback(button(11));
  EXPECT_TRUE(engine::Director::getInstance()->isEnding());
  EXPECT_FALSE(UserDefaultTest::Instance()->GetPowerCloseTime().empty());
}

// ---- Back key

TEST_F(DispatchTest, TheBackKeyAsksBeforeLeavingAndOnlyOnce) {
  hub()->onKeyReleased(engine::KeyCode::Back);
  CPrompt* exitPrompt = hub()->GetPrompt();
  ASSERT_NE(exitPrompt, nullptr);
  // The prompt has to sit at this fixed drawing order among the hub's children.
  EXPECT_EQ(exitPrompt->getLocalZOrder(), 5);
  ASSERT_EQ(since().size(), 1u);
  // The progress is saved when the question appears, not when it is answered, so the save is
  // already sent if the player then leaves.
  EXPECT_EQ(since()[0].rfind("SavePlayData(4321,", 0), 0u);
  // Puts the two presses into different frames, as two real presses would be.
  step();
  hub()->onKeyReleased(engine::KeyCode::Back);
  // The same pointer shows that the second press neither closed the prompt nor built a new one;
  // the unchanged count shows that it did not save again.
  EXPECT_EQ(hub()->GetPrompt(), exitPrompt);
  EXPECT_EQ(since().size(), 1u);
  hub()->onKeyReleased(engine::KeyCode::Menu);  // other keys are not the back key
  EXPECT_EQ(hub()->GetPrompt(), exitPrompt);

  // As with the quit button, the clock is moved so that the stored time must be that of leaving.
  engine::Clock::instance().advance(42);
  hub()->PromptCallback(button(11));  // "leave"
  EXPECT_TRUE(engine::Director::getInstance()->isEnding());
  EXPECT_EQ(UserDefaultTest::Instance()->GetPowerCloseTime(),
            std::to_string(engine::Clock::instance().nowSeconds()));
  // Stopping the vibration is the last thing asked of the host.
  EXPECT_EQ(since().back(), "SetVibrate(0)");
}

TEST_F(DispatchTest, TheBackKeyWithALoadingBoxEndsItAndTheWaitsUnderIt) {
  // Raises the loading box and starts the wait for the prize lists, which the back key has to end
  // together.
  hub()->OpenTreasureBox(10);
  CStateMachine::Instance()->SetIsRunBuyGoodsTimer(true);  // a purchase is pending too
  ASSERT_TRUE(CStateMachine::Instance()->GetBeingLoadingSt());
  hub()->onKeyReleased(engine::KeyCode::Back);
  EXPECT_FALSE(CStateMachine::Instance()->GetBeingLoadingSt());
  EXPECT_FALSE(CTurntableData::Instance()->GetIsRunTurntableSchedule());
  EXPECT_TRUE(CStateMachine::Instance()->GetIsRunBuyGoodsTimer());  // still granted if it comes
  // One press does one thing: with a box up it ends the box and does not go on to the exit
  // question.
  EXPECT_EQ(hub()->GetPrompt(), nullptr);
  // The prize lists that come late open nothing.
  CTurntableData::Instance()->SetAlreadGetTurntableInfo(true);
  step();
  // Still set, because the wait that would take up the lists no longer runs.
  EXPECT_TRUE(CTurntableData::Instance()->GetAlreadGetTurntableInfo());
}

TEST_F(DispatchTest, TheBackKeyLeavesAnOpenPromptAlone) {
  hub()->AddPrompt("Stay", 0);
  CPrompt* prompt = hub()->GetPrompt();
  step();
  hub()->onKeyReleased(engine::KeyCode::Back);
  // The open prompt is not exchanged for the exit question, and without that question there is no
  // save either.
  EXPECT_EQ(hub()->GetPrompt(), prompt);
  EXPECT_TRUE(since().empty());
}

}  // namespace
