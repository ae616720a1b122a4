// Game-server replies come off the network: whatever bytes arrive, decoding them must neither
// crash nor hang, must keep every text inside its field, and must keep no more rows than the
// bytes could hold.
// fuzz-sources: online/GameServerCodec.cpp engine/net/BitStream.cpp
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "online/GameServerCodec.h"

namespace {

template <size_t N>
void MustEndInside(const char (&field)[N]) {
  if (strnlen(field, N) >= N) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const LoginReply login = DecodeLoginReply(data, size);
  MustEndInside(login.info.couponName);
  MustEndInside(login.info.text1);
  MustEndInside(login.info.text2);
  MustEndInside(login.info.text3);
  if (login.matchInfo.size() > 6) __builtin_trap();
  if (login.info.loginKind != 3 && (login.info.challengeTimesCanBuy != 0 || !login.matchInfo.empty())) __builtin_trap();

  const SignUpReply signUp = DecodeSignUpReply(data, size);
  const _MapData& b = signUp.board;
  MustEndInside(b.diff_line);
  MustEndInside(b.cane);
  MustEndInside(b.g_map);
  MustEndInside(b.m_cane);
  MustEndInside(b.tool);
  MustEndInside(b.z_cane);
  if (!signUp.HasBody() && (signUp.info.stepLimit != 0 || signUp.zoneId != 0)) __builtin_trap();
  (void)DecodeReMatchReply(data, size);
  (void)DecodeShareGoldReply(data, size);
  (void)DecodeScoreReply(data, size);
  (void)DecodeOneIntegerReply(data, size);
  if (DecodeBannerReply(data, size).size() > size) __builtin_trap();

  // A row takes at least 10 bytes (top ten), 40 (history), 60 (ranking) or 2 (a zone text).
  const auto top = DecodeTopTenReply(data, size);
  if (top.size() * 10 > size) __builtin_trap();
  for (const _TopTenRank& row : top) MustEndInside(row.nickname);
  const auto history = DecodeHistoryReply(data, size);
  if (history.size() * 40 > size) __builtin_trap();
  for (const _HisRecord& row : history) MustEndInside(row.matchTime);
  const auto ranks = DecodeDetailRankReply(data, size);
  if (ranks.size() * 60 > size) __builtin_trap();
  for (const _DetailRank& row : ranks) MustEndInside(row.nickname);
  if (DecodeZoneDetailReply(data, size).size() * 2 > size) __builtin_trap();
  return 0;
}
