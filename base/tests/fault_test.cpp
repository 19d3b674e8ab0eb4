#include <gtest/gtest.h>

#include "base/fault.h"

// A full stop after a message unless it already ends in one or in a character at or below '.'.
TEST(Fault, WithFullStop) {
  const struct {
    const char *message, *shown;
  } rows[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"JPEG error #53", "JPEG error #53."},
      {"Stream read error.", "Stream read error."},
      {"Range check error!", "Range check error!"},
      {"Ошибка", "Ошибка."},
      {"x -", "x -"},
      {"", ""},
  };
  for (const auto& row : rows) EXPECT_EQ(base::WithFullStop(row.message), row.shown);
}
