#pragma once
// Where the game server's replies land beyond the stores: the hub scene, the play scene and the
// online-match layer.
//
// The client sits below the scenes that pump it, so it reaches them through these slots: each
// scene root (and the match layer) fills its slots when it comes up and empties them when it
// goes. Which scene is present is still decided by the flow flags of CStateMachine, as
// everywhere else; an empty slot drops its call, as an absent screen would.
//
// Game thread only; nothing is locked.
#include <cstdint>
#include <functional>
#include <string>

struct GameServerTargets {
  // What both scene roots offer the client.
  struct Scene {
    std::function<void()> EndBeingLoading;
    // A prompt with one button; opening it ends the scene's loading box.
    std::function<void(const std::string& text, int tag)> AddPrompt;
    // A prompt with two buttons titled by the "prompt_text" texts of key1 and key2.
    std::function<void(const std::string& text, int tag1, int tag2, const std::string& key1, const std::string& key2)>
        AddPromptTwoButtons;
    std::function<void()> AddForceExitGame;
    std::function<void()> AddTodayMatchInfo;
    std::function<void()> AddTodayMatchRank;
    std::function<void()> AddZoneDetailInfo;
  };

  // GameScene, while a hub scene exists.
  struct Hub : Scene {
    std::function<void()> AddSignUp;
    std::function<void()> GoToPlayGame;
    std::function<void()> AddNoEnoughThirtySecond;
  } hub;

  // PlayGame, while a play scene exists.
  struct Play : Scene {
    std::function<void()> AddGameException;
    std::function<void(int finishMatchUiTag)> AddFinishGame;
    std::function<void()> AddRankTenTop;
    std::function<void(int count)> ShareSuccess;
  } play;

  // CAdMode, the online-match layer, while it exists.
  struct AdMode {
    std::function<bool()> IsCountDown;
    std::function<void(int64_t seconds)> AddCountDown;
    std::function<void()> AddTipForLostNetworkSychronData;
    std::function<void()> SynchronDataForRetryConnect;
    std::function<void()> ReMatch;
    std::function<void(int rank)> SetRank;
    std::function<void(int rank)> PlayVelqiraAction;
    std::function<void(int score)> ChangeChampionUpdateScroll;
    std::function<void(const std::string& text)> PushMessageToEveryone;
    std::function<void(int64_t totalGold)> SynchroTotalGolds;
  } adMode;
};

// The one set of targets of the process.
GameServerTargets& GetGameServerTargets();
