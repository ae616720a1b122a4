// Texts from property lists used as formats: filled when their placeholders fit the arguments
// by count and kind, shown as they stand otherwise.
#include <gtest/gtest.h>

#include "ui/FormatText.h"

namespace {

// Each row pairs a format and its arguments with the text expected back and whether they fit. The
// test runs every row through a helper that turns the row's vector into a braced argument list,
// and checks text and verdict together, so a mismatch must both report false and hand back the
// format unchanged.
struct Case {
  const char* format;
  std::vector<FormatArg> args;
  const char* shown;
  bool fits;
};

// A braced list has its length fixed where it is written, so each argument count needs a case of
// its own. The last case reads four elements and drops any beyond them; a row with five needs a
// new case.
std::string Format(const char* f, const std::vector<FormatArg>& a, bool* ok) {
  std::string out;
  switch (a.size()) {
    case 0: *ok = TryFormatText(f, {}, out); break;
    case 1: *ok = TryFormatText(f, {a[0]}, out); break;
    case 2: *ok = TryFormatText(f, {a[0], a[1]}, out); break;
    case 3: *ok = TryFormatText(f, {a[0], a[1], a[2]}, out); break;
    default: *ok = TryFormatText(f, {a[0], a[1], a[2], a[3]}, out); break;
  }
  return out;
}

TEST(FormatText, FillsOnlyWhatFitsAndShowsTheRestUnfilled) {
  const std::vector<Case> cases = {
      {"Signed up for %d matches for %d gold.", {3, 300}, "Signed up for 3 matches for 300 gold.", true},
      {"%d for %d %s", {2, 10LL, "Ticket"}, "2 for 10 Ticket", true},
      {"Leave?%sSaved.", {"\n\n"}, "Leave?\n\nSaved.", true},
      {"100%% sure, %ld left", {7L}, "100% sure, 7 left", true},
      {"%5.2f|%-4d|%03d|%x", {1.5, 7, 5, 255}, " 1.50|7   |005|ff", true},
      {"no placeholders", {}, "no placeholders", true},
      // Mismatches: the text as it stands.
      {"%s matches", {5}, "%s matches", false},
      {"%d matches", {"five"}, "%d matches", false},
      {"%d and %d", {1}, "%d and %d", false},
      {"%d", {1, 2}, "%d", false},
      {"plain", {1}, "plain", false},
      {"%n%d", {1}, "%n%d", false},
      {"%p", {1}, "%p", false},
      {"%*d", {3, 4}, "%*d", false},
      {"%123d", {1}, "%123d", false},
      {"cut off %", {}, "cut off %", false},
      {"%f", {1}, "%f", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    bool ok = false;
    EXPECT_EQ(Format(c.format, c.args, &ok), c.shown);
    EXPECT_EQ(ok, c.fits);
  }
  // The filled text has to come through whole at 300 characters, well past the length of the rows
  // above.
  EXPECT_EQ(FormatText("%s", {std::string(300, 'a')}), std::string(300, 'a'));
}

}  // namespace
