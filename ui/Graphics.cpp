/*
 * Answers each load request with a calc::Exception that quotes the path.
 */
#include "ui/Graphics.h"

#include "calc/calc.h"

std::unique_ptr<TGraphic> LoadGraphicFromFile(const std::string& path) {
  throw calc::Exception("Unknown picture file extension (." + path + ")");
}
