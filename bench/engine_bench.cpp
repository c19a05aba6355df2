// The tax engine: a whole recalculation of a return of 100 instances, and the batch calculation of a
// full resident return as a process of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/batch.h"
#include "compute/recalculation.h"
#include "forms/form_members.h"
#include "forms/main_record.h"
#include "support/tax_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace nj93;
namespace mf = forms::mf;

// A return of 100 instances: the worksheets and schedules, both form 4 copies, 40 Schedule B copies and
// 50 statements behind main-form lines, Schedule B lines and lines of other statements.
class HundredInstances {
 public:
  HundredInstances() : t(1, {{6, 40}}) {
    RecordView m = t.main();
    m.set(mf::filingStatus, '2');
    m.set(mf::birthDate, "03/03/30");
    m.set(mf::wages, 250000);
    m.set(mf::pensions, 1500000);
    m.set(mf::withholding, 90000);
    for (int form : {3, 4, 4, 5, 7, 8, 9, 10, 12}) t.add(form);
    int scheduleB[40];
    for (int& b : scheduleB) {
      b = t.add(6);
      t.record(b).set(forms::f6::costBasis[0], 1000);
    }
    const int mainLines[20] = {44, 45, 47, 48, 53, 55, 56, 57, 67, 70,
                               76, 79, 80, 81, 82, 83, 84, 92, 93, 94};
    int statements[50];
    for (int k = 0; k < 50; ++k) {
      int parent = k < 20 ? 0 : k < 40 ? scheduleB[k - 20] : statements[k - 40];
      int line = k < 20 ? mainLines[k] : k < 40 ? 3 : 4;
      statements[k] = t.attach(11, parent, line);
      RecordView st = t.record(statements[k]);
      for (int r = 0; r < 10; ++r) st.set(forms::f11::amount[r], 1000 * (k + 1) + r);
    }
  }
  test::TaxFixture t;
};

void BM_RecalculateAllOfAHundredInstances(benchmark::State& state) {
  HundredInstances r;
  Session& s = r.t.s();
  if (s.ret.lastInstanceIndex != 99) {
    state.SkipWithError("the return does not hold 100 instances");
    return;
  }
  for (auto _ : state) compute::recalculateAll(s);
  benchmark::DoNotOptimize(RecordView(s.forms.mainRecord()).get(mf::totalTax));
}
BENCHMARK(BM_RecalculateAllOfAHundredInstances)->Unit(benchmark::kMicrosecond);

// The same without copies to switch: the main form and one copy of every worksheet and schedule, so
// that the time is the computations' and the definition cache's, without the temporary storage file.
void BM_RecalculateAllOfOneCopyOfEachForm(benchmark::State& state) {
  test::TaxFixture t(1);
  RecordView m = t.main();
  m.set(mf::birthDate, "03/03/30");
  m.set(mf::wages, 250000);
  m.set(mf::pensions, 1500000);
  for (int form : {3, 4, 5, 6, 7, 8, 9, 10, 12}) t.add(form);
  for (auto _ : state) compute::recalculateAll(t.s());
  benchmark::DoNotOptimize(m.get(mf::totalTax));
}
BENCHMARK(BM_RecalculateAllOfOneCopyOfEachForm)->Unit(benchmark::kMicrosecond);

const char* kFullResidentReturn = R"({
  "mainForm": 1,
  "members": {
    "firstName": "JOHN", "lastName": "Q PUBLIC", "ssn": "123-45-6789", "filingStatus": "2",
    "spouseFirstName": "JANE", "spouseSsn": "987-65-4321", "birthDate": "05/05/30", "spouseBirthDate": "07/07/52",
    "street": "1 MAIN STREET", "city": "TRENTON", "state": "NJ", "zip": "08601", "municipalityCode": "1111",
    "dependentChildren": 2, "collegeDependents": 1, "selfAge65": "X",
    "wages": 254321, "taxableInterest": 123456, "dividends": 50000, "pensions": 2500000, "otherIncome1": 7000,
    "medicalExpenses": 250000, "otherDeduction": 12000, "withholding": 150000, "otherPayment1": 20000,
    "creditForward": 10000, "contribution1": 500, "homesteadOtherIncome": 1000
  },
  "instances": [
    {"form": 6, "members": {"salesPrice": [1000000, 20000], "costBasis": [600000, 25000]}},
    {"form": 7, "members": {"columnAmount1": [120000], "columnAmount2": [-30000]}},
    {"form": 4, "members": {"personMark": "1", "uiHcWithheld": [9000, 8000], "disabilityWithheld": [5000, 5000]}},
    {"form": 5, "members": {"jurisdiction": "NEW YORK", "otherStateIncome": 100000, "otherStateTax": 3000}},
    {"form": 8, "members": {"ownerDays": [365], "firstPercent": [100], "propertyTax": [450000]}},
    {"form": 3, "members": {"refreshMark": "X"}},
    {"form": 11, "parentForm": 1, "parentField": 57,
     "members": {"description": ["PRIZE", "REFUND"], "amount": [12345, 655]}}
  ]
})";

// One run of the built program computing a full resident return from its JSON, start-up included.
void BM_CalcJsonOfAFullResidentReturnAsAProcess(benchmark::State& state) {
  test::TempDir drive;
  drive.makeDirectory("DU93");
  test::installFixtureFiles(drive);
  drive.write("return.json", kFullResidentReturn);
  const std::string command = std::string(NJ93_BINARY_DIR) + "/nj93 --drive C=" + drive.path() +
                              " --calc-json " + drive.file("return.json") + " >/dev/null";
  if (std::system(command.c_str()) != 0) {
    state.SkipWithError("the program did not compute the return");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(BM_CalcJsonOfAFullResidentReturnAsAProcess)->Unit(benchmark::kMillisecond);

// The same calculation in this process, after the start-up: reading the JSON, the return built, one
// recalculation and the JSON written.
void BM_CalcJsonOfAFullResidentReturn(benchmark::State& state) {
  test::TestMachine m;
  test::installFixtureFiles(m.drive);
  m.startUp();
  for (auto _ : state) {
    app::batch::Outcome o = app::batch::calculateJson(m.s(), kFullResidentReturn);
    if (o.status != 0) {
      state.SkipWithError(o.error.c_str());
      return;
    }
    benchmark::DoNotOptimize(o.output.data());
  }
}
BENCHMARK(BM_CalcJsonOfAFullResidentReturn)->Unit(benchmark::kMicrosecond);

}  // namespace
