// A key given twice in one object is refused where it stands the second time, in an object of a few
// keys as in one of thousands (whose keys the reader keeps in a set rather than comparing each new key
// with all the others).
#include <gtest/gtest.h>

#include <string>

#include "compute/json.h"

namespace nj93 {
namespace {

namespace json = compute::json;

// {"k0": 0, ..., "k<count-1>": 0} with the key "k<again>" once more at the end, each on a line of its
// own; again < 0 for none.
std::string objectOf(int count, int again) {
  std::string text = "{";
  for (int k = 0; k < count; ++k) text += "\"k" + std::to_string(k) + "\": 0,\n";
  if (again >= 0) text += "\"k" + std::to_string(again) + "\": 1,\n";
  text += "\"last\": 2}";
  return text;
}

TEST(JsonKeysTwice, AreRefusedInObjectsOfAnySize) {
  struct Case {
    int count, again;
  };
  for (const Case c : {Case{3, 1}, Case{31, 0}, Case{32, 31}, Case{33, 32}, Case{40, 5}, Case{5000, 0},
                       Case{5000, 2500}, Case{5000, 4999}}) {
    SCOPED_TRACE(std::to_string(c.count) + " keys, k" + std::to_string(c.again) + " again");
    std::string error;
    EXPECT_FALSE(json::parse(objectOf(c.count, c.again), error));
    EXPECT_EQ(error, std::to_string(c.count + 1) + ":1: the key \"k" + std::to_string(c.again) +
                         "\" appears twice in one object");
  }
  for (const int count : {0, 31, 32, 33, 5000}) {
    SCOPED_TRACE(std::to_string(count) + " keys");
    std::string error;
    const auto v = json::parse(objectOf(count, -1), error);
    ASSERT_TRUE(v) << error;
    ASSERT_EQ(v->keys.size(), static_cast<size_t>(count) + 1);
    EXPECT_EQ(v->keys.back(), "last");
    ASSERT_NE(v->find("last"), nullptr);
    EXPECT_EQ(v->find("last")->integer, 2);
    if (count > 0) {
      EXPECT_EQ(v->keys[static_cast<size_t>(count) - 1], "k" + std::to_string(count - 1));
    }
  }
  // Objects nested in a large one have keys of their own.
  std::string error;
  EXPECT_TRUE(json::parse("{\"a\": {\"k0\": 1}, \"b\": " + objectOf(100, -1) + ", \"k0\": 3}", error))
      << error;
}

}  // namespace
}  // namespace nj93
