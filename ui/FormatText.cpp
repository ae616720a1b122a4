#include "ui/FormatText.h"

#include <cstdio>
#include <vector>

#include "engine/base/Log.h"

namespace {

// One conversion, rebuilt for snprintf from what the text asked for.
struct Conversion {
  std::string spec;  // "%-5.2f", with a length modifier of our own choosing
  FormatArg::Kind kind = FormatArg::Kind::Int;
  bool isUnsigned = false;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the conversion that starts after the '%' at `i`; moves `i` past it. False when it is
// not one we accept.
bool ReadConversion(const std::string& f, size_t& i, Conversion& out) {
  std::string flags, width, precision;
  bool hasPrecision = false;
  while (i < f.size() && (f[i] == '-' || f[i] == '+' || f[i] == ' ' || f[i] == '#' || f[i] == '0')) {
    if (flags.size() >= 5) return false;
    flags += f[i++];
  }
  while (i < f.size() && IsDigit(f[i])) {
    if (width.size() >= 2) return false;  // no text needs a width of 100 or more
    width += f[i++];
  }
  if (i < f.size() && f[i] == '.') {
    hasPrecision = true;
    ++i;
    while (i < f.size() && IsDigit(f[i])) {
      if (precision.size() >= 2) return false;
      precision += f[i++];
    }
  }
  // Length modifiers say nothing to us: the argument's own kind decides how it is passed.
  while (i < f.size() && (f[i] == 'h' || f[i] == 'l' || f[i] == 'L' || f[i] == 'z' || f[i] == 'j' || f[i] == 't')) ++i;
  if (i >= f.size()) return false;
  const char c = f[i++];
  std::string length;
  switch (c) {
    case 'd': case 'i':
      out.kind = FormatArg::Kind::Int;
      length = "ll";
      break;
    case 'u': case 'x': case 'X': case 'o':
      out.kind = FormatArg::Kind::Int;
      out.isUnsigned = true;
      length = "ll";
      break;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
      out.kind = FormatArg::Kind::Float;
      break;
    case 's':
      out.kind = FormatArg::Kind::String;
      break;
    default:
      return false;  // %n, %p, %c, %a, '*' and the rest
  }
  out.spec = "%" + flags + width + (hasPrecision ? "." + precision : "") + length + c;
  return true;
}

template <class T>
void Append(std::string& out, const std::string& spec, T value) {
  char small[128];
  const int n = std::snprintf(small, sizeof small, spec.c_str(), value);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return;
  }
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::snprintf(big.data(), big.size(), spec.c_str(), value);
  out.append(big.data(), static_cast<size_t>(n));
}

}  // namespace

bool TryFormatText(const std::string& format, std::initializer_list<FormatArg> args, std::string& out) {
  std::string result;
  const FormatArg* next = args.begin();
  for (size_t i = 0; i < format.size();) {
    const char c = format[i++];
    if (c != '%') {
      result += c;
      continue;
    }
    if (i < format.size() && format[i] == '%') {
      result += '%';
      ++i;
      continue;
    }
    Conversion conv;
    if (!ReadConversion(format, i, conv) || next == args.end() || next->kind() != conv.kind) {
      out = format;
      return false;
    }
    switch (conv.kind) {
      case FormatArg::Kind::Int:
        if (conv.isUnsigned) Append(result, conv.spec, static_cast<unsigned long long>(next->asInt()));
        else Append(result, conv.spec, next->asInt());
        break;
      case FormatArg::Kind::Float:
        Append(result, conv.spec, next->asFloat());
        break;
      case FormatArg::Kind::String:
        Append(result, conv.spec, next->asString().c_str());
        break;
    }
    ++next;
  }
  if (next != args.end()) {
    out = format;
    return false;
  }
  out = std::move(result);
  return true;
}

std::string FormatText(const std::string& format, std::initializer_list<FormatArg> args) {
  std::string out;
  if (!TryFormatText(format, args, out))
    engine::log("FormatText() - \"%s\" does not fit its %zu argument(s); shown unfilled", format.c_str(), args.size());
  return out;
}
