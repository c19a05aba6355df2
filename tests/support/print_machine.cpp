/*
 * Prepares a return for the print tests and reads back the file a print run leaves on the test
 * machine's drive. The constructor brings the machine up to a new return; after that, forms and
 * statements are added and filled through their instance numbers. Methods that touch a form's
 * fields first call record, which changes the loaded form and the current instance for whatever
 * follows. Set-up steps that fail throw.
 */
#include "support/print_machine.h"

#include <stdexcept>

#include "compute/recalculation.h"
#include "core/bytes.h"
#include "core/text.h"
#include "entry/statements.h"
#include "files/save_and_load.h"
#include "forms/instances.h"
#include "startup/program.h"

namespace nj93::test {

PrintMachine::PrintMachine(int mainForm) {
  m.installData();
  m.startUp();
  if (!files::prepareTempStore(s(), '1')) throw std::runtime_error("no temporary storage");
  forms::clearReturn(s());
  startup::createNewReturn(s(), mainForm);
  setFixedText(s().ret.returnFileName, 8, "TAX");
}

RecordView PrintMachine::main() {
  return RecordView(s().forms.mainRecord());
}

int PrintMachine::add(int form) {
  int i = forms::addInstance(s(), form);
  if (i < 0) throw std::runtime_error("form " + std::to_string(form) + " could not be added");
  return i;
}

int PrintMachine::statementOn(int parent, int field) {
  // Called for its effect alone: the parent's form is loaded and the parent current when the copy
  // is attached.
  record(parent);
  int i = entry::attachNewCopy(s(), 11, parent, field);
  if (i < 0) throw std::runtime_error("no statement could be attached");
  return i;
}

RecordView PrintMachine::record(int instance) {
  int f = s().ret.instances[static_cast<size_t>(instance)].formNumber;
  s().forms.loadForm(f);
  compute::makeCurrent(s(), instance);
  // Forms 1 and 2 are read through the main record, the others through the work record.
  return RecordView(f <= 2 ? s().forms.mainRecord() : s().forms.workRecord());
}

void PrintMachine::fillEveryField(int instance) {
  record(instance);
  forms::FormStore& fs = s().forms;
  for (int i = 0; i < fs.fieldCount(); ++i) {
    forms::FieldDefinition& f = fs.field(i);
    // A field without storage has nowhere to put a value.
    if (f.value == nullptr) continue;
    switch (f.typeCode()) {
      case forms::kTypeA: {
        // Field 2 with width 12 gets "C123456789C1": the letter tells the field, repeating after
        // 26, and the digits show where a text is cut.
        std::string text;
        for (int k = 0; k < f.width; ++k)
          text += static_cast<char>(k % 10 == 0 ? 'A' + (i % 26) : '0' + k % 10);
        setFixedText(f.value, size_t(f.width), text);
        break;
      }
      case forms::kTypeB:
        f.value[0] = 'X';
        break;
      case forms::kTypeY:
        f.value[0] = 'Y';
        break;
      case forms::kTypeI:
        putI16(f.value, 12);
        break;
      case forms::kTypeN:
        putI32(f.value, 100);
        break;
      default:
        // Each amount differs by field, so field 3 gets 1234570 and a misplaced one can be
        // recognised.
        putI32(f.value, 1234567 + i);
        break;
    }
  }
}

void PrintMachine::setText(int instance, int field, const std::string& text) {
  record(instance);
  forms::FieldDefinition& f = s().forms.field(field);
  setFixedText(f.value, f.width, text);
}

void PrintMachine::printToFile(char mainFormMode, char otherFormsMode) {
  Options& o = s().options;
  o.print.printToFile = 'Y';
  o.print.mainFormMode = PrintMode(mainFormMode);
  o.print.otherFormsMode = PrintMode(otherFormsMode);
  copyCText(o.printFilePath, sizeof o.printFilePath, "C:\\DU93");
}

std::string PrintMachine::printFile(const std::string& name) const {
  // A missing file and an empty one both give ""; printFileExists tells them apart.
  return m.drive.read("DU93/" + name + ".LDT").value_or("");
}

bool PrintMachine::printFileExists(const std::string& name) const {
  return m.drive.exists("DU93/" + name + ".LDT");
}

}  // namespace nj93::test
