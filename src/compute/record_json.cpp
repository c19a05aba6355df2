/*
 * Turns a form's data record into JSON and back, driven in both directions by the form's table of
 * members. Writing walks the table and lets each member's kind choose the JSON type. Reading walks
 * the keys of the JSON object instead, looks each one up in the table and checks a value before
 * storing it. The helpers report a failure as a bare reason, and readMembers puts the path, the
 * name and the row in front of it.
 */
#include "compute/record_json.h"

#include "compute/members.h"
#include "core/text.h"
#include "forms/form_numbers.h"

namespace nj93::compute {

namespace {

// The kind selects a typed handle built from the row's offset and the member's width, and the
// record's accessor for that handle does the decoding. Money goes out as whole cents, not as a
// decimal amount.
void writeElement(json::Writer& w, RecordView rec, const FormMember& m, int row) {
  const uint16_t at = m.offsetOf(row);
  switch (m.kind) {
    case MemberKind::Text:
      w.dosText(trimRight(rec.get(TextMember{at, m.width})));
      break;
    case MemberKind::Char: {
      // A blank (or never set) character is an empty string.
      char c = rec.get(CharMember{at, m.width});
      w.dosText(c == ' ' || c == '\0' ? std::string_view() : std::string_view(&c, 1));
      break;
    }
    case MemberKind::Count:
      w.integer(rec.get(CountMember{at, m.width}));
      break;
    case MemberKind::Money:
      w.integer(rec.get(MoneyMember{at, m.width}));
      break;
    case MemberKind::Int32:
      w.integer(rec.get(Int32Member{at, m.width}));
      break;
  }
}

}  // namespace

bool dosText(const json::Value& v, std::string& text, std::string& error) {
  std::string refused;
  if (json::toDosText(v.text, text, refused)) return true;
  error = "\"" + refused + "\" has no place in the DOS character set";
  return false;
}

namespace {

// Each check comes before the store it guards, so a value refused here leaves the record as it
// was.
bool readElement(RecordView rec, const FormMember& m, int row, const json::Value& v, std::string& error) {
  const uint16_t at = m.offsetOf(row);
  // Returns false itself, so that a caller can set the message and fail in one return statement.
  auto wrongType = [&](const char* wanted) {
    error = std::string("expected ") + wanted + ", found " + v.typeName();
    return false;
  };
  std::string text;
  switch (m.kind) {
    case MemberKind::Text:
      if (v.type != json::Value::Type::String) return wrongType("a string");
      if (!dosText(v, text, error)) return false;
      // The size is taken after the conversion to the DOS character set, where a character is one
      // byte; an accented letter therefore counts once against the width, however many bytes it
      // had in the JSON.
      if (text.size() > m.width) {
        error = "expected a text of at most " + std::to_string(m.width) + " characters, found " +
                std::to_string(text.size());
        return false;
      }
      rec.set(TextMember{at, m.width}, text);
      return true;
    case MemberKind::Char:
      if (v.type != json::Value::Type::String) return wrongType("a string of one character");
      if (!dosText(v, text, error)) return false;
      if (text.size() > 1) {
        error = "expected one character (\"\" for a blank), found a string of " +
                std::to_string(text.size()) + " characters";
        return false;
      }
      // The empty string becomes a blank, which writeElement turns back into an empty string, so a
      // blank survives a round trip.
      rec.set(CharMember{at, m.width}, text.empty() ? ' ' : text[0]);
      return true;
    default:
      break;
  }
  // Only the integer kinds (Count, Money, Int32) get this far; the text kinds have returned above.
  if (v.type != json::Value::Type::Integer)
    return wrongType(m.kind == MemberKind::Money ? "an amount in cents" : "a whole number");
  const bool count = m.kind == MemberKind::Count;
  // The range follows the stored size: a Count of 40000 is refused because 16 bits end at 32767,
  // while the same number fits a Money or Int32 member.
  const int64_t lo = count ? INT16_MIN : INT32_MIN, hi = count ? INT16_MAX : INT32_MAX;
  if (v.integer < lo || v.integer > hi) {
    error = std::string("expected a number from ") + std::to_string(lo) + " to " + std::to_string(hi) +
            ", found " + std::to_string(v.integer);
    return false;
  }
  if (count) {
    rec.set(CountMember{at, m.width}, static_cast<int32_t>(v.integer));
  } else {
    // Money shares this store with Int32; the range check above has already confined the value to
    // 32 bits.
    rec.set(Int32Member{at, m.width}, v.integer);
  }
  return true;
}

// Whether row r of member m holds nothing: blanks, a blank character, 0.
bool elementIsEmpty(RecordView rec, const FormMember& m, int row) {
  const uint16_t at = m.offsetOf(row);
  switch (m.kind) {
    case MemberKind::Text:
      return trimRight(rec.get(TextMember{at, m.width})).empty();
    case MemberKind::Char: {
      const char c = rec.get(CharMember{at, m.width});
      return c == ' ' || c == '\0';
    }
    case MemberKind::Count:
      return rec.get(CountMember{at, m.width}) == 0;
    case MemberKind::Money:
      return rec.get(MoneyMember{at, m.width}) == 0;
    case MemberKind::Int32:
      return rec.get(Int32Member{at, m.width}) == 0;
  }
  return true;
}

// Reads row r of member m and refuses a value that the form cannot keep: the main forms share one
// record, and a member that only the other main form shows is not saved with this one's return.
bool readKeptElement(RecordView rec, int form, const FormMember& m, int row, const json::Value& v,
                     std::string& error) {
  // The value is stored first because the emptiness test below reads it back from the record,
  // where a text of nothing but blanks counts as empty.
  if (!readElement(rec, m, row, v, error)) return false;
  // Empty values pass even without a line on this form. The output of writeMembers, which lists
  // the shared record's members for a main form, can then be read back as long as the other form's
  // own members are empty.
  if (!forms::isMainForm(form) || forms::fieldOfMember(form, m, row) >= 0 || elementIsEmpty(rec, m, row))
    return true;
  // Only a main form reaches this point, so a form other than the resident one must be the
  // NJ-1040NR.
  error = form == forms::kResidentForm ? "the NJ-1040 has no line for it (a line of the NJ-1040NR)"
                                       : "the NJ-1040NR has no line for it (a line of the NJ-1040)";
  return false;
}

}  // namespace

void writeMembers(json::Writer& w, RecordView rec, int form) {
  w.beginObject();
  for (const FormMember& m : forms::formMembers(form)) {
    w.key(m.name);
    if (m.rows == 1) {
      writeElement(w, rec, m, 0);
      continue;
    }
    w.beginArray(true);
    // Blank rows are written too, which keeps the array index equal to the row number that
    // readMembers uses.
    for (int r = 0; r < m.rows; ++r) writeElement(w, rec, m, r);
    w.endArray();
  }
  w.endObject();
}

// This is an update, not a replacement: members that the object does not name, and rows past the
// end of a shorter array, keep what the record held.
bool readMembers(RecordView rec, int form, const json::Value& members, const std::string& path,
                 std::string& error) {
  if (members.type != json::Value::Type::Object) {
    error = path + ": expected an object of members, found " + members.typeName();
    return false;
  }
  for (size_t k = 0; k < members.keys.size(); ++k) {
    const std::string& name = members.keys[k];
    const json::Value& v = members.items[k];
    const std::string at = path + "." + name;
    const FormMember* m = forms::findMember(form, name);
    if (m == nullptr) {
      error = at + ": form " + std::to_string(form) + " has no member of that name";
      return false;
    }
    std::string why;
    // A member with one row takes the bare value; an array of one value is refused by readElement
    // as the wrong type.
    if (m->rows == 1) {
      if (!readKeptElement(rec, form, *m, 0, v, why)) {
        error = at + ": " + why;
        return false;
      }
      continue;
    }
    // An array that is too long is refused before its first row is stored.
    if (v.type != json::Value::Type::Array || v.items.size() > m->rows) {
      error = at + ": expected an array of at most " + std::to_string(m->rows) + " values (one per row)";
      return false;
    }
    for (size_t r = 0; r < v.items.size(); ++r) {
      if (!readKeptElement(rec, form, *m, static_cast<int>(r), v.items[r], why)) {
        // Rows count from 0 in the message, so the third value of an array is reported as "[2]".
        error = at + "[" + std::to_string(r) + "]: " + why;
        return false;
      }
    }
  }
  return true;
}

}  // namespace nj93::compute
