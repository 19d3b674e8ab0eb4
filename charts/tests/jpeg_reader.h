// Decodes a JPEG file with libjpeg, as the program's viewer does, for checking the output.
#pragma once

#include <string>
#include <vector>

struct TDecodedJpeg {
  std::string Error;  // libjpeg's or the system's message; empty on success
  int Width = 0;
  int Height = 0;
  int Components = 0;
  std::vector<unsigned char> Pixels;  // rows of Width * Components bytes
};

TDecodedJpeg ReadJpeg(const std::string& path);
