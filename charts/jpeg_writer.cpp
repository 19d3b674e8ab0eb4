#include "charts/jpeg_writer.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>

#include "ui/pictures/jpeg/JpegErrors.h"

namespace charts {

namespace {

// Everything libjpeg changes, kept in the caller's frame (JpegErrors.h).
struct Encoder {
  jpeg_compress_struct Info;
  pictures::JpegErrorManager Errors;
};

// libjpeg reports errors by longjmp back into this frame, so nothing with a destructor may
// live here. Returns false with libjpeg's message in message (JMSG_LENGTH_MAX bytes).
bool Compress(Encoder* encoder, std::FILE* file, const unsigned char* rgb, int width, int height,
              int stride, int quality, char* message) {
  jpeg_compress_struct* cinfo = &encoder->Info;
  cinfo->err = pictures::JumpOnJpegError(&encoder->Errors);
  if (setjmp(encoder->Errors.jump)) {
    encoder->Errors.pub.format_message(reinterpret_cast<j_common_ptr>(cinfo), message);
    jpeg_destroy_compress(cinfo);
    return false;
  }
  jpeg_create_compress(cinfo);
  jpeg_stdio_dest(cinfo, file);
  cinfo->image_width = static_cast<JDIMENSION>(width < 0 ? 0 : width);
  cinfo->image_height = static_cast<JDIMENSION>(height < 0 ? 0 : height);
  cinfo->input_components = 3;
  cinfo->in_color_space = JCS_RGB;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, quality, TRUE);
  // Colour at full resolution: thin coloured lines and small text stay sharp.
  cinfo->comp_info[0].h_samp_factor = 1;
  cinfo->comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(cinfo->next_scanline) *
                                                  static_cast<size_t>(stride));
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  jpeg_destroy_compress(cinfo);
  return true;
}

}  // namespace

void WriteJpeg(const std::string& path, const unsigned char* rgb, int width, int height, int stride,
               int quality) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error(path + ": " + std::strerror(errno));
  char message[JMSG_LENGTH_MAX] = "";
  Encoder encoder;
  const bool compressed = Compress(&encoder, file, rgb, width, height, stride, quality, message);
  const bool written = std::fflush(file) == 0 && !std::ferror(file);
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (compressed && written && closed) return;
  std::remove(path.c_str());
  if (!compressed) throw std::runtime_error(path + ": " + message);
  throw std::runtime_error(path + ": " + std::strerror(written ? errno : writeErrno));
}

}  // namespace charts
