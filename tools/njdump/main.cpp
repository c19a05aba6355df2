// njdump: prints a compiled data file back as text.
//
//   njdump NJFORMS.S93          the catalogue
//   njdump DU93.S93 [FORM]      the form file, or one form's block
//   njdump NJSCRN1.S93          a menu screen file (any other name is read as one block)
//   njdump NJ1040.P93           a print layout, item by item
//   njdump DU93.H93             a help file (any name ending in .H93; only DU93.H93 has sections)
//   njdump --paint NJSCRN1.S93 1 2 3        screens painted over each other, to check a layout
//   njdump --paint DU93.S93 --form 3 1      a form's screen
//
// --catalogue, --forms, --screens, --layout and --help-file choose the reading whatever the file's name.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "njdc/dump.h"
#include "njdc/form_file.h"

int main(int argc, char** argv) {
  std::string mode;
  std::string path;
  int form = 0;
  bool paint = false;
  std::vector<int> screens;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--catalogue" || a == "--forms" || a == "--screens" || a == "--layout" || a == "--help-file") {
      mode = a.substr(2);
    } else if (a == "--paint") {
      paint = true;
    } else if (a == "--form" && i + 1 < argc) {
      form = std::atoi(argv[++i]);
    } else if (path.empty()) {
      path = a;
    } else if (paint) {
      screens.push_back(std::atoi(a.c_str()));
    } else {
      form = std::atoi(a.c_str());
    }
  }
  if (path.empty() || (form != 0 && (form < 1 || form > 13)) || (paint && screens.empty())) {
    std::fputs(
        "usage: njdump [--catalogue|--forms|--screens|--layout|--help-file] FILE [FORM]\n"
        "       njdump --paint FILE [--form FORM] SCREEN...\n",
        stderr);
    return 2;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "njdump: cannot read %s\n", path.c_str());
    return 1;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (mode.empty()) {
    auto endsWith = [&](const char* ext) { return name.size() > 4 && name.substr(name.size() - 4) == ext; };
    mode = name == "NJFORMS.S93" ? "catalogue"
           : name == "DU93.S93"  ? "forms"
           : endsWith(".P93")    ? "layout"
           : endsWith(".H93")    ? "help-file"
                                 : "screens";
  }
  std::string out;
  if (paint) {
    std::span<const uint8_t> block(bytes);
    if (mode == "forms") {
      uint32_t offsets[13];
      if (form == 0 || !nj93::datac::readFormFileOffsets(bytes, offsets) || offsets[form - 1] == 0 ||
          offsets[form - 1] >= bytes.size()) {
        std::fputs("njdump: name a form of the file with --form N\n", stderr);
        return 1;
      }
      block = block.subspan(offsets[form - 1]);
    }
    out = nj93::datac::paintScreens(block, screens);
  } else if (mode == "layout") {
    out = nj93::datac::dumpLayout(bytes);
  } else if (mode == "catalogue") {
    out = nj93::datac::dumpCatalogue(bytes);
  } else if (mode == "forms") {
    out = nj93::datac::dumpFormFile(bytes, form);
  } else if (mode == "help-file") {
    out = nj93::datac::dumpHelpFile(bytes, name == "DU93.H93");
  } else {
    out = nj93::datac::dumpBlock(bytes);
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}
