/*
 * Converts result columns between types: an integer can be read as text and a text of digits as an
 * integer, while NULL gives an empty text or 0.
 */
#include "storage/connection.h"

namespace storage {

std::string Text(const Field& field) {
  if (const std::string* text = std::get_if<std::string>(&field)) return *text;
  if (const int64_t* n = std::get_if<int64_t>(&field)) return std::to_string(*n);
  return "";
}

int64_t Integer(const Field& field) {
  if (const int64_t* n = std::get_if<int64_t>(&field)) return *n;
  if (const std::string* text = std::get_if<std::string>(&field)) return std::stoll(*text);
  // The fraction is cut off, not rounded: 2.9 gives 2.
  if (const double* x = std::get_if<double>(&field)) return static_cast<int64_t>(*x);
  return 0;
}

}  // namespace storage
