#pragma once
// The progress string: the single-player progress packed into one short text that the host
// keeps for the player, so it follows the player from device to device.
//
//   {1,re},{2,hm},{3,mw},{4,potion+1},{5,potion+5},{6,silver},{7,stamina},{8,levels},{9,stars}
//
// where stars holds one digit per finished level (its "star_numb": stars plus one). A fresh
// install sends {1,0},{2,0},{3,0},{4,0},{5,0},{6,0},{7,30},{8,0},{9,}. At every start the
// host's saved text is merged back into the inventory and the star file. Game thread only.
#include <map>
#include <string>
#include <vector>

class CSavePlayData {
 public:
  static CSavePlayData* Instance();
  virtual ~CSavePlayData() = default;

  void Reset() { *this = CSavePlayData(); }

  // Builds the text from the inventory and the star file.
  std::string GetSaveData();
  // False while the local stars are unknown (a damaged star file, until the next restore): the
  // host keeps one saved text per player, so any text sent now, with or without a star list,
  // would replace the stars it holds with fewer. The hub sends nothing then.
  bool CanSaveToHost() const;
  // Applies the host's saved text (see the .cpp for the rules) and raises the read flag.
  void HandleDataFromServer(const std::string& answer);
  // The read flag: an answer has been applied. The hub's progress timer polls and clears it.
  bool GetReadSuccess() const { return readSuccess_; }
  void SetReadSuccess(bool v) { readSuccess_ = v; }

  // The last non-empty answer and its parsed pairs.
  const std::string& GetReadText() const { return readText_; }
  const std::map<int, std::string>& GetReadMap() const { return readMap_; }

  // The text helpers of ParseText.h.
  static void trim(std::string& text, char c);
  static void splitdou(const std::string& text, std::vector<std::string>& pieces);

 private:
  CSavePlayData() = default;
  CSavePlayData(const CSavePlayData&) = default;
  CSavePlayData& operator=(const CSavePlayData&) = default;

  std::string saveText_;
  std::string readText_;
  std::map<int, std::string> readMap_;
  bool readSuccess_ = false;
};
