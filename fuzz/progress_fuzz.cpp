// The saved progress string comes from the host: whatever it holds, parsing and decoding it
// must neither crash nor hang, and what it decodes to must respect the bounds the restore
// relies on.
// fuzz-sources: data/ParseText.cpp engine/data/Value.cpp
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/ParseText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);

  const std::map<int, std::string> pairs = ParseProgressPairs(text);
  for (const auto& [key, value] : pairs) {
    if (key < 0) __builtin_trap();  // keys are read from digits only
    if (value.find_first_of("{} \t,") != std::string::npos) __builtin_trap();
  }

  SavedProgress saved;
  if (DecodeProgress(pairs, saved)) {
    if (saved.levels < 0 || static_cast<size_t>(saved.levels) > saved.stars.size()) __builtin_trap();
    if (saved.stars.size() > SavedProgress::kMaxLevels) __builtin_trap();
    for (int s : saved.stars)
      if (s < 0 || s > 9) __builtin_trap();
    if (saved.realignment < 0 || saved.hammer < 0 || saved.magicWand < 0 || saved.potionAdd1 < 0 ||
        saved.potionAdd5 < 0 || saved.silver < 0 || saved.power < 0)
      __builtin_trap();
  }

  std::vector<std::string> pieces;
  splitdou(text, pieces);
  size_t commas = 0;
  for (char c : text) commas += c == ',';
  if (pieces.size() != commas + 1) __builtin_trap();

  std::string trimmed = text;
  trim(trimmed, '{');
  if (trimmed.find('{') != std::string::npos) __builtin_trap();
  return 0;
}
