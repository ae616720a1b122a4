#pragma once
// Reading a server's reply, the edge where its bytes become values. Shared by the codecs of the
// game server and the treasure server, which encode their messages the same way.
//
// Strict about bounds, lenient about length:
//   - fields are read in order after the identifier byte; from the first field that does not
//     fit, nothing more is read and the rest keep the value they had (a short reply is a reply
//     with zeros at its end);
//   - a row count is capped by the bytes left: a row is kept only when it was read whole, and a
//     negative count reads none, so a huge count costs no more than the data it came with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Records.h"
#include "engine/net/BitStream.h"

namespace wire {

class Reader {
 public:
  // A reader over a whole message; the identifier byte is skipped.
  Reader(const uint8_t* data, size_t length) : stream_(data, length) { ok_ = stream_.skipBytes(1); }

  // False once a field did not fit.
  bool ok() const { return ok_; }
  void Int32(int32_t& out) { ok_ = ok_ && stream_.readInt32(out); }
  void Int64(int64_t& out) { ok_ = ok_ && stream_.readInt64(out); }
  void Bool(bool& out) { ok_ = ok_ && stream_.readBool(out); }
  void String(std::string& out) { ok_ = ok_ && stream_.readString(out); }
  // A string into a fixed field, cut to the field's width less one.
  template <size_t N>
  void Text(char (&field)[N]) {
    std::string text;
    String(text);
    if (ok_) CopyFixedText(field, text);
  }
  // A fixed record: its image, read back to front.
  template <class Record>
  void FixedRecord(Record& out) {
    ok_ = ok_ && stream_.readRecord(&out, sizeof out);
  }

 private:
  engine::BitStream stream_;
  bool ok_ = false;
};

// A count, then that many rows; a row is kept only when read whole. Every row takes at least
// one field, so the loop ends when the data does, whatever the count says.
template <class Row, class ReadRow>
std::vector<Row> ReadRows(Reader& reader, ReadRow readRow) {
  int32_t count = 0;
  reader.Int32(count);
  std::vector<Row> rows;
  for (int32_t i = 0; i < count && reader.ok(); ++i) {
    Row row{};
    readRow(reader, row);
    if (!reader.ok()) break;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace wire
