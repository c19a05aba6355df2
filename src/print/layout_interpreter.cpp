/*
 * Runs a print layout as a small program of bytes and turns it into printed lines.
 * printFormInstance makes the wanted copy of the form current, chooses the print mode and the
 * section, loads the layout and gives it to a LayoutRun, whose loop handles section markers,
 * literal characters, dictionary words and commands. Outside section 4, text and control codes
 * gather in the line buffer until a line end or page end sends them; in section 4 they go out at
 * once. The column, the line counters and the count of control bytes live in the shared print
 * state, and a page start resets them.
 */
#include "print/layout_interpreter.h"

#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/text.h"
#include "forms/instances.h"
#include "forms/kept_form.h"
#include "print/context.h"
#include "print/field_substitution.h"
#include "print/layout_commands.h"
#include "print/print_output.h"
#include "print/value_format.h"
#include "screen/keycodes.h"

namespace nj93::print {

namespace {

constexpr size_t kMaxLayoutBytes = 1 << 20;
constexpr size_t kMaxNameBytes = 64;

// The bytes of a layout or overlay file, from the current directory or the next place that has it.
bool readWholeFile(Context& s, const std::string& name, std::vector<uint8_t>& bytes) {
  platform::DosFileSystem& dos = s.pf.dos;
  int h = dos.open(name, "rb");
  if (h < 0) return false;
  long size = dos.size(h);
  // A file over 1,048,576 bytes is refused before memory is taken for it, and the caller treats it
  // like a missing one. An empty file is accepted.
  bool ok = size >= 0 && size_t(size) <= kMaxLayoutBytes;
  if (ok) {
    bytes.resize(size_t(size));
    ok = size == 0 || dos.read(h, bytes.data(), size) == size;
  }
  dos.close(h);
  return ok;
}

// True when field i of the current form holds nothing: blanks, a blank character, or zero.
bool fieldEmpty(Context& s, int i) {
  // An index past the form's fields, or a field without a value, counts as empty, so it cannot
  // keep a page from being skipped.
  if (i >= s.forms.fieldCount()) return true;
  const forms::FieldDefinition& f = s.forms.field(i);
  if (f.value == nullptr) return true;
  switch (f.typeCode()) {
    case forms::kTypeA:
      for (int k = 0; k < f.width && f.value[k] != 0; ++k) {
        if (f.value[k] != ' ') return false;
      }
      return true;
    case forms::kTypeB:
    case forms::kTypeY:
      return f.value[0] == ' ' || f.value[0] == 0;
    case forms::kTypeI:
      return getI16(f.value) == 0;
    // Every type without a case of its own is read as a 32-bit number, so a type stored in another
    // way needs its own case here.
    default:
      return getI32(f.value) == 0;
  }
}

// The bytes and the reading position belong to one run over one form; the rest of the state is in
// the context. The loop, the commands and the blank-page test all move the same position, so each
// command must take exactly its own arguments.
class LayoutRun {
 public:
  LayoutRun(Context& s, std::vector<uint8_t> bytes) : s_(s), p_(s.printing), bytes_(std::move(bytes)) {}

  // 27 after Esc; 1 at the end of the file.
  int run() {
    while (pos_ < bytes_.size()) {
      // The pending test comes first so that readKey does not wait. A key other than Esc is taken
      // and dropped.
      if (s_.pf.console.keyPending() && s_.keys.readKey() == screen::key::kEsc) return 27;
      uint8_t c = next();
      // Two slashes and a character start a section and are recognised in every section, as this
      // comes before the selection test: "//2" makes 2 the section being read. A single slash is
      // printed, and the byte after it is handled as usual.
      if (c == '/') {
        if (atEnd()) {
          if (selected()) literal('/');
          break;
        }
        uint8_t n = next();
        if (n == '/') {
          if (!atEnd()) p_.selector = static_cast<char>(next());
          continue;
        }
        if (selected()) literal('/');
        c = n;
      }
      // In a section that is not selected the bytes are passed over one by one, and a command's
      // arguments are not read as such.
      if (!selected()) continue;
      if (c >= kCarriageReturn) {
        command(c);
      } else if (c >= 127 && c <= 175) {
        if (c == 175 && atEnd()) break;
        // Codes 127 to 174 are looked up as they are, while 175 means that the following byte is
        // the code. Bytes 176 to 219 are not dictionary codes and print as literals.
        uint8_t code = c == 175 ? next() : c;
        std::string_view word = s_.dictionary.expandCode(code);
        p_.valueText.assign(word);
        putText(word);
      } else {
        literal(c);
      }
    }
    return 1;
  }

 private:
  bool atEnd() const { return pos_ >= bytes_.size(); }
  // The next byte; 0 past the end of the file (a command cut short takes zeros as its arguments).
  uint8_t next() { return atEnd() ? 0 : bytes_[pos_++]; }
  bool selected() const { return p_.selector == p_.selectedSection; }
  bool direct() const { return p_.selectedSection == '4'; }

  std::string readName() {
    std::string name;
    while (!atEnd()) {
      uint8_t b = next();
      if (b == '*') break;
      // The excess of a long name is dropped, but reading goes on to the '*', so the next command
      // is found in its right place.
      if (name.size() < kMaxNameBytes) name += static_cast<char>(b);
    }
    return name;
  }

  // --- Output ---------------------------------------------------------------------------------------------
  void put(char c) {
    if (direct()) {
      outputByte(s_, static_cast<uint8_t>(c));
      return;
    }
    // Text beyond the buffer is dropped, not wrapped: the last cell is never written and the
    // column stops at the buffer's size.
    if (p_.column < kLineBufferSize - 1) p_.lineBuffer[p_.column] = c;
    if (p_.column < kLineBufferSize) ++p_.column;
  }
  void putText(std::string_view text) {
    for (char c : text) put(c);
  }
  // A literal character of the layout: a blank under the underline of a dot-matrix printer is '_'.
  char underlined(uint8_t c) const {
    return p_.underline && c == ' ' && s_.options.printerType < PrinterType::laserJet ? '_'
                                                                                      : static_cast<char>(c);
  }
  void literal(uint8_t c) {
    char out = underlined(c);
    // 0x1A is the DOS end-of-file character; in the direct section it would go straight to the
    // output.
    if (direct() && out == 0x1A) return;
    put(out);
  }
  // The text of a field, named field or check box; in Graphic mode between control codes M and L.
  void putValue(const std::string& text) {
    p_.valueText = text;
    bool graphic = direct() && p_.printMode == PrintMode::graphic;
    if (graphic) sendControlCode(s_, kCodeM);
    putText(text);
    if (graphic) sendControlCode(s_, kCodeL);
  }
  // Goes past the line buffer, so the bytes go out ahead of a line still being built and are not
  // counted as control bytes in it.
  void sendDirect(int code) { outputBytes(s_, s_.driver.codes[static_cast<size_t>(code)]); }

  // --- Commands -------------------------------------------------------------------------------------------
  void command(uint8_t c) {
    switch (c) {
      case kCarriageReturn:
        if (direct()) outputByte(s_, 13);
        // The buffer keeps its text, so what follows overwrites it from the first cell.
        p_.column = 0;
        break;
      case kLineEnd:
        lineEnd();
        break;
      case kDirect222:
      case kDirect224:
      case 252:
      case 253:
      case 254:
        // Sent to the output as it stands in every section, ahead of any buffered line.
        outputByte(s_, c);
        break;
      case kColumn:
        column(next());
        break;
      case kField:
      case kFieldAlt:
      case kFieldUnchecked: {
        // The argument is read even when blank forms are printed, or the index would be taken for
        // the next byte of the layout. The check boxes and named fields do the same.
        int f = next();
        if (!p_.blankForms) putValue(formatFieldForPrint(s_, f));
        break;
      }
      case kQuietField:
        next();
        break;
      case kCheckBox:
      case kCheckBoxUnchecked: {
        int f = next();
        next();
        uint8_t want = next();
        // An unchecked box gives an empty text and so does not move the column.
        if (!p_.blankForms) putValue(firstValueByte(f) == want ? "X" : "");
        break;
      }
      case kQuietCheckBox:
        next();
        next();
        next();
        break;
      case kNamedField:
      case kNamedFieldAlt: {
        std::string name = readName();
        if (!p_.blankForms) putValue(resolveNamedField(s_, name));
        break;
      }
      case kQuietName:
        readName();
        break;
      case kPageStart:
        pageStart();
        break;
      case kUnderlineOn:
      case kUnderlineOff: {
        // Blank forms are underlined only in Graphic mode. Otherwise the setting decides, except
        // in the direct section, where underlining is always on offer.
        bool acts = p_.blankForms ? p_.printMode == PrintMode::graphic
                                  : s_.options.print.underlineLines == 'Y' || direct();
        if (!acts) break;
        sendControlCode(s_, c == kUnderlineOn ? kCodeC : kCodeD);
        p_.underline = c == kUnderlineOn;
        break;
      }
      case kPageEnd:
        pageEnd();
        break;
      case kPrinterDefaults:
        for (int code : {kCodeA, kCodeM, kCodeD, kCodeF, kCodeJ, kCodeK}) sendControlCode(s_, code);
        break;
      case kRepeat: {
        char ch = underlined(next());
        // The stored count is one less than the characters printed: 4 prints five, 0 prints one.
        int n = next();
        for (int k = 0; k <= n; ++k) put(ch);
        break;
      }
      case kOverlay:
        overlay(readName());
        break;
      case kHpCodeK:
        if (isHpPrinter(s_.options.printerType)) sendDirect(kCodeK);
        break;
      case kNothing:
        break;
      default:
        if (c >= kFirstCodeCommand && c <= kLastCodeCommand)
          sendControlCode(s_, kCodeCommandLetters[c - kFirstCodeCommand] - 'A');
        break;
    }
  }

  int firstValueByte(int f) {
    // -1 can never equal the byte a check box asks for, so a missing field leaves the box
    // unchecked.
    if (f >= s_.forms.fieldCount()) return -1;
    const forms::FieldDefinition& fd = s_.forms.field(f);
    return fd.value != nullptr ? fd.value[0] : -1;
  }

  void column(int n) {
    if (direct()) {
      outputByte(s_, 13);
      // Column n is reached by a carriage return and n - 1 blanks, so 0 and 1 both mean the start
      // of the line.
      for (int k = 1; k < n; ++k) outputByte(s_, ' ');
      return;
    }
    int col;
    // Control bytes take cells in the buffer but no columns on paper, so they are added to the
    // position. With 4 of them and no column adjustment, column 10 is cell 4 + 10 - 3 = 11 in
    // laser mode, but 13 on the voucher page and in the other modes. The column adjustment does
    // not act in section 1.
    if (p_.printMode == PrintMode::laser) {
      bool voucherPage = p_.form == forms::kEstimatedTaxForm && p_.pageChar == '3';
      col = s_.options.columnAdjust + p_.controlBytes + n - (voucherPage ? 1 : 3);
    } else if (p_.selectedSection == '2') {
      col = s_.options.columnAdjust + p_.controlBytes + n - 1;
    } else {
      col = p_.controlBytes + n - 1;
    }
    // A small column with a negative adjustment can fall below 0, which the unsigned column cannot
    // hold. At the upper limit put() drops the characters.
    if (col < 0) col = 0;
    if (col > kLineBufferSize) col = kLineBufferSize;
    p_.column = static_cast<uint16_t>(col);
  }

  void refill() { p_.lineBuffer.fill(' '); }

  // The line buffer cut at 80 characters and the control bytes in it, then CR LF.
  void sendBufferedLine() {
    // Embedded control bytes must not shorten the visible text: with 4 of them, 84 bytes are sent.
    int length = kPrintLineWidth + p_.controlBytes;
    if (length > kLineBufferSize - 1) length = kLineBufferSize - 1;
    outputBytes(s_, std::string_view(p_.lineBuffer.data(), size_t(length)));
    outputByte(s_, 13);
    outputByte(s_, 10);
    ++p_.printedLines;
    refill();
  }

  void lineEnd() {
    if (direct()) {
      outputByte(s_, 13);
      outputByte(s_, 10);
      ++p_.printedLines;
    } else if (p_.selectedSection == '2') {
      ++p_.pageLineCount;
      // A positive line adjustment moves the page up by dropping its first lines, whatever they
      // hold: with 2, the third line end sends the first line.
      if (p_.pageLineCount <= s_.options.lineAdjust) {
        refill();
      } else {
        sendBufferedLine();
      }
    } else {
      sendBufferedLine();
    }
    // The count belongs to one line and is cleared for a dropped line too. The column is left
    // alone; a carriage return or column command sets it.
    p_.controlBytes = 0;
  }

  void pageEnd() {
    // The line being built has not been sent yet, so it goes out before the form feed, or before
    // the CR LF that replaces it when dataToFile is 'Y'.
    if (!direct()) sendBufferedLine();
    if (s_.options.print.dataToFile == 'Y') {
      outputByte(s_, 13);
      outputByte(s_, 10);
    } else {
      outputByte(s_, 12);
    }
    p_.controlBytes = 0;
    p_.pageLineCount = 0;
  }

  void pageStart() {
    p_.controlBytes = 0;
    p_.column = 0;
    p_.pageLineCount = 0;
    p_.printedLines = 1;
    p_.pageChar = static_cast<char>(next());
    screen::Video& v = s_.video;
    const std::string title = s_.forms.catalogue[static_cast<size_t>(p_.form)].title;
    const std::string page(1, p_.pageChar);
    v.attr = v.colours.screenColour;
    v.clearWindow(0, 3, 1, 22, 80);
    v.attr = v.colours.messageColour;
    if (s_.options.print.pauseEachPage == 'Y') {
      // Output still held back is passed on before the wait for a key.
      flushPrintOutput(s_);
      v.writeText(11, 26, "Ready to print PAGE ");
      v.writeText(11, 46, page);
      v.writeText(11, 48, "of ");
      v.writeText(11, 51, title);
      v.writeText(13, 26, "Strike any key when ready...");
      s_.keys.readKey();
      v.attr = v.colours.screenColour;
      v.clearWindow(0, 11, 1, 13, 80);
      v.attr = v.colours.messageColour;
    }
    v.writeText(9, 26, "Working on tax return:");
    v.writeText(9, 49, cText(s_.ret.returnFileName, 8));
    v.writeText(11, 26, s_.options.print.printToFile == 'Y' ? "Building page " : "Printing page ");
    v.writeText(11, 40, page);
    v.writeText(11, 42, "of ");
    v.writeText(11, 45, title);
    // The main form is never skipped. On a blank page the test has already read past the page end,
    // so returning here leaves out the printer codes, the text and the form feed together.
    if (s_.options.print.skipBlankPages == 'Y' && !p_.blankForms && !forms::isMainForm(p_.form) &&
        pageIsBlank())
      return;
    // The reset and page format go first: a reset after the initialisation string and the blank lines
    // of a negative line adjustment would undo them.
    bool voucherPage = p_.form == forms::kEstimatedTaxForm && p_.pageChar == '3';
    if ((isHpPrinter(s_.options.printerType) && p_.printMode != PrintMode::laser &&
         p_.printMode != PrintMode::graphic) ||
        voucherPage) {
      sendDirect(kCodeA);
      sendDirect(kCodeK);
    }
    if (s_.options.print.dataToFile != 'Y') outputBytes(s_, p_.initBytes);
    if (p_.selectedSection == '2') {
      // Only a negative adjustment adds lines: -3 sends three blank ones and takes the
      // printed-line counter from 1 to 4. They are sent directly, without counting in
      // pageLineCount, which would otherwise affect the lines dropped at the top.
      for (int k = 0; k < -s_.options.lineAdjust; ++k) {
        outputByte(s_, 13);
        outputByte(s_, 10);
        ++p_.printedLines;
      }
    }
  }

  // Whether every field the page tests is empty; when it is, reading goes on behind the page's end.
  // The codes that switch to another schedule of the shared schedules page switch here too, so that
  // each schedule's fields are tested on their own form.
  bool pageIsBlank() {
    const size_t start = pos_;
    // The form current before comes back when a code switched to another schedule's.
    forms::KeptForm before(s_, forms::KeptForm::Keep::Definition, s_.forms.current());
    bool blank = true;
    while (!atEnd()) {
      uint8_t b = next();
      if (b == kPageEnd) break;
      if (b == '/' && !atEnd() && bytes_[pos_] == '/') {
        --pos_;  // the section marker is read again as one
        break;
      }
      if (b == kField || b == kFieldAlt || b == kCheckBox) {
        if (!fieldEmpty(s_, next())) {
          blank = false;
          break;
        }
      } else if (b == kNamedField || b == kNamedFieldAlt) {
        std::string name = readName();
        const NamedFieldCode* code = findNamedFieldCode(name);
        // Named texts are not tested, so a page whose only filled texts are name lines or the
        // preparer's block still counts as blank.
        if (code != nullptr && code->form != 0) resolveNamedField(s_, name);
      }
    }
    // A page with something on it is read again from its first byte, this time to print it.
    if (!blank) pos_ = start;
    // Only a page that is read again needs the earlier form back, because its switching codes then
    // run a second time.
    if (blank || s_.forms.current() == before.form()) before.dismiss();
    return blank;
  }

  void overlay(const std::string& name) {
    // The name has already been read, so other modes pass over the command without losing their
    // place.
    if (p_.printMode != PrintMode::laser) return;
    std::string file = name + ".HP";
    std::vector<uint8_t> image;
    if (readWholeFile(s_, file, image) || readWholeFile(s_, "B:" + file, image) ||
        readWholeFile(s_, "j:\\lasermrg\\" + file, image)) {
      // The overlay goes straight to the output, so it precedes the line still in the buffer.
      for (uint8_t b : image) outputByte(s_, b);
      return;
    }
    // The form goes on printing without its overlay.
    s_.messages.showMessage(Message::laserFormsNotInstalled);
  }

  Context& s_;
  PrintState& p_;
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
};

std::string withoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

}  // namespace

PrintMode printModeOf(const Context& s, int form) {
  const PrintSettings& ps = s.options.print;
  if (forms::isMainForm(form)) return ps.mainFormMode;
  // The estimated-tax form follows the setting whatever its flag says; another form flagged 'Y' is
  // printed in draft mode regardless of the settings.
  if (form == forms::kEstimatedTaxForm || s.forms.catalogue[static_cast<size_t>(form)].printFlag != 'Y')
    return ps.otherFormsMode;
  return PrintMode::draft;
}

void sendControlCode(Context& s, int code) {
  PrintState& p = s.printing;
  std::string_view bytes = s.driver.codes[static_cast<size_t>(code)];
  if (p.selectedSection == '4') {
    outputBytes(s, bytes);
    return;
  }
  for (char b : bytes) {
    if (p.column < kLineBufferSize - 1) {
      // The rest of the line moves one cell right for each byte, so text already there is not
      // overwritten. Two bytes at column 10 fill cells 10 and 11, and the old cell 10 moves to 12.
      for (size_t k = kLineBufferSize - 2; k > p.column; --k) p.lineBuffer[k] = p.lineBuffer[k - 1];
      p.lineBuffer[p.column] = b;
      ++p.column;
    }
    ++p.controlBytes;
  }
}

void sendLine(Context& s, std::string_view text) {
  // Shorter text is not padded, and the line buffer is left as it is.
  outputBytes(s,
              text.substr(0, text.size() < size_t(kPrintLineWidth) ? text.size() : size_t(kPrintLineWidth)));
  outputByte(s, 13);
  outputByte(s, 10);
  ++s.printing.printedLines;
}

int printFormInstance(Context& s, int instanceOrForm) {
  PrintState& p = s.printing;
  p.lineBuffer.fill(' ');
  // Set first, because it decides whether the argument is a copy of the return or a form number,
  // and later whether values are printed. Blank forms need no form data, so none is loaded for
  // them.
  p.blankForms = s.options.print.printJob == PrintJob::blankForms;
  int form = instanceOrForm;
  if (!p.blankForms) {
    form = s.ret.instances[static_cast<size_t>(instanceOrForm)].formNumber;
    if (!s.forms.loadForm(form)) {
      s.messages.showMessage(Message::programDiskNotInstalled);
      return 27;
    }
    // The copy's values are brought in before the form is selected, since the layout's field
    // commands read the current form.
    forms::makeResident(s, form, instanceOrForm);
    s.forms.selectForm(form);
  }
  if (!forms::isReturnForm(form)) return 27;
  p.form = form;
  p.printMode = printModeOf(s, form);
  // Laser mode uses section 2; for the other modes the mode's own code character is the section.
  p.selectedSection = p.printMode == PrintMode::laser ? '2' : codeByte(p.printMode);

  // The graphic layout is section 4 of the form's own layout file.
  std::string base = form >= forms::kOtherJurisdictionForm && form <= forms::kScheduleCForm
                         ? "NJA"
                         : s.forms.catalogue[static_cast<size_t>(form)].layoutName;
  // The forms from kOtherJurisdictionForm to kScheduleCForm share one layout, which switches
  // between them by its named codes. Blanks in a catalogue name are taken out: "AB  " gives
  // "AB.P93".
  std::string name = withoutBlanks(base + ".P93");
  std::vector<uint8_t> bytes;
  // The current directory is tried before drive B. When both fail the result is 27, the same as
  // for Esc.
  if (!readWholeFile(s, name, bytes) && !readWholeFile(s, "B:" + name, bytes)) {
    screen::Video& v = s.video;
    v.attr = v.colours.messageColour;
    v.writeText(13, 26, "Error with    ");
    v.writeText(13, 40, "B:" + name);
    s.messages.showMessage(p.printMode == PrintMode::laser ? Message::laserFormsNotInstalled
                                                           : Message::printFileNotFound);
    return 27;
  }
  LayoutRun layout(s, std::move(bytes));
  int result = layout.run();
  // A print file that could not take the form's bytes (a full disk) ends the run.
  return printFileFailed(s) ? 27 : result;
}

}  // namespace nj93::print
