// libjpeg's errors as its example.c handles them: error_exit longjmps back to the setjmp in
// the one small function that started the work. That function keeps libjpeg's state (the codec
// struct and this manager) in its caller's frame, so that every value libjpeg changed is still
// there after the jump, and holds nothing with a destructor in its own, so that the jump skips
// none. No C++ exception ever crosses libjpeg's frames.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace pictures {

struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

// Sets errors up as libjpeg's standard manager whose error_exit jumps to errors->jump; the
// result is for the codec's err field.
jpeg_error_mgr* JumpOnJpegError(JpegErrorManager* errors);

}  // namespace pictures
