/*
 * Decodes a JPEG file with libjpeg and turns the library's fatal errors into a message. ReadJpeg
 * owns the file and the pixel buffer, while Decode does the libjpeg work and reports through a
 * shared TReadState. An error jumps back into Decode, which cleans up and returns false.
 */
#include "jpeg_reader.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {

struct TReadState {
  // Must stay the first member: OnError casts libjpeg's pointer to it back to the whole
  // TReadState.
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
  unsigned char* Pixels;  // freed by the caller whatever happens
  int Width, Height, Components;
  char Message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which would end the process. It must not return, since
// libjpeg can't go on after a fatal error.
[[noreturn]] void OnError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<TReadState*>(cinfo->err)->Jump, 1);
}

// Nothing with a destructor here: libjpeg errors longjmp back into this frame.
bool Decode(std::FILE* file, TReadState* state) {
  jpeg_decompress_struct cinfo;
  cinfo.err = jpeg_std_error(&state->Base);
  state->Base.error_exit = OnError;
  if (setjmp(state->Jump)) {
    state->Base.format_message(reinterpret_cast<j_common_ptr>(&cinfo), state->Message);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  state->Width = static_cast<int>(cinfo.output_width);
  state->Height = static_cast<int>(cinfo.output_height);
  state->Components = cinfo.output_components;
  const size_t stride = static_cast<size_t>(state->Width) * static_cast<size_t>(state->Components);
  // Kept in state, not in a local, so that the caller can still free it after a jump. The extra
  // byte keeps the request above zero.
  state->Pixels = static_cast<unsigned char*>(std::malloc(stride * state->Height + 1));
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = state->Pixels + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

TDecodedJpeg ReadJpeg(const std::string& path) {
  TDecodedJpeg result;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    result.Error = path + ": " + std::strerror(errno);
    return result;
  }
  // Zeroed, so that Pixels is null and free does nothing if decoding fails before the allocation.
  TReadState state{};
  const bool ok = Decode(file, &state);
  std::fclose(file);
  if (ok) {
    result.Width = state.Width;
    result.Height = state.Height;
    result.Components = state.Components;
    result.Pixels.assign(state.Pixels, state.Pixels + static_cast<size_t>(state.Width) *
                                                          state.Components * state.Height);
  } else {
    result.Error = state.Message;
  }
  std::free(state.Pixels);
  return result;
}
