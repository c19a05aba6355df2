#include "app/batch.h"

#include <cstring>
#include <map>
#include <vector>

#include "app/session.h"
#include "app/text_report.h"
#include "compute/json.h"
#include "compute/recalculation.h"
#include "compute/record_json.h"
#include "core/text.h"
#include "entry/statements.h"
#include "files/save_and_load.h"
#include "forms/form_members.h"
#include "forms/instances.h"
#include "forms/join_path.h"
#include "forms/main_record.h"
#include "platform/dos_fs.h"
#include "screen/field_captions.h"
#include "startup/program.h"
#include "storage/return_file.h"

namespace nj93::app::batch {

namespace {

namespace json = compute::json;
using compute::makeCurrent;
using compute::readMembers;
using compute::recalculateAll;
using compute::writeMembers;
using forms::kStatementForm;
using json::Value;

forms::FormDefinition& def(Session& s, int f) {
  return s.forms.catalogue[static_cast<size_t>(f)];
}

// The text of the message the program showed last (a refusal of addInstance, the loader's failure).
std::string lastMessageText(Session& s, Message fallback) {
  return std::string(screen::messageText(s.messages.lastMessage.value_or(fallback)));
}

class JsonReturn {
 public:
  explicit JsonReturn(Session& s) : s_(s) {}

  bool build(const Value& doc) {
    if (doc.type != Value::Type::Object)
      return fail("", std::string("expected an object, found ") + doc.typeName());
    for (const std::string& key : doc.keys) {
      static constexpr const char* kKeys[] = {"mainForm",  "fileName",  "taxpayer", "members",
                                              "overrides", "instances", "lines",    "labels"};
      bool known = false;
      for (const char* k : kKeys) known = known || key == k;
      if (!known)
        return fail(key,
                    "not a key of a return (mainForm, fileName, taxpayer, members, overrides, instances)");
    }
    const Value* mainForm = doc.find("mainForm");
    if (mainForm == nullptr) return fail("mainForm", "missing (1 for NJ-1040, 2 for NJ-1040NR)");
    if (mainForm->type != Value::Type::Integer || (mainForm->integer != 1 && mainForm->integer != 2))
      return fail("mainForm", "expected 1 (NJ-1040) or 2 (NJ-1040NR)");
    mainForm_ = static_cast<int>(mainForm->integer);
    const Value* members = doc.find("members");
    if (members == nullptr) return fail("members", "missing (an object of main-form members)");
    if (!startBlankReturn(s_, mainForm_)) return fail("", lastMessageText(s_, Message::errorLoadingReturn));
    if (!setHeader(doc)) return false;
    if (!setMainForm(*members, doc.find("overrides"), "")) return false;
    const Value* instances = doc.find("instances");
    if (instances == nullptr) return true;
    if (instances->type != Value::Type::Array)
      return fail("instances", std::string("expected an array, found ") + instances->typeName());
    for (size_t k = 0; k < instances->items.size(); ++k) {
      if (!addInstance(instances->items[k], "instances[" + std::to_string(k) + "]")) return false;
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool fail(const std::string& where, const std::string& what) {
    error_ = where.empty() ? what : where + ": " + what;
    return false;
  }

  // The file name and the taxpayer's name the return is saved with (those of the saved return it came
  // from, in the output).
  bool setHeader(const Value& doc) {
    std::string text;
    if (const Value* v = doc.find("fileName")) {
      if (v->type != Value::Type::String)
        return fail("fileName", std::string("expected a string, found ") + v->typeName());
      if (!compute::dosText(*v, text, error_)) return fail("fileName", error_);
      text = upperCase(text);
      if (!text.empty() && !platform::isValid83Name(text + ".NJ3"))
        return fail("fileName",
                    "expected the DOS name of a return file, at most 8 characters (\"SMITH\" for SMITH.NJ3)");
      setFixedText(s_.ret.returnFileName, 8, text);
    }
    if (const Value* v = doc.find("taxpayer")) {
      if (v->type != Value::Type::String)
        return fail("taxpayer", std::string("expected a string, found ") + v->typeName());
      if (!compute::dosText(*v, text, error_)) return fail("taxpayer", error_);
      if (text.size() > 25)
        return fail("taxpayer",
                    "expected a text of at most 25 characters, found " + std::to_string(text.size()));
      setFixedText(s_.ret.taxpayerName, 25, text);
    }
    return true;
  }

  bool setMainForm(const Value& members, const Value* overrides, const std::string& where) {
    if (!readMembers(RecordView(s_.forms.mainRecord()), mainForm_, members, where + "members", error_))
      return false;
    return setOverrides(mainForm_, overrides, where);
  }

  // Marks the listed lines of the current copy of form f as overridden.
  bool setOverrides(int f, const Value* overrides, const std::string& where) {
    if (overrides == nullptr) return true;
    const std::string at = where + "overrides";
    if (overrides->type != Value::Type::Array)
      return fail(at, std::string("expected an array of field indexes, found ") + overrides->typeName());
    s_.forms.loadForm(f);
    const int fields = s_.forms.fieldCount();
    for (const Value& v : overrides->items) {
      if (v.type != Value::Type::Integer || v.integer < 0 || v.integer >= fields)
        return fail(at, "expected field indexes from 0 to " + std::to_string(fields - 1) + " of form " +
                            std::to_string(f));
      s_.forms.marksOf(f)[v.integer] = forms::withOverride(s_.forms.marksOf(f)[v.integer]);
    }
    return true;
  }

  bool addInstance(const Value& entry, const std::string& where) {
    if (entry.type != Value::Type::Object)
      return fail(where, std::string("expected an object, found ") + entry.typeName());
    for (const std::string& key : entry.keys) {
      static constexpr const char* kKeys[] = {"form",       "members",     "overrides",    "parentForm",
                                              "parentCopy", "parentField", "parentField2", "index",
                                              "copy",       "lines",       "labels"};
      bool known = false;
      for (const char* k : kKeys) known = known || key == k;
      if (!known) return fail(where + "." + key, "not a key of an instance");
    }
    const Value* form = entry.find("form");
    if (form == nullptr || form->type != Value::Type::Integer || form->integer < 1 || form->integer > 12)
      return fail(where + ".form", "expected a form number (3 to 12 for a supporting form)");
    const int f = static_cast<int>(form->integer);
    const Value* members = entry.find("members");
    const Value* overrides = entry.find("overrides");
    if (forms::isMainForm(f)) {
      // The main form as the output lists it, instance 0.
      if (f != mainForm_)
        return fail(where + ".form", "the return's main form is " + std::to_string(mainForm_));
      if (members != nullptr && !setMainForm(*members, overrides, where + ".")) return false;
      if (members == nullptr && !setOverrides(f, overrides, where + ".")) return false;
      return true;
    }
    int n = -1;
    if (!create(f, entry, where, n)) return false;
    compute::makeCurrent(s_, n);
    s_.forms.selectForm(f);
    if (members != nullptr &&
        !readMembers(RecordView(s_.forms.workRecord()), f, *members, where + ".members", error_))
      return false;
    return setOverrides(f, overrides, where + ".");
  }

  bool number(const Value& entry, const char* key, int lo, int hi, int& out, bool required,
              const std::string& where) {
    const Value* v = entry.find(key);
    if (v == nullptr) {
      if (required) return fail(where + "." + key, "missing");
      return true;
    }
    if (v->type != Value::Type::Integer || v->integer < lo || v->integer > hi)
      return fail(where + "." + key,
                  "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = static_cast<int>(v->integer);
    return true;
  }

  // A supporting form other than the statement attaches only where the attachment table puts it.
  bool attachmentLine(int f, int parentForm, int parentField, const std::string& where) {
    std::string lines;
    for (const forms::AttachmentRow& row : forms::attachmentTable()) {
      if (row.form != f || row.parentForm != mainForm_) continue;
      if (row.parentField == parentField && parentForm == mainForm_) return true;
      lines += (lines.empty() ? "" : " or ") + std::to_string(row.parentField);
    }
    if (lines.empty())
      return fail(where, std::string(screen::messageText(Message::formCannotAttach)) + " (form " +
                             std::to_string(f) + ")");
    return fail(where, "form " + std::to_string(f) + " attaches to line " + lines + " of form " +
                           std::to_string(mainForm_));
  }

  // Creates the new copy of form f: attached through the attachment table, or to the line given.
  bool create(int f, const Value& entry, const std::string& where, int& n) {
    if (def(s_, f).formFileOffset == 0)
      return fail(where, std::string(screen::messageText(Message::formNotAvailable)) + " (form " +
                             std::to_string(f) + ")");
    s_.messages.lastMessage.reset();
    if (entry.find("parentForm") == nullptr) {
      if (f == kStatementForm)
        return fail(where, "a statement needs parentForm, parentCopy and parentField (the line it supports)");
      std::optional<Message> refusal;
      n = forms::addInstance(s_, f, &refusal);
      if (n < 0 && refusal) s_.messages.showMessage(*refusal);
      if (n < 0)
        return fail(where,
                    lastMessageText(s_, Message::formCannotAttach) + " (form " + std::to_string(f) + ")");
      return true;
    }
    int parentForm = 0, parentCopy = 1, parentField = 0;
    if (!number(entry, "parentForm", 1, 12, parentForm, true, where) ||
        !number(entry, "parentCopy", 1, 100, parentCopy, false, where) ||
        !number(entry, "parentField", 0, 255, parentField, true, where))
      return false;
    if (forms::isMainForm(parentForm) && parentForm != mainForm_)
      return fail(where + ".parentForm", "the return's main form is " + std::to_string(mainForm_));
    if (f != kStatementForm && !attachmentLine(f, parentForm, parentField, where)) return false;
    const int parent = forms::instanceOf(s_, parentForm, parentCopy);
    if (parent < 0)
      return fail(where, "the return has no copy " + std::to_string(parentCopy) + " of form " +
                             std::to_string(parentForm) +
                             " (list parents before the forms attached to them)");
    // The parent's lines are read from its definition: a supporting form's may not be loaded yet.
    s_.forms.loadForm(parentForm);
    makeCurrent(s_, parent);
    if (s_.forms.loadedForm() != parentForm)
      return fail(where, std::string(screen::messageText(Message::formNotAvailable)) + " (form " +
                             std::to_string(parentForm) + ")");
    if (parentField >= s_.forms.fieldCount())
      return fail(where + ".parentField", "form " + std::to_string(parentForm) + " has fields 0 to " +
                                              std::to_string(s_.forms.fieldCount() - 1));
    // A line holds one statement or one copy of a single-copy form.
    const int attached = forms::attachedInstance(s_.forms.marks()[parentField]);
    if ((f == kStatementForm || def(s_, f).maxCopies <= 1) && attached != 0 &&
        attached <= s_.ret.lastInstanceIndex)
      return fail(where, "line " + std::to_string(parentField) + " of form " + std::to_string(parentForm) +
                             " already has a supporting form");
    if (f == kStatementForm &&
        forms::valueSize(s_.forms.field(parentField).kind, s_.forms.field(parentField).width) != 4)
      return fail(where + ".parentField", "a statement supports an amount line");
    if (def(s_, f).copiesInReturn >= def(s_, f).maxCopies)
      return fail(where, std::string(screen::messageText(Message::maxCopiesInUse)));
    n = entry::attachNewCopy(s_, f, parent, parentField);
    if (n < 0) return fail(where, lastMessageText(s_, Message::cannotSupportMoreForms));
    return true;
  }

  Session& s_;
  int mainForm_ = forms::kResidentForm;
  std::string error_;
};

// The overridden lines of a form, by field index; the marks that attach a supporting form are told by
// the instances themselves.
void writeOverrides(json::Writer& w, const uint8_t* marks, int fields) {
  w.key("overrides");
  w.beginArray(true);
  for (int j = 0; j < fields; ++j) {
    if (forms::isOverridden(marks[j])) w.integer(j);
  }
  w.endArray();
}

int fieldCountOf(Session& s, int f) {
  return s.forms.catalogue[static_cast<size_t>(f)].fieldCount;
}

// "lines" and "labels" of the members of form: what the form's screens say of the field that shows
// each one (each row of a repeated member).
void writeLinesAndLabels(json::Writer& w, int form, const std::vector<screen::FieldCaption>& captions) {
  for (const bool lines : {true, false}) {
    w.key(lines ? "lines" : "labels");
    w.beginObject();
    for (const forms::FormMember& m : forms::formMembers(form)) {
      auto element = [&](int row) {
        const int j = forms::fieldOfMember(form, m, row);
        const screen::FieldCaption none;
        const screen::FieldCaption& c =
            j >= 0 && static_cast<size_t>(j) < captions.size() ? captions[static_cast<size_t>(j)] : none;
        w.dosText(lines ? c.line : c.label);
      };
      if (forms::fieldOfMember(form, m, 0) < 0) continue;  // a member of the other main form
      w.key(m.name);
      if (m.rows == 1) {
        element(0);
        continue;
      }
      w.beginArray(true);
      for (int r = 0; r < m.rows; ++r) element(r);
      w.endArray();
    }
    w.endObject();
  }
}

void writeInstance(json::Writer& w, Session& s, int i, const ReturnCaptions* captions) {
  const forms::FormInstance& inst = s.ret.instances[static_cast<size_t>(i)];
  w.beginObject();
  const std::pair<const char*, int> numbers[] = {
      {"index", i},
      {"form", inst.formNumber},
      {"copy", inst.copyNumber},
      {"parentForm", inst.parentForm},
      {"parentCopy", inst.parentCopy},
      {"parentField", inst.parentField},
      {"parentField2", inst.parentField2},
  };
  for (const auto& [key, value] : numbers) {
    w.key(key);
    w.integer(value);
  }
  w.key("members");
  const int f = inst.formNumber;
  if (forms::isMainForm(f)) {
    writeMembers(w, RecordView(s.forms.mainRecord()), f);
  } else {
    makeCurrent(s, i);
    // The form's values come into the work record even when its definition cannot be loaded.
    s.forms.selectForm(f);
    writeMembers(w, RecordView(s.forms.workRecord()), f);
  }
  if (captions != nullptr && captions->count(f) != 0) writeLinesAndLabels(w, f, captions->at(f));
  writeOverrides(w, s.forms.marksOf(f), fieldCountOf(s, f));
  w.endObject();
}

// A refusal is one line of text: names quoted from the input keep their control bytes as JSON escapes.
Outcome failed(const std::string& error) {
  Outcome o;
  o.status = 1;
  for (char c : error) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      const std::string escaped = json::stringLiteral(std::string_view(&c, 1));
      o.error += escaped.substr(1, escaped.size() - 2);
    } else {
      o.error += c;
    }
  }
  return o;
}

// The name a return saved without one is given: the taxpayer's first and last name, as the save dialog
// would be filled in.
std::string taxpayerOfNames(Session& s) {
  RecordView m(s.forms.mainRecord());
  std::string name(trimRight(m.get(forms::mf::firstName)));
  const std::string_view last = trimRight(m.get(forms::mf::lastName));
  if (!name.empty() && !last.empty()) name += ' ';
  name += last;
  return name.substr(0, 25);
}

// Writes the computed return as a return file: under a work name of its own in the same directory
// first (not the .$$$ of the editor's save, which may hold a version it could not rename), committed,
// so that a drive that does not take the whole file leaves nothing behind, then renamed.  The message
// of a failure, or empty.
std::string saveAs(Session& s, const SaveTarget& t) {
  platform::DosFileSystem& dos = s.pf.dos;
  if (!t.name.empty()) setFixedText(s.ret.returnFileName, 8, upperCase(t.name));
  const std::string name(trimRight(cText(s.ret.returnFileName, 8)));
  if (name.empty())
    return "the return has no file name to be saved under (give \"fileName\" in the JSON, or --save "
           "NAME.NJ3)";
  if (allBlank(cText(s.ret.taxpayerName, 25))) setFixedText(s.ret.taxpayerName, 25, taxpayerOfNames(s));
  const std::string path = forms::joinPath(t.dir, name, ".NJ3");
  const std::string temporary = forms::joinPath(t.dir, name, ".$NJ");
  if (!t.force && dos.fileExists(path)) return name + ".NJ3 is there already (--force writes over it)";
  const Result written = storage::writeReturnFile(s, temporary);
  if (!written) {
    dos.remove(temporary);
    return std::string(screen::messageText(written.message())) + "; nothing was written";
  }
  // The file written and committed takes its name in one step: over the old file with --force (which
  // keeps it until then), and only while no file has the name otherwise.
  if (!(t.force ? dos.renameOver(temporary, path) : dos.rename(temporary, path))) {
    dos.remove(temporary);
    if (!t.force && dos.fileExists(path)) return name + ".NJ3 is there already (--force writes over it)";
    return std::string(screen::messageText(Message::cannotWriteReturn)) + "; nothing was written";
  }
  return {};
}

// How the return in memory came to be: built from JSON, loaded from a return file, or loaded from one
// that was computed as it was loaded (its header asked for it).
enum class Source { json, savedFile, computedOnLoad };

// The return in memory computed once, saved when asked, and given back as JSON.  The copies of a
// return built from JSON are described as the editor describes a copy left after its values were
// typed and computed (a statement by its title, a worksheet of excess contributions by its person's
// first name); a saved return keeps the descriptions of its file.
Outcome computed(Session& s, const SaveTarget* save, Source source, const OutputStyle& style) {
  if (source != Source::computedOnLoad) recalculateAll(s);
  if (source == Source::json) {
    for (int i = 1; i <= s.ret.lastInstanceIndex; ++i) {
      const int f = s.ret.instances[static_cast<size_t>(i)].formNumber;
      makeCurrent(s, i);
      s.forms.selectForm(f);
      entry::describeCopy(s, f, i);
    }
  }
  if (save != nullptr) {
    if (std::string error = saveAs(s, *save); !error.empty()) {
      Outcome o = failed(error);
      o.inSave = true;
      return o;
    }
  }
  Outcome o;
  o.output = style.text ? returnAsText(s) : returnAsJson(s, style);
  return o;
}

}  // namespace

bool startBlankReturn(Session& s, int mainForm) {
  if (!files::prepareTempStore(s, '1')) return false;
  forms::clearReturn(s);
  startup::createNewReturn(s, mainForm);
  if (s.forms.loadedForm() != mainForm) {
    s.messages.showMessage(Message::formNotAvailable);
    return false;
  }
  return true;
}

Outcome calculateJson(Session& s, std::string_view jsonText, const SaveTarget* save,
                      const OutputStyle& style) {
  std::string error;
  std::optional<Value> doc = json::parse(jsonText, error);
  if (!doc) return failed(error);
  s.temp.inMemory = true;
  JsonReturn r(s);
  if (!r.build(*doc)) return failed(r.error());
  return computed(s, save, Source::json, style);
}

Outcome calculateSavedReturn(Session& s, const std::string& dir, const std::string& name,
                             const SaveTarget* save, const OutputStyle& style) {
  s.messages.lastMessage.reset();
  s.temp.inMemory = true;
  if (!files::prepareTempStore(s, '2')) return failed(lastMessageText(s, Message::invalidTempDrive));
  forms::clearReturn(s);
  copyCText(s.options.dataPath, sizeof s.options.dataPath, dir);
  // The name as DOS keeps it, whatever the case of the host file's.
  setFixedText(s.ret.returnFileName, 8, upperCase(name));
  if (!files::loadReturnFile(s)) return failed(lastMessageText(s, Message::errorLoadingReturn));
  return computed(s, save, s.ret.recalculatedOnLoad ? Source::computedOnLoad : Source::savedFile, style);
}

std::string returnAsJson(Session& s, const OutputStyle& style) {
  std::string out;
  // A return of the main form alone takes some 8 KB; each further instance a few KB at most.
  out.reserve(8192 + 4096 * static_cast<size_t>(s.ret.lastInstanceIndex));
  json::Writer w(out, style.oneLine);
  const int mainForm = s.ret.instances[0].formNumber;
  w.beginObject();
  if (!style.file.empty()) {
    w.key("file");
    w.string(json::utf8Text(style.file));
  }
  w.key("mainForm");
  w.integer(mainForm);
  w.key("fileName");
  w.dosText(trimRight(cText(s.ret.returnFileName, 8)));
  w.key("taxpayer");
  w.dosText(trimRight(cText(s.ret.taxpayerName, 25)));
  ReturnCaptions own;
  ReturnCaptions& captions = style.knownCaptions != nullptr ? *style.knownCaptions : own;
  if (style.labels) readCaptionsOfReturn(s, captions);
  w.key("members");
  writeMembers(w, RecordView(s.forms.mainRecord()), mainForm);
  if (style.labels && captions.count(mainForm) != 0) writeLinesAndLabels(w, mainForm, captions.at(mainForm));
  writeOverrides(w, s.forms.marksOf(mainForm), fieldCountOf(s, mainForm));
  w.key("instances");
  w.beginArray();
  for (int i = 0; i <= s.ret.lastInstanceIndex; ++i)
    writeInstance(w, s, i, style.labels ? &captions : nullptr);
  w.endArray();
  w.endObject();
  return out;
}

std::string errorLine(const std::string& file, const std::string& error) {
  std::string out;
  json::Writer w(out, true);
  w.beginObject();
  w.key("file");
  w.string(json::utf8Text(file));
  w.key("error");
  w.string(json::utf8Text(error));
  w.endObject();
  return out;
}

void finishBatch(Session& s) {
  s.pf.dos.closeAll();
  s.temp.removeFile();
}

}  // namespace nj93::app::batch
