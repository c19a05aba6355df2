// A federal return (.R93) from raw bytes imported into a new return of the fixture forms, once on each
// main form; a file the import refuses must leave the return as it was.  Each input gets machines of
// its own, made afresh and thrown away after it, so that nothing of one input reaches the next.  The
// program's tables define every action, so no input may stop the program.
#include "core/text.h"
#include "forms/main_record.h"
#include "import/prime.h"
#include "startup/program.h"
#include "support/tax_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nj93;
  for (int mainForm : {1, 2}) {
    test::TaxFixture t(mainForm);
    Session& s = t.s();
    t.m.writeProgramFile("FUZZ.R93", std::string(reinterpret_cast<const char*>(data), size));
    copyCText(s.options.federalDataPath, sizeof s.options.federalDataPath, "C:\\DU93");
    setFixedText(s.ret.returnFileName, 8, "FUZZ");
    RecordView(s.forms.mainRecord()).set(forms::mf::firstName, "UNCHANGED");
    const std::string before(reinterpret_cast<const char*>(s.forms.mainRecord()), forms::kMainRecordSize);
    try {
      if (import::importReturnFile(s) == import::kImportFailed &&
          std::string(reinterpret_cast<const char*>(s.forms.mainRecord()), forms::kMainRecordSize) != before)
        __builtin_trap();  // a refused file changed the return
    } catch (const ProgramExit&) {
      __builtin_trap();  // a stop here is a fault of the tables or of the harness
    }
  }
  return 0;
}
