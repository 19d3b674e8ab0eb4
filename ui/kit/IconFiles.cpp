#include "ui/kit/IconFiles.h"

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <utility>

namespace {

int Area(QSize size) {
  return size.width() * size.height();
}

// Fills image with the pixels of the file at path, which must hold exactly as many.
bool ReadPixels(const QString& path, QImage& image) {
  QFile file(path);
  const qint64 length = image.sizeInBytes();
  return !image.isNull() && file.open(QIODevice::ReadOnly) && file.size() == length &&
         file.read(reinterpret_cast<char*>(image.bits()), length) == length;
}

class FileIconEngine : public QIconEngine {
 public:
  explicit FileIconEngine(QList<IconFile> files)
      : files_(std::move(files)), states_(files_.size(), Unread) {}

  QIconEngine* clone() const override { return new FileIconEngine(*this); }

  bool isNull() override { return Best(QSize()) < 0; }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
    for (qsizetype i = 0; i < files_.size(); ++i)
      if (states_[i] != Failed) sizes.append(files_[i].Size);
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const qsizetype best = Best(size);
    if (best < 0) return QSize();
    QSize actual = files_[best].Size;
    if (actual.width() > size.width() || actual.height() > size.height())
      actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (!ReadFor(size)) return QPixmap();
    return images_.pixmap(size, 1.0, mode, state);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    if (ReadFor(rect.size() * ratio)) images_.paint(painter, rect, Qt::AlignCenter, mode, state);
  }

 private:
  enum State { Unread, Read, Failed };

  // The file Qt's icon of all the images takes for size: the smallest whose area is at least
  // size's, else the largest; -1 when none is left.
  qsizetype Best(QSize size) const {
    const int wanted = Area(size);
    qsizetype best = -1;
    for (qsizetype i = 0; i < files_.size(); ++i) {
      if (states_[i] == Failed) continue;
      if (best < 0) {
        best = i;
        continue;
      }
      const int a = Area(files_[i].Size), b = Area(files_[best].Size);
      if ((std::min(a, b) >= wanted ? std::min(a, b) : std::max(a, b)) == a) best = i;
    }
    return best;
  }

  // Reads the file that serves size unless it has been read; false when no file is left. The
  // icon of the images read so far then takes the same image as the icon of all would.
  bool ReadFor(QSize size) {
    for (;;) {
      const qsizetype best = Best(size);
      if (best < 0) return false;
      if (states_[best] == Read) return true;
      QImage image(files_[best].Size, QImage::Format_ARGB32);
      states_[best] = ReadPixels(files_[best].Path, image) ? Read : Failed;
      if (states_[best] == Read)
        images_.addPixmap(QPixmap::fromImage(std::move(image), Qt::NoFormatConversion));
    }
  }

  QList<IconFile> files_;
  QList<State> states_;
  QIcon images_;  // the images read so far
};

}  // namespace

QIcon IconOfFiles(const QList<IconFile>& files) {
  return QIcon(new FileIconEngine(files));
}
