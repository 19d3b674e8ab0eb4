// Loading scheme pictures: the choice of reader by extension, the file errors, and the bitmap,
// icon and JPEG readers. The pictures are made here, in a temporary directory that is the
// current directory while the tests run, so that relative paths are completed from it.
#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <jerror.h>
#include <jpeglib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LittleEndian.h"
#include "ui/pictures/LoadPicture.h"
#include "ui/pictures/jpeg/JpegPicture.h"

namespace {

// Takes any format Qt's writer knows. A failure aborts the run through qFatal, because QVERIFY
// contains a bare return and cannot stand in a function that returns a value.
QByteArray Encode(const QImage& image, const char* format, bool progressive = false) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setProgressiveScanWrite(progressive);
  if (!writer.write(image)) qFatal("cannot write a %s picture", format);
  return bytes;
}

QImage Filled(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// Overwrites as many bytes as the patch holds, so the length stays the same and offsets found
// earlier still fit.
void Patch(QByteArray& bytes, qsizetype at, const QByteArray& with) {
  bytes.replace(at, with.size(), with);
}

// A bitmap file with a 40-byte info header, a grey palette for up to 8 bits and the given
// pixel bytes (their count is the image size the header announces).
QByteArray CraftedBitmap(int32_t width, int32_t height, int bits, uint32_t compression,
                         const QByteArray& pixels) {
  QByteArray palette;
  if (bits <= 8) {
    for (int i = 0; i < (1 << bits); ++i) {
      // Spreads the levels evenly from 0 to 255: at 1 bit they are 0 and 255, at 8 bits entry i is
      // grey level i, which the run-length test relies on to read colour numbers back from the
      // pixels.
      const char level = static_cast<char>(i * 255 / ((1 << bits) - 1));
      palette += QByteArray(3, level) + '\0';
    }
  }
  // The pixels follow the 14-byte file header, the 40-byte info header and the palette: 54 at 24
  // bits, 54 + 256 * 4 = 1078 at 8 bits.
  const int64_t offset = 14 + 40 + palette.size();
  return "BM" + Le32(offset + pixels.size()) + Le32(0) + Le32(offset) + Le32(40) + Le32(width) +
         Le32(height) + Le16(1) + Le16(bits) + Le32(compression) + Le32(pixels.size()) + Le32(0) +
         Le32(0) + Le32(0) + Le32(0) + palette + pixels;
}

// The offset of the first JPEG marker seg of the given type, or -1.
qsizetype JpegMarker(const QByteArray& jpeg, uchar marker) {
  // Starts behind the two-byte start-of-image marker and hops from segment to segment. The bound
  // keeps the marker and its two length bytes inside the data.
  for (qsizetype at = 2; at + 4 <= jpeg.size();) {
    if (uchar(jpeg[at + 1]) == marker) return at;
    // Compressed data follows the start of scan and has no segment lengths to hop by, so the
    // search ends here. The comparison above comes first so that 0xDA itself can be looked for.
    if (uchar(jpeg[at + 1]) == 0xDA) return -1;
    // The big-endian length counts its own two bytes but not the two of the marker: a segment at 2
    // with length 16 leads to 2 + 2 + 16 = 20.
    at += 2 + ((uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]));
  }
  return -1;
}

// An icon file of the single-image icon files given, their images one after the other.
QByteArray JoinIcons(const QList<QByteArray>& icons) {
  QByteArray directory = Le16(0) + Le16(1) + Le16(static_cast<int>(icons.size()));
  QByteArray images;
  // The first image comes after the 6-byte header and one 16-byte entry per icon, so for three
  // icons at 6 + 48 = 54.
  qsizetype offset = 6 + 16 * icons.size();
  for (const QByteArray& icon : icons) {
    const QByteArray image = icon.mid(6 + 16);
    // The first 8 bytes of an entry (dimensions, colour count, planes, bits) are kept. The offset
    // has to be written anew, as it pointed to 22 in the single-image file, and the byte count is
    // taken from the image itself.
    directory += icon.mid(6, 8) + Le32(image.size()) + Le32(offset);
    images += image;
    offset += image.size();
  }
  return directory + images;
}

QString JpegError(int code) {
  return QStringLiteral("JPEG error #%1").arg(code);
}

// Bytes this thread has taken through read() and its kin so far, or -1 where the kernel does not
// count them.
qint64 BytesReadByThisThread() {
  // The per-thread file leaves out what other threads of the process read. Reading it counts too,
  // so the difference between two calls includes the bytes the first call took; the callers'
  // limits leave room for that.
  const int fd = ::open("/proc/thread-self/io", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[512];
  // One byte is kept free for the terminating zero that strstr needs.
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (got <= 0) return -1;
  text[got] = '\0';
  const char* field = std::strstr(text, "rchar: ");
  // The number starts behind the 7 characters of the field name.
  return field ? std::strtoll(field + 7, nullptr, 10) : -1;
}

// The canvas starts white, so a white pixel in the result is one the picture left alone, provided
// it has no white of its own. If Draw throws, the painter is destroyed before the canvas it paints
// on.
QImage DrawnAt(TGraphic& picture, QSize size) {
  QImage canvas(size, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  picture.Draw(painter, QRect(QPoint(0, 0), size));
  return canvas;
}

}  // namespace

// Qt Test runs initTestCase first, then each slot once per row of its _data function, then
// cleanupTestCase. The tests share the temporary directory and the encoded pictures, and those
// that need damaged data patch a copy.
class TestPictures : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void loadFailures_data();
  void loadFailures();
  void loadSizes_data();
  void loadSizes();
  void unreadableFile();
  void lockedFile();
  void specialFilesAreNotRead_data();
  void specialFilesAreNotRead();
  void largeFilesAreJudgedByTheirFirstBytes_data();
  void largeFilesAreJudgedByTheirFirstBytes();
  void bitmapScalesWithoutSmoothing();
  void bitmapDecodesRunLengthRows();
  void bitmapPixelsBeyondItsPalette();
  void iconShowsItsLargestImage();
  void iconAppliesTheMaskOfATrueColourImage();
  void jpegReadsOnlyTheHeaderAtLoading_data();
  void jpegReadsOnlyTheHeaderAtLoading();
  void jpegDecodesOnceAndReuses();
  void jpegDecodeErrorAtFirstDrawing_data();
  void jpegDecodeErrorAtFirstDrawing();

 private:
  void Write(const QByteArray& name, const QByteArray& bytes);
  // Gives the full path as the error messages quote it, even where the test passes a relative one.
  QString Absolute(const QByteArray& name) const {
    return dir_.path() + '/' + QString::fromLocal8Bit(name);
  }

  QTemporaryDir dir_;
  QString previousDirectory_;
  // Encoded once in initTestCase: a red 40 × 30 bitmap, a green 32 × 32 icon and a blue 64 × 48
  // JPEG.
  QByteArray bitmap_, icon_, jpeg_;
};

// By the raw bytes of the name, which need not be text in the locale's encoding.
void TestPictures::Write(const QByteArray& name, const QByteArray& bytes) {
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A failed check returns from this helper alone: the test is marked as failed, but the caller
  // carries on.
  QVERIFY(fd >= 0);
  QCOMPARE(::write(fd, bytes.constData(), bytes.size()), ssize_t(bytes.size()));
  ::close(fd);
}

// If a check in here fails, Qt Test runs none of the test functions, so they can count on these
// files.
void TestPictures::initTestCase() {
  QVERIFY(dir_.isValid());
  previousDirectory_ = QDir::currentPath();
  QVERIFY(QDir::setCurrent(dir_.path()));

  bitmap_ = Encode(Filled(40, 30, Qt::red), "bmp");
  icon_ = Encode(Filled(32, 32, Qt::green), "ico");
  jpeg_ = Encode(Filled(64, 48, Qt::blue), "jpg");

  Write("picture.bmp", bitmap_);
  Write("UPPER.BMP", bitmap_);
  Write("\xd1\xf5\xe5\xec\xe0.bmp", bitmap_);  // "Схема" in Windows-1251
  // The negative height means that the top row is stored first. A row of 2 * 3 = 6 bytes is padded
  // to 8, hence 8 * 3 bytes of pixels.
  Write("top-down.bmp", CraftedBitmap(2, -3, 24, 0, QByteArray(8 * 3, '\x40')));
  // The 12-byte core header has 16-bit dimensions. Its two rows of 6 bytes are padded to 8 each,
  // which makes the 16 bytes of pixels.
  Write("core.bmp", "BM" + Le32(14 + 12 + 16) + Le32(0) + Le32(14 + 12) + Le32(12) + Le16(2) +
                        Le16(2) + Le16(1) + Le16(24) + QByteArray(16, '\x7f'));
  Write("picture.png", Encode(Filled(4, 4, Qt::red), "png"));
  Write("picture.PnG", Encode(Filled(4, 4, Qt::red), "png"));
  // The content is a valid bitmap, so a refusal of this file or of the next one can come from the
  // name alone.
  Write("noextension", bitmap_);
  Write("trailing.", bitmap_);
  QVERIFY(QDir().mkpath("folder.bmp"));
  QVERIFY(QDir().mkpath("archive.bmp"));
  Write("archive.bmp/inside", bitmap_);

  Write("text.bmp", "just some text, no bitmap");
  Write("empty.bmp", "");
  Write("jpeg.bmp", jpeg_);
  Write("truncated.bmp", bitmap_.left(bitmap_.size() - 10));
  Write("file-header-cut.bmp", bitmap_.left(10));
  Write("info-header-cut.bmp", bitmap_.left(14 + 20));
  // An 8-bit palette takes 256 * 4 = 1024 bytes, of which 100 are left.
  Write("palette-cut.bmp", CraftedBitmap(2, 2, 8, 0, QByteArray(8, '\0')).left(14 + 40 + 100));
  // There are no pixel bytes here or in the next two files. The expected message is the one for an
  // invalid picture, not a read error, so the dimensions have to be checked before pixels are
  // read.
  Write("wide.bmp", CraftedBitmap(40000, 1, 24, 0, {}));
  // Each side is below 32768, so this file tests the limit on the product: 400 million pixels.
  Write("huge.bmp", CraftedBitmap(20000, 20000, 1, 0, {}));
  Write("zero-width.bmp", CraftedBitmap(0, 5, 24, 0, {}));
  Write("seven-bits.bmp", CraftedBitmap(2, 2, 7, 0, QByteArray(16, '\0')));
  // Compression 1 is run-length coding for 8-bit pixels and contradicts the 24 bits.
  Write("rle-at-24-bits.bmp", CraftedBitmap(2, 2, 24, 1, QByteArray(16, '\0')));

  Write("icon.ico", icon_);
  Write("ICON.Ico", icon_);
  Write("bitmap.ico", bitmap_);
  QByteArray cursor = icon_;
  // The 16-bit field at 2 holds the file type: 1 for an icon, 2 for a cursor.
  Patch(cursor, 2, Le16(2));
  Write("cursor.ico", cursor);
  Write("no-images.ico", Le16(0) + Le16(1) + Le16(0));
  // Three entries are announced, which take 48 bytes, but 16 follow.
  Write("directory-cut.ico", Le16(0) + Le16(1) + Le16(3) + QByteArray(16, '\0'));
  Write("image-cut.ico", icon_.left(icon_.size() - 100));
  QByteArray coreIcon = icon_;
  // The image starts behind the header and its single entry, at 22, with the size of its info
  // header. The value 12 turns that into a core header.
  Patch(coreIcon, 6 + 16, Le32(12));
  Write("core-header.ico", coreIcon);
  const QByteArray png = Encode(Filled(2, 2, Qt::red), "png");
  QByteArray hugePng = png;
  // The width follows the 8-byte signature and the 4-byte length and 4-byte type of the first
  // chunk, hence offset 16.
  Patch(hugePng, 16, QByteArray::fromHex("00009c40"));  // IHDR width 40000
  const QByteArray png64 = Encode(Filled(64, 64, Qt::red), "png");
  // The entry gives 0x40 = 64 for width and height, and the image begins at 6 + 16 = 22.
  Write("png.ico", Le16(0) + Le16(1) + Le16(1) + QByteArray::fromHex("40400000") + Le16(1) +
                       Le16(32) + Le32(png64.size()) + Le32(22) + png64);
  Write("huge-png.ico", Le16(0) + Le16(1) + Le16(1) + QByteArray(8, '\0') + Le32(hugePng.size()) +
                            Le32(22) + hugePng);

  // A data file that cannot be opened yields empty bytes and the setup goes on, so look for a
  // missing file when a metafile row fails.
  const auto fixture = [](const char* name) {
    QFile file(QStringLiteral(HOBCALC_TEST_DATA "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  Write("CHART.EMF", fixture("chart-libreoffice.emf"));
  Write("Chart.Wmf", fixture("chart-libreoffice.wmf"));
  // In this file and the next the extension contradicts the content. Both are expected to load, so
  // the metafile reader has to tell the two formats apart by their bytes.
  Write("enhanced.wmf", fixture("chart-inkscape.emf"));
  Write("placeable.emf", fixture("chart-inkscape.wmf"));
  Write("text.emf", "just some text, no metafile");
  Write("jpeg.wmf", jpeg_);

  Write("photo.jpg", jpeg_);
  Write("PHOTO.JPEG", jpeg_);
  Write("text.jpg", "just some text, no JPEG");
  Write("bitmap.jpg", bitmap_);
  Write("empty.jpg", "");
  Write("header-cut.jpg", jpeg_.left(20));
  QByteArray huge = jpeg_;
  const qsizetype frame = JpegMarker(huge, 0xC0);
  // JpegMarker returns -1 for a missing marker, and the patch would then land at offset 4.
  QVERIFY(frame > 0);
  // The height comes after the marker (2 bytes), the length (2) and the sample precision (1),
  // hence + 5; 0x9c40 is 40000.
  Patch(huge, frame + 5, QByteArray::fromHex("9c40"));  // 40000 rows
  Write("huge.jpg", huge);
}

// The unlink uses a relative name, so it has to come before the old current directory is restored.
void TestPictures::cleanupTestCase() {
  ::unlink("\xd1\xf5\xe5\xec\xe0.bmp");  // a name QDir cannot spell to remove it
  QDir::setCurrent(previousDirectory_);
}

void TestPictures::loadFailures_data() {
  QTest::addColumn<QByteArray>("path");
  QTest::addColumn<QString>("message");
  const auto row = [](const char* tag, const QByteArray& path, const QString& message) {
    QTest::newRow(tag) << path << message;
  };
  // The extension is quoted as written, without the full stop: PnG stays PnG. Names without an
  // extension leave the brackets with just the full stop.
  const QString unknown = QStringLiteral("Unknown picture file extension (.%1)");
  row("other extension", "picture.png", unknown.arg("png"));
  row("extension as written", "picture.PnG", unknown.arg("PnG"));
  row("no extension", "noextension", unknown.arg(""));
  row("empty path", "", unknown.arg(""));
  row("full stop at the end", "trailing.", unknown.arg(""));
  // The last full stop belongs to the directory, so the file itself has no extension.
  row("full stop in a directory", "archive.bmp/inside", unknown.arg(""));

  const QString cannotOpen = QStringLiteral("Cannot open file \"%1\". %2");
  row("missing, relative", "missing.jpg",
      cannotOpen.arg(Absolute("missing.jpg"), strerror(ENOENT)));
  row("missing, absolute", Absolute("gone.wmf").toLocal8Bit(),
      cannotOpen.arg(Absolute("gone.wmf"), strerror(ENOENT)));
  // The name passes the check of the extension and the attempt to open it fails. The text is the
  // system's EISDIR one, unlike the "Not a regular file" expected for a FIFO, a socket or a
  // device.
  row("directory", "folder.bmp", cannotOpen.arg(Absolute("folder.bmp"), strerror(EISDIR)));

  const QString bitmap = QStringLiteral("Bitmap image is not valid");
  row("text as bitmap", "text.bmp", bitmap);
  row("empty bitmap", "empty.bmp", bitmap);
  row("JPEG named .bmp", "jpeg.bmp", bitmap);
  row("bitmap wider than 32768", "wide.bmp", bitmap);
  row("bitmap beyond the pixel limit", "huge.bmp", bitmap);
  row("bitmap of no width", "zero-width.bmp", bitmap);
  row("bitmap of 7 bits", "seven-bits.bmp", bitmap);
  row("RLE at 24 bits", "rle-at-24-bits.bmp", bitmap);
  // Data that is acceptable as far as it goes but ends too soon is a read error, while
  // contradictory data is an invalid picture. An empty file counts among the invalid ones above.
  row("pixels cut", "truncated.bmp", "Stream read error");
  row("file header cut", "file-header-cut.bmp", "Stream read error");
  row("info header cut", "info-header-cut.bmp", "Stream read error");
  row("palette cut", "palette-cut.bmp", "Stream read error");

  const QString icon = QStringLiteral("Icon image is not valid");
  row("bitmap as icon", "bitmap.ico", icon);
  row("cursor", "cursor.ico", icon);
  row("icon without images", "no-images.ico", icon);
  row("icon image with a core header", "core-header.ico", icon);
  row("icon image beyond 32768", "huge-png.ico", icon);
  row("icon directory cut", "directory-cut.ico", "Stream read error");
  row("icon image cut", "image-cut.ico", "Stream read error");

  row("text as metafile", "text.emf", QStringLiteral("Metafile is not valid"));
  row("JPEG named .wmf", "jpeg.wmf", QStringLiteral("Metafile is not valid"));

  // The numbers come from jerror.h by name, so the expected texts follow the libjpeg this test is
  // built with.
  row("text as JPEG", "text.jpg", JpegError(JERR_NO_SOI));
  row("bitmap named .jpg", "bitmap.jpg", JpegError(JERR_NO_SOI));
  row("empty JPEG", "empty.jpg", JpegError(JERR_INPUT_EMPTY));
  row("JPEG header cut", "header-cut.jpg", JpegError(JERR_NO_IMAGE));
  row("JPEG beyond 32768", "huge.jpg", JpegError(JERR_IMAGE_TOO_BIG));
}

void TestPictures::loadFailures() {
  QFETCH(QByteArray, path);
  QFETCH(QString, message);
  try {
    LoadGraphicFromFile(path.toStdString());
    // QFAIL returns instead of throwing, so the handler below does not catch it.
    QFAIL("the picture loaded");
  } catch (const base::Exception& fault) {
    // The message may quote a path and is therefore decoded with the locale's encoding, as
    // Absolute does for the expected text.
    QCOMPARE(QString::fromLocal8Bit(fault.what()), message);
  }
}

void TestPictures::loadSizes_data() {
  QTest::addColumn<QByteArray>("path");
  QTest::addColumn<QSize>("size");
  QTest::newRow("bitmap") << QByteArray("picture.bmp") << QSize(40, 30);
  QTest::newRow("upper-case .BMP") << QByteArray("UPPER.BMP") << QSize(40, 30);
  QTest::newRow("8-bit name") << QByteArray("\xd1\xf5\xe5\xec\xe0.bmp") << QSize(40, 30);
  QTest::newRow("top-down bitmap") << QByteArray("top-down.bmp") << QSize(2, 3);
  QTest::newRow("OS/2 bitmap") << QByteArray("core.bmp") << QSize(2, 2);
  QTest::newRow("icon") << QByteArray("icon.ico") << QSize(32, 32);
  QTest::newRow("mixed-case .Ico") << QByteArray("ICON.Ico") << QSize(32, 32);
  QTest::newRow("icon of a PNG image") << QByteArray("png.ico") << QSize(64, 64);
  QTest::newRow("upper-case .EMF") << QByteArray("CHART.EMF") << QSize(400, 300);
  QTest::newRow("mixed-case .Wmf") << QByteArray("Chart.Wmf") << QSize(400, 300);
  QTest::newRow("enhanced metafile named .wmf") << QByteArray("enhanced.wmf") << QSize(401, 302);
  QTest::newRow("placeable metafile named .emf") << QByteArray("placeable.emf") << QSize(400, 300);
  QTest::newRow("JPEG") << QByteArray("photo.jpg") << QSize(64, 48);
  QTest::newRow("upper-case .JPEG") << QByteArray("PHOTO.JPEG") << QSize(64, 48);
}

void TestPictures::loadSizes() {
  QFETCH(QByteArray, path);
  QFETCH(QSize, size);
  const auto picture = LoadGraphicFromFile(path.toStdString());
  QCOMPARE(QSize(picture->Width(), picture->Height()), size);
}

void TestPictures::unreadableFile() {
  Write("secret.bmp", bitmap_);
  QVERIFY(::chmod("secret.bmp", 0) == 0);
  // Runs on each way out of the test, including the early returns inside QVERIFY and QFAIL. The
  // child leaves through _exit and skips it.
  const auto restore = qScopeGuard([] { ::chmod("secret.bmp", 0644); });
  const QString expected =
      QStringLiteral("Cannot open file \"%1\". %2").arg(Absolute("secret.bmp"), strerror(EACCES));
  // An ordinary user is refused directly, so no second process is needed.
  if (::geteuid() != 0) {
    try {
      LoadGraphicFromFile("secret.bmp");
      QFAIL("an unreadable file loaded");
    } catch (const EFOpenError& fault) {
      QCOMPARE(QString::fromLocal8Bit(fault.what()), expected);
    }
    return;
  }
  // Root reads every file, so a child that has become "nobody" tries instead.
  QVERIFY(::chmod(dir_.path().toLocal8Bit(), 0755) == 0);
  // The child cannot report through Qt Test, whose results live in the parent's memory, so it
  // sends the text of its exception through this pipe.
  int channel[2];
  QVERIFY(::pipe(channel) == 0);
  const pid_t child = ::fork();
  QVERIFY(child >= 0);
  if (child == 0) {
    ::close(channel[0]);
    // Stays as it is if the load succeeds, so the comparison in the parent then fails with a
    // telling text.
    std::string message = "loaded";
    // The group has to go first: once the user is no longer root, the process may not change its
    // group.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
      message = "cannot drop privileges";
    } else {
      try {
        LoadGraphicFromFile("secret.bmp");
      } catch (const std::exception& fault) {
        message = fault.what();
      }
    }
    const ssize_t written = ::write(channel[1], message.data(), message.size());
    ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
  }
  ::close(channel[1]);
  QByteArray message;
  char chunk[256];
  // Reads until end of file, which comes when no write end is open any more. That is why the
  // parent closes its own copy before this loop.
  for (ssize_t got; (got = ::read(channel[0], chunk, sizeof chunk)) > 0;)
    message.append(chunk, got);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  QCOMPARE(QString::fromLocal8Bit(message), expected);
}

void TestPictures::lockedFile() {
  Write("locked.jpg", jpeg_);
  const int holder = ::open("locked.jpg", O_RDONLY);
  QVERIFY(holder >= 0);
  // A flock lock belongs to the open file and not to the process, so the loader's own open of the
  // same file conflicts with it even here. The expected EWOULDBLOCK means that the loader must ask
  // for its lock without waiting.
  QVERIFY(::flock(holder, LOCK_EX) == 0);
  try {
    LoadGraphicFromFile("locked.jpg");
    QFAIL("a file locked by a writer loaded");
  } catch (const EFOpenError& fault) {
    QCOMPARE(QString::fromLocal8Bit(fault.what()),
             QStringLiteral("Cannot open file \"%1\". %2")
                 .arg(Absolute("locked.jpg"), strerror(EWOULDBLOCK)));
  }
  // Another reader's shared lock does not keep it out.
  QVERIFY(::flock(holder, LOCK_SH) == 0);
  // The call above turned the exclusive lock of the same descriptor into a shared one, and shared
  // locks go together.
  QCOMPARE(LoadGraphicFromFile("locked.jpg")->Width(), 64);
  ::close(holder);
}

// A FIFO whose writer never writes, a socket and a device are refused before anything is read
// from them: none may keep the user-interface thread waiting or fill its memory.
void TestPictures::specialFilesAreNotRead_data() {
  QTest::addColumn<QByteArray>("path");
  QVERIFY(::mkfifo("silent.jpg", 0600) == 0);
  // Binding creates the socket's file, and closing the descriptor leaves that file in place.
  const int address = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  QVERIFY(address >= 0);
  sockaddr_un name{};
  name.sun_family = AF_UNIX;
  // The address field is short (108 bytes on Linux). The relative name fits whatever the length of
  // the temporary directory's path.
  std::strcpy(name.sun_path, "socket.ico");
  QVERIFY(::bind(address, reinterpret_cast<sockaddr*>(&name), sizeof name) == 0);
  ::close(address);
  // The link's target is what counts: /dev/zero never ends, so a reader looking for the end of the
  // file would not finish.
  QVERIFY(::symlink("/dev/zero", "zero.bmp") == 0);
  QTest::newRow("FIFO with a silent writer") << QByteArray("silent.jpg");
  QTest::newRow("socket") << QByteArray("socket.ico");
  QTest::newRow("device behind a link") << QByteArray("zero.bmp");
}

void TestPictures::specialFilesAreNotRead() {
  QFETCH(QByteArray, path);
  // Holding both ends, the test is a writer that never writes.
  const int writer = ::open("silent.jpg", O_RDWR | O_NONBLOCK | O_CLOEXEC);
  // Opened for reading and writing at once, a FIFO does not wait for a partner on Linux. It is
  // held open for each row, though just the FIFO row depends on it.
  QVERIFY(writer >= 0);
  const auto closeWriter = qScopeGuard([writer] { ::close(writer); });
  ::alarm(60);  // a read that blocks ends the test rather than hangs it
  const qint64 before = BytesReadByThisThread();
  try {
    LoadGraphicFromFile(path.toStdString());
    QFAIL("the file loaded");
  } catch (const EFOpenError& fault) {
    QCOMPARE(QString::fromLocal8Bit(fault.what()),
             QStringLiteral("Cannot open file \"%1\". Not a regular file").arg(Absolute(path)));
  }
  const qint64 after = BytesReadByThisThread();
  ::alarm(0);
  // The 4096 bytes leave room for reading the counter itself. Without a counter, -1, the error
  // message is the whole test.
  if (before >= 0) QVERIFY2(after - before < 4096, qPrintable(QString::number(after - before)));
}

// A file of 1 GiB that its first bytes refuse is not read further. The files are sparse, so
// they take no room on the disk.
void TestPictures::largeFilesAreJudgedByTheirFirstBytes_data() {
  QTest::addColumn<QByteArray>("path");
  QTest::addColumn<QByteArray>("start");
  QTest::addColumn<QString>("message");
  const QString bitmap = QStringLiteral("Bitmap image is not valid");
  QTest::newRow("bitmap of zeros") << QByteArray("zeros.bmp") << QByteArray() << bitmap;
  QTest::newRow("icon of zeros") << QByteArray("zeros.ico") << QByteArray()
                                 << QStringLiteral("Icon image is not valid");
  QTest::newRow("metafile of zeros")
      << QByteArray("zeros.emf") << QByteArray() << QStringLiteral("Metafile is not valid");
  QTest::newRow("JPEG of zeros") << QByteArray("zeros.jpg") << QByteArray()
                                 << JpegError(JERR_NO_SOI);
  // 16384 × 16384 at 32 bits: the pixels alone take the whole GiB, the headers do not fit.
  QTest::newRow("bitmap whose pixels do not fit")
      << QByteArray("cut.bmp") << CraftedBitmap(16384, 16384, 32, 0, {}).left(14 + 40)
      << QStringLiteral("Stream read error");
  // A header up to its first scan, 40000 rows high; what follows it is never read.
  QByteArray tall = jpeg_;
  Patch(tall, JpegMarker(tall, 0xC0) + 5, QByteArray::fromHex("9c40"));
  // Cuts behind the scan header, whose length is worked out as in JpegMarker, so that the header
  // is complete and the refusal is due to the height.
  const qsizetype scan = JpegMarker(tall, 0xDA);
  QTest::newRow("JPEG header beyond the limits")
      << QByteArray("tall.jpg")
      << tall.left(scan + 2 + ((uchar(tall[scan + 2]) << 8) | uchar(tall[scan + 3])))
      << JpegError(JERR_IMAGE_TOO_BIG);
}

void TestPictures::largeFilesAreJudgedByTheirFirstBytes() {
  QFETCH(QByteArray, path);
  QFETCH(QByteArray, start);
  QFETCH(QString, message);
  Write(path, start);
  // Extends the file to 1 GiB. The part behind the start bytes reads as zeros.
  QVERIFY(::truncate(path.constData(), off_t{1} << 30) == 0);
  const auto remove = qScopeGuard([path] { ::unlink(path.constData()); });
  const qint64 before = BytesReadByThisThread();
  try {
    LoadGraphicFromFile(path.toStdString());
    QFAIL("the file loaded");
  } catch (const base::Exception& fault) {
    QCOMPARE(QString::fromLocal8Bit(fault.what()), message);
  }
  const qint64 after = BytesReadByThisThread();
  // Comes after the check of the message, so that is tested even where the bytes are not counted.
  if (before < 0) QSKIP("the kernel does not count the bytes a thread reads");
  // Allows 64 KiB of the picture, plus 4096 bytes for reading the counter.
  QVERIFY2(after - before <= 64 * 1024 + 4096, qPrintable(QString::number(after - before)));
}

void TestPictures::bitmapScalesWithoutSmoothing() {
  QImage stripes(2, 1, QImage::Format_RGB32);
  stripes.setPixel(0, 0, qRgb(0, 0, 0));
  stripes.setPixel(1, 0, qRgb(255, 255, 255));
  const auto picture =
      LoadGraphicFromBytes(TGraphicKind::Bitmap, Encode(stripes, "bmp").toStdString());
  const QImage drawn = DrawnAt(*picture, QSize(8, 2));
  // Each source pixel becomes four columns: 0 to 3 black, 4 to 7 white. Smoothing would put greys
  // around the edge between columns 3 and 4.
  for (int x = 0; x < 8; ++x) {
    QCOMPARE(drawn.pixel(x, 1), x < 4 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  }
}

void TestPictures::bitmapDecodesRunLengthRows() {
  // Bottom row: a run of four of colour 1 and end of line; middle row: two of colour 2, then
  // the end of the bitmap, which leaves the rest at colour 0.
  const QByteArray rle = QByteArray::fromHex(
      "040100000202"
      "0001");
  const auto picture =
      LoadGraphicFromBytes(TGraphicKind::Bitmap, CraftedBitmap(4, 3, 8, 1, rle).toStdString());
  QCOMPARE(QSize(picture->Width(), picture->Height()), QSize(4, 3));
  const QImage drawn = DrawnAt(*picture, QSize(4, 3));
  // The first row in the data is the bottom one, y = 2. The grey palette makes colour 1 appear as
  // the level 1.
  QCOMPARE(drawn.pixel(3, 2), qRgb(1, 1, 1));
  QCOMPARE(drawn.pixel(1, 1), qRgb(2, 2, 2));
  QCOMPARE(drawn.pixel(3, 1), qRgb(0, 0, 0));
  QCOMPARE(drawn.pixel(0, 0), qRgb(0, 0, 0));
}

void TestPictures::bitmapPixelsBeyondItsPalette() {
  // Two palette entries, white and red, and pixels 0, 1 and 200: the last one shows black.
  QByteArray bitmap = CraftedBitmap(3, 1, 8, 0, QByteArray::fromHex("0001c800"));
  const qsizetype palette = 14 + 40;
  // Drops the 256 grey entries along with the pixels, to put a palette of two in their place. Its
  // entries are stored blue, green, red, so 0000ff00 is red.
  bitmap.truncate(palette);
  bitmap += QByteArray::fromHex(
                "ffffff00"
                "0000ff00") +
            QByteArray::fromHex("0001c800");
  Patch(bitmap, 14 + 32, Le32(2));       // biClrUsed
  // With two entries the pixels start at 54 + 8 = 62 instead of 1078.
  Patch(bitmap, 10, Le32(palette + 8));  // bfOffBits
  const auto picture = LoadGraphicFromBytes(TGraphicKind::Bitmap, bitmap.toStdString());
  const QImage drawn = DrawnAt(*picture, QSize(3, 1));
  QCOMPARE(drawn.pixel(0, 0), qRgb(255, 255, 255));
  QCOMPARE(drawn.pixel(1, 0), qRgb(255, 0, 0));
  QCOMPARE(drawn.pixel(2, 0), qRgb(0, 0, 0));
}

void TestPictures::iconShowsItsLargestImage() {
  // The largest image is in the middle, so taking the first or the last one would fail the test.
  const QByteArray icons =
      JoinIcons({Encode(Filled(16, 16, Qt::red), "ico"), Encode(Filled(48, 48, Qt::blue), "ico"),
                 Encode(Filled(24, 24, Qt::green), "ico")});
  const auto picture = LoadGraphicFromBytes(TGraphicKind::Icon, icons.toStdString());
  QCOMPARE(QSize(picture->Width(), picture->Height()), QSize(48, 48));
  QCOMPARE(DrawnAt(*picture, QSize(48, 48)).pixel(24, 24), qRgb(0, 0, 255));
}

void TestPictures::iconAppliesTheMaskOfATrueColourImage() {
  // 32 × 32 at 24 bits: black where the mask is set (as icon editors write it), green elsewhere.
  // The mask hides the top eight rows and, in the bottom row, the leftmost pixel.
  const int side = 32;
  QByteArray pixels, mask;
  // Row 0 is the bottom row, so the hidden rows 24 to 31 are the top eight on screen. A row takes
  // 32 * 3 = 96 bytes and needs no padding.
  for (int row = 0; row < side; ++row) {  // bottom-up
    const bool hidden = row >= side - 8;
    for (int x = 0; x < side; ++x) {
      const bool masked = hidden || (row == 0 && x == 0);
      pixels += masked ? QByteArray(3, '\0') : QByteArray::fromHex("00ff00");
    }
    // One bit per pixel makes 4 bytes a row. The highest bit of the first byte is the leftmost
    // pixel, hence 80000000.
    mask += hidden     ? QByteArray(4, '\xff')
            : row == 0 ? QByteArray::fromHex("80000000")
                       : QByteArray(4, '\0');
  }
  // An icon's info header gives the height of the colour rows and the mask rows together, 64 for a
  // 32-pixel image.
  const QByteArray image = Le32(40) + Le32(side) + Le32(2 * side) + Le16(1) + Le16(24) + Le32(0) +
                           Le32(pixels.size() + mask.size()) + Le32(0) + Le32(0) + Le32(0) +
                           Le32(0) + pixels + mask;
  const QByteArray icon = Le16(0) + Le16(1) + Le16(1) + QByteArray::fromHex("20200000") + Le16(1) +
                          Le16(24) + Le32(image.size()) + Le32(22) + image;
  const auto picture = LoadGraphicFromBytes(TGraphicKind::Icon, icon.toStdString());
  const QImage drawn = DrawnAt(*picture, QSize(side, side));
  int background = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) background += drawn.pixel(x, y) == qRgb(255, 255, 255);
  }
  // Eight hidden rows of 32 pixels and the single one in the corner make 257. A flipped or
  // mirrored mask would give the same count, so the pixels below check the position.
  QCOMPARE(background, 8 * side + 1);
  QCOMPARE(drawn.pixel(5, 3), qRgb(255, 255, 255));
  QCOMPARE(drawn.pixel(0, side - 1), qRgb(255, 255, 255));
  QCOMPARE(drawn.pixel(1, side - 1), qRgb(0, 255, 0));
  QCOMPARE(drawn.pixel(16, 16), qRgb(0, 255, 0));
}

void TestPictures::jpegReadsOnlyTheHeaderAtLoading_data() {
  QTest::addColumn<QByteArray>("jpeg");
  QTest::addColumn<bool>("grayscale");
  QTest::addColumn<bool>("progressive");
  QTest::addColumn<int>("format");
  QTest::addColumn<QRgb>("expected");
  const QImage colour = Filled(64, 48, Qt::blue);
  // The expected grey is read from the converted image, so it follows Qt's own weighting of the
  // colours.
  const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
  QTest::newRow("colour") << Encode(colour, "jpg") << false << false << int(QImage::Format_RGB888)
                          << qRgb(0, 0, 255);
  QTest::newRow("grey") << Encode(grey, "jpg") << true << false << int(QImage::Format_Grayscale8)
                        << grey.pixel(0, 0);
  QTest::newRow("progressive") << Encode(colour, "jpg", true) << false << true
                               << int(QImage::Format_RGB888) << qRgb(0, 0, 255);
}

void TestPictures::jpegReadsOnlyTheHeaderAtLoading() {
  QFETCH(QByteArray, jpeg);
  QFETCH(bool, grayscale);
  QFETCH(bool, progressive);
  QFETCH(int, format);
  QFETCH(QRgb, expected);
  const auto picture = LoadGraphicFromBytes(TGraphicKind::Jpeg, jpeg.toStdString());
  auto* image = dynamic_cast<pictures::TJpegGraphic*>(picture.get());
  QVERIFY(image);
  QCOMPARE(QSize(image->Width(), image->Height()), QSize(64, 48));
  QCOMPARE(image->Grayscale(), grayscale);
  QCOMPARE(image->Progressive(), progressive);
  // The header has supplied the size and both flags by now, yet no pixels exist until DrawnAt asks
  // for them.
  QVERIFY(image->Decoded().isNull());
  const QImage drawn = DrawnAt(*image, QSize(64, 48));
  QCOMPARE(int(image->Decoded().format()), format);
  QCOMPARE(image->Decoded().size(), QSize(64, 48));
  const QRgb centre = drawn.pixel(32, 24);
  for (int channel : {qRed(centre) - qRed(expected), qGreen(centre) - qGreen(expected),
                      qBlue(centre) - qBlue(expected)}) {
    // JPEG is lossy, so each channel may differ by up to 8: a blue of 250 instead of 255 still
    // passes.
    QVERIFY2(qAbs(channel) <= 8, qPrintable(QString::number(centre, 16)));
  }
}

void TestPictures::jpegDecodesOnceAndReuses() {
  const auto picture = LoadGraphicFromBytes(TGraphicKind::Jpeg, jpeg_.toStdString());
  auto* image = dynamic_cast<pictures::TJpegGraphic*>(picture.get());
  QVERIFY(image);
  DrawnAt(*image, QSize(64, 48));
  // The key identifies the image's data, and a second decoding would produce a new one. Drawing
  // larger and then smaller shows that the decoded image does not depend on the size asked for.
  const qint64 decoded = image->Decoded().cacheKey();
  DrawnAt(*image, QSize(617, 412));
  DrawnAt(*image, QSize(10, 7));
  QCOMPARE(image->Decoded().cacheKey(), decoded);
}

void TestPictures::jpegDecodeErrorAtFirstDrawing_data() {
  QTest::addColumn<QByteArray>("jpeg");
  QTest::addColumn<int>("code");
  // Without its quantization tables the header still reads; decoding needs them.
  QByteArray tableless = jpeg_;
  // A file may hold several such segments, so the search starts again after each removal until it
  // returns -1.
  for (qsizetype at; (at = JpegMarker(tableless, 0xDB)) > 0;) {
    tableless.remove(at, 2 + ((uchar(tableless[at + 2]) << 8) | uchar(tableless[at + 3])));
  }
  QTest::newRow("no quantization tables") << tableless << int(JERR_NO_QUANT_TABLE);
  // A progressive picture keeps all its coefficients while decoding: at 16000 × 16000 more
  // than libjpeg is allowed to take.
  QByteArray progressive = Encode(Filled(64, 48, Qt::blue), "jpg", true);
  const qsizetype frame = JpegMarker(progressive, 0xC2);
  QVERIFY(frame > 0);
  // Height and width lie side by side, and 0x3e80 is 16000. At two bytes a coefficient, the first
  // component alone takes 16000 * 16000 * 2 = 512 million bytes.
  Patch(progressive, frame + 5, QByteArray::fromHex("3e803e80"));
  QTest::newRow("progressive beyond the memory limit") << progressive << int(JERR_NO_BACKING_STORE);
}

void TestPictures::jpegDecodeErrorAtFirstDrawing() {
  QFETCH(QByteArray, jpeg);
  QFETCH(int, code);
  // Stands outside the try block: loading has to succeed, as the fault is to show in the drawing.
  const auto picture = LoadGraphicFromBytes(TGraphicKind::Jpeg, jpeg.toStdString());
  const QSize size(picture->Width(), picture->Height());
  try {
    DrawnAt(*picture, QSize(64, 48));
    QFAIL("the picture decoded");
  } catch (const EJpegError& fault) {
    QCOMPARE(fault.Code(), code);
    QCOMPARE(QString::fromLatin1(fault.what()), JpegError(code));
  }
  // Reported once: later paints draw nothing and raise nothing.
  const QImage again = DrawnAt(*picture, QSize(64, 48));
  // White is the untouched canvas. The second drawing is outside the try block, so another
  // exception would not be taken for the expected one.
  QCOMPARE(again.pixel(32, 24), qRgb(255, 255, 255));
  // The size comes from the header and has to survive the failed decoding.
  QCOMPARE(QSize(picture->Width(), picture->Height()), size);
}

// The class with Q_OBJECT is defined in this .cpp file, so the output of moc has to be included
// here, after the class.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
