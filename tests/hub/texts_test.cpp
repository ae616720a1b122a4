// Every text the hub shows from "plist/config.plist" is there and fills cleanly with what the
// hub passes: the checked formatter refuses a text whose placeholders do not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "ui/FormatText.h"

namespace {

// One text of the plist with the arguments it is filled with. An empty dict means the key sits at
// the top level, and empty args mean the text must fill with nothing passed.
struct TextCase {
  const char* dict;  // "" for a top-level key
  const char* key;
  std::vector<FormatArg> args;
};

// googletest finds this by argument-dependent lookup and prints the case as a path, such as
// prompt_text/match_signup_end, or as the bare key, such as init_config, when there is no dict.
void PrintTo(const TextCase& c, std::ostream* os) { *os << (*c.dict ? c.dict : "") << (*c.dict ? "/" : "") << c.key; }

const engine::Value& Texts() {
  // The lambda runs on the first call and its result is kept, so the search path is set and the
  // plist read once per process, whichever case comes first.
  static const engine::Value texts = [] {
    engine::FileUtils::getInstance()->setSearchPaths({"animal"});
    engine::Value v;
    engine::readPlist("plist/config.plist", v);
    return v;
  }();
  return texts;
}

class HubTexts : public testing::TestWithParam<TextCase> {};

TEST_P(HubTexts, ArePresentAndFillWithTheHubsArguments) {
  const TextCase& c = GetParam();
  const engine::Value& text = *c.dict ? Texts()[c.dict][c.key] : Texts()[c.key];
  ASSERT_TRUE(text.isString());
  EXPECT_FALSE(text.asString().empty());
  std::string out;
  bool ok = false;
  // A braced list has its length fixed at compile time, so the vector cannot be handed on as it is
  // and each argument count needs its own call. A case with three arguments fails until a branch
  // is added for it.
  switch (c.args.size()) {
    case 0:
      ok = TryFormatText(text.asString(), {}, out);
      break;
    case 1:
      ok = TryFormatText(text.asString(), {c.args[0]}, out);
      break;
    case 2:
      ok = TryFormatText(text.asString(), {c.args[0], c.args[1]}, out);
      break;
    default:
      FAIL() << "the hub passes at most two arguments";
  }
  EXPECT_TRUE(ok) << text.asString();
}

std::vector<TextCase> Cases() {
  std::vector<TextCase> cases = {
      // Loading boxes.
      {"", "init_config", {}}, {"", "loading_resource", {}}, {"", "loading_data", {}}, {"", "connect_server", {}},
      {"", "get_signup_info", {}}, {"", "ask_signup_info", {}}, {"", "buying_tool", {}}, {"", "buying_power", {}},
      // Tips.
      {"", "noenough_gold", {}}, {"", "full_of_power", {}}, {"", "buy_power_bottle", {}}, {"", "lv_lock", {}},
      {"", "match_lock", {}}, {"", "no_have_match_area", {}}, {"", "match_server_maintain", {}},
      {"", "no_enough_seize_occupon", {}}, {"", "force_exit_play", {}},
      // The lucky wheel's tips: the box level, the player's VIP level (named twice).
      {"", "no_level_lucky_draw", {20}}, {"", "no_get_low_lv_box_award", {20}}, {"", "tip_for_turntable_vip", {3, 3}},
      {"", "tip_for_cell_not_bind", {}}, {"", "tip_for_lucky_draw_only_once", {}},
      // Prompts and screens.
      {"main_interface_text", "lottery_bt_tip", {}}, {"main_interface_text", "exchange_fare", {}},
      {"prompt_text", "match_signup_end", {}}, {"gold_experience_text", "not_in_rank", {}},
  };
  static const char* const kTips[] = {"tip_1", "tip_2", "tip_3", "tip_4", "tip_5",
                                      "tip_6", "tip_7", "tip_8", "tip_9", "tip_10"};
  for (const char* tip : kTips) cases.push_back({"loading_res_tip", tip, {}});
  return cases;
}

// Without a name generator the tests are numbered by their place in the list, so a case inserted
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Keys, HubTexts, testing::ValuesIn(Cases()));

}  // namespace
