// The element lists hold every entry the screens ask the factories for: the control buttons the
// screens take from CCommonLayer::GetCtrlBt, and every factory call in the game's code that
// names its entry as a literal.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "resources/PlistDoc.h"

namespace fs = std::filesystem;
using restest::Node;

namespace {

const std::string kRes = M3_RESOURCE_DIR;

std::optional<Node> list(const std::string& path) { return restest::loadPlist(kRes + "/" + path); }

// CCommonLayer::GetCtrlBt reads the plain control-button list; these are the entries the level
// entry popup, the tips, the stamina panel and the play screen ask it for, with the tags their
// callbacks switch on.
TEST(FactoryEntries, EveryControlButtonTheScreensAskGetCtrlBtForIsInItsList) {
  const std::map<std::string, int> asked = {
      {"tool_1", 2},           {"tool_2", 3},           {"tool_3", 4},           {"begin", 2},
      {"price_bt_1", 3},       {"price_bt_2", 4},       {"price_bt_3", 5},       {"tip_close", 1},
      {"add5step_buy", 2},     {"tip_exchange_buy", 3}, {"power_use_icon_1", 2}, {"power_use_icon_2", 3},
      {"power_buy_icon_1", 4}, {"power_buy_icon_2", 5}, {"power_one_key_full", 6},
  };
  auto doc = list("plist/nor_ctrl_button.plist");
  ASSERT_TRUE(doc && doc->isDict());
  for (const auto& [name, tag] : asked) {
    SCOPED_TRACE(name);
    const Node* e = doc->find(name);
    ASSERT_TRUE(e && e->isDict()) << "missing";
    for (const char* key : {"title", "normal", "nor_scale", "select", "sel_scale", "font_size", "pos", "tag", "order"})
      EXPECT_TRUE(e->find(key)) << "no " << key;
    EXPECT_EQ(e->find("tag")->text, std::to_string(tag));
  }
}

// ---- Factory calls in the code

// One factory call that names its entry: the list it reads, the section of that list (empty for
// the factory's own lists, whose entries sit at the top) and the entry name.
struct FactoryCall {
  std::string list;
  std::string section;
  std::string entry;
  bool operator==(const FactoryCall&) const = default;
};

void PrintTo(const FactoryCall& c, std::ostream* os) { *os << c.list << ":" << c.section << ":" << c.entry; }

// The factory's own lists, by the operation that reads them.
const std::map<std::string, std::string> kOwnLists = {
    {"GetSpriteOfAnimate", "plist/animation.plist"},  {"GetSprite", "plist/sprite.plist"},
    {"GetButton", "plist/button.plist"},              {"GetCtrlButton", "plist/ctrl_button.plist"},
    {"GetLabelFromPlist", "plist/label.plist"},       {"GetFntLabelFromPlist", "plist/fnt_label.plist"},
    {"GetNorButtonStr", "plist/nor_ctrl_button.plist"}, {"GetCtrlBt", "plist/nor_ctrl_button.plist"},
};

// The layout-data objects and their lists; their operations read one section each.
const std::map<std::string, std::string> kLayoutLists = {
    {"CEntryData", "plist/entry.plist"},           {"CFinishOneData", "plist/finish_one.plist"},
    {"CFinishOneFailData", "plist/finish_one_fail.plist"}, {"CMatchAreaData", "plist/match_area.plist"},
    {"CMatchUiData", "plist/match.plist"},         {"CPowerData", "plist/power.plist"},
    {"CTreasureRankData", "plist/power.plist"},    {"CSeizeTreasureData", "plist/seize_treasure.plist"},
    {"CTipData", "plist/tip.plist"},               {"CTurntableData", "plist/turntable_data.plist"},
};
const std::map<std::string, std::string> kSections = {
    {"GetSpriteOfAnimate", "animation"}, {"GetSprite", "sprite"},       {"GetButton", "base_bt"},
    {"GetCtrlButton", "ctrl_bt"},        {"GetLabelFromPlist", "label"}, {"GetFntLabelFromPlist", "label_fnt"},
    {"GetText", "text"},
};

// The code without its comments (string literals kept), so a call in a comment is not counted.
std::string withoutComments(const std::string& code) {
  std::string out;
  out.reserve(code.size());
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '"' || code[i] == '\'') {
      const char quote = code[i];
      out += code[i++];
      while (i < code.size() && code[i] != quote) {
        if (code[i] == '\\' && i + 1 < code.size()) out += code[i++];
        out += code[i++];
      }
      if (i < code.size()) out += code[i];
    } else if (code.compare(i, 2, "//") == 0) {
      while (i < code.size() && code[i] != '\n') ++i;
      out += '\n';
    } else if (code.compare(i, 2, "/*") == 0) {
      const size_t end = code.find("*/", i + 2);
      i = end == std::string::npos ? code.size() : end + 1;
      out += ' ';
    } else {
      out += code[i];
    }
  }
  return out;
}

// Calls whose list is known from the call itself: GetCtrlBt and GetNorButtonStr on any object,
// the factory reached through CSpriteFromPlist::Instance(), and a layout-data object reached
// through its own Instance(). A name that is not a literal (a formatted "tool_%d") is not seen.
std::vector<FactoryCall> factoryCalls(const std::string& code) {
  std::vector<FactoryCall> out;
  const std::string text = withoutComments(code);
  static const std::regex plain(R"(\b(GetCtrlBt|GetNorButtonStr)\s*\(\s*"([^"]*)\")");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), plain); it != std::sregex_iterator(); ++it)
    out.push_back({kOwnLists.at((*it)[1]), "", (*it)[2]});
  static const std::regex reached(
      R"(\b(\w+)::Instance\(\)\s*->\s*(GetSpriteOfAnimate|GetSprite|GetButton|GetCtrlButton|GetLabelFromPlist|GetFntLabelFromPlist|GetText)\s*\(\s*"([^"]*)\")");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), reached); it != std::sregex_iterator(); ++it) {
    const std::string owner = (*it)[1], op = (*it)[2], entry = (*it)[3];
    if (owner == "CSpriteFromPlist" && kOwnLists.count(op)) out.push_back({kOwnLists.at(op), "", entry});
    if (kLayoutLists.count(owner)) out.push_back({kLayoutLists.at(owner), kSections.at(op), entry});
  }
  return out;
}

TEST(FactoryEntries, TheCodeScanResolvesEachKindOfCall) {
  const std::string code = R"code(
    ControlButton* go = GetCtrlBt("begin");
    auto s = CSpriteFromPlist::Instance()->GetNorButtonStr("ok");
    layer->addChild(CSpriteFromPlist::Instance()->GetSprite("brush"));
    CMineMenu* m = CSpriteFromPlist::Instance()->GetButton(section, "a section's entry");
    CPowerData::Instance()->GetText("recover_time", text);
    Sprite* lock = CEntryData::Instance()->GetSprite( "entry_lock_1" );
    // GetCtrlBt("in a comment") /* CTipData::Instance()->GetSprite("nor this") */
    const char* url = "http://example.org/"; GetCtrlBt("tip_close");
  )code";
  const std::vector<FactoryCall> expected = {
      {"plist/nor_ctrl_button.plist", "", "begin"},
      {"plist/nor_ctrl_button.plist", "", "ok"},
      {"plist/nor_ctrl_button.plist", "", "tip_close"},  // a "//" inside a string is no comment
      {"plist/sprite.plist", "", "brush"},
      {"plist/power.plist", "text", "recover_time"},
      {"plist/entry.plist", "sprite", "entry_lock_1"},
  };
  EXPECT_EQ(factoryCalls(code), expected);
}

TEST(FactoryEntries, EveryEntryTheCodeNamesIsInTheListItsFactoryReads) {
  std::map<std::string, std::optional<Node>> lists;
  int seen = 0;
  for (const char* dir : {"app", "ui", "data", "board", "play", "lobby", "online", "treasure", "match"}) {
    const fs::path root = fs::path(M3_SOURCE_DIR) / dir;
    if (!fs::is_directory(root)) continue;
    for (const auto& f : fs::recursive_directory_iterator(root)) {
      if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
      auto code = restest::readFile(f.path().string());
      ASSERT_TRUE(code) << f.path();
      for (const FactoryCall& call : factoryCalls(*code)) {
        ++seen;
        SCOPED_TRACE(f.path().lexically_relative(M3_SOURCE_DIR).string() + " asks " + call.list + " for \"" +
                     call.entry + "\"");
        if (!lists.count(call.list)) lists[call.list] = list(call.list);
        const std::optional<Node>& doc = lists[call.list];
        ASSERT_TRUE(doc && doc->isDict()) << "list missing";
        const Node* where = call.section.empty() ? &*doc : doc->find(call.section);
        ASSERT_TRUE(where && where->isDict()) << "no section " << call.section;
        EXPECT_TRUE(where->find(call.entry)) << "no such entry";
      }
    }
  }
  RecordProperty("factory_calls", seen);
}

}  // namespace
