// The command line: "nj93 [KEY]" as on DOS (the first character of the first argument is a key typed
// at the main menu), and options that never collide with it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/options.h"

namespace nj93::startup {

struct CommandLine {
  std::vector<std::pair<char, std::string>> drives;  // --drive L=DIR
  std::string programDir = "C:\\DU93";               // --program-dir DOSPATH
  std::vector<std::pair<int, std::string>> lpts;     // --lpt N=SINK (N 1-4)
  bool help = false;
  bool version = false;
  bool keyEcho = false;  // --key-echo: show the key codes as the program reads them
  bool install = false;  // --install: put missing data files back into the program directory
  std::string keys;      // --keys SCRIPT: run on a scripted console with these keys
  // --calc FILE...: saved returns, or folders of them, computed (every argument that is not an option
  // is one of them).
  std::vector<std::string> calcFiles;
  std::string calcJsonFile;  // --calc-json FILE
  std::string saveFile;      // --save OUT: the computed return written as a return file
  bool force = false;        // --force: --save writes over a file that is there
  bool labels = false;       // --labels: the JSON tells the form line and label of each member
  bool text = false;         // --text: the computed return as text to read instead of JSON
  // --print FILE...: saved returns printed without a terminal (every argument that is not an option is
  // one of them); --print-mode and --printer override the print settings for that run.
  bool print = false;
  std::vector<std::string> printFiles;
  std::optional<PrintMode> printMode;
  std::optional<PrinterType> printerType;
  std::vector<std::string> dosArgs;  // the DOS command line after the program name
};

// Parses argv (without argv[0]).  Nothing, with a one-line message in error, on a bad option.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);

// The usage text of --help.
std::string usageText();

}  // namespace nj93::startup
