#pragma once
// What the game-server client does with each reply: store writes, flow flags, and calls into
// the scene that is present through GameServerTargets.
//
// "Hub present" and "play present" are the scene flags of CStateMachine; "the match layer open"
// is CStateMachine::GetIsOpenAdMode. Match values the stores hold in protected form
// (_SecretCode) are converted on the way in; everything on the wire is plain.
//
// Game thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "online/GameServerCodec.h"

// Decodes one game message (identifier first) and acts on it; `retry` is the client's retry
// flag. Identifiers the game server does not send are ignored.
void DispatchGameServerReply(const uint8_t* data, size_t length, bool retry);

// One handler per reply, for the dispatcher and for tests that start from typed values.
void HandleLoginReply(const LoginReply& reply, bool retry);
void HandleForceExit();
void HandleSignUpReply(const SignUpReply& reply);
void HandleReMatchReply(const ReMatchReply& reply);
void HandleShareGoldReply(const ShareGoldReply& reply);
void HandleScoreReply(const _MatchSetWin& reply);
void HandleTopTenReply(const std::vector<_TopTenRank>& rows);
void HandleBannerReply(const std::string& text);
void HandleHistoryReply(const std::vector<_HisRecord>& rows);
void HandleDetailRankReply(const std::vector<_DetailRank>& rows);
void HandleChampionScoreReply(int32_t score);
void HandleAddedTimeReply(int32_t seconds);
void HandleZoneDetailReply(const std::vector<std::string>& texts);

// The text of a key of the "prompt_text" dictionary of the running scene's texts; "" when the
// key is missing.
std::string GameServerPromptText(const char* key);

// The tag of a refused sign-up's prompt in the play scene (CGameServer::GetIfClickReMatchOrFinishGame).
int FinishChoiceTag();
