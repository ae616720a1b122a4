#pragma once
// Filling the printf-style placeholders of texts that come from property lists
// ("Signed up for %d matches for %d gold.").
//
// The texts are data, so a translator or a broken download can put any placeholder in them.
// Every such text goes through FormatText, which reads the placeholders itself and checks them
// against the arguments it is given, by count and by kind: %d %i %u %x %X %o take an integer,
// %f %F %e %E %g %G a floating-point number, %s a string, and %% is a plain '%'. Flags, a width
// and a precision of up to two digits each are allowed, length modifiers are ignored. Anything
// else (%n, %p, '*', a placeholder cut off at the end, one argument too many or too few, or of
// the wrong kind) is a mismatch: the text is shown as it stands, unsubstituted, and the mismatch
// is logged. No text can make the formatter read an argument that was not given.
#include <initializer_list>
#include <string>

// One argument of FormatText, with its kind.
class FormatArg {
 public:
  enum class Kind { Int, Float, String };

  FormatArg(int v) : kind_(Kind::Int), int_(v) {}             // NOLINT: implicit on purpose
  FormatArg(unsigned v) : kind_(Kind::Int), int_(v) {}        // NOLINT
  FormatArg(long v) : kind_(Kind::Int), int_(v) {}            // NOLINT
  FormatArg(long long v) : kind_(Kind::Int), int_(v) {}       // NOLINT
  FormatArg(double v) : kind_(Kind::Float), float_(v) {}      // NOLINT
  FormatArg(const char* v) : kind_(Kind::String), str_(v ? v : "") {}  // NOLINT
  FormatArg(std::string v) : kind_(Kind::String), str_(std::move(v)) {}  // NOLINT

  Kind kind() const { return kind_; }
  long long asInt() const { return int_; }
  double asFloat() const { return float_; }
  const std::string& asString() const { return str_; }

 private:
  Kind kind_;
  long long int_ = 0;
  double float_ = 0;
  std::string str_;
};

// Fills `format`'s placeholders with `args` into `out`. False on a mismatch; `out` is then the
// format itself.
bool TryFormatText(const std::string& format, std::initializer_list<FormatArg> args, std::string& out);

// The filled text, or on a mismatch the format unchanged (and a log line naming it).
std::string FormatText(const std::string& format, std::initializer_list<FormatArg> args);
