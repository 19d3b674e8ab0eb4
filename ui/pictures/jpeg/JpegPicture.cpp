/*
 * Keeps a JPEG file's bytes beside its parsed header and turns them into pixels only when first
 * drawn. ReadJpeg and CheckJpegStart put the header through the same refusals, so the early check
 * and the loading agree. Codec failures arrive here as return codes and leave as exceptions.
 */
#include "ui/pictures/jpeg/JpegPicture.h"

#include <jerror.h>
#include <jpeglib.h>

#include "ui/pictures/PictureFaults.h"
#include "ui/pictures/PictureLimits.h"
#include "ui/pictures/RasterPicture.h"

namespace pictures {

TJpegGraphic::TJpegGraphic(std::string bytes, const JpegHeader& header)
    : bytes_(std::move(bytes)), header_(header) {}

void TJpegGraphic::Draw(QPainter& painter, const QRect& target) {
  if (decoded_.isNull() && !failed_) {
    QImage image(header_.width, header_.height,
                 header_.grayscale ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (image.isNull()) {
      failed_ = true;
      throw EJpegError(JERR_OUT_OF_MEMORY);
    }
    // QImage pads each row to a multiple of four bytes, so the codec needs the stride: 5 RGB
    // pixels take 15 bytes, but the rows lie 16 apart.
    const int code = DecodeJpeg(reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size(),
                                &header_, image.bits(), static_cast<size_t>(image.bytesPerLine()));
    // Frees the file's bytes after success and failure alike; decoded_ or failed_ keeps a later
    // call from decoding them again.
    std::string().swap(bytes_);
    if (code != 0) {
      failed_ = true;
      throw EJpegError(code);
    }
    decoded_ = std::move(image);
  }
  DrawUnsmoothed(painter, target, decoded_);
}

namespace {

void RefuseUnusable(int code, const JpegHeader& header) {
  if (code != 0) throw EJpegError(code);
  // libjpeg takes up to 65500 pixels a side; the viewer takes no more than the other readers.
  if (!SizeAcceptable(header.width, header.height)) throw EJpegError(JERR_IMAGE_TOO_BIG);
}

}  // namespace

std::unique_ptr<TGraphic> ReadJpeg(std::string bytes) {
  JpegHeader header;
  RefuseUnusable(
      ReadJpegHeader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &header),
      header);
  return std::make_unique<TJpegGraphic>(std::move(bytes), header);
}

void CheckJpegStart(JpegInput& input) {
  JpegHeader header;
  RefuseUnusable(ReadJpegHeader(input, &header), header);
}

}  // namespace pictures
