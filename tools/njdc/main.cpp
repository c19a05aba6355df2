// njdc, the data compiler: turns the readable sources under data/ into the program's data files.
//
//   njdc catalogue -o NJFORMS.S93 SOURCE
//   njdc screens   -o NJSCRN1.S93 [--require-all-screens] SOURCE
//   njdc forms     -o DU93.S93 [SOURCE...]
//   njdc driver    -o EPSON9.DRV SOURCE
//   njdc layout    -o NJ1040.P93 SOURCE [FORM SOURCE...]
//   njdc overlay   -o NJ10401.HP SOURCE [FORM SOURCE...]
//   njdc help      -o DU93.H93 SOURCE
//   njdc messages  -o DU93.MSG SOURCE
//   njdc embed     -o embedded_data.cpp FILE...
//
// Diagnostics go to the standard error as "file:line: error: message"; the output is written only
// when the sources compile without error, and the exit status is then 0.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "njdc/catalogue.h"
#include "njdc/driver.h"
#include "njdc/embed.h"
#include "njdc/form_file.h"
#include "njdc/help_source.h"
#include "njdc/layout.h"
#include "njdc/screen_file.h"

namespace {

using namespace nj93::datac;

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Writes through a temporary file so that a failed run never leaves a half-written output.
bool writeFile(const std::string& path, const std::string& bytes) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file name without its extension.
std::string stem(const std::string& path) {
  std::string name = baseName(path);
  size_t dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

int usage() {
  std::fputs(
      "usage: njdc catalogue -o NJFORMS.S93 SOURCE\n"
      "       njdc screens -o NJSCRNn.S93 [--require-all-screens] SOURCE\n"
      "       njdc forms -o DU93.S93 [SOURCE...]\n"
      "       njdc driver -o NAME.DRV SOURCE\n"
      "       njdc layout -o NAME.P93 SOURCE [FORM SOURCE...]\n"
      "       njdc overlay -o NAME.HP SOURCE [FORM SOURCE...]\n"
      "       njdc help -o NAME.H93 SOURCE\n"
      "       njdc messages -o DU93.MSG SOURCE\n"
      "       njdc embed -o FILE.cpp FILE...\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string command = argv[1];
  std::string output;
  ScreenFileOptions screenOptions;
  std::vector<std::string> inputs;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (a == "--require-all-screens") {
      screenOptions.requireAllScreens = true;
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      inputs.push_back(a);
    }
  }
  if (output.empty()) return usage();

  std::vector<SourceFile> sources;
  for (const std::string& path : inputs) {
    SourceFile f{path, {}};
    if (!readFile(path, f.text)) {
      std::fprintf(stderr, "%s: error: cannot read the file\n", path.c_str());
      return 1;
    }
    sources.push_back(std::move(f));
  }

  Diagnostics diag;
  std::vector<uint8_t> bytes;
  std::string text;
  bool ok = false;
  if (command == "catalogue" && sources.size() == 1) {
    ok = compileCatalogue(sources[0], bytes, diag);
  } else if (command == "screens" && sources.size() == 1) {
    ok = compileScreenFile(baseName(output), sources[0], screenOptions, bytes, diag);
  } else if (command == "driver" && sources.size() == 1) {
    ok = compileDriver(sources[0], bytes, diag);
  } else if ((command == "layout" || command == "overlay") && !sources.empty()) {
    std::vector<SourceFile> forms(sources.begin() + 1, sources.end());
    ok = command == "layout" ? compileLayout(sources[0], forms, stem(output), bytes, diag)
                             : compileOverlay(sources[0], forms, stem(output), bytes, diag);
  } else if (command == "help" && sources.size() == 1) {
    ok = compileHelpFile(baseName(output), sources[0], bytes, diag);
  } else if (command == "messages" && sources.size() == 1) {
    ok = compileMessageFile(sources[0], bytes, diag);
  } else if (command == "forms") {
    ok = compileFormFile(sources, bytes, diag);
  } else if (command == "embed") {
    std::vector<NamedBytes> files;
    for (const SourceFile& s : sources)
      files.push_back({baseName(s.name), std::vector<uint8_t>(s.text.begin(), s.text.end())});
    text = embeddedDataSource(files);
    ok = true;
  } else {
    return usage();
  }
  std::fputs(diag.text().c_str(), stderr);
  if (!ok) return 1;
  if (command != "embed") text.assign(bytes.begin(), bytes.end());
  if (!writeFile(output, text)) {
    std::fprintf(stderr, "%s: error: cannot write the file\n", output.c_str());
    return 1;
  }
  return 0;
}
