// Sets DecimalPoint for one test and puts the previous one back.
#pragma once

#include "calc/calc.h"

class PointGuard {
 public:
  explicit PointGuard(char point) : saved_(calc::DecimalPoint) { calc::DecimalPoint = point; }
  ~PointGuard() { calc::DecimalPoint = saved_; }
  PointGuard(const PointGuard&) = delete;
  PointGuard& operator=(const PointGuard&) = delete;

 private:
  char saved_;
};
