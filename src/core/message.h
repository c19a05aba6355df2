// The numbered messages of row 24, each named after its text.  The number is the message's place in the
// table of texts (screen/messages.cpp), which the screen shows; the layers below it name the message of a
// failure and leave the showing to the screen.
#pragma once

#include <cstdint>

namespace nj93 {

enum class Message : uint8_t {
  programDiskNotInstalled = 0,         // "Program disk not in B: or not installed"
  invalidTempDrive = 1,                // "Invalid drive for temp work file"
  invalidValue = 2,                    // "Invalid value"
  notEnoughTempSpace = 3,              // "Not enough temp work space"
  notEnoughMemory = 4,                 // "Not enough memory"
  disketteError = 5,                   // "Diskette error (probably full)"
  invalidFilename = 6,                 // "Invalid filename"
  tempDriveNotReady = 7,               // "Drive for temp work disk not ready"
  toDriveSameAsFromDrive = 8,          // "TO drive cannot be same as FROM drive"
  cannotDeleteMainForm = 9,            // "Can't delete main form"
  diskDriveError = 10,                 // "Disk drive error"
  cannotWriteReturn = 11,              // "Can't write tax return to disk"
  firstLoadReturn = 12,                // "First load a tax return into memory"
  noReturnsFound = 13,                 // "No tax returns found on data drive/path"
  printerNotReady = 14,                // "Printer not ready. Correct and press any key."
  noSupportingDetail = 15,             // "No supporting detail for this line"
  cannotSupportMoreForms = 16,         // "Can't support any more forms"
  federalProgramNotFound = 17,         // "Pemrix federal program not found"
  cannotChangeHpCodes = 18,            // "Can't change control codes on HP printer"
  tempStorageError = 19,               // "Error with temp storage file"
  cannotChainMoreForms = 20,           // "Can't chain any more forms to this form"
  notFilingJoint = 21,                 // "Not filing joint return"
  maxCopiesInUse = 22,                 // "Max number of copies in use"
  startNewReturnFromMainMenu = 23,     // "Must start a new return from the main menu"
  invalidDriveOrPath = 24,             // "Drive and/or path invalid."
  accessFormUsingF6 = 25,              // "Must access this form using F6 on specific line"
  maxReturnsListed = 26,               // "Max number of returns listed"
  formCannotAttach = 27,               // "Supporting form cannot attach to this tax return"
  errorLoadingReturn = 28,             // "Error loading tax return"
  entryNotPermitted = 29,              // "Entry not permitted. Supporting form present."
  formNotAvailable = 30,               // "Form not available in this Pemrix version."
  badDateFormat = 31,                  // "Bad date format. Enter as MM-DD-YY (04-15-94)"
  printDriverNotFound = 32,            // "Can't find print driver (.DRV)"
  notEnoughMemoryToConvert = 33,       // "Not enough memory to convert w/i Pemrix."
  conversionProgramNotFound = 34,      // "Conversion program not found."
  date93OrLater = 35,                  // "Date must be 01-01-93 or later"
  date94OrLater = 36,                  // "Date must be 01-01-94 or later"
  cannotOpenTaxFile = 37,              // "Can't open tax file"
  reserved38 = 38,                     // (no text)
  cannotCreateTaxFile = 39,            // "Can't create tax file"
  printFileNotFound = 40,              // "Print file for form not found"
  laserFormsNotInstalled = 41,         // "LaserForms Software not installed"
  calculatorResultExceedsLimits = 42,  // "Calculator result exceeds Pemrix limits"
  letterNotCreated = 43,               // "Letter must first be created"
  notEnoughMemoryForNelco = 44,        // "Not enough memory to link to NELCO"
  electronicFilingNotInstalled = 45,   // "Electronic Filing not installed"
  nelcoDirectEntryNotInstalled = 46,   // "Nelco Direct Entry not installed"
  reserved47 = 47,                     // (no text)
  form1040PcNotInstalled = 48,         // "Form 1040PC not installed"
  updatingDcns = 49,                   // "Updating DCNs..."
  helpFileNotOnHardDrive = 50,         // "Help file must be installed on hard drive"
  helpNotAvailable = 51,               // "Help not available for this topic"
};

inline constexpr int kMessageCount = 52;

// The message's number, its place in the table.
constexpr int messageNumber(Message m) {
  return static_cast<int>(m);
}

}  // namespace nj93
