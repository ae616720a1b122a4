// Checks of the packaged animations: the two mascot skeletons, the flip-book (.sam) effects and
// the particle files. Every name the game plays must be in them, and every picture they name
// must be a frame of the sheets they load.
#include <gtest/gtest.h>

#include "engine/data/Plist.h"
#include "engine/render/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "resources/PlistDoc.h"

// When the engine's players are built, the files must load in them too.
#if __has_include("engine/anim/SkeletonData.h") && __has_include("engine/anim/SamAnimation.h")
#include "engine/anim/SamAnimation.h"
#include "engine/anim/SkeletonData.h"
// Both LoadInTheEnginesPlayer tests compile only when this is defined, which takes both headers.
// With either one absent, the checks on the raw JSON still run.
#define M3_HAVE_ANIM_PLAYERS 1
#endif

namespace fs = std::filesystem;
using nlohmann::json;
using restest::Node;

namespace {

// Checks the packaged animation data by parsing the raw files and comparing the names in them:
// timelines against bones and slots, attachments and flip-book frames against the frames of the
// listed sheets. The tables kSkeletons and kSams drive the parameterised suites, which load each
// file through find and loadJson, collect the valid names into sets and then walk the entries that
// refer to them. framesOfSheets supplies the frame names and expectSortedKeys holds the timing
// rules. Where the engine's players are available, the same cases go through their parsers too.
// Two separate tests look for frame names shared between sheets and check the particle emitters.
const std::string kRes = M3_RESOURCE_DIR;

// The game's lookup: resources/animal/<name>, then resources/<name>.
std::string find(const std::string& name) {
  // The first match wins, so a file under animal hides one of the same name directly under
  // resources.
  for (const std::string& p : {kRes + "/animal/" + name, kRes + "/" + name})
    if (fs::is_regular_file(p)) return p;
  // Not finding the file is no failure here. The empty path goes back to the caller, which reports
  // the file under its own name.
  return {};
}

// A missing file and malformed JSON both come back as nullopt, so callers need a single check.
std::optional<json> loadJson(const std::string& name) {
  auto text = restest::readFile(find(name));
  if (!text) return std::nullopt;
  // With exceptions off, a syntax error yields a discarded value, which becomes an ordinary test
  // failure instead of an exception.
  json j = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// Frame names of the sheets a file lists under "sheets"; a failure for each sheet that is missing.
std::set<std::string> framesOfSheets(const json& sheets, const std::string& who) {
  std::set<std::string> out;
  if (!sheets.is_array() || sheets.empty()) {
    // ADD_FAILURE is used throughout this function because the ASSERT macros return without a
    // value and so cannot be used in a function that returns one.
    ADD_FAILURE() << who << ": no sheets";
    return out;
  }
  for (const auto& s : sheets) {
    if (!s.is_string()) {
      ADD_FAILURE() << who << ": a sheet name is not text";
      // Skipping to the next sheet lets one run report every bad entry. The set returned is then
      // incomplete, so lookups of frames from the bad sheet fail later as well.
      continue;
    }
    auto doc = restest::loadPlist(find(s.get<std::string>()));
    const Node* frames = doc ? doc->find("frames") : nullptr;
    if (!frames || !frames->isDict()) {
      ADD_FAILURE() << who << ": sheet " << s << " missing or has no frames";
      continue;
    }
    for (const auto& [name, _] : frames->items) out.insert(name);
  }
  return out;
}

// A value of the wrong type counts as absent: an "angle" stored as text gives dflt, just like a
// missing one.
double num(const json& obj, const char* key, double dflt) {
  auto it = obj.find(key);
  return it != obj.end() && it->is_number() ? it->get<double>() : dflt;
}

// Keys of a timeline: an array of objects with a numeric "time", sorted, none negative.
void expectSortedKeys(const json& keys, const std::string& where, double duration) {
  // A fatal failure leaves only this function; the calling test carries on with its next check.
  ASSERT_TRUE(keys.is_array() && !keys.empty()) << where;
  double last = 0;
  for (const auto& k : keys) {
    ASSERT_TRUE(k.is_object() && k.contains("time") && k["time"].is_number()) << where;
    double t = k["time"].get<double>();
    // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5, 0.4 fails. Since last starts at 0,
    // the first key cannot be negative either.
    EXPECT_GE(t, last) << where << " keys out of order";
    // The tolerance absorbs rounding when the duration is a sum of fractions such as 1/24, which
    // may come out a hair below the time of a key placed exactly at the end.
    EXPECT_LE(t, duration + 1e-9) << where << " key after the end";
    last = t;
  }
}

// Both paths are names for find, relative to the resource folders. The atlas here is a JSON file
// that lists sheets, not a picture.
struct SkeletonCase {
  const char* file;
  const char* atlas;
  std::vector<std::string> tracks;  // the animation names the game plays, by track number
};

// The first mascot idles on track 0 and cheers on 1 to 5; the second plays a won level on track
// 0 and the match ranks 1 to 3 on tracks 1 to 3.
const std::vector<SkeletonCase> kSkeletons = {
    {"spine/PMR_ZPK.json", "spine/PMR_ZPK.atlas", {"idle", "happy01", "happy02", "happy03", "win01", "win02"}},
    {"spine/VQR_ZPK.json", "spine/VQR_ZPK.atlas", {"win01", "win02", "win03", "win04"}},
};

// The file may hold more sections than those listed; the extra ones must pass the same structural
// checks.
struct SamCase {
  const char* file;
  std::vector<std::string> sections;
};

// GoogleTest finds these overloads through the namespace of the argument, so they must stay beside
// the structs. Without them a failing case would be printed as raw bytes.
void PrintTo(const SkeletonCase& c, std::ostream* os) { *os << c.file; }
void PrintTo(const SamCase& c, std::ostream* os) { *os << c.file; }

const std::vector<SamCase> kSams = {
    {"animation/star_flash.sam", {"xx"}},
    {"animation/effect_st_sucess.sam", {"a"}},
};

}  // namespace

// ---------------------------------------------------------------------------------------------

class Skeletons : public ::testing::TestWithParam<SkeletonCase> {};

// The stages run in a fixed order because each uses names gathered before it: sheet frames, then
// bones, then slots that refer to both, and last the timelines that refer to all three.
TEST_P(Skeletons, ParseWithSoundBonesSlotsAndFrames) {
  const auto& c = GetParam();
  auto atlas = loadJson(c.atlas);
  ASSERT_TRUE(atlas && atlas->is_object()) << c.atlas << " missing or not JSON";
  // Indexing a non-const object with a missing key inserts null, which framesOfSheets reports as
  // having no sheets. The is_object check above is needed because indexing text or a number this
  // way throws.
  const auto frames = framesOfSheets((*atlas)["sheets"], c.atlas);
  ASSERT_FALSE(frames.empty());

  auto sk = loadJson(c.file);
  ASSERT_TRUE(sk && sk->is_object()) << c.file << " missing or not JSON";
  const json& bones = (*sk)["bones"];
  ASSERT_TRUE(bones.is_array() && !bones.empty());
  std::set<std::string> boneNames;
  for (size_t i = 0; i < bones.size(); ++i) {
    const json& b = bones[i];
    ASSERT_TRUE(b.contains("name") && b["name"].is_string());
    const std::string name = b["name"];
    SCOPED_TRACE("bone " + name);
    if (i == 0) {
      EXPECT_FALSE(b.contains("parent")) << "the root has a parent";
    } else {
      ASSERT_TRUE(b.contains("parent") && b["parent"].is_string()) << "only the first bone may lack a parent";
      // The set holds only the bones before this one, and the bone's own name goes in afterwards.
      // A bone that names itself or a later bone therefore fails, which also rules out cycles.
      EXPECT_TRUE(boneNames.count(b["parent"].get<std::string>())) << "parent does not come before the bone";
    }
    EXPECT_TRUE(boneNames.insert(name).second) << "bone name used twice";
  }

  std::set<std::string> slotNames;
  // If "slots" is missing, the loop runs over null, which has no elements, and the skeleton passes
  // this stage with no slots.
  for (const json& s : (*sk)["slots"]) {
    ASSERT_TRUE(s.contains("name") && s.contains("bone"));
    const std::string name = s["name"];
    SCOPED_TRACE("slot " + name);
    EXPECT_TRUE(slotNames.insert(name).second) << "slot name used twice";
    EXPECT_TRUE(boneNames.count(s["bone"].get<std::string>())) << "unknown bone";
    // A slot may start without a picture, so both a missing and a null attachment are accepted.
    if (s.contains("attachment") && !s["attachment"].is_null()) {
      EXPECT_TRUE(frames.count(s["attachment"].get<std::string>())) << s["attachment"] << " is not in the atlas";
    }
  }

  const json& anims = (*sk)["animations"];
  ASSERT_TRUE(anims.is_object());
  for (const auto& [aname, a] : anims.items()) {
    SCOPED_TRACE("animation " + aname);
    // Every animation ends: the second mascot's end is the way to the result panels.
    ASSERT_TRUE(a.contains("duration") && a["duration"].is_number());
    const double duration = a["duration"].get<double>();
    EXPECT_GT(duration, 0.0);
    if (a.contains("bones")) {
      for (const auto& [bname, tls] : a["bones"].items()) {
        EXPECT_TRUE(boneNames.count(bname)) << "timeline for unknown bone " << bname;
        for (const auto& [kind, keys] : tls.items()) {
          const std::string where = aname + "/" + bname + "/" + kind;
          EXPECT_TRUE(kind == "translate" || kind == "rotate" || kind == "scale" || kind == "color") << where;
          expectSortedKeys(keys, where, duration);
          // The player turns the short way round: two keys 180 degrees or more apart would
          // spin the wrong way.
          if (kind == "rotate") {
            for (size_t i = 1; i < keys.size(); ++i) {
              // The plain difference is compared, without wrapping: 10 followed by 350 differs by
              // 340 and fails, although the directions are only 20 degrees apart. A key without an
              // angle counts as 0.
              EXPECT_LT(std::fabs(num(keys[i], "angle", 0) - num(keys[i - 1], "angle", 0)), 180.0)
                  << where << " at " << keys[i]["time"];
            }
          }
        }
      }
    }
    if (a.contains("slots")) {
      for (const auto& [sname, tls] : a["slots"].items()) {
        EXPECT_TRUE(slotNames.count(sname)) << "timeline for unknown slot " << sname;
        for (const auto& [kind, keys] : tls.items()) {
          const std::string where = aname + "/" + sname + "/" + kind;
          EXPECT_TRUE(kind == "attachment" || kind == "color") << where;
          expectSortedKeys(keys, where, duration);
          if (kind == "attachment") {
            for (const auto& k : keys) {
              // A key whose name is missing or null refers to no picture, so there is no frame to
              // look up.
              if (k.contains("name") && !k["name"].is_null()) {
                EXPECT_TRUE(frames.count(k["name"].get<std::string>())) << where << ": " << k["name"];
              }
            }
          }
        }
      }
    }
    if (a.contains("events")) {
      expectSortedKeys(a["events"], aname + "/events", duration);
      for (const auto& e : a["events"]) EXPECT_TRUE(e.contains("name") && e["name"].is_string());
    }
  }
}

TEST_P(Skeletons, HaveEveryTrackTheGamePlays) {
  const auto& c = GetParam();
  auto sk = loadJson(c.file);
  ASSERT_TRUE(sk);
  // Only presence is checked. The position of a name in the file is not compared with its track
  // number.
  for (const auto& t : c.tracks) EXPECT_TRUE((*sk)["animations"].contains(t)) << c.file << " lacks " << t;
}

#ifdef M3_HAVE_ANIM_PLAYERS
TEST_P(Skeletons, LoadInTheEnginesPlayer) {
  const auto& c = GetParam();
  // The parser gets the raw text, not the JSON parsed by loadJson, so its own reading of the file
  // is what gets tested.
  auto text = restest::readFile(find(c.file));
  ASSERT_TRUE(text);
  engine::SkeletonData data;
  std::string error;
  ASSERT_TRUE(engine::parseSkeletonData(*text, data, error)) << c.file << ": " << error;
  for (const auto& t : c.tracks) {
    const auto* a = data.findAnimation(t);
    // Fatal, because the pointer is null for an unknown name and is dereferenced next.
    ASSERT_TRUE(a) << t;
    EXPECT_GT(a->duration, 0.0f) << t;
  }
  EXPECT_GT(data.bounds.size.width, 0.0f);
  EXPECT_GT(data.bounds.size.height, 0.0f);
  auto atlas = restest::readFile(find(c.atlas));
  ASSERT_TRUE(atlas);
  std::vector<std::string> sheets;
  EXPECT_TRUE(engine::parseSkeletonAtlas(*atlas, sheets, error)) << c.atlas << ": " << error;
  EXPECT_FALSE(sheets.empty());
}
#endif

// The file's stem becomes the test name, so "spine/PMR_ZPK.json" gives "PMR_ZPK". GoogleTest
// accepts only unique names made of letters, digits and underscores, which limits how files added
// to the table can be named.
INSTANTIATE_TEST_SUITE_P(Mascots, Skeletons, ::testing::ValuesIn(kSkeletons),
                         [](const auto& info) { return fs::path(info.param.file).stem().string(); });

// ---------------------------------------------------------------------------------------------

class FlipBooks : public ::testing::TestWithParam<SamCase> {};

TEST_P(FlipBooks, EverySectionPlaysFramesOfItsSheets) {
  const auto& c = GetParam();
  auto sam = loadJson(c.file);
  ASSERT_TRUE(sam && sam->is_object()) << c.file << " missing or not JSON";
  const auto frames = framesOfSheets((*sam)["sheets"], c.file);
  const json& sections = (*sam)["sections"];
  ASSERT_TRUE(sections.is_array() && !sections.empty());
  std::set<std::string> names;
  for (const json& s : sections) {
    ASSERT_TRUE(s.contains("name") && s["name"].is_string());
    const std::string name = s["name"];
    SCOPED_TRACE("section " + name);
    EXPECT_TRUE(names.insert(name).second) << "section name used twice";
    ASSERT_TRUE(s.contains("frames") && s["frames"].is_array() && !s["frames"].empty());
    // The section's length is added up from its frames, and the events below are checked against
    // that sum.
    double length = 0;
    for (const json& f : s["frames"]) {
      ASSERT_TRUE(f.contains("frame") && f["frame"].is_string());
      EXPECT_TRUE(frames.count(f["frame"].get<std::string>())) << f["frame"] << " is not in the sheets";
      // A frame without a numeric duration counts as 1/24, so twelve such frames make 0.5: an
      // event at 0.5 passes and one at 0.6 fails. An explicit zero or negative duration is kept as
      // it is and fails the next check.
      const double d = num(f, "duration", 1.0 / 24);
      EXPECT_GT(d, 0.0);
      length += d;
    }
    if (s.contains("events")) {
      expectSortedKeys(s["events"], name + "/events", length);
      for (const auto& e : s["events"]) EXPECT_TRUE(e.contains("name") && e["name"].is_string());
    }
  }
  // Runs after the loop, when the set holds the names of all sections in the file.
  for (const auto& want : c.sections) EXPECT_TRUE(names.count(want)) << c.file << " lacks section " << want;
}

#ifdef M3_HAVE_ANIM_PLAYERS
TEST_P(FlipBooks, LoadInTheEnginesPlayer) {
  const auto& c = GetParam();
  auto text = restest::readFile(find(c.file));
  ASSERT_TRUE(text);
  engine::SamData data;
  std::string error;
  ASSERT_TRUE(engine::parseSamData(*text, data, error)) << c.file << ": " << error;
  for (const auto& want : c.sections) {
    const auto* s = data.findSection(want);
    ASSERT_TRUE(s) << want;
    // The player works out this length itself, so it is checked apart from the sum made in the
    // JSON test.
    EXPECT_GT(s->length, 0.0f);
  }
}
#endif

INSTANTIATE_TEST_SUITE_P(Effects, FlipBooks, ::testing::ValuesIn(kSams),
                         [](const auto& info) { return fs::path(info.param.file).stem().string(); });

// ---------------------------------------------------------------------------------------------

// The animation sheets go into the same frame cache as every other sheet: a name they share with
// another sheet would replace that sheet's picture.
TEST(AnimationSheets, FrameNamesDoNotClashWithOtherSheets) {
  std::set<std::string> animSheets;
  for (const auto& c : kSkeletons) {
    auto atlas = loadJson(c.atlas);
    ASSERT_TRUE(atlas);
    // Paths are made canonical here and in the directory walk below, so that one file reached in
    // two ways compares equal as a string.
    for (const auto& s : (*atlas)["sheets"]) animSheets.insert(fs::weakly_canonical(find(s.get<std::string>())).string());
  }
  for (const auto& c : kSams) {
    auto sam = loadJson(c.file);
    ASSERT_TRUE(sam);
    for (const auto& s : (*sam)["sheets"]) animSheets.insert(fs::weakly_canonical(find(s.get<std::string>())).string());
  }
  std::map<std::string, std::string> owner;
  for (const auto& entry : fs::recursive_directory_iterator(kRes)) {
    if (entry.path().extension() != ".plist") continue;
    auto doc = restest::loadPlist(entry.path().string());
    // Other property lists live in the same tree; one without both "frames" and "metadata" is not
    // treated as a sheet.
    if (!doc || !doc->find("frames") || !doc->find("metadata")) continue;
    const std::string sheet = fs::weakly_canonical(entry.path()).string();
    for (const auto& [name, _] : doc->find("frames")->items) {
      // emplace keeps the first owner, so each later sheet with the name is compared with that
      // first one. If any sheet sharing a name is an animation sheet, at least one clash is still
      // reported, whether it came first or later.
      auto [it, fresh] = owner.emplace(name, sheet);
      // The order of the directory walk is unspecified, so the animation sheet may be on either
      // side. Names shared by two other sheets are ignored.
      if (!fresh && (animSheets.count(sheet) || animSheets.count(it->second)))
        ADD_FAILURE() << name << " is in " << it->second << " and " << sheet;
    }
  }
  // With no animation sheets collected, the loop above could never report a clash and the test
  // would pass without checking anything.
  EXPECT_FALSE(animSheets.empty());
}

// ---------------------------------------------------------------------------------------------

// The particle files, read by the engine's own emitter reader. Both systems are removed when
// they finish, so each must stop emitting; the picture must be a frame of the sheet that is
// always loaded.
TEST(Particles, EmittersAreCompleteAndFinite) {
  auto common = restest::loadPlist(find("UI/ui_0_common.plist"));
  ASSERT_TRUE(common && common->find("frames"));
  for (const char* file : {"fly.plist", "ef_1.plist"}) {
    SCOPED_TRACE(file);
    engine::Value doc;
    ASSERT_TRUE(engine::readPlist(find(file), doc)) << "missing or not a property list";
    // Numbers too must be stored as text in these files; a value of another type fails under its
    // key.
    for (const auto& [key, value] : doc.items()) EXPECT_TRUE(value.isString()) << key;
    engine::ParticleConfig c;
    ASSERT_TRUE(engine::parseParticleConfig(doc, c));
    EXPECT_GT(c.duration, 0.0f) << "an endless emitter is never removed";
    EXPECT_GT(c.emissionRate, 0.0f);
    // Checks the shortest life the variance allows: 1.0 with a variance of 0.4 leaves 0.6 and
    // passes, while a variance of 1.0 leaves 0 and fails. The start size below follows the same
    // rule.
    EXPECT_GT(c.life - c.lifeVariance, 0.0f);
    EXPECT_GT(c.startSize - c.startSizeVariance, 0.0f);
    // Zero is allowed here, unlike at the start, so a particle may shrink away to nothing.
    EXPECT_GE(c.endSize, 0.0f);
    EXPECT_GT(c.startColor.a, 0.5f) << "particles are born visible";
    EXPECT_FLOAT_EQ(c.endColor.a, 0.0f) << "and fade out";
    EXPECT_TRUE(common->find("frames")->find(c.texture)) << c.texture << " is not in UI/ui_0_common";
  }
}
