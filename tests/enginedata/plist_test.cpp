/*
 * Checks the engine's property-list reader and writer in memory and on disk. Trees go through
 * toPlistXml and parsePlist and are compared as Values, while the plist library serves as a second
 * opinion: fromLibrary turns its nodes into Values that parsePlist's result must equal. Malformed
 * input has to fail with a fitting reason and leave the output Value alone. The file tests work
 * inside a TempDir, and the last one kills a writing child process to see that a reader finds one
 * complete generation. M3_RESOURCE_DIR has to be defined by the build.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "enginedata/HostileFiles.h"
#include "enginedata/TempDir.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"

using engine::Value;
using testing_support::TempDir;

namespace {

// The tree for the round trips in memory and through a file. It mixes what a writer could lose:
// key order, markup characters, an empty string, non-ASCII text, and an empty array and an empty
// dictionary that must keep their different kinds.
Value sampleTree() {
  Value root = Value::dict();
  // Keys out of alphabetical order: the file must keep them as written.
  root.set("zebra", "1");
  // Written raw, the ampersand and angle brackets would break the XML, so this value comes back
  // intact only if the writer escapes them and the reader undoes it.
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

// Equality alone would not say whether it takes order into account, so positions are read through
// items() as well, in the root and in the dictionary nested at list[1], where "y" was set before
// "x".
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

// XML property lists have no null, so the writer drops a null member with its key: two keys are
// set and one comes back. The second parse reuses `back`, and the size of 0 also shows that a
// successful parse replaces the old content instead of adding to it.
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

// A Value keeps scalars as text, so true becomes "1" and a real of 3 becomes "3" without a decimal
// part. Dates and data have no such text and are skipped together with their keys. The key "last"
// stands behind them to show that the reader still pairs keys with the right values after a skip.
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

// The keys go in as b, a, c, so a reader that sorted them would fail the check on items()[0]. The
// library's containers own the items put into them, which is why freeing the root is enough.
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
  // The length is passed because binary property lists contain zero bytes, at which a plain C
  // string would end.
  std::string bytes(bin, len);
  plist_to_bin_free(bin);

  Value v;
  ASSERT_TRUE(engine::parsePlist(bytes, v));
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v.items()[0].first, "b");
  EXPECT_EQ(v["a"].asInt(), 42);
  EXPECT_EQ(v["c"].at(0).asString(), "1.25");
}

// Empty input, plain text, a cut-off document and 300 nested arrays, which is past the depth
// limit, all have to return false. One Value is shared by the four calls, so the check at the end
// covers each of them.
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

// What the property-list library makes of the same bytes, in our Value terms: the reference
// our own readers are held to.
Value fromLibrary(plist_t node) {
  // Containers recurse, and a kind without a Value form gives null, which the container above
  // leaves out together with its key. These choices define what the comparisons expect, so a
  // change in how parsePlist maps a kind needs the same change here.
  switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
      char* s = nullptr;
      // The library hands out a copy of the text that the caller has to release, hence the free()
      // once the Value has its own.
      plist_get_string_val(node, &s);
      Value v(s ? std::string(s) : std::string());
      free(s);
      return v;
    }
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return Value(b ? "1" : "0");
    }
    case PLIST_UINT: {
      uint64_t u = 0;
      plist_get_uint_val(node, &u);
      // Numbers above the signed 64-bit maximum are written as the signed number with the same
      // bits: ~0 becomes "-1" and 2^63 becomes "-9223372036854775808". Smaller ones keep their
      // plain decimal text.
      return Value(u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                       ? std::to_string(static_cast<int64_t>(u))
                       : std::to_string(u));
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      char buf[64];
      // to_chars without a precision gives the shortest text that reads back as the same double,
      // whatever the locale: 0.5 gives "0.5" and 3.0 gives "3". It writes no terminating NUL, so
      // the string is built from the end pointer.
      auto res = std::to_chars(buf, buf + sizeof buf, d);
      return Value(std::string(buf, res.ptr));
    }
    case PLIST_ARRAY: {
      Value arr = Value::array();
      for (uint32_t i = 0; i < plist_array_get_size(node); ++i) {
        Value child = fromLibrary(plist_array_get_item(node, i));
        // Skipping a null moves the later elements down, so an index in the Value can be smaller
        // than the index in the library's array.
        if (!child.isNull()) arr.push(std::move(child));
      }
      return arr;
    }
    case PLIST_DICT: {
      Value dict = Value::dict();
      plist_dict_iter it = nullptr;
      // The iterator is allocated by the library and freed after the loop. Each step also yields a
      // copy of the key, which is freed on both ways out of the loop body; a null value marks the
      // end.
      plist_dict_new_iter(node, &it);
      for (;;) {
        char* key = nullptr;
        plist_t val = nullptr;
        plist_dict_next_item(node, it, &key, &val);
        if (!val) {
          free(key);
          break;
        }
        Value child = fromLibrary(val);
        if (!child.isNull()) dict.set(key, std::move(child));
        free(key);
      }
      free(it);
      return dict;
    }
    // Dates and data end up here and become null, which is how they vanish from the expected
    // trees.
    default: return Value();
  }
}

// Copies the library's buffer into a string and gives the buffer back through the library's own
// release function, so the callers own nothing but the string.
std::string libraryXml(plist_t root) {
  char* out = nullptr;
  uint32_t len = 0;
  plist_to_xml(root, &out, &len);
  std::string s(out, len);
  plist_to_xml_free(out);
  return s;
}

std::string libraryBinary(plist_t root) {
  char* out = nullptr;
  uint32_t len = 0;
  plist_to_bin(root, &out, &len);
  std::string s(out, len);
  plist_to_bin_free(out);
  return s;
}

// Compares both readers on the files the game ships with. The expected Value is built before the
// library's tree is freed and holds its own copies. A failure names the file and the parser's
// reason.
TEST(PlistTest, EveryPackagedPropertyListReadsAsTheLibraryReadsIt) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(M3_RESOURCE_DIR)) {
    if (entry.path().extension() != ".plist") continue;
    const std::string bytes = testing_support::readText(entry.path().string());
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    ASSERT_NE(root, nullptr) << entry.path();
    const Value expected = fromLibrary(root);
    plist_free(root);
    Value ours;
    std::string why;
    ASSERT_TRUE(engine::parsePlist(bytes, ours, &why)) << entry.path() << ": " << why;
    EXPECT_EQ(ours, expected) << entry.path();
    ++files;
  }
  // Without a lower bound the test would pass after comparing nothing, for example when the
  // resource folder holds no property lists.
  EXPECT_GT(files, 50);
}

// Trees of every kind the library writes, read back from its XML and its binary form.
TEST(PlistTest, WhatTheLibraryWritesReadsBackInBothForms) {
  // Each row builds a fresh tree through a lambda without captures, which converts to a plain
  // function pointer. The loop below owns that tree and frees it after both forms were read.
  struct Case {
    const char* name;
    plist_t (*make)();
  };
  const Case cases[] = {
      {"numbers", [] {
         plist_t a = plist_new_array();
         // The values sit on both sides of the one-, two- and four-byte integer sizes of the
         // binary form. The last two do not fit a signed 64-bit number and must follow the
         // wrapping rule in fromLibrary.
         for (uint64_t u : {0ull, 1ull, 255ull, 256ull, 65535ull, 65536ull, 4294967296ull, ~0ull, 1ull << 63})
           plist_array_append_item(a, plist_new_uint(u));
         for (double d : {0.5, -2.25, 1e300, 3.0}) plist_array_append_item(a, plist_new_real(d));
         plist_array_append_item(a, plist_new_bool(1));
         plist_array_append_item(a, plist_new_bool(0));
         return a;
       }},
      {"texts", [] {
         plist_t d = plist_new_dict();
         plist_dict_set_item(d, "plain", plist_new_string("level"));
         // The binary form keeps a length below 15 inside the type byte and needs a separate count
         // from 15 up, so this text takes the longer path that "plain" does not.
         plist_dict_set_item(d, "long", plist_new_string("a text longer than fifteen characters"));
         // Non-ASCII text is stored as UTF-16 in the binary form, and the last character lies
         // beyond U+FFFF, so the reader has to join a surrogate pair to get the four UTF-8 bytes
         // back.
         plist_dict_set_item(d, "\xe5\x85\xb3\xe5\x8d\xa1", plist_new_string("\xe7\xac\xac 3 \xf0\x9f\x8d\x93"));
         // The text contains a literal &amp; that must come back as those five characters. Undoing
         // the escapes twice would turn it into a bare ampersand.
         plist_dict_set_item(d, "markup", plist_new_string("<b>&amp;</b> \"quoted\" 'single'"));
         plist_dict_set_item(d, "empty", plist_new_string(""));
         plist_dict_set_item(d, "blob", plist_new_data("\x01\x02", 2));
         plist_dict_set_item(d, "when", plist_new_date(100, 0));
         return d;
       }},
      {"many objects", [] {
         // More than 255 objects, so references take two bytes.
         plist_t a = plist_new_array();
         for (int i = 0; i < 700; ++i) {
           plist_t e = plist_new_dict();
           plist_dict_set_item(e, "id", plist_new_string(std::to_string(i).c_str()));
           plist_dict_set_item(e, "cells", plist_new_array());
           plist_array_append_item(a, e);
         }
         return a;
       }},
      {"two hundred deep", [] {
         // Dictionaries and arrays in turn, 200 containers in all.
         plist_t root = plist_new_array();
         plist_t at = root;
         int depth = 1;
         // Each pass adds a dictionary and an array. With a limit of 200 the depth runs 1, 3, 5 up
         // to 199, and the array added after the loop makes it exactly 200. The same code would
         // also hit an odd limit, where nothing has to be added.
         for (; depth + 2 <= engine::kMaxPlistDepth; depth += 2) {
           plist_t inner = plist_new_dict();
           plist_array_append_item(at, inner);
           plist_t next = plist_new_array();
           plist_dict_set_item(inner, "next", next);
           at = next;
         }
         if (depth < engine::kMaxPlistDepth) plist_array_append_item(at, plist_new_array());
         return root;
       }},
  };
  for (const Case& c : cases) {
    plist_t root = c.make();
    const Value expected = fromLibrary(root);
    for (const std::string& bytes : {libraryXml(root), libraryBinary(root)}) {
      Value ours;
      std::string why;
      ASSERT_TRUE(engine::parsePlist(bytes, ours, &why)) << c.name << ": " << why;
      // The first byte tells the forms apart in the message: binary lists start with "bplist00",
      // XML with '<' here.
      EXPECT_EQ(ours, expected) << c.name << (bytes[0] == 'b' ? " (binary)" : " (XML)");
    }
    plist_free(root);
  }
}

// Covers XML that neither writer needs to produce: a byte order mark, a DOCTYPE with an inner '>',
// comments in three places, an attribute value containing '>', CDATA, self-closing elements and an
// empty key. Character references decode by number, so &#65; is A and &#x42; is B.
TEST(PlistTest, XmlWrittenByHandReadsInAllItsForms) {
  const std::string xml =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist [ <!ELEMENT plist ANY> ]>\n"
      "<!-- a comment before the list -->\n"
      "<plist version=\"1.0\" note='a > inside quotes'>\n"
      "<dict>\n"
      "  <key>entities</key><string>&lt;&amp;&gt; &quot;&apos; &#65;&#x42; &#x5173;</string>\n"
      "  <key>cdata</key><string><![CDATA[<not a tag> & raw]]> after</string>\n"
      "  <key>comment</key><string>be<!-- skipped -->fore</string>\n"
      "  <key>empty</key><string/>\n"
      "  <key/><string>an empty key</string>\n"
      "  <key>spaces</key><string>  kept  </string>\n"
      "  <key>int</key><integer> 0x1F </integer>\n"
      "  <key>bad int</key><integer>twelve</integer>\n"
      "  <key>list</key><array><true/><false></false><array/><dict/></array>\n"
      "</dict>\n"
      "</plist>\n"
      "<!-- and after it -->\n";
  Value v;
  std::string why;
  ASSERT_TRUE(engine::parsePlist(xml, v, &why)) << why;
  EXPECT_EQ(v["entities"].asString(), "<&> \"' AB \xe5\x85\xb3");
  EXPECT_EQ(v["cdata"].asString(), "<not a tag> & raw after");
  EXPECT_EQ(v["comment"].asString(), "before");
  EXPECT_EQ(v["empty"].asString(), "");
  EXPECT_EQ(v[""].asString(), "an empty key");
  EXPECT_EQ(v["spaces"].asString(), "  kept  ");
  // Hexadecimal is accepted and the blanks around the number are ignored: 0x1F is 31. Text that is
  // no number at all gives "0" instead of failing the whole file.
  EXPECT_EQ(v["int"].asString(), "31");
  EXPECT_EQ(v["bad int"].asString(), "0");
  ASSERT_EQ(v["list"].size(), 4u);
  EXPECT_EQ(v["list"].at(0).asString(), "1");
  EXPECT_EQ(v["list"].at(1).asString(), "0");
  EXPECT_TRUE(v["list"].at(2).isArray());
  EXPECT_TRUE(v["list"].at(3).isDict());

  // A bare value without the plist element is a property list too.
  ASSERT_TRUE(engine::parsePlist("<array><string>a</string></array>", v));
  EXPECT_EQ(v.at(0).asString(), "a");
}

// Checks both sides of the limit in both forms, so the XML and the binary reader have to count
// depth the same way, with the outermost array as level 1.
TEST(PlistTest, NestingUpToTheLimitReadsAndOneMoreFails) {
  for (int depth : {engine::kMaxPlistDepth, engine::kMaxPlistDepth + 1}) {
    for (const std::string& bytes : {testing_support::deepXmlPlist(depth), testing_support::deepBinaryPlist(depth)}) {
      Value v;
      std::string why;
      EXPECT_EQ(engine::parsePlist(bytes, v, &why), depth <= engine::kMaxPlistDepth) << depth << ": " << why;
    }
  }
}

// Bytes no reader may crash, hang or run out of memory on; each fails with its reason.
TEST(PlistTest, HostileBytesFailWithTheirReason) {
  using testing_support::binaryArray;
  using testing_support::binaryPlist;
  std::vector<std::string> bomb;  // each array holds the next one twice: 2^60 values unfolded
  // Objects 0 to 59 each name the next object twice, and object 60 is the empty array that ends
  // the chain. The 61 objects take only 541 bytes, yet every level doubles the values, so neither
  // the file size nor the depth of 61 gives the danger away.
  for (uint64_t i = 0; i < 60; ++i) bomb.push_back(binaryArray({i + 1, i + 1}));
  bomb.push_back(binaryArray({}));
  // An array marker whose count follows as an eight-byte integer, here 2^60 elements with no
  // references behind it. The reader has to compare the count with the bytes present before
  // reserving room for it.
  std::string hugeCount = "\xAF\x13";
  testing_support::appendBigEndian(hugeCount, 1ull << 60, 8);
  std::string badTable = binaryPlist({binaryArray({})});
  // The trailer ends with the table's offset as a big-endian number, so the last byte is its
  // lowest. It was 9, after the 8-byte header and a 1-byte object, and becomes 127 in a file of 45
  // bytes.
  badTable[badTable.size() - 1] = '\x7F';  // the offset table's place, past the end
  // A dictionary of one pair: the key is object 1 and the value object 2, each reference four
  // bytes wide. The length of 9 is given because the zero bytes would otherwise end the string
  // early. In the table below both objects are integers, so the key is not text.
  const std::string intKey = std::string("\xD1\x00\x00\x00\x01\x00\x00\x00\x02", 9);  // one pair
  std::string unclosed = "<plist>";
  for (int i = 0; i < 200000; ++i) unclosed += "<array>";
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  };
  // The last column is a fragment that the reason must contain, so rewording the parser's messages
  // means updating it. A date is merely skipped inside a dictionary, but at the root it leaves
  // nothing to return and is therefore an error.
  const Case cases[] = {
      {"a NUL in a string", testing_support::plistWithNul(), "NUL byte"},
      {"a NUL by reference", "<plist><string>a&#0;b</string></plist>", "forbids"},
      {"a character past Unicode", "<plist><string>&#x110000;</string></plist>", "forbids"},
      {"an unknown entity", "<plist><string>&nbsp;</string></plist>", "unknown entity"},
      {"200,000 deep XML", testing_support::deepXmlPlist(200000), "nesting deeper than 200"},
      {"200,000 deep binary", testing_support::deepBinaryPlist(200000), "nesting deeper than 200"},
      {"200,000 unclosed arrays", unclosed, "nesting deeper than 200"},
      {"an array holding itself", binaryPlist({binaryArray({0})}), "holds itself"},
      {"a reference past the objects", binaryPlist({binaryArray({5})}), "outside the object table"},
      {"containers shared into billions", binaryPlist(bomb), "too many values"},
      {"a count larger than the file", binaryPlist({hugeCount}), "outside the file"},
      {"an offset table past the end", badTable, "malformed trailer"},
      {"a key that is not text", binaryPlist({intKey, "\x10\x01", "\x10\x02"}), "not text"},
      {"a list cut short", "<plist><dict><key>a</key>", "end before"},
      {"a key without a value", "<plist><dict><key>a</key></dict></plist>", "key without a value"},
      {"a value without a key", "<plist><dict><string>a</string></dict></plist>", "value without a key"},
      {"an unknown element", "<plist><dict><key>a</key><number>1</number></dict></plist>", "unknown element"},
      {"closing the wrong element", "<plist><array></dict></plist>", "does not match"},
      {"bytes after the end", "<plist><array/></plist>junk", "after the end"},
      {"a comment that never ends", "<plist><!-- <array/></plist>", "comment"},
      {"no plist end", "<plist><array/>", "closing plist"},
      {"a date at the root", "<plist><date>2020-01-01T00:00:00Z</date></plist>", "no value"},
  };
  for (const Case& c : cases) {
    Value out("untouched");
    std::string why;
    EXPECT_FALSE(engine::parsePlist(c.bytes, out, &why)) << c.name;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    EXPECT_EQ(out.asString(), "untouched") << c.name;
  }
}

// hugePlist makes a file of exactly 65536 bytes. A cap of 65535 refuses it and a cap of 65536
// accepts it, so the cap itself is still allowed. The XML around the text takes 113 bytes, which
// leaves 65423 for "pad".
TEST(PlistTest, AFileLargerThanItsKindAllowsIsRefusedUnread) {
  TempDir dir;
  const std::string path = dir.file("big.plist");
  testing_support::writeText(path, testing_support::hugePlist(64 * 1024));
  Value v;
  std::string why;
  EXPECT_EQ(engine::readPlistFile(path, v, 64 * 1024 - 1, &why), engine::PlistFileState::Unparsable);
  EXPECT_NE(why.find("larger than the 65535 bytes allowed"), std::string::npos) << why;
  EXPECT_EQ(engine::readPlistFile(path, v, 64 * 1024, &why), engine::PlistFileState::Ok);
  EXPECT_GT(v["pad"].asString().size(), 65000u);
}

// A missing file and a damaged one are both false for readPlist, while readPlistFile tells them
// apart.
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
  // Forty characters are far too few for this tree, so the file ends in the middle of the
  // document, as after an interrupted plain write.
  testing_support::writeText(dir.file("torn.plist"), engine::toPlistXml(tree).substr(0, 40));
  engine::setLogToStderr(false);
  EXPECT_FALSE(engine::readPlist(dir.file("torn.plist"), back));
  engine::setLogToStderr(true);
  EXPECT_EQ(engine::readPlistFile(dir.file("torn.plist"), back), engine::PlistFileState::Unparsable);
  // `back` still holds the tree from the successful read, so none of the four failed reads above
  // changed it.
  EXPECT_EQ(back, tree);

  // A folder that does not exist cannot be written, and nothing is left behind.
  EXPECT_FALSE(engine::writePlistAtomic(dir.file("no/such/folder/x.plist"), tree));
}

// The generation `n` of the file the writer child keeps rewriting: every key holds n.
Value generation(int n) {
  // The padding makes the file larger and gives a kill more time to land inside a write. It starts
  // with a letter, so the number in front can still be parsed out. With n in all 400 values, a mix
  // of two generations cannot equal either of them.
  Value d = Value::dict();
  for (int k = 0; k < 400; ++k) d.set("key_" + std::to_string(k), std::to_string(n) + std::string(40, 'x'));
  return d;
}

// In each round a forked child rewrites the file without pause and reports every finished
// generation through a pipe until the parent kills it. The parent then compares the file with the
// last number reported.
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
      // Generations restart at 1 in every round. The parent waits for at least one report before
      // it kills, so what it finds afterwards comes from this round and not from the one before.
      // The child leaves only by _exit or the kill and never runs on into the parent's test code.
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
    // Reaping the child first means that no further number can arrive. The parent has closed its
    // own write end, so the draining loop below meets the end of the pipe instead of blocking, and
    // `done` becomes the last generation reported.
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(fds[0], &n, sizeof n) == sizeof n) done = n;
    ::close(fds[0]);

    Value left;
    ASSERT_TRUE(engine::readPlist(path, left)) << "round " << round;
    ASSERT_EQ(left.size(), 400u);
    const std::string first = left.items()[0].second.asString();
    const int gen = engine::parseLeadingInt(first);
    // The kill can land after the new file is in place but before its number was sent, so the file
    // may be one generation ahead of `done`. With 3 reported, 3 and 4 are both right.
    EXPECT_TRUE(gen == done || gen == done + 1) << "generation " << gen << " after " << done;
    EXPECT_EQ(left, generation(gen));
  }
}

}  // namespace
