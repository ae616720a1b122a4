#pragma once
// The next board's description before any piece exists.
//
//   GameInit    which layout comes next and how many colours its pieces are drawn from
//   MatrixData  the loaded layout file and its fields; in a live online match every field but
//               the one-star score comes from the server's match board record instead
//   PlayData    the tool armed for the next board touch
//
// Board geometry: 9 columns by 9 rows, cell index = row * 9 + column (0 to 80), row 0 at the
// bottom. Cell numbers come from outside (layout files, the server's record): the getters drop
// any cell outside 0 to 80, so the board never indexes past its cells; a negative cell is
// dropped too, never read as cell 0. Plain numbers (steps, colours, layers, scores) read a
// text's leading digits only and are never negative.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "board/core/BoardTypes.h"
#include "data/Records.h"
#include "engine/data/Value.h"

// Two cell indices: the two cells on either side of a vine, in the order the layout gives them.
struct _PairNum {
  int first = 0;
  int second = 0;
  bool operator==(const _PairNum&) const = default;
};

// The armed tool.
enum _SkillProp {
  SkillNone = 0,
  SkillRealignment = 1,
  SkillHammer = 2,
  SkillMagicWand = 3,
};

class GameInit {
 public:
  static GameInit* shareData();

  // Module tag 0 loads "stand_map.plist" with 6 colours, 1 "online_map_new.plist" with 4; both
  // make `id` the level and layout. Any other tag changes nothing.
  void setInitLv(int mode, int id);
  int getInitMatrixID() const { return layoutId_; }
  int getInitLevel() const { return initLevel_; }
  // The colour count; 7 while unset (0).
  int getImgSum() const { return imgSum_ == 0 ? 7 : imgSum_; }
  // 0 means unset; other values are kept within the 1 to 8 colours the pieces have pictures for.
  void setImgSum(int n);

 private:
  int initLevel_ = 0;
  int layoutId_ = 0;
  int imgSum_ = 0;
};

class MatrixData {
 public:
  static MatrixData* sharedMatrix();

  // Loads a packaged layout file ("stand_map.plist" or "online_map_new.plist"). A file that is
  // missing or unreadable leaves no layouts: every field then reads as missing.
  void init(const char* file);
  // Copies the online match store's board record; a live match reads its fields from here.
  void InitMapData();
  // For tests and the match layer: the board record in place of the store's.
  void SetMapDataForTest(const _MapData& data) { mapData_ = data; }

  int getAnimalSum(int id) const;  // "dw_sum"
  int getStepSum(int id) const;    // "step"
  int getOneStar(int id) const;    // "one_star", always from the file
  int getIceSum(int id) const;     // "ice_sum"
  int getSnowSum(int id) const;    // "snow_sum"

  std::vector<int> getInvalidGrid(int id) const;  // "invalid": holes
  std::vector<int> getLockGrid(int id) const;     // "lock"
  std::vector<int> getCreateGrid(int id) const;   // "create": spawn cells
  std::vector<int> getIceGrid(int id) const;      // "ice"
  std::vector<int> getSnowGrid(int id) const;     // "snow"
  std::vector<int> getEmptyGrid(int id) const;    // "empty"

  std::list<_PairNum> getCaneGrid(int id) const;     // "cane"
  std::list<_PairNum> getMomCaneGrid(int id) const;  // "m_cane"
  std::list<_PairNum> getSonCaneGrid(int id) const;  // "z_cane"

  std::map<int, int> getEddyGrid(int id) const;      // "eddy": entrance cell -> exit cell
  std::map<int, int> getTempTool(int id) const;      // "tool": tool kind -> count
  std::map<int, int> getDiffLine(int id) const;      // "diff_line": 1 or 2 -> score
  std::map<int, int> getAnimalMatrix(int id) const;  // "g_map": cell -> colour 1 to 6
  std::map<int, int> getAnimalEffect(int id) const;  // "effect": cell -> special 1 to 5

  // The text parsers of the layout notation (no cell checks: they return what is written).
  static void insertNumToVector(const std::string& text, std::vector<int>& out);
  static void insertNumToList(const std::string& text, std::list<_PairNum>& out);
  static void insertNumToMap(const std::string& text, std::map<int, int>& out);

  // The dictionary key a lookup uses for `id` ("map12", or the fixed "map7-3" of the match file).
  std::string layoutKey(int id) const;

 private:
  // The text of a layout field: from the match record in a live match (unless `fileOnly`),
  // else from the layout entry; "" when missing.
  std::string fieldText(int id, const char* key, bool fileOnly = false) const;
  int fieldInt(int id, const char* key) const;
  std::vector<int> cells(int id, const char* key) const;
  std::list<_PairNum> cellPairs(int id, const char* key) const;
  std::map<int, int> cellMap(int id, const char* key, bool valuesAreCells) const;
  bool liveMatch() const;

  engine::Value layouts_;
  std::string keyFormat_;
  bool fixedKey_ = false;
  _MapData mapData_{};
};

class PlayData {
 public:
  static PlayData* shareData();
  _SkillProp getOnSkill() const { return skill_; }
  void setOnSkill(_SkillProp s) { skill_ = s; }

 private:
  _SkillProp skill_ = SkillNone;
};
