// The records of a saved return read from its bytes alone: each type decoded, the bytes that follow the
// supporting-results and skipped records, and the records before a damage kept with message 28.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "storage/return_records.h"

namespace nj93 {
namespace {

using storage::ReturnRecord;
using Type = ReturnRecord::Type;

std::string record(const std::string& content) {
  const size_t l = content.size() + 2;
  return std::string{static_cast<char>(l & 0xFF), static_cast<char>(l >> 8)} + content;
}

std::string header(const std::string& date, const std::string& name) {
  std::string content = "H" + date;
  content.resize(14, ' ');
  content += name;
  content.resize(39, ' ');
  return record(content);
}

// An instance record of form f, copy c, attached to line 3 of the main form.
std::string instance(int f, int c) {
  std::string content(39, '\0');
  content[0] = 'F';
  content[1] = static_cast<char>(f);
  content[2] = static_cast<char>(c);
  content[3] = 1;
  content[4] = 1;
  content[5] = 3;
  content.replace(7, 4, std::string("L12\0", 4));
  content[11] = static_cast<char>(c);
  content.replace(13, 21, std::string("A DESCRIPTION       \0", 21));
  content.replace(35, 4, "\xFF\xFF\xFF\xFF");
  return record(content);
}

std::string field(int index, char kind, char mark, const std::string& value) {
  return record(std::string("D") + static_cast<char>(index) + '\0' + kind + mark + value);
}

std::string support() {
  std::string after(22, '\0');
  after[0] = 0x39;  // 12345 cents
  after[1] = 0x30;
  after[20] = '1';
  after[21] = '2';
  return record("S") + after;
}

// Every record of the bytes, and the message the reader ends with.
struct Parsed {
  std::vector<ReturnRecord> records;
  std::optional<Message> message;
};

Parsed parse(const std::string& bytes) {
  storage::ReturnRecordReader reader(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  Parsed out;
  for (ReturnRecord r; reader.next(r);) out.records.push_back(r);
  out.message = reader.message();
  return out;
}

// Each record's type and bytes, and the message the reader ends with, reading the bytes from a source
// that gives them piece bytes at a time, and fails after failAfter bytes.
std::pair<std::vector<std::string>, std::optional<Message>> readInPieces(const std::string& bytes,
                                                                         size_t piece,
                                                                         size_t failAfter = SIZE_MAX) {
  size_t at = 0;
  storage::ReturnRecordReader reader([&](std::span<uint8_t> room) -> long {
    if (at >= failAfter) return -1;
    const size_t n = std::min({piece, room.size(), bytes.size() - at, failAfter - at});
    std::memcpy(room.data(), bytes.data() + at, n);
    at += n;
    return static_cast<long>(n);
  });
  std::vector<std::string> records;
  for (ReturnRecord r; reader.next(r);)
    records.push_back(std::to_string(int(r.type)) + std::string(r.bytes.begin(), r.bytes.end()));
  return {records, reader.message()};
}

std::vector<std::string> digests(const Parsed& p) {
  std::vector<std::string> out;
  for (const ReturnRecord& r : p.records)
    out.push_back(std::to_string(int(r.type)) + std::string(r.bytes.begin(), r.bytes.end()));
  return out;
}

std::vector<Type> typesOf(const Parsed& r) {
  std::vector<Type> out;
  for (const ReturnRecord& x : r.records) out.push_back(x.type);
  return out;
}

const std::string kSound = header("TAX     ", "JOHN Q PUBLIC") + instance(1, 1) +
                           field(0, 0, 0, std::string("JOHN\0", 5)) + instance(12, 1) +
                           field(2, 5, '\x81', std::string("\x10\x27\0\0", 4)) + record("I") +
                           std::string(7920, 'x') + support();

TEST(ReturnRecords, EachTypeIsReadInFileOrder) {
  const Parsed r = parse(kSound);
  EXPECT_FALSE(r.message);
  EXPECT_EQ(typesOf(r), (std::vector<Type>{Type::header, Type::instance, Type::field, Type::instance,
                                           Type::field, Type::skipped, Type::support}));
  const ReturnRecord& h = r.records[0];
  EXPECT_TRUE(h.recalculate());
  EXPECT_EQ(h.taxpayerName(), "JOHN Q PUBLIC            ");
  const forms::FormInstance copy = r.records[3].instance();
  EXPECT_EQ(copy.formNumber, 12);
  EXPECT_EQ(copy.copyNumber, 1);
  EXPECT_EQ(copy.parentForm, 1);
  EXPECT_EQ(copy.parentField, 3);
  EXPECT_STREQ(copy.lineCode, "L12");
  EXPECT_STREQ(copy.description, "A DESCRIPTION       ");
  EXPECT_EQ(copy.storeOffset, -1);
  const ReturnRecord& amount = r.records[4];
  EXPECT_EQ(amount.field(), 2);
  EXPECT_EQ(amount.kind(), 5);
  EXPECT_EQ(amount.mark(), 0x81);
  EXPECT_EQ(std::string(amount.value().begin(), amount.value().end()), std::string("\x10\x27\0\0", 4));
  EXPECT_EQ(r.records[2].value().size(), 5u);
  const forms::SupportResults s = r.records[6].support();
  EXPECT_EQ(s.retirementExclusionResult, 12345);
  EXPECT_EQ(s.copyMark[0], '1');
  EXPECT_EQ(s.copyMark[1], '2');
  // A header of this program's own dates asks for nothing.
  EXPECT_FALSE(parse(header("04/10/94", "X") + instance(1, 1)).records[0].recalculate());
}

// A damage keeps the records before it, so that the loader meets what it would have met first.
TEST(ReturnRecords, TheRecordsBeforeADamageAreKeptWithMessage28) {
  const std::string start = header("04/10/94", "JOHN") + instance(1, 1);
  std::string tooMany = start;
  for (int i = 0; i < 100; ++i) tooMany += instance(12, i + 1);
  struct Case {
    const char* what;
    std::string bytes;
    size_t kept;
  };
  const Case cases[] = {
      {"a record of length 2", start + std::string("\x02\x00", 2), 2},
      {"a record of length 259", start + std::string("\x03\x01", 2) + std::string(257, 'D'), 2},
      {"a record cut short",
       start + record(std::string("D\x01\x00\x00\x00"
                                  "ABC",
                                  8))
                   .substr(0, 6),
       2},
      {"a lone byte at the end", start + "\x05", 2},
      {"a header of the wrong length", start + record("H04/10/94"), 2},
      {"an instance of the wrong length", start + record("F\x0C\x01"), 2},
      {"a form number of 0", start + instance(0, 1), 2},
      {"a form number of 13", start + instance(13, 1), 2},
      {"a supporting form first", header("04/10/94", "X") + instance(12, 1), 1},
      {"a second main form", start + instance(2, 1), 2},
      {"more instances than the table holds", tooMany, 101},
      {"a field before any instance", header("04/10/94", "X") + field(0, 0, 0, "A\0"), 1},
      {"a field record without its mark", start + record(std::string("D\x00\x00\x00", 4)), 2},
      {"a mark beyond the instances", start + field(0, 0, 100, "A\0"), 2},
      {"supporting results cut short", start + record("S") + std::string(21, '\0'), 2},
      {"a skipped block cut short", start + record("B") + std::string(7919, '\0'), 2},
      {"no instance at all", header("04/10/94", "X") + support(), 2},
      {"nothing at all", "", 0},
  };
  for (const Case& c : cases) {
    const Parsed r = parse(c.bytes);
    EXPECT_EQ(r.message, Message::errorLoadingReturn) << c.what;
    EXPECT_EQ(r.records.size(), c.kept) << c.what;
  }
  // A marked instance index of 99, with the override bit, is sound; so is a file ending after an
  // instance.
  EXPECT_FALSE(parse(start + field(0, 0, '\xE3', "A\0")).message);
  EXPECT_FALSE(parse(start).message);
}

// Read from a source a few bytes at a time, the file gives the records it gives in memory; a source that
// fails is a damage where it stopped.
TEST(ReturnRecords, ASourceGivesTheSameRecordsWhateverItsPieces) {
  const std::string cut = kSound.substr(0, kSound.size() - 7);
  for (const std::string* bytes : {&kSound, &cut}) {
    const Parsed whole = parse(*bytes);
    for (size_t piece : {1u, 2u, 3u, 255u, 4096u, 8192u, 100000u}) {
      const auto [records, message] = readInPieces(*bytes, piece);
      EXPECT_EQ(records, digests(whole)) << piece;
      EXPECT_EQ(message, whole.message) << piece;
    }
  }
  // Failing at the start of the skipped block: the records before it, and message 28.
  const size_t skipped = kSound.find(std::string("\x03\x00I", 3));
  const auto [records, message] = readInPieces(kSound, 100, skipped + 3 + 10);
  EXPECT_EQ(records.size(), 5u);
  EXPECT_EQ(message, Message::errorLoadingReturn);
}

}  // namespace
}  // namespace nj93
