#include <gtest/gtest.h>
#include <plist/plist.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "enginedata/TempDir.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"

using engine::Value;
using testing_support::TempDir;

namespace {

Value sampleTree() {
  Value root = Value::dict();
  // Keys out of alphabetical order: the file must keep them as written.
  root.set("zebra", "1");
  root.set("apple", "two & <three>");
  root.set("middle", "");
  Value arr = Value::array();
  arr.push("first");
  Value inner = Value::dict();
  inner.set("y", "{1,2},{3,4}");
  inner.set("x", "\xe5\x85\xb3\xe5\x8d\xa1");  // UTF-8 text
  arr.push(inner);
  arr.push(Value::array());
  root.set("list", arr);
  root.set("empty_dict", Value::dict());
  return root;
}

TEST(PlistTest, XmlRoundTripKeepsKeyOrderAndText) {
  Value tree = sampleTree();
  Value back;
  ASSERT_TRUE(engine::parsePlist(engine::toPlistXml(tree), back));
  EXPECT_EQ(back, tree);
  ASSERT_EQ(back.items().size(), 5u);
  EXPECT_EQ(back.items()[0].first, "zebra");
  EXPECT_EQ(back.items()[1].first, "apple");
  EXPECT_EQ(back["list"].at(1).items()[0].first, "y");
}

TEST(PlistTest, NullsAreLeftOutAndANullRootIsAnEmptyDictionary) {
  Value d = Value::dict();
  d.set("gone", Value());
  d.set("kept", "1");
  Value back;
  ASSERT_TRUE(engine::parsePlist(engine::toPlistXml(d), back));
  EXPECT_EQ(back.size(), 1u);
  EXPECT_EQ(back["kept"].asString(), "1");

  ASSERT_TRUE(engine::parsePlist(engine::toPlistXml(Value()), back));
  EXPECT_TRUE(back.isDict());
  EXPECT_EQ(back.size(), 0u);
}

TEST(PlistTest, NumbersAndBooleansOfAFileBecomeTheirText) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<plist version=\"1.0\"><dict>"
      "<key>count</key><integer>12</integer>"
      "<key>negative</key><integer>-7</integer>"
      "<key>ratio</key><real>0.5</real>"
      "<key>whole</key><real>3</real>"
      "<key>on</key><true/>"
      "<key>off</key><false/>"
      "<key>when</key><date>2016-07-04T10:00:00Z</date>"
      "<key>blob</key><data>AAEC</data>"
      "<key>last</key><string>end</string>"
      "</dict></plist>\n";
  Value v;
  ASSERT_TRUE(engine::parsePlist(xml, v));
  EXPECT_EQ(v["count"].asString(), "12");
  EXPECT_EQ(v["negative"].asString(), "-7");
  EXPECT_EQ(v["ratio"].asString(), "0.5");
  EXPECT_EQ(v["whole"].asString(), "3");
  EXPECT_EQ(v["on"].asString(), "1");
  EXPECT_EQ(v["off"].asString(), "0");
  EXPECT_EQ(v.find("when"), nullptr);
  EXPECT_EQ(v.find("blob"), nullptr);
  EXPECT_EQ(v.items().back().first, "last");
}

TEST(PlistTest, BinaryPlistsAreReadInDocumentOrder) {
  plist_t root = plist_new_dict();
  plist_dict_set_item(root, "b", plist_new_string("first"));
  plist_dict_set_item(root, "a", plist_new_uint(42));
  plist_t arr = plist_new_array();
  plist_array_append_item(arr, plist_new_real(1.25));
  plist_dict_set_item(root, "c", arr);
  char* bin = nullptr;
  uint32_t len = 0;
  plist_to_bin(root, &bin, &len);
  plist_free(root);
  ASSERT_NE(bin, nullptr);
  std::string bytes(bin, len);
  plist_to_bin_free(bin);

  Value v;
  ASSERT_TRUE(engine::parsePlist(bytes, v));
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v.items()[0].first, "b");
  EXPECT_EQ(v["a"].asInt(), 42);
  EXPECT_EQ(v["c"].at(0).asString(), "1.25");
}

TEST(PlistTest, GarbageAndTooDeepNestingFailWithoutTouchingTheOutput) {
  Value out("untouched");
  EXPECT_FALSE(engine::parsePlist("", out));
  EXPECT_FALSE(engine::parsePlist("not a property list", out));
  EXPECT_FALSE(engine::parsePlist("<?xml version=\"1.0\"?><plist><dict><key>a</key>", out));

  std::string deep = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
  for (int i = 0; i < 300; ++i) deep += "<array>";
  for (int i = 0; i < 300; ++i) deep += "</array>";
  deep += "</plist>";
  EXPECT_FALSE(engine::parsePlist(deep, out));
  EXPECT_EQ(out.asString(), "untouched");
}

TEST(PlistTest, ReadAndWriteFiles) {
  TempDir dir;
  const std::string path = dir.file("tree.plist");
  Value tree = sampleTree();
  ASSERT_TRUE(engine::writePlistAtomic(path, tree));
  Value back;
  ASSERT_TRUE(engine::readPlist(path, back));
  EXPECT_EQ(back, tree);
  EXPECT_EQ(engine::readPlistFile(path, back), engine::PlistFileState::Ok);

  EXPECT_FALSE(engine::readPlist(dir.file("missing.plist"), back));
  EXPECT_EQ(engine::readPlistFile(dir.file("missing.plist"), back), engine::PlistFileState::Missing);
  testing_support::writeText(dir.file("torn.plist"), engine::toPlistXml(tree).substr(0, 40));
  engine::setLogToStderr(false);
  EXPECT_FALSE(engine::readPlist(dir.file("torn.plist"), back));
  engine::setLogToStderr(true);
  EXPECT_EQ(engine::readPlistFile(dir.file("torn.plist"), back), engine::PlistFileState::Unparsable);
  EXPECT_EQ(back, tree);

  // A folder that does not exist cannot be written, and nothing is left behind.
  EXPECT_FALSE(engine::writePlistAtomic(dir.file("no/such/folder/x.plist"), tree));
}

// The generation `n` of the file the writer child keeps rewriting: every key holds n.
Value generation(int n) {
  Value d = Value::dict();
  for (int k = 0; k < 400; ++k) d.set("key_" + std::to_string(k), std::to_string(n) + std::string(40, 'x'));
  return d;
}

TEST(PlistTest, AWriterKilledMidWriteLeavesTheOldOrTheNewFile) {
  TempDir dir;
  const std::string path = dir.file("crash.plist");
  ASSERT_TRUE(engine::writePlistAtomic(path, generation(0)));

  for (int round = 0; round < 12; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      for (int n = 1;; ++n) {
        if (!engine::writePlistAtomic(path, generation(n))) ::_exit(2);
        // Tell the parent that generation n is complete.
        if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(3);
      }
    }
    ::close(fds[1]);
    // Let the child finish a few writes (more each round), then kill it wherever it is.
    int done = 0, n = 0;
    while (done < 1 + round % 4 && ::read(fds[0], &n, sizeof n) == sizeof n) done = n;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(fds[0], &n, sizeof n) == sizeof n) done = n;
    ::close(fds[0]);

    Value left;
    ASSERT_TRUE(engine::readPlist(path, left)) << "round " << round;
    ASSERT_EQ(left.size(), 400u);
    const std::string first = left.items()[0].second.asString();
    const int gen = engine::parseLeadingInt(first);
    EXPECT_TRUE(gen == done || gen == done + 1) << "generation " << gen << " after " << done;
    EXPECT_EQ(left, generation(gen));
  }
}

}  // namespace
