#include "storage/return_file.h"

#include <cstring>
#include <optional>
#include <vector>

#include "core/bytes.h"
#include "core/record.h"
#include "forms/instances.h"
#include "forms/main_record.h"
#include "storage/context.h"
#include "storage/return_records.h"
#include "storage/temp_store.h"
#include "storage/whole_file.h"

namespace nj93::storage {

namespace {

using forms::FieldDefinition;
using forms::FormInstance;

// True when a field holds nothing worth a record.
bool fieldEmpty(const FieldDefinition& f) {
  switch (f.typeCode()) {
    case forms::kTypeA:
      for (int k = 0; k < f.width; ++k) {
        if (f.value[k] != ' ') return false;
      }
      return true;
    case forms::kTypeB:
      return f.value[0] == ' ';
    case forms::kTypeY:
      return f.value[0] == '_';
    case forms::kTypeI:
      return getI16(f.value) == 0;
    default:
      return getI32(f.value) == 0;
  }
}

bool blankText(const FieldDefinition& f) {
  return f.typeCode() == forms::kTypeA && fieldEmpty(f);
}

// Appends one record, L counting its own two bytes.
void appendRecord(std::vector<uint8_t>& out, const std::vector<uint8_t>& content) {
  uint8_t length[2];
  putI16(length, static_cast<int32_t>(content.size() + 2));
  out.insert(out.end(), length, length + 2);
  out.insert(out.end(), content.begin(), content.end());
}

// The clock's date and time as the header keeps them; the clock's present time when it has shown none.
void headerDateTime(Context& s, char* date, char* time) {
  if (s.shownTime.time[0] != '\0') {
    std::memcpy(date, s.shownTime.date, 8);
    std::memcpy(time, s.shownTime.time, 5);
    return;
  }
  platform::DosDateTime t = s.pf.clock.now();
  auto two = [](char* out, int n) {
    out[0] = static_cast<char>('0' + (n / 10) % 10);
    out[1] = static_cast<char>('0' + n % 10);
  };
  two(date, t.month);
  date[2] = '/';
  two(date + 3, t.day);
  date[5] = '/';
  two(date + 6, t.year % 100);
  two(time, t.hour);
  time[2] = ':';
  two(time + 3, t.minute);
}

// The links of the loaded instances must hold together: parents that exist, parent lines within their
// form, chains that visit each copy once in order, and parents that lead up to the main form (a loop
// of parents would never end a deletion or a walk up the tree).  A file that breaks them is refused as
// damaged.
std::optional<Message> validateLoaded(Context& s) {
  const forms::TaxReturn& ret = s.ret;
  const int last = ret.lastInstanceIndex;
  for (int i = 1; i <= last; ++i) {
    const FormInstance& in = ret.instances[static_cast<size_t>(i)];
    const int pf = in.parentForm;
    if (!forms::isReturnForm(pf) || in.parentField >= forms::kMarksSize[static_cast<size_t>(pf)] ||
        in.parentField2 >= forms::kMarksSize[static_cast<size_t>(pf)] || in.nextCopy > last ||
        in.depth > forms::kMaxDepth) {
      return Message::errorLoadingReturn;
    }
  }
  for (int f = forms::kFirstSupportingForm; f <= forms::kLastReturnForm; ++f) {
    const forms::FormDefinition& d = s.forms.catalogue[static_cast<size_t>(f)];
    int n = d.firstInstance;
    for (int k = 1; k <= d.copiesInReturn; ++k) {
      const FormInstance& in = ret.instances[static_cast<size_t>(n)];
      if (n < 1 || n > last || in.formNumber != f || in.copyNumber != k) return Message::errorLoadingReturn;
      bool lastCopy = k == d.copiesInReturn;
      if (lastCopy != (in.nextCopy == n) || (lastCopy && n != d.lastInstance))
        return Message::errorLoadingReturn;
      n = in.nextCopy;
    }
  }
  for (int i = 1; i <= last; ++i) {
    const FormInstance& in = ret.instances[static_cast<size_t>(i)];
    if (forms::instanceOf(s, in.parentForm, in.parentCopy) < 0) return Message::errorLoadingReturn;
  }
  for (int i = 1; i <= last; ++i) {
    int p = i;
    for (int step = 0; p != 0; ++step) {
      if (step > last) return Message::errorLoadingReturn;
      const FormInstance& in = ret.instances[static_cast<size_t>(p)];
      p = forms::instanceOf(s, in.parentForm, in.parentCopy);
    }
  }
  return std::nullopt;
}

// Loads the records into the return, as far as they go: nothing, or the message of the first one that
// does not fit the forms' definitions (28) or whose copy cannot be put away (19).  lastInstanceIndex is the
// last instance loaded afterwards.
std::optional<Message> loadRecords(Context& s, ReturnRecordReader& records, bool& recalculate) {
  forms::TaxReturn& ret = s.ret;
  std::optional<Message> message;
  for (ReturnRecord r; records.next(r);) {
    if (r.type == ReturnRecord::Type::header) {
      recalculate = r.recalculate();
      std::memcpy(ret.taxpayerName, r.taxpayerName().data(), 25);
      ret.taxpayerName[25] = '\0';
    } else if (r.type == ReturnRecord::Type::support) {
      ret.support = r.support();
    } else if (r.type == ReturnRecord::Type::instance) {
      FormInstance in = r.instance();
      const int f = in.formNumber;
      const bool mainForm = forms::isMainForm(f);
      in.storeOffset = -1;
      in.identity = ++ret.instancesMade;
      ret.instances[static_cast<size_t>(ret.lastInstanceIndex)] = in;
      if (!s.forms.loadForm(f)) {
        message = Message::errorLoadingReturn;
        break;
      }
      forms::FormDefinition& d = s.forms.catalogue[static_cast<size_t>(f)];
      const int n = ret.lastInstanceIndex;
      if (!mainForm) {
        if (d.copiesInReturn >= d.maxCopies) {
          message = Message::errorLoadingReturn;
          break;
        }
        ++d.copiesInReturn;
        if (d.copiesInReturn == 1) {
          d.firstInstance = static_cast<uint8_t>(n);
        } else if (!s.temp.putAway(d.lastInstance)) {
          message = Message::tempStorageError;
          break;
        }
      }
      s.forms.selectForm(f);
      forms::clearFormData(s, f);
      // The taxpayer's box is saved only when it is checked: in a return of this program a main form
      // without its record had it blank.  Another program's return may leave it out and gets the box
      // of a new return.
      if (mainForm && !recalculate) RecordView(s.forms.mainRecord()).set(forms::mf::selfBox, ' ');
      d.lastInstance = d.residentInstance = static_cast<uint8_t>(n);
      ++ret.lastInstanceIndex;
    } else if (r.type == ReturnRecord::Type::field) {
      // A field value of the form of the last instance, whose definition decides what it may hold.
      const int f = ret.instances[static_cast<size_t>(ret.lastInstanceIndex - 1)].formNumber;
      if (s.forms.current() != f) s.forms.selectForm(f);
      const int index = r.field();
      if (index >= s.forms.fieldCount()) {
        message = Message::errorLoadingReturn;
        break;
      }
      const FieldDefinition& fd = s.forms.field(index);
      const char fileLetter = forms::typeLetter(r.kind());
      const char formLetter = fd.letter();
      auto exact = [](char c) { return c == 'A' || c == 'I' || c == 'B' || c == 'Y'; };
      if ((exact(fileLetter) || exact(formLetter)) && fileLetter != formLetter) {
        message = Message::errorLoadingReturn;
        break;
      }
      const std::span<const uint8_t> value = r.value();
      const size_t room = static_cast<size_t>(forms::valueSize(fd.kind, fd.width));
      const bool textField = fd.typeCode() == forms::kTypeA;
      if (value.size() > room || (!textField && value.size() != room)) {
        message = Message::errorLoadingReturn;
        break;
      }
      s.forms.marks()[index] = r.mark();
      std::memcpy(fd.value, value.data(), value.size());
      if (textField) fd.value[fd.width] = 0;
    }
  }
  if (ret.lastInstanceIndex > 0) --ret.lastInstanceIndex;
  return message;
}

}  // namespace

Result writeReturnFile(Context& s, const std::string& path) {
  platform::DosFileSystem& dos = s.pf.dos;
  s.criticalErrorCode = 0xFF;
  int h = dos.open(path, "wb");
  if (h < 0)
    return Result::failed(s.criticalErrorCode == 0xFF ? Message::invalidFilename : Message::diskDriveError);
  s.report.begin(Activity::savingReturn);
  auto fail = [&](Message message) {
    dos.close(h);
    return Result::failed(message);
  };
  // The records are put together first and written in one piece.
  std::vector<uint8_t> out;
  std::vector<uint8_t> rec(39);
  rec[0] = 'H';
  headerDateTime(s, reinterpret_cast<char*>(&rec[1]), reinterpret_cast<char*>(&rec[9]));
  std::memcpy(&rec[14], s.ret.taxpayerName, 25);
  appendRecord(out, rec);
  for (int i = 0; i <= s.ret.lastInstanceIndex; ++i) {
    const FormInstance& in = s.ret.instances[static_cast<size_t>(i)];
    rec.assign(1 + kInstanceRecordBytes, 0);
    rec[0] = 'F';
    packInstance(in, &rec[1]);
    appendRecord(out, rec);
    const int f = in.formNumber;
    if (!s.forms.loadForm(f)) return fail(Message::cannotWriteReturn);
    // The copy in memory is put away first: a temporary file that cannot take it is told (its error),
    // but the run keeps the copy, so the return is still saved whole.  Only a copy that cannot be
    // brought back fails the save.
    const forms::FormDefinition& d = s.forms.catalogue[static_cast<size_t>(f)];
    if (d.maxCopies > 1 && d.residentInstance != 0 && d.residentInstance != i)
      s.temp.putAway(d.residentInstance);
    if (!forms::makeResident(s, f, i)) return fail(Message::errorLoadingReturn);
    s.forms.selectForm(f);
    const uint8_t* marks = s.forms.marks();
    for (int j = 0; j < s.forms.fieldCount(); ++j) {
      const FieldDefinition& fd = s.forms.field(j);
      if (fieldEmpty(fd) && marks[j] == 0) continue;
      rec.assign(5, 0);
      rec[0] = 'D';
      putI16(&rec[1], j);
      rec[3] = fd.kind;
      rec[4] = marks[j];
      if (!blankText(fd)) {
        int size = forms::valueSize(fd.kind, fd.width);
        rec.insert(rec.end(), fd.value, fd.value + size);
      }
      appendRecord(out, rec);
    }
  }
  rec.assign(1, 'S');
  appendRecord(out, rec);
  uint8_t support[kSupportBytes];
  packSupport(s.ret.support, support);
  out.insert(out.end(), support, support + kSupportBytes);
  if (dos.write(h, out.data(), long(out.size())) != long(out.size())) return fail(Message::disketteError);
  // Committed before it is closed: a file that takes a saved return's place is on the disk whole.
  if (!commitAndClose(dos, h)) return Result::failed(Message::disketteError);
  return Result::done();
}

Result readReturnFile(Context& s, const std::string& p, bool& recalculate) {
  platform::DosFileSystem& dos = s.pf.dos;
  for (int n = forms::kResidentForm; n <= forms::kLastReturnForm; ++n) {
    forms::FormDefinition& d = s.forms.catalogue[static_cast<size_t>(n)];
    d.copiesInReturn = d.firstInstance = d.lastInstance = d.residentInstance = 0;
  }
  s.ret.lastInstanceIndex = 0;
  recalculate = false;
  int h = dos.open(p, "rb");
  if (h < 0) return Result::failed(Message::diskDriveError);
  // The file is read a few kilobytes at a time as its records are loaded.
  ReturnRecordReader records(
      [&dos, h](std::span<uint8_t> room) { return dos.read(h, room.data(), long(room.size())); });
  std::optional<Message> message = loadRecords(s, records, recalculate);
  dos.close(h);
  if (!message) message = records.message();
  if (!message) message = validateLoaded(s);
  if (message) return Result::failed(*message);
  return Result::done();
}

}  // namespace nj93::storage
