// libjpeg's errors jump back as JpegErrors.h tells; the Run functions below are the frames
// they jump to.
#include "ui/pictures/jpeg/JpegCodec.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "ui/pictures/jpeg/JpegErrors.h"

namespace pictures {
namespace {

extern "C" void OnJpegMessage(j_common_ptr, int) {}

extern "C" void OnJpegProgress(j_common_ptr cinfo) {
  auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (dinfo->input_scan_number > kJpegMaxScans) {
    cinfo->err->msg_code = JERR_NOTIMPL;
    cinfo->err->error_exit(cinfo);
  }
}

extern "C" void OnJpegOutput(j_common_ptr) {}

// libjpeg's source manager on a JpegInput. Like the memory source, it ends a file that runs out
// with a warning and an EOI marker, and refuses an empty one.
struct StreamSource {
  jpeg_source_mgr pub;
  JpegInput* input;
  bool started;
  JOCTET buffer[4096];
};

extern "C" void InitStream(j_decompress_ptr) {}

extern "C" boolean FillStream(j_decompress_ptr cinfo) {
  auto* source = reinterpret_cast<StreamSource*>(cinfo->src);
  size_t got = source->input->Read(source->buffer, sizeof source->buffer);
  if (got == 0) {
    if (!source->started) ERREXIT(cinfo, JERR_INPUT_EMPTY);
    WARNMS(cinfo, JWRN_JPEG_EOF);
    source->buffer[0] = 0xFF;
    source->buffer[1] = JPEG_EOI;
    got = 2;
  }
  source->started = true;
  source->pub.next_input_byte = source->buffer;
  source->pub.bytes_in_buffer = got;
  return TRUE;
}

extern "C" void SkipStream(j_decompress_ptr cinfo, long count) {
  jpeg_source_mgr* source = cinfo->src;
  if (count <= 0) return;
  while (count > static_cast<long>(source->bytes_in_buffer)) {
    count -= static_cast<long>(source->bytes_in_buffer);
    FillStream(cinfo);
  }
  source->next_input_byte += count;
  source->bytes_in_buffer -= static_cast<size_t>(count);
}

extern "C" void TermStream(j_decompress_ptr) {}

// Everything libjpeg changes lives here, in the caller's frame, so that it still holds its
// values when error_exit jumps back (locals of the setjmp frame would not).
struct Decoder {
  jpeg_decompress_struct cinfo;
  JpegErrorManager errors;
  jpeg_progress_mgr progress;
  StreamSource stream;
};

void Prepare(Decoder* decoder) {
  decoder->cinfo.err = JumpOnJpegError(&decoder->errors);
  decoder->errors.pub.emit_message = OnJpegMessage;
  decoder->errors.pub.output_message = OnJpegOutput;
}

// The error that ended a decoder run; never 0, which would read as success.
int Failure(Decoder* decoder) {
  const int code = decoder->errors.pub.msg_code;
  jpeg_destroy_decompress(&decoder->cinfo);
  return code ? code : JERR_NOTIMPL;
}

// The limits and the header; call after jpeg_create_decompress and setting the source, inside
// the setjmp's reach.
void Start(Decoder* decoder) {
  jpeg_decompress_struct* cinfo = &decoder->cinfo;
  cinfo->mem->max_memory_to_use = kJpegMemoryLimit;
  decoder->progress.progress_monitor = OnJpegProgress;
  cinfo->progress = &decoder->progress;
  jpeg_read_header(cinfo, TRUE);
}

void Start(Decoder* decoder, const uint8_t* data, size_t size) {
  jpeg_mem_src(&decoder->cinfo, data, static_cast<unsigned long>(size));
  Start(decoder);
}

void Start(Decoder* decoder, JpegInput* input) {
  StreamSource* stream = &decoder->stream;
  stream->pub.init_source = InitStream;
  stream->pub.fill_input_buffer = FillStream;
  stream->pub.skip_input_data = SkipStream;
  stream->pub.resync_to_restart = jpeg_resync_to_restart;
  stream->pub.term_source = TermStream;
  stream->pub.next_input_byte = nullptr;
  stream->pub.bytes_in_buffer = 0;
  stream->input = input;
  stream->started = false;
  decoder->cinfo.src = &stream->pub;
  Start(decoder);
}

J_COLOR_SPACE OutputSpace(const jpeg_decompress_struct& cinfo) {
  switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
      return JCS_GRAYSCALE;
    case JCS_CMYK:
    case JCS_YCCK:
      return JCS_CMYK;
    default:
      return JCS_RGB;
  }
}

// Adobe's writers store CMYK inverted, which is what their APP14 marker tells.
void CmykToRgb(const JSAMPLE* cmyk, uint8_t* rgb, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
    const int k = inverted ? cmyk[3] : 255 - cmyk[3];
    for (int i = 0; i < 3; ++i) {
      const int c = inverted ? cmyk[i] : 255 - cmyk[i];
      rgb[i] = static_cast<uint8_t>(c * k / 255);
    }
  }
}

// From input when it is given, else from data and size.
int RunHeader(Decoder* decoder, const uint8_t* data, size_t size, JpegInput* input,
              JpegHeader* header) {
  Prepare(decoder);
  if (setjmp(decoder->errors.jump)) return Failure(decoder);
  jpeg_decompress_struct* cinfo = &decoder->cinfo;
  jpeg_create_decompress(cinfo);
  if (input) {
    Start(decoder, input);
  } else {
    Start(decoder, data, size);
  }
  header->width = static_cast<int>(cinfo->image_width);
  header->height = static_cast<int>(cinfo->image_height);
  header->grayscale = cinfo->jpeg_color_space == JCS_GRAYSCALE;
  header->progressive = cinfo->progressive_mode != 0;
  jpeg_destroy_decompress(cinfo);
  return 0;
}

int RunDecode(Decoder* decoder, const uint8_t* data, size_t size, const JpegHeader* header,
              uint8_t* pixels, size_t stride) {
  Prepare(decoder);
  if (setjmp(decoder->errors.jump)) return Failure(decoder);
  jpeg_decompress_struct* cinfo = &decoder->cinfo;
  jpeg_create_decompress(cinfo);
  Start(decoder, data, size);
  cinfo->out_color_space = OutputSpace(*cinfo);
  cinfo->buffered_image = FALSE;
  jpeg_start_decompress(cinfo);
  if (static_cast<int>(cinfo->output_width) != header->width ||
      static_cast<int>(cinfo->output_height) != header->height ||
      (cinfo->out_color_space == JCS_GRAYSCALE) != header->grayscale) {
    ERREXIT(cinfo, JERR_NOTIMPL);  // the same bytes read differently: cannot happen
  }
  const bool cmyk = cinfo->out_color_space == JCS_CMYK;
  JSAMPARRAY scratch = nullptr;
  if (cmyk) {
    scratch = cinfo->mem->alloc_sarray(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                       cinfo->output_width * 4, 1);
  }
  while (cinfo->output_scanline < cinfo->output_height) {
    uint8_t* row = pixels + stride * cinfo->output_scanline;
    JSAMPROW target = cmyk ? scratch[0] : row;
    if (jpeg_read_scanlines(cinfo, &target, 1) != 1) break;
    if (cmyk) CmykToRgb(scratch[0], row, cinfo->output_width, cinfo->saw_Adobe_marker != 0);
  }
  // Every row is in; whatever follows the last scan does not matter to the picture.
  jpeg_destroy_decompress(cinfo);
  return 0;
}

}  // namespace

int ReadJpegHeader(const uint8_t* data, size_t size, JpegHeader* header) {
  Decoder decoder;
  return RunHeader(&decoder, data, size, nullptr, header);
}

int ReadJpegHeader(JpegInput& input, JpegHeader* header) {
  Decoder decoder;
  return RunHeader(&decoder, nullptr, 0, &input, header);
}

int DecodeJpeg(const uint8_t* data, size_t size, const JpegHeader* header, uint8_t* pixels,
               size_t stride) {
  Decoder decoder;
  return RunDecode(&decoder, data, size, header, pixels, stride);
}

}  // namespace pictures
