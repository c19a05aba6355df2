// Generates the C++ source that builds the compiled data files into the program (the table behind
// embeddedDataFiles of core/embedded_data.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nj93::datac {

struct NamedBytes {
  std::string name;  // DOS file name
  std::vector<uint8_t> bytes;
};

std::string embeddedDataSource(const std::vector<NamedBytes>& files);

}  // namespace nj93::datac
