// Checks of the packaged resources: the sprite sheets are well formed, every frame, file and
// text the game asks for is there, and every level layout is playable data.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <optional>
#include <tuple>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "resources/PlistDoc.h"

namespace fs = std::filesystem;
using restest::Node;

namespace {

// The path comes from the build as a macro and must expand to a string. Paths are built as kRes +
// "/" + name, and EveryPackagedPropertyListHoldsOnlyStrings walks the whole tree below it.
const std::string kRes = M3_RESOURCE_DIR;

// The game's lookup: resources/animal/<name>, then resources/<name>; ".pvr.ccz" ships as ".png".
std::string resolve(std::string name) {
  const std::string pvr = ".pvr.ccz";
  // The strict comparison leaves a name that is nothing but the suffix unchanged.
  // "eliment_0.pvr.ccz" has 17 characters and the suffix 8, so the first 9 are kept and the result
  // is "eliment_0.png".
  if (name.size() > pvr.size() && name.compare(name.size() - pvr.size(), pvr.size(), pvr) == 0)
    name = name.substr(0, name.size() - pvr.size()) + ".png";
  // Order matters: a file under animal/ hides one of the same name at the top level. Names in
  // kFiles that already start with "animal/" are normally found by the second path. A directory
  // does not count as a hit.
  for (const std::string& p : {kRes + "/animal/" + name, kRes + "/" + name})
    if (fs::is_regular_file(p)) return p;
  // An empty string means not found. Callers either test for it or pass it on to loadPlist or
  // readFile, which cannot open an empty path and return nullopt.
  return {};
}

// Builds the list of sheets that the frame checks read: 26 under UI/, seven numbered piece sheets
// and king.plist, 34 in all. A sheet left out here is not searched by allFrames, so its frames
// would be reported as missing.
std::vector<std::string> sheetNames() {
  std::vector<std::string> v;
  for (int i = 0; i <= 26; ++i) {
    // There is no sheet 21. Its slot in the table below holds an empty string so that the later
    // names still line up with their index.
    if (i == 21) continue;
    static const char* names[] = {"common", "main_interface", "treasure_rank", "match", "slider_road", "turntable",
                                  "signup", "power", "entry", "settings", "rank", "play", "finish_task", "tip",
                                  "match_end", "congr", "effect", "seize", "ko", "water", "effect", "", "effect",
                                  "other", "effect", "effect", "effect"};
    // Index and table entry together form the name: 13 gives "UI/ui_13_tip.plist". Several indices
    // share the name "effect", so the number is what keeps those files apart.
    v.push_back("UI/ui_" + std::to_string(i) + "_" + names[i] + ".plist");
  }
  for (int i = 0; i <= 6; ++i) v.push_back("eliment_" + std::to_string(i) + ".plist");
  v.push_back("king.plist");
  return v;
}

// "{a,b}" and "{{x,y},{w,h}}" to numbers.
std::vector<long> numbers(const std::string& s) {
  std::vector<long> out;
  // Only whole numbers with an optional minus sign are picked out and all other characters are
  // skipped, so "{{2,4},{60,60}}" gives 2, 4, 60, 60. A fraction would split in two ("1.5" gives 1
  // and 5), and text without digits gives an empty list. The punctuation is not checked, which is
  // why callers test the count or match the whole text first.
  static const std::regex num("-?[0-9]+");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), num); it != std::sregex_iterator(); ++it)
    out.push_back(std::stol(it->str()));
  return out;
}

// The union of the frame names of all sheets. It does not record which sheet a name came from;
// NoFrameNameIsDefinedByTwoSheets keeps its own map for that.
struct Frames {
  std::set<std::string> names;
};

// The sheets are read once, on the first call, by the lambda that initialises the static. Later
// calls return the same set, so the reference stays valid for the rest of the run and tests may
// keep it.
const Frames& allFrames() {
  static Frames f = [] {
    Frames fr;
    for (const auto& sheet : sheetNames()) {
      auto doc = restest::loadPlist(resolve(sheet));
      // A sheet that cannot be read is skipped without a failure here. The Sheets tests report it
      // by name, and the name checks then list the frames that went missing with it.
      if (!doc) continue;
      if (const Node* frames = doc->find("frames"))
        for (const auto& [name, _] : frames->items) fr.names.insert(name);
    }
    return fr;
  }();
  return f;
}

// Every value of a property list is a string (the game parses numbers from text).
void expectOnlyStrings(const Node& n, const std::string& where) {
  switch (n.kind) {
    case Node::Kind::String:
      return;
    case Node::Kind::Dict:
      // The path grows with each level, so a wrong value deep in a dictionary is reported as, for
      // example, "config/prompt_text/3". Array elements add their index in brackets instead.
      for (const auto& [k, v] : n.items) expectOnlyStrings(v, where + "/" + k);
      return;
    case Node::Kind::Array:
      for (size_t i = 0; i < n.elems.size(); ++i) expectOnlyStrings(n.elems[i], where + "[" + std::to_string(i) + "]");
      return;
    default:
      // convert gives Kind::Other to whatever is not a string, array or dictionary, so numbers,
      // booleans, dates and raw data all end up here. The failure is not fatal: the walk goes on
      // and one run lists all the wrong values of a file.
      ADD_FAILURE() << where << " is not a string";
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TEST(Sheets, EverySheetParsesAndEveryFrameLiesInsideItsTexture) {
  // The checks run from the file inwards: sheet, metadata, texture, then each frame. The ASSERT
  // lines guard what later lines dereference or index, and the first one to fail ends the whole
  // test, so later sheets are not looked at. The EXPECT lines only record a mismatch and go on.
  for (const auto& sheet : sheetNames()) {
    SCOPED_TRACE(sheet);
    const std::string path = resolve(sheet);
    ASSERT_FALSE(path.empty()) << "missing sheet";
    auto doc = restest::loadPlist(path);
    ASSERT_TRUE(doc && doc->isDict()) << "not a property list";
    expectOnlyStrings(*doc, sheet);
    const Node* meta = doc->find("metadata");
    ASSERT_TRUE(meta && meta->isDict());
    ASSERT_TRUE(meta->find("format") && meta->find("textureFileName") && meta->find("size"));
    EXPECT_EQ(meta->find("format")->text, "m3sheet-1");
    // The texture name is taken relative to the folder of the sheet itself and does not go through
    // resolve, so a picture of that name elsewhere in the resources does not satisfy the check.
    const std::string tex = (fs::path(path).parent_path() / meta->find("textureFileName")->text).string();
    auto size = restest::pngSize(tex);
    ASSERT_TRUE(size) << "texture " << tex << " missing or not a PNG";
    auto declared = numbers(meta->find("size")->text);
    // The count must be checked before the two elements are read, because numbers returns as many
    // values as the text holds. The declared size must then equal the one in the PNG header
    // exactly.
    ASSERT_EQ(declared.size(), 2u);
    EXPECT_EQ(declared[0], size->first);
    EXPECT_EQ(declared[1], size->second);
    const Node* frames = doc->find("frames");
    ASSERT_TRUE(frames && frames->isDict() && !frames->items.empty());
    for (const auto& [name, fr] : frames->items) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(fr.find("frame") && fr.find("offset") && fr.find("rotated") && fr.find("sourceSize"));
      auto r = numbers(fr.find("frame")->text);
      // The four values are x, y, width and height, in that order. The position may be 0, but
      // width and height must be positive.
      ASSERT_EQ(r.size(), 4u);
      EXPECT_GE(r[0], 0);
      EXPECT_GE(r[1], 0);
      EXPECT_GT(r[2], 0);
      EXPECT_GT(r[3], 0);
      // A frame may touch the right or bottom edge: with x = 964 and width 60 the sum is 1024,
      // which still fits a texture 1024 wide, while x = 965 fails.
      EXPECT_LE(r[0] + r[2], size->first);
      EXPECT_LE(r[1] + r[3], size->second);
      // The bounds check above uses width and height as they are written. For a frame stored
      // turned by 90 degrees they would have to be swapped, so turned frames are not accepted in
      // any sheet.
      EXPECT_EQ(fr.find("rotated")->text, "0");
      auto src = numbers(fr.find("sourceSize")->text);
      ASSERT_EQ(src.size(), 2u);
      // The source size is that of the picture before its transparent border is trimmed off, so it
      // can equal the stored rectangle but not be smaller.
      EXPECT_GE(src[0], r[2]);
      EXPECT_GE(src[1], r[3]);
    }
  }
}

// Frame names form one space across all sheets, because the code asks for a frame by name alone.
// With a name in two sheets, which picture is shown would depend on the sheet it is looked up in.
TEST(Sheets, NoFrameNameIsDefinedByTwoSheets) {
  std::map<std::string, std::string> owner;
  for (const auto& sheet : sheetNames()) {
    auto doc = restest::loadPlist(resolve(sheet));
    ASSERT_TRUE(doc);
    for (const auto& [name, _] : doc->find("frames")->items) {
      // emplace leaves an existing entry as it is, so when a name comes up again, it->second still
      // holds the sheet that had it first and the message can name both.
      auto [it, fresh] = owner.emplace(name, sheet);
      EXPECT_TRUE(fresh) << name << " is in " << it->second << " and " << sheet;
    }
  }
}

// The board's geometry rests on these sizes: the cell pitch is the width of the transparent
// piece frame, and piece pictures are drawn at 0.405405 to fill one cell.
TEST(Sheets, BoardFramesHaveTheSizesTheBoardIsBuiltOn) {
  auto doc = restest::loadPlist(resolve("eliment_0.plist"));
  ASSERT_TRUE(doc);
  // Elements 2 and 3 of the rectangle are width and height; 0 and 1 are the position in the
  // texture, which does not matter here.
  auto rect = numbers(doc->find("frames")->find("eliment_transparent.png")->find("frame")->text);
  EXPECT_EQ(rect[2], 60);
  EXPECT_EQ(rect[3], 60);
  auto piece = restest::loadPlist(resolve("eliment_1.plist"));
  ASSERT_TRUE(piece);
  auto p = numbers(piece->find("frames")->find("eliment_1_n.png")->find("frame")->text);
  // The tolerance of one point lets widths from 146 to 150 pass: 148 * 0.405405 is almost exactly
  // 60, 146 gives 59.19 and 150 gives 60.81, while 145 gives 58.78 and fails.
  EXPECT_NEAR(p[2] * 0.405405, 60.0, 1.0);
  auto tip = restest::loadPlist(resolve("UI/ui_13_tip.plist"));
  ASSERT_TRUE(tip);
  auto t = numbers(tip->find("frames")->find("tip_bg_2.png")->find("frame")->text);
  EXPECT_EQ(t[2], 462);
  EXPECT_EQ(t[3], 314);
}

// Dividers are drawn upright, one cell long: the board leaves a divider between two cells of a
// row unturned, on their vertical common edge, and turns one between two cells of a column by 90
// degrees. Their growing and breaking frames play on the divider itself, so they stand upright
// too. A breaking ice or snow cover is shown at scale 0.9 and must stay inside its 60-point cell.
TEST(Sheets, DividersStandUprightAndBreakingCoversFitTheirCell) {
  // Sizes of all frames in the three sheets, keyed by frame name. One map is enough because no
  // name may occur in two sheets.
  std::map<std::string, std::pair<long, long>> sizes;
  for (const char* sheet : {"eliment_0.plist", "UI/ui_25_effect.plist", "UI/ui_26_effect.plist"}) {
    auto doc = restest::loadPlist(resolve(sheet));
    ASSERT_TRUE(doc) << sheet;
    for (const auto& [name, fr] : doc->find("frames")->items) {
      // The untrimmed size is used, not the stored rectangle, so transparent margins count as part
      // of the picture. Trimming a sheet differently therefore does not change the result.
      auto src = numbers(fr.find("sourceSize")->text);
      sizes[name] = {src[0], src[1]};
    }
  }
  // Starts with the four still pictures. The loop below adds the numbered animation frames, 49 of
  // them, so that one loop can put still and moving dividers to the same test.
  std::vector<std::string> dividers = {"ef_nor_cane.png", "ef_mon_cane.png", "ef_son_cane.png", "ef_rope.png"};
  for (const auto& [format, count] : std::vector<std::pair<const char*, int>>{
           {"ef_son_cane_c_%d.png", 20}, {"ef_mon_cane_d_%d.png", 12}, {"ef_son_cane_d_%d.png", 12}, {"ef_cane_d_v_%d.png", 5}}) {
    for (int i = 1; i <= count; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, format, i);
      dividers.push_back(name);
    }
  }
  for (const auto& name : dividers) {
    // The presence check has to come before sizes[name]: the subscript would add a missing name
    // with the size 0 by 0, and the failure would then speak of a wrong shape instead of a missing
    // frame.
    ASSERT_TRUE(sizes.count(name)) << name;
    auto [w, h] = sizes[name];
    // Upright means strictly higher than wide, so a square picture fails too. With the tolerance
    // of the next line, heights from 146 to 150 count as one cell long.
    EXPECT_LT(w, h) << name << " lies on its side";
    EXPECT_NEAR(h * 0.405405, 60.0, 1.0) << name << " is not one cell long";
  }
  for (const auto& [format, count] : std::vector<std::pair<const char*, int>>{{"ef_ice_broken_%d.png", 9}, {"ef_snow_broken_%d.png", 6}}) {
    for (int i = 1; i <= count; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, format, i);
      ASSERT_TRUE(sizes.count(name)) << name;
      // With the scale of 0.9 the largest side that fits is 66, which gives 59.4; a side of 67
      // gives 60.3 and fails. Smaller pictures pass, as there is no lower limit.
      EXPECT_LE(sizes[name].first * 0.9, 60.0) << name;
      EXPECT_LE(sizes[name].second * 0.9, 60.0) << name;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Names the code uses. Grow these lists as the code grows.

namespace {

// A numbered run of frames. The format goes straight to snprintf with a single int, so it must
// hold exactly one %d. Numbering starts at 1 and count is the last number, not one past it.
struct Anim {
  const char* format;
  int count;
};

// Frames asked for by a fixed name, spelled exactly as in the sheets. Runs that differ only in a
// number belong in kAnims. A name the code uses but that stands in no list and no checked layout
// file goes unnoticed when it is missing.
const std::vector<std::string> kFrames = {
    "eliment_transparent.png", "grid.png", "transfer.png", "play_ice_1.png", "play_ice_2.png", "play_ice_3.png",
    "play_snow_3.png", "play_lock.png", "boost_upright.png", "boost_horizontal.png", "boost_cross.png",
    "boost_rainbow_frame.png", "arrow_upright.png", "arrow_horizontal.png", "ef_nor_cane.png", "ef_mon_cane.png",
    "ef_son_cane.png", "ef_rope.png", "play_nor_cane.png", "play_mon_cane.png", "play_son_cane.png",
    "king_1.png", "king_1_light.png", "ad_gift_box_1.png", "ad_box_bubble.png", "line.png", "circle.png",
    "com_hammer.png", "com_rearrange.png", "com_magic_stick.png", "congr_good.png", "congr_great.png",
    "congr_amazing.png", "congr_unbelievable.png", "play_bg_1.png", "play_bg_2.png", "play_bg_3.png",
    "play_text_1.png", "play_text_2.png", "play_text_3.png", "play_text_4.png", "bt_bonus.png", "bt_time.png",
    "bonus_time_copy.png", "bonus_time.png", "com_loading_bg.png", "com_loading_circle.png", "tip_icon_1.png",
    "tip_pmr.png", "tip_text_6.png", "tip_hand.png", "finish_task_bg_1.png", "sign_bg_1.png", "play_windmill.png",
    "play_light.png", "play_pedestal.png", "play_mirror_center.png", "play_mirror_frame_1.png",
    "play_mirror_frame_3.png", "play_flower_1.png", "play_wing.png", "play_power_gauge_1.png",
    "play_power_gauge_2.png", "com_star_gray.png", "com_star_light.png", "com_green_hook.png",
    "single_numb_new.png", "single_buy_new.png", "play_water.png", "com_stop.png", "play_free.png",
    "click_tool_aperture.png", "t_r_champion.png", "t_r_second.png", "t_r_third.png", "tip_bg_1.png",
    "tip_bg_2.png", "com_close_blue.png", "com_green_middle_bt.png", "com_pink_bt.png", "com_hook_normal.png",
    "com_hook_down.png", "com_green_big_bt.png", "com_blue_bt_2.png", "tip_text_2.png", "tip_text_3.png",
    "tip_text_4.png", "tip_text_5.png", "tip_text_7.png", "com_min_bg_1.png", "com_min_bg_2.png",
    "com_min_bg_3.png", "seize_bg_5.png", "blue_frame.png", "trumpet.png", "share_bg.png", "main_bg_1.png",
    "set_bg_1.png", "slider_bg_1.png", "main_rank_bt.png", "main_bg_4.png", "main_portrait_bg_1.png",
    "main_lucid_bt.png", "main_portrait_1.png", "main_bg_3.png", "main_gold.png", "main_plus.png",
    "main_diamand.png", "main_match_bt.png", "main_level_bt.png", "main_bg_5.png", "main_bag.png", "main_bg_6.png",
    "main_bag_text.png", "main_email.png", "main_email_text.png", "main_exchange.png", "main_exchange_text.png",
    "main_settings.png", "main_settings_text.png", "main_seize_bt.png", "main_flag.png", "main_fee_text.png",
    "main_shine.png", "main_email_tip.png", "slider_bg_2.png", "slider_love.png", "slider_plus.png",
    "slider_bt_blue.png", "slider_bt_gray.png", "slider_start_light.png", "slider_star_gray.png",
    "slider_aperture_3.png", "update_score_ligth_1.png", "slider_box_bt.png", "slider_cloud.png",
    "slider_lock.png", "slider_text.png", "portrait_bg_1.png", "main_portrait_2.png", "power_bg_1.png",
    "com_close_green.png", "entry_bg_1.png", "entry_bg_2.png", "entry_text_1.png", "entry_star.png",
    "sign_bg_2.png", "entry_text_2.png", "entry_green_love.png", "entry_power_1.png", "entry_power_2.png",
    "com_hook.png", "com_gold.png", "finish_task_bg_2.png", "finish_task_bg_3.png", "finish_task_bg_4.png",
    "finish_task_bg_5.png", "finish_task_bg_6.png", "finish_task_text_1.png", "finish_task_text_2.png",
    "finish_task_text_3.png", "finish_task_text_5.png", "finish_task_text_6.png", "com_orange_bt.png",
    "rank_text_7.png", "com_purple_bt.png", "com_love.png", "power_bg_2.png", "power_bg_3.png",
    "power_min_bg_1.png", "power_text_1.png", "power_text_2.png", "power_text_3.png", "com_gem.png",
    "wechat_friend.png", "wechat.png", "qq.png", "sina.png", "tent_blog.png", "ko_bg_1.png", "ko_close.png",
    "set_bg_2.png", "set_bg_3.png", "set_music.png", "set_effect.png", "set_vibrate.png", "set_logout.png",
    "set_exit.png", "com_many_gold_1.png", "com_many_gold_2.png", "com_many_gold_3.png", "com_many_gem_1.png",
    "com_many_gem_2.png", "com_many_gem_3.png", "com_seize_coupon.png", "com_ticket.png", "com_fee_1.png",
    "com_bottle_1.png", "com_bottle_2.png", "com_close_purple.png", "turn_bg_1.png", "turn_bg_frame.png",
    "turn_yellow.png", "turn_red.png", "turn_bg_2.png", "turn_point.png", "turn_begin_bt.png", "turn_vip_bg.png",
    "turn_text_1.png", "turn_orange_bt.png", "turn_purple_bt.png", "turn_hook_green.png", "turn_light_1.png",
    "turn_light_2.png", "com_minus.png", "com_plus.png", "com_buy_text.png", "t_r_bt_bg.png", "t_r_bg_1.png",
    "t_r_gold_bt.png", "t_r_experi_bt.png", "t_r_cut_off.png",
};

// Each entry stands for all frames from 1 to its count: {"portrait_%d.png", 4} checks
// portrait_1.png to portrait_4.png. A count set too low leaves the last frames unchecked, and one
// set too high fails on a frame that does not exist.
const std::vector<Anim> kAnims = {
    {"eliment_%d_n.png", 6}, {"eliment_%d_n_light.png", 6}, {"portrait_%d.png", 4},
    {"xiao1-xiao1-1_%d.png", 13}, {"xiao1-xiao1-2_%d.png", 13}, {"xiao1-xiao1-3_%d.png", 13},
    {"xiao1-xiao1-4_%d.png", 13}, {"xiao1-xiao1-5_%d.png", 13}, {"xiao1-xiao1-6_%d.png", 13},
    {"ef_eliment_0_remove_%d.png", 16}, {"ef_eliment_1_remove_%d.png", 16}, {"ef_eliment_2_remove_%d.png", 16},
    {"ef_eliment_3_remove_%d.png", 16}, {"ef_eliment_4_remove_%d.png", 16}, {"ef_eliment_5_remove_%d.png", 16},
    {"ef_lock_d_%d.png", 17}, {"ef_ice_broken_%d.png", 9}, {"ef_snow_broken_%d.png", 6},
    {"ef_son_cane_c_%d.png", 20}, {"ef_mon_cane_d_%d.png", 12}, {"ef_son_cane_d_%d.png", 12},
    {"ef_cane_d_v_%d.png", 5}, {"ef_cyclone_%d.png", 20}, {"ef_absorb_%d.png", 23}, {"ef_bomb_%d.png", 18},
    {"ef_mirror_ripple_%d.png", 24}, {"mw_ef_%d.png", 7}, {"bt_star_%d.png", 6}, {"lv_ef_%d.png", 14},
    {"ef_water_%d.png", 50}, {"match_end_text_%d.png", 4}, {"rank_up_icon_%d.png", 3}, {"rank_text_%d.png", 7},
    {"sign_text_%d.png", 6}, {"sign_bg_%d.png", 4}, {"seize_text_%d.png", 18}, {"seize_bt_%d.png", 4},
    {"seize_min_bg_%d.png", 4},
};

// More fixed names, checked in the same way as kFrames. A name that stands in both lists would do
// no harm, as it is just looked up twice.
const std::vector<std::string> kMoreFrames = {
    "current_rank_up.png", "current_rank_down.png", "rank_up_arrow_up.png", "rank_up_arrow_down.png",
    "rank_min_bg_1.png", "rank_bg_1.png", "rank_item_1.png", "rank_item_2.png", "com_blue_bt_3.png",
    "sign_bt_bg_1.png", "sign_bt_bg_2.png", "com_yellow_bt_1.png", "com_yellow_bt_2.png", "match_bg_1.png",
    "match_bg_2.png", "match_bg_3.png", "match_title.png", "match_icon_1.png", "seize_bg_1.png", "seize_bg_2.png",
    "seize_bg_3.png", "seize_bg_4.png", "seize_bg_7.png", "seize_bg_8.png", "seize_bg_9.png", "seize_bg_11.png",
    "seize_bg_13.png", "seize_bg_14.png", "seize_icon_1.png", "seize_icon_3.png", "seize_item_1.png",
    "seize_item_2.png", "seize_plus_minus_bg.png", "seize_minus.png", "seize_plus.png", "seize_cutoff.png",
    "seize_begin_page.png", "seize_arrow.png", "seize_end_page.png", "lottery_underway.png", "lottery_win.png",
    "seize_readme.png", "com_light_blue_bt_1.png", "com_light_blue_bt_3.png",
};

// Paths as the code writes them, put through resolve. A ".pvr.ccz" entry is therefore satisfied by
// the ".png" of the same name, and other entries need the exact extension and, where the file
// system tells them apart, the exact case. Entries ending in ".fnt" also have their page picture
// checked.
const std::vector<std::string> kFiles = {
    "login_bg.jpg", "main_bg.jpg", "main_interface_bg.jpg", "drag_bg_1.jpg", "drag_bg_2.jpg", "drag_bg_3.jpg",
    "drag_bg_4.jpg", "drag_bg_5.jpg", "drag_bg_6.jpg", "play_bj.jpg", "play_bj_1.jpg", "seize_treasure_bg.jpg",
    "animal/loading_res_bg.png", "animal/loading_res_scroll.png", "animal/streakTail2.png",
    "animal/streakContent1.png", "pic/switch-mask.png", "pic/switch-on.png", "pic/switch-off.png",
    "pic/switch-thumb.png", "eliment_0.pvr.ccz", "eliment_1.pvr.ccz", "eliment_2.pvr.ccz", "eliment_3.pvr.ccz",
    "eliment_4.pvr.ccz", "eliment_5.pvr.ccz", "eliment_6.pvr.ccz", "king.pvr.ccz",
    "fonts/fangzhengshuiyun.TTF", "fonts/tengxiangjialidayuanjian.ttf", "fonts/numb_gold.fnt",
    "fonts/numb_grap.fnt", "fonts/main_gold_fnt_1.fnt", "fonts/main_gold_fnt_2.fnt", "fonts/white_green_fnt.fnt",
    "fonts/white_blue_fnt.fnt", "fonts/yellow_bule_fnt.fnt", "fonts/purple_fnt_1.fnt",
    "music/bg.mp3", "music/star.mp3", "music/camera.mp3", "music/score_refresh.mp3", "music/jelly_swap.mp3",
    "music/collect_jelly.mp3", "music/button_press.mp3", "music/Drop.mp3", "music/line_2.mp3", "music/bomb_2.mp3",
    "music/prompt.ogg", "music/king_2.mp3", "music/element_press.mp3", "music/timeisover.mp3", "music/unlock.mp3",
    "music/uncane.mp3", "music/sound_bonus_time.mp3", "music/good.mp3", "music/great.mp3", "music/amazing.mp3",
    "music/unbelievable.mp3", "music/music1.mp3", "music/music2.mp3", "music/music3.mp3", "music/music4.mp3",
    "music/music5.mp3", "music/music6.mp3", "music/music7.mp3", "music/canegrow.mp3",
    "music/sound_bomb_step.mp3", "music/icebroken.ogg", "music/form_h_v.mp3", "music/form_bomb.mp3",
    "music/clean_wind.mp3", "sound_effect_files/turntable7s.ogg", "sound_effect_files/flyingcoin.ogg",
    "plist/config.plist", "plist/debug_config.plist", "plist/animal_data.plist", "plist/animation.plist",
    "plist/sprite.plist", "plist/button.plist", "plist/ctrl_button.plist", "plist/nor_ctrl_button.plist",
    "plist/label.plist", "plist/fnt_label.plist", "plist/entry.plist", "plist/finish_one.plist",
    "plist/finish_one_fail.plist", "plist/match_area.plist", "plist/match.plist", "plist/power.plist",
    "plist/seize_treasure.plist", "plist/tip.plist", "plist/turntable_data.plist", "plist/road_pic.plist",
    "plist/road_numb.plist", "plist/road_animation.plist", "plist/road_match.plist",
    "plist/lv_pos_by_table.plist", "plist/single_ui_pic.plist", "plist/single_ui_bt.plist",
    "plist/each_lv_task.plist", "stand_map.plist", "online_map_new.plist",
};

// (sub-dictionary or "" for the top level, key) of "plist/config.plist".
const std::vector<std::pair<std::string, std::string>> kTexts = {
    {"", "version"}, {"", "init_config"}, {"", "loading_resource"}, {"", "connect_server"}, {"", "loading_data"},
    {"", "get_signup_info"}, {"", "ask_signup_info"}, {"", "buying_tool"}, {"", "buying_power"},
    {"", "seize_treasure_buying"}, {"", "noenough_gold"}, {"", "full_of_power"}, {"", "buy_power_bottle"},
    {"", "buy_ignot"}, {"", "lv_lock"}, {"", "match_lock"}, {"", "no_have_match_area"},
    {"", "match_server_maintain"}, {"", "no_enough_seize_occupon"}, {"", "force_exit_play"}, {"", "tool_inactive"},
    {"", "tools_only_3"}, {"", "no_swap"}, {"", "game_exception"}, {"", "remaining_time_title"}, {"", "zone_title"},
    {"", "data_synchro"}, {"", "share_success"}, {"", "share_success_single"}, {"", "no_level_lucky_draw"},
    {"", "no_get_low_lv_box_award"}, {"", "tip_for_turntable_vip"}, {"", "tip_for_cell_not_bind"},
    {"", "tip_for_lucky_draw_only_once"}, {"", "entry_fee_gold"}, {"", "entry_fee_ticket"},
    {"loading_res_tip", "tip_1"}, {"loading_res_tip", "tip_10"},
    {"prompt_text", "3"}, {"prompt_text", "ok"}, {"prompt_text", "exit_game_tip"}, {"prompt_text", "exit_game"},
    {"prompt_text", "cancel"}, {"prompt_text", "tip_abandon_play_1"}, {"prompt_text", "tip_abandon_play_2"},
    {"prompt_text", "tip_abandon_play_3"}, {"prompt_text", "challange_times_success_gold"},
    {"prompt_text", "challange_times_success_coupon"}, {"prompt_text", "seize_success_buy"},
    {"prompt_text", "seize_treasure_no_exist"}, {"prompt_text", "seize_zero_times_human_remain"},
    {"prompt_text", "seize_times_run_out"}, {"prompt_text", "cannot_buy_in_rewarding"},
    {"prompt_text", "have_lottery"}, {"prompt_text", "record_running_rewarding"}, {"prompt_text", "sign_more_numb"},
    {"prompt_text", "size_more_numb"}, {"prompt_text", "attention"}, {"prompt_text", "rank_tip"},
    {"prompt_text", "never_prompt"}, {"prompt_text", "match_signup_end"}, {"prompt_text", "lost_connect"},
    {"prompt_text", "retry_connect"}, {"prompt_text", "exit"}, {"prompt_text", "0"}, {"prompt_text", "1"},
    {"prompt_text", "2"}, {"prompt_text", "4"}, {"prompt_text", "match_is_end"}, {"prompt_text", "full_of_people"},
    {"prompt_text", "server_repair"}, {"prompt_text", "over_signup_time"}, {"prompt_text", "gameover_text"},
    {"prompt_text", "game_exception"}, {"prompt_text", "share_success"},
    {"main_interface_text", "lottery_bt_tip"}, {"main_interface_text", "exchange_fare"},
    {"main_interface_text", "add_power"}, {"settings_text", "0"}, {"settings_text", "open"},
    {"settings_text", "close"}, {"settings_text", "client_qq"}, {"share_text", "0"}, {"share_text", "1"},
    {"share_text", "3"}, {"ask_signup_text", "0"}, {"ask_signup_text", "13"}, {"ask_signup_text", "ok"},
    {"ask_signup_text", "shopping"}, {"ask_signup_text", "input_man_count"}, {"ask_signup_text", "howmanybuy"},
    {"ask_signup_text", "entry_fee_gold"}, {"ask_signup_text", "entry_fee_ticket"},
    {"ask_signup_text", "settle_account_times"}, {"ask_signup_text", "match_times"}, {"finish_game_text", "4"},
    {"finish_game_text", "5"}, {"finish_game_text", "7"}, {"today_match_info_text", "time"},
    {"today_match_info_text", "zone"}, {"today_match_info_text", "3"}, {"today_match_info_text", "status"},
    {"today_match_info_text", "which_zone"}, {"today_match_info_text", "match_st_true"},
    {"today_match_info_text", "match_st_false"}, {"today_match_rank_text", "title"},
    {"zone_detail_info_text", "detail_title"}, {"zone_detail_info_text", "detail_text_1"},
    {"zone_detail_info_text", "detail_text_2"}, {"gold_experience_text", "not_in_rank"},
};

// A format text must hold exactly the conversions the code passes, in order.
const std::vector<std::tuple<std::string, std::string, std::string>> kFormats = {
    {"prompt_text", "exit_game_tip", "s"}, {"prompt_text", "challange_times_success_gold", "dd"},
    {"prompt_text", "challange_times_success_coupon", "dds"}, {"prompt_text", "seize_success_buy", "d"},
    {"prompt_text", "sign_more_numb", "d"}, {"prompt_text", "size_more_numb", "d"},
    {"main_interface_text", "add_power", "s"}, {"share_text", "1", "d"}, {"", "no_level_lucky_draw", "d"},
    {"", "no_get_low_lv_box_award", "d"}, {"", "share_success", "d"}, {"", "share_success_single", "d"},
};

// Returns the conversion letters of a printf-style text in order, so that the text can be compared
// with the arguments the code passes: "%d of %s" gives "ds". A text without conversions gives an
// empty string, and a lone percent sign at the very end is ignored.
std::string conversions(const std::string& s) {
  std::string out;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != '%') continue;
    size_t j = i + 1;
    while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.' || s[j] == 'l')) ++j;
    // j now stands behind the width, precision and length marks, so "%02d" and "%ld" both count as
    // plain d. "%%" prints a percent sign and takes no argument, so nothing is recorded for it.
    if (j < s.size() && s[j] != '%') out += s[j];
    // Goes on behind the character just examined. This matters for "%%": in "100%%d" the second
    // percent sign would otherwise be read as the start of a %d that is not there.
    i = j;
  }
  return out;
}

}  // namespace

TEST(Names, EveryFrameTheCodeNamesIsInASheet) {
  const auto& have = allFrames().names;
  // Each name has its own EXPECT, so one run lists all missing frames instead of stopping at the
  // first.
  for (const auto& n : kFrames) EXPECT_TRUE(have.count(n)) << n;
  for (const auto& n : kMoreFrames) EXPECT_TRUE(have.count(n)) << n;
  for (const auto& a : kAnims)
    for (int i = 1; i <= a.count; ++i) {
      char buf[64];
      // snprintf cuts a name that does not fit, so a format too long for the buffer shows up as a
      // missing frame and does not write past the end.
      std::snprintf(buf, sizeof buf, a.format, i);
      EXPECT_TRUE(have.count(buf)) << buf;
    }
}

TEST(Names, EveryFileTheCodeLoadsExists) {
  for (const auto& f : kFiles) EXPECT_FALSE(resolve(f).empty()) << f;
  // the bitmap fonts name their page picture beside them
  for (const auto& f : kFiles) {
    // The length test must come first: for a shorter name size() - 4 would wrap round to a huge
    // unsigned value and substr would throw.
    if (f.size() < 4 || f.substr(f.size() - 4) != ".fnt") continue;
    auto text = restest::readFile(resolve(f));
    ASSERT_TRUE(text);
    std::smatch m;
    // Reads the text form of a bitmap font, where the page line gives the picture in quotes; m[1]
    // is the name between them. Only page 0 is looked at. The match points into the text that was
    // read, so that text has to outlive m.
    ASSERT_TRUE(std::regex_search(*text, m, std::regex("page id=0 file=\"([^\"]+)\""))) << f;
    // The page picture is looked for in the folder of the font, not along the search paths.
    // pngSize also tells a real PNG from a file that merely has the name.
    EXPECT_TRUE(restest::pngSize((fs::path(resolve(f)).parent_path() / m[1].str()).string())) << f;
  }
}

TEST(Names, EveryTextKeyTheCodeReadsIsInTheTextDictionary) {
  auto cfg = restest::loadPlist(resolve("plist/config.plist"));
  ASSERT_TRUE(cfg && cfg->isDict());
  expectOnlyStrings(*cfg, "config");
  for (const auto& [sub, key] : kTexts) {
    // An empty first element means that the key stands at the top level of the file, so the root
    // itself is searched. Otherwise find returns null for an unknown sub-dictionary, which the
    // next line catches before it is used.
    const Node* dict = sub.empty() ? &*cfg : cfg->find(sub);
    ASSERT_TRUE(dict && dict->isDict()) << sub;
    const Node* v = dict->find(key);
    // An empty text counts as missing, so a key cannot be added as a placeholder and filled in
    // later without this test failing.
    EXPECT_TRUE(v && v->isString() && !v->text.empty()) << sub << "/" << key;
  }
  for (const auto& [sub, key, conv] : kFormats) {
    const Node* dict = sub.empty() ? &*cfg : cfg->find(sub);
    ASSERT_TRUE(dict && dict->find(key)) << key;
    // Number, type and order must all agree, because printf-style formatting with arguments that
    // do not match the text is undefined behaviour. For "dds" the text needs two numbers and then
    // a string; a translation that moves the string to the front gives "sdd" and fails.
    EXPECT_EQ(conversions(dict->find(key)->text), conv) << sub << "/" << key;
  }
  // The length is counted in bytes without a terminating null: 29 passes and 30 fails. A character
  // outside ASCII takes more than one byte in UTF-8.
  EXPECT_LE(cfg->find("version")->text.size(), 29u);
}

TEST(Names, EveryPackagedPropertyListHoldsOnlyStrings) {
  // Walks the whole resource folder instead of a list, so a newly added property list is covered
  // without a change here. The trace gives the full path, since the same file name can occur in
  // several folders.
  for (const auto& entry : fs::recursive_directory_iterator(kRes)) {
    if (entry.path().extension() != ".plist") continue;
    SCOPED_TRACE(entry.path().string());
    auto doc = restest::loadPlist(entry.path().string());
    ASSERT_TRUE(doc && doc->isDict());
    expectOnlyStrings(*doc, entry.path().filename().string());
  }
}

// Frames named inside the element lists, screen layouts, road tables and piece table exist.
TEST(Names, FramesNamedByLayoutListsExist) {
  const auto& have = allFrames().names;
  // A std::function because the lambda calls itself by this name, which an auto variable would not
  // allow. It captures by reference and is used only inside this test.
  std::function<void(const Node&, const std::string&)> walk = [&](const Node& n, const std::string& where) {
    for (const auto& [k, v] : n.items) {
      // These four keys can hold a picture name, but also other text, so only values ending in
      // ".png" are looked up. A picture name written without its extension is therefore not
      // checked.
      if (v.isString() && (k == "image" || k == "normal" || k == "select" || k == "name") &&
          v.text.size() > 4 && v.text.substr(v.text.size() - 4) == ".png") {
        EXPECT_TRUE(have.count(v.text)) << where << "/" << k << " = " << v.text;
      }
      // An empty font name is allowed; any other must lead to a file. The braces keep the if and
      // else inside the gtest macro from pairing with the outer if.
      if (v.isString() && k == "font_name" && !v.text.empty()) { EXPECT_FALSE(resolve(v.text).empty()) << v.text; }
      if (v.isDict()) walk(v, where + "/" + k);
    }
  };
  for (const char* f : {"plist/animation.plist", "plist/sprite.plist", "plist/button.plist", "plist/ctrl_button.plist",
                        "plist/nor_ctrl_button.plist", "plist/label.plist", "plist/fnt_label.plist", "plist/entry.plist",
                        "plist/finish_one.plist", "plist/finish_one_fail.plist", "plist/power.plist", "plist/tip.plist",
                        "plist/match.plist", "plist/road_pic.plist", "plist/road_animation.plist",
                        "plist/animal_data.plist", "plist/single_ui_pic.plist", "plist/single_ui_bt.plist",
                        "plist/each_lv_task.plist"}) {
    auto doc = restest::loadPlist(resolve(f));
    ASSERT_TRUE(doc) << f;
    walk(*doc, f);
  }
}

// ---------------------------------------------------------------------------------------------
// Levels

namespace {

// Cell lists "a,b,c"; nullopt when a token is not a number.
std::optional<std::vector<long>> cellList(const std::string& s) {
  std::vector<long> out;
  // An empty text is a valid list with no cells, for example a level without ice. It must stay
  // distinct from nullopt, which means malformed.
  if (s.empty()) return out;
  static const std::regex tok("^-?[0-9]+$");
  size_t start = 0;
  // The bound includes s.size() so that a trailing comma is caught. For "3,12," start ends up at
  // 5, the length of the text; the loop runs once more, the token is empty and the result is
  // nullopt. A doubled comma fails in the same way, and so does a space.
  while (start <= s.size()) {
    size_t end = s.find(',', start);
    std::string t = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!std::regex_match(t, tok)) return std::nullopt;
    out.push_back(std::stol(t));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// Pair lists and maps "{a,b},{c,d}"; nullopt when malformed.
std::optional<std::vector<std::pair<long, long>>> pairList(const std::string& s) {
  std::vector<std::pair<long, long>> out;
  if (s.empty()) return out;
  static const std::regex whole(R"(^\{-?[0-9]+,-?[0-9]+\}(,\{-?[0-9]+,-?[0-9]+\})*$)");
  // The whole text must have the right shape before the numbers are taken out, because numbers
  // skips punctuation and would accept "{1,2,3}" as well. After this check the count is even:
  // "{1,2},{3,4}" gives 1, 2, 3, 4 and so the pairs (1,2) and (3,4).
  if (!std::regex_match(s, whole)) return std::nullopt;
  auto n = numbers(s);
  for (size_t i = 0; i + 1 < n.size(); i += 2) out.emplace_back(n[i], n[i + 1]);
  return out;
}

// Digits only: an empty text, a sign or a space is refused. checkLayout relies on this before it
// passes the text to std::stoi, which throws on text without a number.
bool isInt(const std::string& s) { return std::regex_match(s, std::regex("^[0-9]+$")); }

// Checks one layout for syntax, for values in range and for agreement between its fields. The
// lists are parsed before they are compared, because later blocks use the holes and dereference
// fields proven present above. An ASSERT that fails leaves only this function, so the caller goes
// on to the next layout. Set single for road levels, which need a star score as well.
void checkLayout(const Node& lv, const std::string& key, bool single) {
  SCOPED_TRACE(key);
  std::set<long> holes;
  for (const char* f : {"invalid", "lock", "create", "ice", "snow", "empty"}) {
    const Node* v = lv.find(f);
    ASSERT_TRUE(v && v->isString()) << "missing " << f;
    auto cells = cellList(v->text);
    ASSERT_TRUE(cells) << f << " = " << v->text;
    // The board has nine rows of nine cells, numbered from 0 to 80.
    for (long c : *cells) EXPECT_TRUE(c >= 0 && c <= 80) << f << " has " << c;
    // The conversion to std::string is needed: comparing two char pointers with == would compare
    // addresses, not text.
    if (std::string(f) == "invalid") holes.insert(cells->begin(), cells->end());
  }
  auto spawn = cellList(lv.find("create")->text);
  EXPECT_FALSE(spawn->empty()) << "no spawn cells";
  // A spawn cell brings new pieces onto the board and so has to be a cell that can hold one. The
  // same goes for locks, ice and snow below.
  for (long c : *spawn) EXPECT_FALSE(holes.count(c)) << "spawn cell " << c << " is a hole";
  for (const char* f : {"lock", "ice", "snow"}) {
    const auto cells = cellList(lv.find(f)->text).value_or(std::vector<long>{});
    for (long c : cells) EXPECT_FALSE(holes.count(c)) << f << " on hole " << c;
  }
  for (const char* f : {"cane", "m_cane", "z_cane"}) {
    const Node* v = lv.find(f);
    ASSERT_TRUE(v) << "missing " << f;
    auto pairs = pairList(v->text);
    ASSERT_TRUE(pairs) << f << " = " << v->text;
    for (auto [a, b] : *pairs) {
      EXPECT_TRUE(a >= 0 && a <= 80 && b >= 0 && b <= 80 && a != b) << f;
      // Cells next to each other in a row differ by 1 and those in a column by 9, and a pair may
      // be written in either order. {40,49} and {49,40} pass, {40,50} fails.
      EXPECT_TRUE(b - a == 1 || b - a == 9 || a - b == 1 || a - b == 9) << f << " {" << a << "," << b << "} are not neighbours";
      EXPECT_FALSE(holes.count(a) || holes.count(b)) << f << " touches a hole";
    }
  }
  // These five lists share the pair syntax but not the meaning of the numbers, so the ranges
  // differ by field. "eddy" pairs two cells, "g_map" and "effect" pair a cell with a kind, and
  // "tool" has a kind first and then a value that may be 0. For "diff_line" only the syntax is
  // checked.
  for (const char* f : {"eddy", "g_map", "effect", "tool", "diff_line"}) {
    const Node* v = lv.find(f);
    ASSERT_TRUE(v) << "missing " << f;
    auto pairs = pairList(v->text);
    ASSERT_TRUE(pairs) << f << " = " << v->text;
    for (auto [a, b] : *pairs) {
      if (std::string(f) == "eddy") { EXPECT_TRUE(a >= 0 && a <= 80 && b >= 0 && b <= 80) << f; }
      if (std::string(f) == "g_map") { EXPECT_TRUE(a >= 0 && a <= 80 && b >= 1 && b <= 6) << f; }
      if (std::string(f) == "effect") { EXPECT_TRUE(a >= 0 && a <= 80 && b >= 1 && b <= 5) << f; }
      if (std::string(f) == "tool") { EXPECT_TRUE(a >= 1 && a <= 3 && b >= 0) << f; }
    }
  }
  for (const char* f : {"ice_sum", "snow_sum", "dw_sum", "step", "one_star"}) {
    const Node* v = lv.find(f);
    // Once this holds for all five fields, the std::stoi calls below get nothing but digits.
    ASSERT_TRUE(v && isInt(v->text)) << f;
  }
  const int colours = std::stoi(lv.find("dw_sum")->text);
  EXPECT_TRUE(colours >= 3 && colours <= 6);
  EXPECT_GT(std::stoi(lv.find("step")->text), 0);
  // Match layouts may leave the star score at 0; only road levels must have one above it.
  if (single) { EXPECT_GT(std::stoi(lv.find("one_star")->text), 0); }
  // Ice cells need a positive ice_sum. The reverse is not asked for: an ice_sum above 0 without
  // any ice cells passes.
  if (!lv.find("ice")->text.empty()) { EXPECT_GE(std::stoi(lv.find("ice_sum")->text), 1); }
  // At most 39 of the 81 cells may be holes, so at least 42 stay playable. A cell listed twice
  // counts once, because the holes are kept in a set.
  EXPECT_LT(holes.size(), 40u);
}

}  // namespace

TEST(Levels, EveryRoadLevelLayoutParsesWithCellsOnTheBoard) {
  auto doc = restest::loadPlist(resolve("stand_map.plist"));
  ASSERT_TRUE(doc && doc->isDict());
  // The road has levels 1 to 51. The same bound stands in the goal test, the road table test and
  // the refill test, so adding a level means changing all of them.
  for (int lv = 1; lv <= 51; ++lv) {
    const Node* m = doc->find("map" + std::to_string(lv));
    ASSERT_TRUE(m && m->isDict()) << "map" << lv;
    checkLayout(*m, "map" + std::to_string(lv), true);
  }
}

TEST(Levels, EveryMatchLayoutParsesWithCellsOnTheBoard) {
  auto doc = restest::loadPlist(resolve("online_map_new.plist"));
  // The file must hold at least one entry, or the loop below would pass without having checked
  // anything.
  ASSERT_TRUE(doc && doc->isDict() && !doc->items.empty());
  ASSERT_TRUE(doc->find("map1-0"));
  // Each top-level entry is taken to be a layout, whatever its key. One that is not a dictionary
  // has no fields to find and fails as missing "invalid".
  for (const auto& [k, m] : doc->items) checkLayout(m, k, false);
}

TEST(Levels, EveryLevelHasOneToThreeGoalsWithKnownTagsAndIcons) {
  auto doc = restest::loadPlist(resolve("plist/each_lv_task.plist"));
  ASSERT_TRUE(doc);
  // Goals use two ranges of tags: 1 to 6, and these for obstacles. A tag from the gap between
  // them, such as 8, fails.
  const std::set<int> obstacleTags = {11, 12, 13, 14, 15, 16};
  for (int lv = 1; lv <= 51; ++lv) {
    SCOPED_TRACE(lv);
    const Node* tasks = doc->find("lv_" + std::to_string(lv));
    ASSERT_TRUE(tasks && tasks->isDict());
    ASSERT_GE(tasks->items.size(), 1u);
    ASSERT_LE(tasks->items.size(), 3u);
    std::set<int> ids;
    for (const auto& [_, t] : tasks->items) {
      // All the keys are checked before any is read, because the lines below dereference what find
      // returns. A fatal failure here ends the test, and the trace tells which level it was.
      for (const char* k : {"task_id", "task_tag", "name", "bg_pos", "numb_pos", "pos", "numb", "scale"})
        ASSERT_TRUE(t.find(k)) << k;
      const int id = std::stoi(t.find("task_id")->text);
      const int tag = std::stoi(t.find("task_tag")->text);
      EXPECT_TRUE(id >= 1 && id <= 3);
      ids.insert(id);
      EXPECT_TRUE((tag >= 1 && tag <= 6) || obstacleTags.count(tag)) << tag;
      EXPECT_GT(std::stoi(t.find("numb")->text), 0);
      EXPECT_LE(t.find("name")->text.size(), 31u);
      EXPECT_TRUE(allFrames().names.count(t.find("name")->text)) << t.find("name")->text;
    }
    // The set drops repeats, so the sizes differ as soon as two goals share an id: ids 1 and 1
    // give a set of one for two goals. Ids need not be consecutive, so 1 and 3 pass.
    EXPECT_EQ(ids.size(), tasks->items.size()) << "task ids repeat";
  }
}

TEST(Levels, RoadTablesCoverEveryCellAndLevel) {
  auto numb = restest::loadPlist(resolve("plist/road_numb.plist"));
  auto pic = restest::loadPlist(resolve("plist/road_pic.plist"));
  auto pos = restest::loadPlist(resolve("plist/lv_pos_by_table.plist"));
  ASSERT_TRUE(numb && pic && pos);
  // Collects the level numbers over all six tables, so a level may stand in any of them.
  std::set<int> levels;
  for (int c = 0; c < 6; ++c) {
    const std::string key = "idx_" + std::to_string(c);
    ASSERT_TRUE(numb->find(key) && pic->find(key)) << key;
    for (const auto& [_, e] : numb->find(key)->items) {
      levels.insert(std::stoi(e.find("id")->text));
      // Unlike the lists in the layouts, these positions may have fractions and one space after
      // the comma: "{12.5, -3}" passes.
      EXPECT_TRUE(std::regex_match(e.find("pos")->text, std::regex(R"(^\{-?[0-9.]+, ?-?[0-9.]+\}$)"))) << e.find("pos")->text;
    }
  }
  // Together the three checks prove that the tables hold exactly the levels 1 to 51: 51 different
  // whole numbers with 1 as the smallest and 51 as the largest leave no room for a gap.
  EXPECT_EQ(levels.size(), 51u);
  EXPECT_EQ(*levels.begin(), 1);
  EXPECT_EQ(*levels.rbegin(), 51);
  // The keys in this table are the bare level numbers, "1" to "51", without the "map" or "lv_"
  // prefix that other files use.
  for (int lv = 1; lv <= 51; ++lv) EXPECT_TRUE(pos->find(std::to_string(lv))) << lv;
}
