#pragma once
// Scenarios of the scripted servers: what a server on loopback does and expects, one step a
// line, so tests and the automation runner can play the game's online flows offline.
//
//   accept            wait for a client to connect (password checked by the peer)
//   expect FIELDS     the client's next message must be exactly these fields
//   send FIELDS       send these fields to the client (reliable, ordered, channel 1)
//   close             close the connection with a goodbye (the client sees 21)
//   drop              drop it silently (the client sees it lost after its time-out)
//   wait MS           let MS milliseconds pass
//   http DIR          serve the files of the folder DIR over HTTP on 127.0.0.1 (PictureServer.h);
//                     a relative DIR is taken from the scenario's folder. From then on "{http}"
//                     in a str field of a send stands for the server's "http://127.0.0.1:PORT"
// Blank lines and lines starting with # are skipped.
//
// Fields, in the encoding of the game's messages (engine::BitStream):
//   u8:N  i32:N  i64:N  bool:0|1|true|false
//   str:TEXT          TEXT runs to the next blank, or is "quoted" with \" \\ \n \t \xHH
//   rec:HEX           a fixed record: the hex of its little-endian image (. and _ may separate
//                     bytes), reversed on the wire
//   board K=V ...     a match board (_MapData) from layout texts, e.g. step=20 g_map=1,2,3;
//                     takes the rest of the line; a text may fill its whole width
//   treasure:K=V|K=V...  a fixed record of the treasure server by its field names (any left out
//   past:...          are zero; a text may be "quoted" and may hold {http}), e.g.
//   detail:...        treasure:treasureId=11|goodsName="Gold coin"|goodsUrl={http}/gold.png;
//   ended:...         the records _TreasureInfo, _PastStInfo, _PurStDetail, _PlayerStRec and
//   number:...        _PlayerPurNo, reversed on the wire like rec
//   *                 expect only, last: any bytes up to the end of the message
//   TYPE:*            expect only: any value of that type
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/BitStream.h"

namespace servers {

struct Field {
  enum class Type { U8, I32, I64, Bool, Str, Rec, Rest };
  // A text inside a record image, kept so that {http} can be filled in when it is sent.
  struct RecordText {
    size_t offset = 0;
    size_t size = 0;
    std::string text;
  };
  Type type = Type::U8;
  bool any = false;     // matches any value (expect only)
  int64_t number = 0;   // u8, i32, i64, bool
  std::string bytes;    // str: the text; rec: the record image
  std::vector<RecordText> texts;  // rec from field names: its texts holding {http}
};

struct Step {
  enum class Kind { Accept, Expect, Send, Close, Drop, Wait, Http };
  Kind kind = Kind::Accept;
  std::vector<Field> fields;
  int waitMs = 0;
  std::string folder;  // http
  int line = 0;
};

// Parses a whole scenario; false with "line N: why" in `error`.
bool ParseScenario(const std::string& text, std::vector<Step>& out, std::string& error);

// The message of a send step.
engine::BitStream EncodeFields(const std::vector<Field>& fields);

// The fields with every "{http}" in their str values and record texts replaced by `address`
// (a record text is cut to its width).
std::vector<Field> ExpandHttp(const std::vector<Field>& fields, const std::string& address);

// Whether `got` is exactly the message of an expect step. `expected` receives the bytes the
// step stands for, its wildcards filled with what `got` holds there, for a report.
bool MatchFields(const std::vector<Field>& fields, const std::vector<uint8_t>& got, std::vector<uint8_t>& expected);

// "88 00 00 00 07 ..." for a report. The password string of a login (136 to the game server,
// 200 to the treasure server) is shown as "**" bytes.
std::string DescribeBytes(const std::vector<uint8_t>& bytes);

}  // namespace servers
