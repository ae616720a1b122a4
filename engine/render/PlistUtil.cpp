/*
 * Loads property lists through libplist and reads single dictionary entries from them as text or
 * as numbers. readPlistFile() returns the owning root; plistText() and plistNumber() look into a
 * dictionary inside such a tree, so the root must outlive the handles passed to them. Both convert
 * between the scalar node types, and plistNumber() sends strings through plistText() and
 * parseNumberList().
 */
#include "engine/render/PlistUtil.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace engine {

PlistPtr readPlistFile(const std::string& path) {
  std::string data;
  if (!FileUtils::getInstance()->readFile(path, data)) {
    log("readPlistFile() cannot read %s", path.c_str());
    return nullptr;
  }
  plist_t root = nullptr;
  // Binary lists start with the bytes "bplist" and a two-digit version; everything else is tried
  // as XML, and root stays null if parsing fails.
  if (data.size() >= 8 && data.compare(0, 6, "bplist") == 0)
    plist_from_bin(data.data(), static_cast<uint32_t>(data.size()), &root);
  else
    plist_from_xml(data.data(), static_cast<uint32_t>(data.size()), &root);
  if (!root) log("readPlistFile() %s is not a property list", path.c_str());
  return PlistPtr(root);
}

bool plistText(plist_t dict, const char* key, std::string& out) {
  if (!dict || plist_get_node_type(dict) != PLIST_DICT) return false;
  plist_t item = plist_dict_get_item(dict, key);
  if (!item) return false;
  switch (plist_get_node_type(item)) {
    case PLIST_STRING: {
      char* s = nullptr;
      plist_get_string_val(item, &s);
      out = s ? s : "";
      // libplist hands out an allocated copy that the caller has to free.
      free(s);
      return true;
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(item, &d);
      // std::to_string writes six decimals: 0.5 becomes "0.500000".
      out = std::to_string(d);
      return true;
    }
    case PLIST_UINT: {
      uint64_t u = 0;
      plist_get_uint_val(item, &u);
      out = std::to_string(u);
      return true;
    }
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(item, &b);
      out = b ? "1" : "0";
      return true;
    }
    default: return false;
  }
}

bool plistNumber(plist_t dict, const char* key, double& out) {
  if (!dict || plist_get_node_type(dict) != PLIST_DICT) return false;
  plist_t item = plist_dict_get_item(dict, key);
  if (!item) return false;
  switch (plist_get_node_type(item)) {
    case PLIST_REAL: plist_get_real_val(item, &out); return std::isfinite(out);
    case PLIST_UINT: {
      // libplist keeps negative integers in the same 64 bits.
      uint64_t u = 0;
      plist_get_uint_val(item, &u);
      // -3 arrives as 2^64 - 3; going through int64_t brings back -3.
      out = static_cast<double>(static_cast<int64_t>(u));
      return true;
    }
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(item, &b);
      out = b ? 1 : 0;
      return true;
    }
    case PLIST_STRING: {
      std::string s;
      std::vector<double> nums;
      // Only a text with exactly one number counts: "12.5" gives 12.5, "{1,2}" is refused.
      if (!plistText(dict, key, s) || !parseNumberList(s, nums) || nums.size() != 1) return false;
      out = nums[0];
      return true;
    }
    default: return false;
  }
}

bool parseNumberList(const std::string& text, std::vector<double>& out) {
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == '{' || ch == '}' || ch == ',' || std::isspace(static_cast<unsigned char>(ch))) {
      ++i;
      continue;
    }
    // Returning here leaves the numbers read so far in `out`: "1,x" fails with 1 in it.
    if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '+' || ch == '.')) return false;
    const char* start = text.c_str() + i;
    char* end = nullptr;
    double v = std::strtod(start, &end);
    if (end == start || !std::isfinite(v)) return false;
    out.push_back(v);
    i += static_cast<size_t>(end - start);
  }
  return true;
}

}  // namespace engine
