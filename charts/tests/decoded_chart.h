// A chart file decoded by the program's own JPEG picture, as the viewer shows it.
#pragma once

#include <string>
#include <vector>

struct DecodedJpeg {
  std::string Error;  // the reader's fault or the system's message; empty on success
  int Width = 0;
  int Height = 0;
  int Components = 0;
  std::vector<unsigned char> Pixels;  // rows of Width * Components bytes
};

DecodedJpeg ReadJpeg(const std::string& path);
