// Every packaged text the side screens (and the hub's wheel checks) fill in, with the arguments
// they pass: each must format cleanly through the checked formatter, and none may be missing.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "SideFixture.h"
#include "engine/data/Plist.h"
#include "ui/FormatText.h"

using namespace engine;

namespace {

// A table pairs each text's place in a property list with sample arguments, and one loop reads the
// file, walks to the text with Find and formats it through Formats. A failure is traced by file
// and key path. A second test fixes the exact wording of one tip. A new text needs a row whose
// arguments match its placeholders, two at most.
struct TextCase {
  const char* file;
  std::vector<std::string> path;  // dictionary keys from the root
  std::vector<FormatArg> args;
};

// Descends one key at a time, so {"share_text", "1"} goes from the root to share_text and then to
// its entry "1". A missing key gives null, and an empty path gives the root itself. The result
// points into the tree, so root must outlive it.
const Value* Find(const Value& root, const std::vector<std::string>& path) {
  const Value* v = &root;
  for (const std::string& key : path) {
    // A path may run on past a plain value; that counts as not found instead of being looked up.
    v = v->isDict() ? v->find(key) : nullptr;
    if (!v) return nullptr;
  }
  return v;
}

// TryFormatText takes an initializer list; the table holds up to two arguments.
bool Formats(const std::string& text, const std::vector<FormatArg>& args, std::string& out) {
  // An initializer list cannot be built from a vector at run time, so each argument count has its
  // own call. A third argument would need a new branch, as the default passes just the first two.
  switch (args.size()) {
    case 0:
      return TryFormatText(text, {}, out);
    case 1:
      return TryFormatText(text, {args[0]}, out);
    default:
      return TryFormatText(text, {args[0], args[1]}, out);
  }
}

using TextsTest = side_testing::SideTest;

TEST_F(TextsTest, EveryTextFormatsWithTheArgumentsItIsGiven) {
  const char* config = "plist/config.plist";
  const char* wheel = "plist/turntable_data.plist";
  const char* tips = "plist/tip.plist";
  std::vector<TextCase> cases = {
      // Share panel.
      {config, {"share_text", "0"}, {}},
      {config, {"share_text", "1"}, {120}},
      {config, {"share_text", "3"}, {}},
      // Settings panel.
      {config, {"settings_text", "0"}, {}},
      {config, {"settings_text", "open"}, {}},
      {config, {"settings_text", "close"}, {}},
      {config, {"settings_text", "client_qq"}, {}},
      // Web shop.
      {config, {"ko_shop_fail"}, {}},
      {config, {"loading_resource"}, {}},
      // Wheel layout.
      {wheel, {"text", "vip0"}, {}},
      {wheel, {"text", "award_numb_1"}, {3}},
      {wheel, {"text", "award_numb_2"}, {2.5}},
      // Tip layout.
      {tips, {"text", "exchange_re_title"}, {}},
      {tips, {"text", "exchange_re_text_1"}, {}},
      {tips, {"text", "exchange_re_text_2"}, {}},
      {tips, {"text", "exchange_hm_title"}, {}},
      {tips, {"text", "exchange_hm_text_1"}, {}},
      {tips, {"text", "exchange_hm_text_2"}, {}},
      {tips, {"text", "exchange_mw_title"}, {}},
      {tips, {"text", "exchange_mw_text_1"}, {}},
      {tips, {"text", "exchange_mw_text_2"}, {}},
      {config, {"buy_ignot"}, {}},
      {config, {"buying_tool"}, {}},
  };
  // The wheel's tips, read both at the top level and in "prompt_text".
  for (std::vector<std::string> prefix : {std::vector<std::string>{}, std::vector<std::string>{"prompt_text"}}) {
    // Builds a key's path under the current prefix: share_success becomes {"share_success"} in the
    // first pass and {"prompt_text", "share_success"} in the second.
    auto at = [&](const char* key) {
      // Works on a copy, since pushing onto prefix itself would pile up keys from one call to the
      // next.
      std::vector<std::string> p = prefix;
      p.push_back(key);
      return p;
    };
    cases.push_back({config, at("no_level_lucky_draw"), {10}});
    cases.push_back({config, at("no_get_low_lv_box_award"), {20}});
    // Two arguments, because this text names the VIP level twice.
    cases.push_back({config, at("tip_for_turntable_vip"), {1, 1}});
    cases.push_back({config, at("tip_for_cell_not_bind"), {}});
    cases.push_back({config, at("tip_for_lucky_draw_only_once"), {}});
    cases.push_back({config, at("share_success"), {50}});
    cases.push_back({config, at("share_success_single"), {30}});
  }
  for (const TextCase& c : cases) {
    std::string where = c.file;
    for (const std::string& k : c.path) where += " / " + k;
    // A failing row is reported as, for example, "plist/config.plist / share_text / 1".
    SCOPED_TRACE(where);
    Value root;
    // An unreadable file, a missing text or an empty one ends the whole test here, while a text
    // that fails to format lets the remaining rows run.
    ASSERT_TRUE(readPlist(c.file, root));
    const Value* text = Find(root, c.path);
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->asString().empty());
    std::string out;
    // Only success matters here; the formatted result is not compared.
    EXPECT_TRUE(Formats(text->asString(), c.args, out)) << text->asString();
  }
}

TEST_F(TextsTest, TheVipTipNamesThePlayersLevelTwice) {
  Value root;
  ASSERT_TRUE(readPlist("plist/config.plist", root));
  const std::string text = FormatText(root["tip_for_turntable_vip"].asString(), {4, 4});
  EXPECT_EQ(text, "You are a VIP 4 player: here is the VIP 4 wheel.");
}

}  // namespace
