/*
 * Makes the returns and the drive folders that the benchmarks work on. A return starts as JSON
 * text, is computed into a session by calculateJson and is then written from that session as a
 * return file. makeBenchDrives does this on one test machine, reads the finished files back as
 * bytes and places them in host folders beside freshly installed data files. The JSON builders
 * share the statement constants, so the shape of the large return is decided by those few values.
 */
#include "support/bench_returns.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/batch.h"
#include "platform/dos_fs.h"
#include "startup/install.h"
#include "storage/return_file.h"
#include "support/random_returns.h"
#include "support/test_machine.h"

namespace nj93::bench {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSimpleReturn = R"({
  "mainForm": 1,
  "members": {
    "firstName": "JOHN", "lastName": "SIMPLE", "ssn": "123-45-6789", "filingStatus": "1",
    "street": "1 MAIN STREET", "city": "TRENTON", "state": "NJ", "zip": "08601",
    "wages": 4250000, "taxableInterest": 31250, "withholding": 98000
  }
})";

// The main-form lines that take a statement (their field indexes in form 1).
constexpr int kMainStatementLines[] = {44, 45, 46, 47, 48, 50, 53, 55, 56, 57,
                                       67, 70, 78, 79, 80, 81, 82, 83, 84, 103};
// Schedule B's two lines that take one.
constexpr int kScheduleBStatementLines[] = {60, 61};
// The field of a statement's first line, which takes a statement itself.
constexpr int kStatementFirstLine = 4;
constexpr int kStatementLines = 45;
// With the main form and the ten other supporting instances this makes 61 instances.
// BM_LoadTheLargeReturn expects exactly that, a last index of 60, so the two must change together.
constexpr int kStatements = 50;

// A statement's members: its titles and 45 lines of a description and an amount.  The amounts are
// small, so that the lines they total keep the gross income under the homestead rebate's limit.
std::string statementMembers(int n) {
  // The text is the inside of a members object without its braces, which the caller adds. Amounts
  // are 100 * n + r, so they tell the statement and row apart: statement 50 runs from 5000 to
  // 5044.
  std::string out = "\"statementTitle\": \"STATEMENT " + std::to_string(n) +
                    "\", \"statementNote\": \"DETAIL OF THE LINE\", \"description\": [";
  for (int r = 0; r < kStatementLines; ++r) {
    // The std::string around the literal is needed, since two character pointers cannot be added.
    out += (r ? ", " : "") + std::string("\"ITEM ") + std::to_string(r + 1) + " OF STATEMENT " +
           std::to_string(n) + "\"";
  }
  out += "], \"amount\": [";
  for (int r = 0; r < kStatementLines; ++r) {
    out += (r ? ", " : "") + std::to_string(100 * n + r);
  }
  return out + "]";
}

// Builds a JSON array of numbered texts: "RENTAL" and 2 give ["RENTAL 1", "RENTAL 2"], and a count
// of 0 gives []. The prefix is not escaped, so it must hold no quote or backslash.
std::string textArray(const std::string& prefix, int count) {
  std::string out = "[";
  for (int k = 0; k < count; ++k) out += (k ? ", \"" : "\"") + prefix + " " + std::to_string(k + 1) + "\"";
  return out + "]";
}

}  // namespace

// The view points at a literal with static lifetime, so callers may keep it.
std::string_view simpleReturnJson() {
  return kSimpleReturn;
}

// Joins fixed JSON pieces with generated arrays. The last fixed instance, form 12, ends without a
// comma, because each statement that follows brings its own in front.
std::string largeReturnJson() {
  std::string j = R"({
  "mainForm": 1,
  "members": {
    "firstName": "JOHN", "lastName": "Q LARGE", "ssn": "123-45-6789", "filingStatus": "2",
    "spouseFirstName": "JANE", "spouseSsn": "987-65-4321", "birthDate": "05/05/30",
    "spouseBirthDate": "07/07/52", "street": "1 MAIN STREET", "city": "TRENTON", "state": "NJ",
    "zip": "08601", "municipalityCode": "1111", "dependentChildren": 2, "collegeDependents": 1,
    "selfAge65": "X", "wages": 9254321, "taxableInterest": 123456, "exemptInterest": 5000,
    "dividends": 50000, "businessIncome": 120000, "pensions": 2500000, "partnershipIncome": 40000,
    "otherIncome1": 7000, "otherIncome2": 3000, "otherIncome3": 2000, "medicalExpenses": 250000,
    "otherDeduction": 12000, "withholding": 450000, "otherPayment1": 20000, "otherPayment2": 1000,
    "otherPayment3": 1000, "otherPayment4": 1000, "otherPayment5": 1000, "otherPayment6": 1000,
    "creditForward": 10000, "contribution1": 500, "homesteadOtherIncome": 1000
  },
  "instances": [
    {"form": 3, "members": {"refreshMark": "X"}},
    {"form": 4, "members": {"personMark": "1", "employerName": ["ACME CORP", "BETA INC"],
      "employerWages": [5000000, 4254321], "uiHcWithheld": [19000, 18000],
      "disabilityWithheld": [9000, 9000]}},
    {"form": 4, "members": {"personMark": "2", "employerName": ["GAMMA LLC"],
      "employerWages": [2000000], "uiHcWithheld": [21000], "disabilityWithheld": [11000]}},
    {"form": 5, "members": {"jurisdiction": "NEW YORK", "otherStateIncome": 100000,
      "otherStateTax": 3000}},
    {"form": 6, "members": {"propertyDescription": )";
  j += textArray("PROPERTY", 10);
  j += R"(, "salesPrice": [1000000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000],
      "costBasis": [600000, 25000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000]}},
    {"form": 7, "members": {"sourceDescription": )";
  j += textArray("RENTAL", 10);
  j += R"(, "columnAmount1": [120000, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000],
      "columnAmount2": [-30000, -100, -200, -300, -400, -500, -600, -700, -800, -900]}},
    {"form": 8, "members": {"ownerDays": [365], "firstPercent": [100], "propertyTax": [450000]}},
    {"form": 9, "members": {"seniorMark": "X"}},
    {"form": 10, "members": {"taxpayerQualifies": "Y"}},
    {"form": 12, "members": {"line": )";
  j += textArray("THE FREE-FORM STATEMENT OF THE RETURN, LINE", 36);
  j += "}}";
  int n = 0;
  // Appends one statement behind the given line of a parent. parentCopy counts from 1 among the
  // copies of parentForm, and n numbers the statements in the order they are added, which also
  // sets their titles and amounts.
  auto statement = [&](int parentForm, int parentCopy, int parentField) {
    ++n;
    j += ",\n    {\"form\": 11, \"parentForm\": " + std::to_string(parentForm) +
         ", \"parentCopy\": " + std::to_string(parentCopy) +
         ", \"parentField\": " + std::to_string(parentField) + ", \"members\": {" + statementMembers(n) +
         "}}";
  };
  for (int line : kMainStatementLines) statement(1, 1, line);
  for (int line : kScheduleBStatementLines) statement(6, 1, line);
  // The 22 statements added so far leave 28 to hang behind other statements. Copy 1 gets statement
  // 23, copy 23 gets statement 45 and copy 28 gets statement 50, so a parent always stands in the
  // list before its child.
  for (int copy = 1; n < kStatements; ++copy) statement(11, copy, kStatementFirstLine);
  return j + "\n  ]\n}";
}

// The computed return stays in the session after the save, and LargeReturn goes on working with
// it. dosPath is a path as the session sees it, not one of the host.
bool buildAndSave(Session& s, std::string_view json, const std::string& dosPath) {
  app::batch::Outcome o = app::batch::calculateJson(s, json);
  if (o.status != 0) {
    std::fprintf(stderr, "the return was not computed: %s\n", o.error.c_str());
    return false;
  }
  if (!storage::writeReturnFile(s, dosPath)) {
    std::fprintf(stderr, "the return was not saved as %s\n", dosPath.c_str());
    return false;
  }
  return true;
}

// Writes the same bytes under the names R0000000.NJ3, R0000001.NJ3 and so on, which fit the
// eight-character DOS name up to seven digits. The folder must exist already, as opening a stream
// does not create it; a count of 0 writes nothing and succeeds.
bool writeReturnCopies(const std::string& hostFolder, const std::string& bytes, int count) {
  for (int k = 0; k < count; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "R%07d.NJ3", k);
    std::ofstream out(hostFolder + "/" + name, std::ios::binary);
    out << bytes;
    if (!out) return false;
  }
  return true;
}

bool makeBenchDrives(const std::string& root) {
  // The returns are built on a machine of the tests over the shipped data files.
  test::TestMachine m;
  m.installData();
  m.startUp();
  if (!buildAndSave(m.s(), simpleReturnJson(), "C:\\DU93\\SIMPLE.NJ3") ||
      !buildAndSave(m.s(), largeReturnJson(), "C:\\DU93\\LARGE.NJ3")) {
    return false;
  }
  app::batch::finishBatch(m.s());
  // Reads through the host path of the test machine's drive, in binary so that no byte is
  // translated. A file that cannot be opened gives an empty string.
  auto bytesOf = [&](const char* name) {
    std::ifstream in(m.drive.file(std::string("DU93/") + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string simple = bytesOf("SIMPLE.NJ3"), large = bytesOf("LARGE.NJ3");

  // Maps the host folder as drive C of a file system of its own, so the data files land in the
  // folder's DU93 without touching the test machine's drive.
  auto programDrive = [&](const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    platform::DosFileSystem dos;
    if (!dos.mapDrive('C', folder)) return false;
    startup::InstallReport r = startup::installDataFiles(dos, "C:\\DU93");
    if (!r.ok)
      std::fprintf(stderr, "installing the data files into %s: %s\n", folder.c_str(), r.error.c_str());
    return r.ok;
  };
  if (!programDrive(root + "/c")) return false;
  std::error_code ec;
  fs::create_directories(root + "/c/RETURNS", ec);
  std::ofstream(root + "/c/RETURNS/SIMPLE.NJ3", std::ios::binary) << simple;
  std::ofstream(root + "/c/RETURNS/LARGE.NJ3", std::ios::binary) << large;
  // The folder name carries the count, as in n100, and the process benchmarks find their drive by
  // it. The data files go in first, since the copies are written into the DU93 folder; SIMPLE.NJ3
  // itself is not added, so the folder holds exactly count returns.
  for (int count : kReturnCounts) {
    const std::string folder = root + "/n" + std::to_string(count);
    if (!programDrive(folder) || !writeReturnCopies(folder + "/DU93", simple, count)) return false;
  }
  if (!programDrive(root + "/archive")) return false;
  fs::create_directories(root + "/archive/RETURNS", ec);
  const test::RandomReturnShape shapes[] = {test::shapeOfForms(m.s(), 1), test::shapeOfForms(m.s(), 2)};
  // Every fourth return, k = 3, 7, 11 and so on, takes the second shape and the others the first.
  // Each is computed and saved on the test machine under its own name, such as A0003, and its
  // bytes are then copied to the archive.
  for (int k = 0; k < kArchiveReturns; ++k) {
    char name[9];
    std::snprintf(name, sizeof name, "A%04d", k);
    const std::string json =
        test::randomReturnJson(static_cast<uint32_t>(k), shapes[k % 4 == 3 ? 1 : 0], name);
    if (!buildAndSave(m.s(), json, std::string("C:\\DU93\\") + name + ".NJ3")) return false;
    std::ofstream(root + "/archive/RETURNS/" + name + ".NJ3", std::ios::binary)
        << bytesOf((std::string(name) + ".NJ3").c_str());
  }
  app::batch::finishBatch(m.s());
  return true;
}

}  // namespace nj93::bench
