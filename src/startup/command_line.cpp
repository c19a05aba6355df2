/*
 * Turns the arguments into a checked CommandLine, or into one error text at the first fault. A
 * single pass sorts the arguments into plain words, switches and options with a value, and checks
 * a value by itself as it is read. Rules that tie options together wait until the pass is over, so
 * the order of the options does not matter to them. The usage text at the end is written by hand
 * and has to be kept in step with the parser.
 */
#include "startup/command_line.h"

#include <cctype>

namespace nj93::startup {

namespace {

// The printer model of --printer: its name or its number in the printer setup.
std::optional<PrinterType> printerTypeNamed(const std::string& name) {
  // The order carries meaning: position k stands for the character '1' + k, from which the
  // PrinterType is made. "LaserJet" is lowered to "laserjet", found at k = 4 and gives
  // PrinterType('5'), the same as the argument "5". A name added here needs the bound of the loop
  // raised too.
  static const char* const kNames[] = {"epson9", "epson24", "ibm9", "ibm24", "laserjet", "deskjet"};
  std::string lower;
  // std::tolower is undefined for a negative value other than EOF, which a plain char can hold;
  // hence the cast.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int k = 0; k < 6; ++k) {
    if (lower == kNames[k] || lower == std::string(1, char('1' + k))) return PrinterType('1' + k);
  }
  return std::nullopt;
}

// The switches: a name alone, no value.
constexpr std::pair<const char*, bool CommandLine::*> kFlags[] = {
    {"--help", &CommandLine::help},        {"--version", &CommandLine::version},
    {"--key-echo", &CommandLine::keyEcho}, {"--install", &CommandLine::install},
    {"--force", &CommandLine::force},      {"--labels", &CommandLine::labels},
    {"--text", &CommandLine::text},
};

}  // namespace

// On success error is left untouched. A repeated option adds to the lists of drives, ports and
// files, while for a single setting such as --program-dir the last one given wins.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The DOS command line: words that are no options ("-" alone is a word), and every word after "--".
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      cl.dosArgs.push_back(a);
      continue;
    }
    // Only the first "--" is dropped: a second one arrives with optionsEnded set and is kept as a
    // word.
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = a == "-h" ? "--help" : a == "-V" ? "--version" : a;
    // The length test above guarantees that name[1] exists. Short options other than the two just
    // translated end here, so they cannot be joined as in "-hV".
    if (name[1] != '-') {
      error = "unknown option " + a + " (see --help)";
      return std::nullopt;
    }
    // --name=value and --name value are the same; a value may hold '=' itself (--drive=C=/x).
    std::string value;
    bool hasValue = false;
    // The split is at the first '=' only: "--drive=C=/x" leaves the name "--drive" and the value
    // "C=/x".
    if (size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      hasValue = true;
    }
    // Gets the value from behind '=' or, failing that, from the next argument, which it consumes
    // by moving i on. That argument is taken even when it begins with '-'. "--keys=" counts as
    // having a value, an empty one, so it is refused and does not swallow the argument after it.
    auto takeValue = [&]() -> bool {
      if (!hasValue && i + 1 < args.size()) {
        value = args[++i];
        hasValue = true;
      }
      if (!hasValue || value.empty()) {
        error = "option " + name + " needs a value";
        return false;
      }
      return true;
    };
    // Stays null when the name is no switch; the chain below then tries the options that take a
    // value.
    bool CommandLine::*flag = nullptr;
    for (const auto& [flagName, member] : kFlags) {
      if (name == flagName) flag = member;
    }
    if (flag != nullptr) {
      // A switch never calls takeValue, so only the '=' form can bring it a value: "--force=1" is
      // refused, while in "--force 1" the "1" is a word of its own.
      if (hasValue) {
        error = "option " + name + " takes no value";
        return std::nullopt;
      }
      cl.*flag = true;
    } else if (name == "--drive") {
      if (!takeValue()) return std::nullopt;
      // The size is tested first so that value[0] and value[1] can be read; three characters is
      // the least that leaves a directory after "L=".
      if (value.size() < 3 || !std::isalpha(static_cast<unsigned char>(value[0])) || value[1] != '=') {
        error = "--drive needs L=DIR, for example --drive C=/home/me/dos";
        return std::nullopt;
      }
      // "c=/home/me/dos" is stored as the pair 'C' and "/home/me/dos".
      cl.drives.emplace_back(static_cast<char>(std::toupper(static_cast<unsigned char>(value[0]))),
                             value.substr(2));
    } else if (name == "--lpt") {
      if (!takeValue()) return std::nullopt;
      if (value.size() < 3 || value[0] < '1' || value[0] > '4' || value[1] != '=') {
        error = "--lpt needs N=SINK with N from 1 to 4, for example --lpt 1=command:lp";
        return std::nullopt;
      }
      // "1=command:lp" becomes port 1 with the sink "command:lp".
      cl.lpts.emplace_back(value[0] - '0', value.substr(2));
    } else if (name == "--program-dir") {
      if (!takeValue()) return std::nullopt;
      cl.programDir = value;
    } else if (name == "--keys") {
      if (!takeValue()) return std::nullopt;
      if (value == "@") {
        error = "--keys @FILE needs the name of the file that holds the key script";
        return std::nullopt;
      }
      // The "@" of "@FILE" stays in the text; the script file is not opened here.
      cl.keys = value;
    } else if (name == "--calc") {
      if (!takeValue()) return std::nullopt;
      cl.calcFiles.push_back(value);
    } else if (name == "--calc-json") {
      if (!takeValue()) return std::nullopt;
      cl.calcJsonFile = value;
    } else if (name == "--save") {
      if (!takeValue()) return std::nullopt;
      cl.saveFile = value;
    } else if (name == "--print") {
      if (!takeValue()) return std::nullopt;
      cl.print = true;
      cl.printFiles.push_back(value);
    } else if (name == "--print-mode") {
      if (!takeValue()) return std::nullopt;
      if (value.size() != 1 || value[0] < '1' || value[0] > '4') {
        error = "--print-mode needs 1 (Draft), 2 (Data Only), 3 (Laser) or 4 (Graphic)";
        return std::nullopt;
      }
      // The enumerator is made from the digit character itself, not from its number: "3" gives
      // PrintMode('3').
      cl.printMode = PrintMode(value[0]);
    } else if (name == "--printer") {
      if (!takeValue()) return std::nullopt;
      cl.printerType = printerTypeNamed(value);
      if (!cl.printerType) {
        error = "--printer needs one of epson9, epson24, ibm9, ibm24, laserjet, deskjet (or 1 to 6)";
        return std::nullopt;
      }
    } else {
      error = "unknown option " + name + " (see --help)";
      return std::nullopt;
    }
  }
  // Plain words become further files here, after those named by the option, wherever they stood:
  // "b.NJ3 --calc a.NJ3" gives a.NJ3, then b.NJ3. --print has precedence when both options are
  // given. With neither, --calc-json included, the words stay in dosArgs.
  if (cl.print) {
    cl.printFiles.insert(cl.printFiles.end(), cl.dosArgs.begin(), cl.dosArgs.end());
    cl.dosArgs.clear();
  } else if (!cl.calcFiles.empty()) {
    cl.calcFiles.insert(cl.calcFiles.end(), cl.dosArgs.begin(), cl.dosArgs.end());
    cl.dosArgs.clear();
  }
  if (!cl.print && (cl.printMode || cl.printerType)) {
    error = "--print-mode and --printer go with --print";
    return std::nullopt;
  }
  if (!cl.saveFile.empty() && cl.calcFiles.empty() && cl.calcJsonFile.empty()) {
    error = "--save goes with --calc or --calc-json";
    return std::nullopt;
  }
  // When both switches are given without a calculation, the message names --labels; the clash
  // between the two is reported only once this test has passed.
  if ((cl.labels || cl.text) && cl.calcFiles.empty() && cl.calcJsonFile.empty()) {
    error = std::string(cl.labels ? "--labels" : "--text") + " goes with --calc or --calc-json";
    return std::nullopt;
  }
  if (cl.labels && cl.text) {
    error = "--labels and --text cannot be combined (--labels is for the JSON)";
    return std::nullopt;
  }
  if (cl.force && cl.saveFile.empty()) {
    error = "--force goes with --save";
    return std::nullopt;
  }
  // The default directory goes through this test as well. Only the drive letter and colon are
  // required, so "D:" alone passes.
  if (cl.programDir.size() < 2 || !std::isalpha(static_cast<unsigned char>(cl.programDir[0])) ||
      cl.programDir[1] != ':') {
    error = "--program-dir needs a DOS path with a drive, for example C:\\DU93";
    return std::nullopt;
  }
  return cl;
}

// Adjacent literals join into one string, so a line needs its own "\n". The ranges, printer names
// and defaults repeat what the parser and CommandLine hold: change them together.
std::string usageText() {
  return "usage: nj93 [options] [--] [KEY]\n"
         "  KEY                  a key typed at the main menu at once (as on DOS: nj93 1)\n"
         "  --drive L=DIR        map DOS drive L: to the host folder DIR (repeatable)\n"
         "                       (C: defaults to $XDG_DATA_HOME/nj93/drive_c)\n"
         "  --program-dir PATH   the program directory, a DOS path (default C:\\DU93)\n"
         "  --lpt N=SINK         printer port LPTN: pdf:PATH or text:PATH (a document of each\n"
         "                       print run, into a file or a folder), FILE or file:FILE (the\n"
         "                       raw bytes, appended), device:PATH or command:CMD (the bytes\n"
         "                       piped into CMD); LPT1 defaults to pdf: into PRINTS of the\n"
         "                       program directory\n"
         "  --install            put missing data files back into the program directory\n"
         "  --calc FILE...       compute saved returns (NAME.NJ3, or folders of them) and\n"
         "                       print them as JSON (several: one line each, JSON Lines)\n"
         "  --calc-json FILE     compute a return given as JSON and print it as JSON\n"
         "  --save OUT.NJ3       with --calc or --calc-json: also save the computed return\n"
         "                       as a return file (OUT a folder: under its fileName)\n"
         "  --force              with --save: write over a file that is there\n"
         "  --labels             with --calc or --calc-json: give the form line and label\n"
         "                       of each member beside the members (\"lines\", \"labels\")\n"
         "  --text               with --calc or --calc-json: print the computed return as\n"
         "                       text, form by form and line by line, instead of JSON\n"
         "  --print FILE...      print saved returns (.NJ3) without a terminal, with the print\n"
         "                       settings of the program directory, to the printer port\n"
         "  --print-mode N       with --print: 1 Draft, 2 Data Only, 3 Laser, 4 Graphic\n"
         "  --printer MODEL      with --print: epson9, epson24, ibm9, ibm24, laserjet, deskjet\n"
         "  --keys SCRIPT        run without a terminal, typing the keys of SCRIPT\n"
         "  --keys @FILE         the same with the script read from FILE\n"
         "  --key-echo           show the key codes the program receives (Esc Esc ends)\n"
         "  -h, --help           show this help\n"
         "  -V, --version        show the version\n"
         "A value may also follow its option after '=' (--program-dir=D:\\TAX); '--' ends\n"
         "the options, so that a KEY may begin with '-'.\n"
         "\n"
         "A key script is a list of keys separated by blanks or new lines:\n"
         "  \"TEXT\"               each character of TEXT (\\\" is a quote, \\\\ a backslash)\n"
         "  Enter Esc Tab ShiftTab Backspace Space Ins Del Home End PgUp PgDn Up Down\n"
         "  Left Right CtrlEnd F1 ... F10 AltA ... AltZ Alt1 ... Alt0 AltMinus AltEquals\n"
         "  Wait(N)              N seconds pass with no key typed\n"
         "  # ...                a comment up to the end of the line\n"
         "for example (a new return for John Smith, saved as SMITH.NJ3):\n"
         "  nj93 --keys '\"1\" \"1\" \"JOHN\" Tab \"SMITH\" F2 Enter \"SMITH\" Tab Tab F2 F10 \"Q\"'\n"
         "\n"
         "Exit status: 0 after a normal end; 1 when a --calc, --calc-json or --keys input\n"
         "cannot be used (or one of several --calc returns), or --save cannot write, or\n"
         "a --print return cannot be printed or the printer is not ready, or a key\n"
         "script ends while the program waits for a key;\n"
         "2 for a bad command line; 3 after an undefined import action;\n"
         "8 after a fatal start-up error; 128 + N after signal N (an unsaved return is\n"
         "rescued first, see the README).\n";
}

}  // namespace nj93::startup
