// Every packaged text that the lobby's screens fill fills cleanly with the arguments they pass.
#include <gtest/gtest.h>

#include "engine/data/Plist.h"
#include "engine/data/Value.h"
#include "ui/FormatText.h"

namespace {

// One text to look up by file, section and key; the test reads the file, fills the text with
// `args`, and compares the result only where `shown` gives one.
struct TextCase {
  const char* file;
  const char* section;
  const char* key;
  // The arrays behind these lists live as long as the `cases` array they initialise, so a row
  // copied out to outlive it would hold dangling arguments.
  std::initializer_list<FormatArg> args;
  const char* shown;
};

TEST(LobbyTexts, FillCleanlyWithTheirArguments) {
  const TextCase cases[] = {
      {"plist/config.plist", "main_interface_text", "add_power", {"04:05"}, "+1 in 04:05"},
      {"plist/entry.plist", "text", "title", {12}, "Level 12"},
      {"plist/entry.plist", "text", "lock", {15}, "Level 15"},
      {"plist/entry.plist", "text", "text_1", {}, nullptr},
      {"plist/entry.plist", "text", "alread_select", {}, nullptr},
      {"plist/finish_one.plist", "text", "title", {7}, "Level 7"},
      {"plist/finish_one_fail.plist", "text", "title", {7}, "Level 7"},
      {"plist/finish_one_fail.plist", "text", "text_1", {}, nullptr},
      {"plist/power.plist", "text", "recover_time", {"00:25:00", 30}, nullptr},
      {"plist/power.plist", "text", "full_of_power", {}, nullptr},
  };
  for (const TextCase& c : cases) {
    engine::Value doc;
    // An unreadable file ends the whole test; the checks below only record a failure and let the
    // later rows run.
    ASSERT_TRUE(engine::readPlist(std::string(M3_RESOURCE_DIR) + "/" + c.file, doc)) << c.file;
    const std::string format = doc[c.section][c.key].asString();
    EXPECT_FALSE(format.empty()) << c.file << " " << c.section << "/" << c.key;
    std::string out;
    EXPECT_TRUE(TryFormatText(format, c.args, out)) << c.file << " " << c.key << ": \"" << format << "\"";
    // A null here means only a clean fill is asked for; comparing a std::string with a null
    // pointer would be undefined.
    if (c.shown) {
      EXPECT_EQ(out, c.shown) << c.key;
    }
  }
}

}  // namespace
