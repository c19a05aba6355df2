// A machine with the shipped data files for the print tests: a return on a main form with the
// supporting forms and statements a test adds, values for every field of a form, and the print
// settings of a run into a print file whose bytes the test reads back.
#pragma once

#include <string>

#include "core/record.h"
#include "support/test_machine.h"

namespace nj93::test {

class PrintMachine {
 public:
  // Installs the shipped data, runs the start-up and starts a new return on mainForm, named TAX.
  explicit PrintMachine(int mainForm = 1);

  Session& s() { return m.s(); }
  RecordView main();
  // A copy of form f added through the attachment table; its instance.
  int add(int form);
  // A statement attached to line field of instance parent; its instance.
  int statementOn(int parent, int field);
  // Instance i made current, its form's definition loaded; its form's work record.
  RecordView record(int instance);
  // Puts a sample value into every field of instance i: texts full of letters and digits, marks,
  // answers, counts and amounts of five and more digits.
  void fillEveryField(int instance);
  // Sets text field f of instance i.
  void setText(int instance, int field, const std::string& text);

  // The print settings of a run into C:\DU93\NAME.LDT with the modes given.
  void printToFile(char mainFormMode = '1', char otherFormsMode = '1');
  // The bytes of C:\DU93\NAME.LDT ("" when there is none).
  std::string printFile(const std::string& name = "TAX") const;
  bool printFileExists(const std::string& name = "TAX") const;

  TestMachine m;
};

}  // namespace nj93::test
