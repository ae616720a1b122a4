#pragma once
// What the shared screens of this folder need from the layers above them.
//
// The prompt box reads the running scene's text dictionary (GameScene::GetEliminateDict on
// game_scene, PlayGame::GetEliminateDict on play_game), the treasure lottery's numbers
// (CSeizeTreasureData) and tells the open sign-up dialog (sign_up) of a typed number. Those
// live above ui/, so they are reached through these slots: each owner fills its slots when it
// comes up and empties them when it goes. An empty slot reads as nothing (0, no dictionary)
// and a call into it is dropped, as an absent screen would be.
//
// Game thread only.
#include <functional>

#include "engine/data/Value.h"

struct UiLinks {
  // A scene root's text dictionary ("plist/config.plist").
  struct Scene {
    std::function<const engine::Value*()> GetEliminateDict;
  };
  Scene hub;   // GameScene, while a hub scene exists
  Scene play;  // PlayGame, while a play scene exists

  // The treasure lottery's store (CSeizeTreasureData).
  struct SeizeTreasure {
    std::function<int()> TimeOfHumanOfPlayerCanBuy;  // shares the player may still buy
    std::function<int()> GetPlayerSeizeCoupon;       // the player's coupons
    std::function<int()> GetHumanTimesOfSuccessBuy;  // shares the last purchase bought
    std::function<void(int)> SetHumanTimesOfInput;   // the number typed or chosen
  } seizeTreasure;

  // The open sign-up dialog (sign_up).
  struct SignUp {
    std::function<void(int)> SetEntryFee;  // CSignUp::SetEntryFee
  } signUp;
};

UiLinks& GetUiLinks();

// The running scene's text dictionary: the hub's while a hub scene exists
// (CStateMachine::GetGameSceneSt), else the play scene's. When that scene has not filled its
// slot, the packaged "plist/config.plist" (both scenes load that file), read once.
const engine::Value& GetSceneTextDict();

// The smaller of the shares the player may still buy and the player's coupons: how many
// shares can be typed or asked for. 0 while the lottery's store is not linked.
int SeizeTreasureBuyLimit();
