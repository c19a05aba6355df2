// Checks of the batch calculation's JSON shared by its tests: a started-up machine over the fixture
// files, the output parsed, and its members compared with expected values.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/batch.h"
#include "compute/json.h"
#include "support/tax_fixture.h"

namespace nj93::test {

using compute::json::Value;

// A started-up machine over the fixture files, ready for a batch calculation.
struct BatchMachine {
  explicit BatchMachine(const CopyLimits& copies = {}) {
    installFixtureFiles(m.drive, copies);
    m.startUp();
  }
  app::batch::Outcome json(const std::string& text, const app::batch::SaveTarget* save = nullptr) {
    return app::batch::calculateJson(m.s(), text, save);
  }
  TestMachine m;
};

// A started-up machine over the shipped data files.
struct ShippedMachine {
  ShippedMachine() {
    m.installData();
    m.startUp();
  }
  Session& s() { return m.s(); }
  TestMachine m;
};

// The lines of an output of JSON Lines (one return to a line).
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline Value parsed(const std::string& text) {
  std::string error;
  auto v = compute::json::parse(text, error);
  EXPECT_TRUE(v.has_value()) << error << "\n" << text;
  return v ? *v : Value{};
}

inline const Value& at(const Value& object, const std::string& key) {
  static const Value missing;
  const Value* v = object.find(key);
  EXPECT_NE(v, nullptr) << "no member " << key;
  return v ? *v : missing;
}

// Checks the integer members of an object against a list of expected values.
inline void expectIntegers(const Value& members,
                           const std::vector<std::pair<std::string, int64_t>>& expected) {
  for (const auto& [name, value] : expected) {
    const Value& v = at(members, name);
    EXPECT_EQ(v.type, Value::Type::Integer) << name;
    EXPECT_EQ(v.integer, value) << name;
  }
}
inline void expectTexts(const Value& members,
                        const std::vector<std::pair<std::string, std::string>>& expected) {
  for (const auto& [name, value] : expected) {
    const Value& v = at(members, name);
    EXPECT_EQ(v.type, Value::Type::String) << name;
    EXPECT_EQ(v.text, value) << name;
  }
}

// Checks that actual holds every value of expected: the keys of an expected object (others may be
// there too), every item of an expected array, equal numbers and texts.
inline void expectHolds(const Value& actual, const Value& expected, const std::string& path) {
  ASSERT_EQ(actual.type, expected.type) << path;
  switch (expected.type) {
    case Value::Type::Object:
      for (size_t k = 0; k < expected.keys.size(); ++k) {
        const Value* v = actual.find(expected.keys[k]);
        EXPECT_NE(v, nullptr) << path << "." << expected.keys[k] << " is missing";
        if (v != nullptr) expectHolds(*v, expected.items[k], path + "." + expected.keys[k]);
      }
      break;
    case Value::Type::Array:
      ASSERT_EQ(actual.items.size(), expected.items.size()) << path;
      for (size_t k = 0; k < expected.items.size(); ++k) {
        expectHolds(actual.items[k], expected.items[k], path + "[" + std::to_string(k) + "]");
      }
      break;
    case Value::Type::Integer:
      EXPECT_EQ(actual.integer, expected.integer) << path;
      break;
    case Value::Type::String:
      EXPECT_EQ(actual.text, expected.text) << path;
      break;
    default:
      EXPECT_EQ(actual.boolean, expected.boolean) << path;
  }
}

}  // namespace nj93::test
