// The scheme viewer driven through its real widgets: the fit arithmetic, both display modes,
// the scroll ranges, modal showing, a picture that fails at its first drawing, and repaints
// from the copy of the picture as shown.
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <random>

#include "calc/calc.h"
#include "ui/kit/FitSize.h"
#include "ui/pictures/LoadPicture.h"
#include "ui/pictures/PictureLimits.h"
#include "ui/pictures/RasterPicture.h"
#include "ui/pictures/tests/LittleEndian.h"
#include "ui/windows/Unit2.h"

namespace {

const QColor kFill(40, 110, 200);
const QColor kLastRow(Qt::red);
const QColor kLastColumn(Qt::green);

// A picture held in memory; counts its drawings and keeps the last target.
class ImageGraphic : public TGraphic {
 public:
  explicit ImageGraphic(QImage image) : image_(std::move(image)) {}
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void Draw(QPainter& painter, const QRect& target) override {
    ++draws;
    last_target = target;
    painter.drawImage(target, image_);
  }

  int draws = 0;
  QRect last_target;

 private:
  QImage image_;
};

// An ImageGraphic that draws as a metafile does, by replaying.
class ReplayedGraphic : public ImageGraphic {
 public:
  using ImageGraphic::ImageGraphic;
  bool Replays() const override { return true; }
};

// A recorded picture too large to keep a copy of; drawing it draws nothing.
class HugeReplayedGraphic : public TGraphic {
 public:
  int Width() const override { return static_cast<int>(pictures::kMaxSide) + 1; }
  int Height() const override { return 10; }
  void Draw(QPainter&, const QRect&) override { ++draws; }
  bool Replays() const override { return true; }

  int draws = 0;
};

// A picture whose first drawing fails, as a JPEG with damaged pixel data does.
class FailingGraphic : public TGraphic {
 public:
  int Width() const override { return 640; }
  int Height() const override { return 480; }
  void Draw(QPainter&, const QRect&) override {
    ++draws;
    throw base::Exception("JPEG error #53");
  }

  int draws = 0;
};

// A colour that tells which picture was drawn (tag) and at which size.
QColor SizeColour(QSize size, int tag) {
  return QColor(size.width() % 256, size.height() % 256, tag);
}

// A recorded picture that may be drawn on any thread, as a metafile, filled with its
// SizeColour. While its gate is closed a drawing waits, at most 20 s, so that a replay that
// blocks the event loop fails rather than hangs the test; a drawing called off ends at once.
// Its release, on whichever thread, sets *released.
class GatedGraphic : public TGraphic {
 public:
  GatedGraphic(int tag, std::atomic<bool>* released) : tag_(tag), released_(released) {}
  ~GatedGraphic() override {
    if (released_) *released_ = true;
  }
  int Width() const override { return 1000; }
  int Height() const override { return 800; }
  bool Replays() const override { return true; }
  bool DrawsOnAnyThread() const override { return true; }
  void Draw(QPainter& painter, const QRect& target) override {
    static const std::atomic<bool> never{false};
    DrawUnlessStopped(painter, target, never);
  }
  void DrawUnlessStopped(QPainter& painter, const QRect& target,
                         const std::atomic<bool>& stop) override {
    ++started;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (closed_ && !stop && std::chrono::steady_clock::now() < deadline)
        opened_.wait_for(lock, std::chrono::milliseconds(1));
    }
    if (stop) {
      ++stopped;
      return;
    }
    painter.fillRect(target, SizeColour(target.size(), tag_));
  }
  void SetClosed(bool closed) {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = closed;
    opened_.notify_all();
  }

  std::atomic<int> started{0};
  std::atomic<int> stopped{0};

 private:
  const int tag_;
  std::atomic<bool>* const released_;
  std::mutex mutex_;
  std::condition_variable opened_;
  bool closed_ = false;
};

// A recorded picture drawn on any thread whose drawings after the first fail.
class FailsAfterFirstGraphic : public TGraphic {
 public:
  int Width() const override { return 640; }
  int Height() const override { return 480; }
  bool Replays() const override { return true; }
  bool DrawsOnAnyThread() const override { return true; }
  void Draw(QPainter& painter, const QRect& target) override {
    if (draws++ > 0) throw base::Exception("Metafile is not valid");
    painter.fillRect(target, kFill);
  }

  std::atomic<int> draws{0};
};

// Filled, with its last row and its last column marked so the edges can be found on screen.
QImage MarkedImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kFill);
  for (int x = 0; x < width; ++x) image.setPixelColor(x, height - 1, kLastRow);
  for (int y = 0; y < height - 1; ++y) image.setPixelColor(width - 1, y, kLastColumn);
  return image;
}

std::unique_ptr<ImageGraphic> MakePicture(int width, int height) {
  return std::make_unique<ImageGraphic>(MarkedImage(width, height));
}

ImageGraphic* SetPicture(TForm2& form, int width, int height) {
  auto picture = MakePicture(width, height);
  ImageGraphic* raw = picture.get();
  form.Image1->SetPicture(std::move(picture));
  return raw;
}

QColor PixelOf(QWidget* widget, QPoint at) {
  return widget->grab().toImage().pixelColor(at);
}

// Whether place is where the viewer opens: its design place where the screen has room for it
// there; on a smaller screen (the test screen is 800 x 600) moved left just into the screen.
bool IsDesignPlace(const TForm2& form, const QPoint& place, const QSize& size) {
  const QRect area = form.screen()->availableGeometry();
  if (area.contains(QRect(QPoint(326, 164), form.frameGeometry().size())))
    return place == QPoint(326, 164);
  return place.y() == 164 && place.x() < 326 && place.x() + size.width() <= area.right() + 1;
}

bool ScrollBarsShown(TForm2& form, bool horizontal, bool vertical) {
  return form.horizontalScrollBar()->isVisible() == horizontal &&
         form.verticalScrollBar()->isVisible() == vertical;
}

// Shows form modally, runs while_open inside its modal loop once it is on screen, then closes
// it. A watchdog closes the viewer should while_open never return.
void RunModal(TForm2& form, const std::function<void()>& while_open) {
  QTimer::singleShot(0, &form, [&] {
    if (QTest::qWaitForWindowExposed(&form)) while_open();
    form.close();
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, &form, [&] { form.close(); });
  watchdog.start(20000);
  form.ShowModal();
}

// Closes every message box that comes up modal and keeps its text; works for any error report
// that uses a QMessageBox.
class MessageBoxCloser {
 public:
  explicit MessageBoxCloser(std::function<void()> on_box) : on_box_(std::move(on_box)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts << box->text();
      on_box_();
      box->done(QMessageBox::Ok);
    });
    timer_.start(10);
  }

  QStringList texts;

 private:
  std::function<void()> on_box_;
  QTimer timer_;
};

// Counts the paint events of a widget that are being delivered, by delivering them itself.
class PaintDepth : public QObject {
 public:
  explicit PaintDepth(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    ++depth;
    static_cast<QObject*>(watched)->event(event);
    --depth;
    return true;
  }

  int depth = 0;
};

}  // namespace

class TestUnit2 : public QObject {
  Q_OBJECT
 private slots:
  void fitSize_data();
  void fitSize();
  void opensAtDesignBoundsInNaturalMode();
  void escapeClosesTheViewer();
  void pictureIsNamedAfterTheChart();
  void naturalSizeScrollBarsWhereNeeded_data();
  void naturalSizeScrollBarsWhereNeeded();
  void naturalSizeLargePictureScrollsWithThePanel();
  void naturalSizeSmallPictureSitsTopLeftWithoutScrollBars();
  void tickingAndUntickingSwitchModes();
  void resizeInFitModeFitsAnew();
  void eachLoadSetsTheRanges();
  void failedLoadKeepsThePicture();
  void stateKeptFromOneShowingToTheNext();
  void drawFaultIsReportedOnceWhileViewerStaysOpen();
  void copyDrawsWhatDirectDrawingDrew_data();
  void copyDrawsWhatDirectDrawingDrew();
  void copyIsRemadeOnlyWhenSizeOrPictureChanges();
  void settledSizeIsReplayedOffTheEventLoop();
  void replayFaultIsReportedOnceFromTheUiThread();
};

void TestUnit2::fitSize_data() {
  QTest::addColumn<QSize>("picture");
  QTest::addColumn<QSize>("area");
  QTest::addColumn<QSize>("fitted");
  QTest::newRow("wide, height-limited") << QSize(800, 600) << QSize(617, 412) << QSize(549, 412);
  QTest::newRow("wide, enlarged, truncated")
      << QSize(300, 200) << QSize(617, 412) << QSize(617, 411);
  QTest::newRow("wide, width-limited") << QSize(800, 600) << QSize(617, 1000) << QSize(617, 462);
  QTest::newRow("square") << QSize(500, 500) << QSize(617, 412) << QSize(412, 412);
  QTest::newRow("square in a tall area") << QSize(500, 500) << QSize(300, 800) << QSize(300, 300);
  QTest::newRow("tall in a wide area") << QSize(200, 400) << QSize(617, 412) << QSize(206, 412);
  QTest::newRow("tall, width-limited") << QSize(400, 800) << QSize(100, 412) << QSize(100, 200);
  QTest::newRow("1x1") << QSize(1, 1) << QSize(617, 412) << QSize(412, 412);
  QTest::newRow("tiny into huge") << QSize(2, 1) << QSize(30000, 30000) << QSize(30000, 15000);
  QTest::newRow("huge into tiny") << QSize(32768, 32767) << QSize(3, 3) << QSize(3, 2);
  QTest::newRow("thin strip") << QSize(32768, 1) << QSize(617, 412) << QSize(617, 0);
  QTest::newRow("empty area") << QSize(800, 600) << QSize(0, 0) << QSize(0, 0);
  QTest::newRow("empty picture") << QSize(0, 10) << QSize(617, 412) << QSize(0, 0);
}

void TestUnit2::fitSize() {
  QFETCH(QSize, picture);
  QFETCH(QSize, area);
  QFETCH(QSize, fitted);
  QCOMPARE(FitSize(picture, area), fitted);
}

void TestUnit2::opensAtDesignBoundsInNaturalMode() {
  TForm2 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QVERIFY2(IsDesignPlace(form, form.pos(), form.size()), qPrintable(QString::number(form.x())));
  QCOMPARE(form.size(), QSize(617, 446));
  QCOMPARE(form.Panel1->geometry(), QRect(0, 0, 617, 34));
  QCOMPARE(form.Panel1->frameStyle(), QFrame::Panel | QFrame::Raised);
  QCOMPARE(form.Image1->geometry(), QRect(0, 34, 617, 412));
  QCOMPARE(form.CheckBox1->pos(), QPoint(9, 8));
  QCOMPARE(form.CheckBox1->text(), QStringLiteral("вписать в окно"));
  QVERIFY(!form.CheckBox1->isChecked());
  QVERIFY(!form.Image1->Stretch && !form.Image1->Proportional && !form.Image1->Center);
  QCOMPARE(QApplication::focusWidget(), form.CheckBox1);
  QVERIFY(ScrollBarsShown(form, false, false));
  const Qt::WindowFlags flags = form.windowFlags();
  QVERIFY(flags & Qt::WindowMinimizeButtonHint);
  QVERIFY(flags & Qt::WindowMaximizeButtonHint);
  QVERIFY(flags & Qt::WindowCloseButtonHint);
}

void TestUnit2::pictureIsNamedAfterTheChart() {
  TForm2 form;
  form.setWindowTitle(QStringLiteral("Косозубое колесо"));
  QCOMPARE(QAccessible::queryAccessibleInterface(form.Image1)->text(QAccessible::Name),
           QStringLiteral("Схемы обработки: Косозубое колесо"));
}

void TestUnit2::escapeClosesTheViewer() {
  TForm2 form;
  bool closed = false;
  RunModal(form, [&] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    closed = !form.isVisible();
  });
  QVERIFY(closed);
}

void TestUnit2::naturalSizeScrollBarsWhereNeeded_data() {
  // The client area is 617 x 446 with the picture 34 px down; a bar takes room from the other
  // direction.
  QTest::addColumn<QSize>("picture");
  QTest::addColumn<bool>("horizontal");
  QTest::addColumn<bool>("vertical");
  QTest::newRow("fits") << QSize(617, 412) << false << false;
  QTest::newRow("too wide") << QSize(1000, 100) << true << false;
  QTest::newRow("too tall") << QSize(200, 800) << false << true;
  QTest::newRow("too tall by the panel only") << QSize(200, 413) << false << true;
  QTest::newRow("both") << QSize(1000, 800) << true << true;
  QTest::newRow("tall, so too wide for the room left") << QSize(612, 800) << true << true;
  QTest::newRow("wide, so too tall for the room left") << QSize(1000, 407) << true << true;
}

void TestUnit2::naturalSizeScrollBarsWhereNeeded() {
  QFETCH(QSize, picture);
  QFETCH(bool, horizontal);
  QFETCH(bool, vertical);
  TForm2 form;
  SetPicture(form, picture.width(), picture.height());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QVERIFY(ScrollBarsShown(form, horizontal, vertical));

  // Scrolled to the end both ways, the picture's last row and last column are in view, and
  // where a bar shows they lie exactly at the client area's edge.
  QWidget* client = form.viewport();
  QScrollBar* hbar = form.horizontalScrollBar();
  QScrollBar* vbar = form.verticalScrollBar();
  hbar->setValue(hbar->maximum());
  vbar->setValue(vbar->maximum());
  const int last_row = 34 + picture.height() - 1 - vbar->value();
  const int last_column = picture.width() - 1 - hbar->value();
  QVERIFY(last_row < client->height());
  QVERIFY(last_column < client->width());
  if (vertical) QCOMPARE(last_row, client->height() - 1);
  if (horizontal) QCOMPARE(last_column, client->width() - 1);
  QCOMPARE(PixelOf(client, QPoint(0, last_row)), kLastRow);
  QCOMPARE(PixelOf(client, QPoint(last_column, last_row - 1)), kLastColumn);
}

void TestUnit2::naturalSizeLargePictureScrollsWithThePanel() {
  TForm2 form;
  ImageGraphic* picture = SetPicture(form, 1000, 800);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.HorzScrollBar.Range(), 1000);
  QCOMPARE(form.VertScrollBar.Range(), 800 + 34);
  form.Image1->repaint();
  QCOMPARE(picture->last_target, QRect(0, 0, 1000, 800));

  // Scrolling down takes the panel out of view together with the top of the picture.
  QWidget* client = form.viewport();
  form.verticalScrollBar()->setValue(34);
  QCOMPARE(form.Panel1->mapTo(client, QPoint(0, form.Panel1->height())).y(), 0);
  QCOMPARE(form.Image1->mapTo(client, QPoint(0, 0)).y(), 0);
  form.verticalScrollBar()->setValue(0);
  QCOMPARE(form.Panel1->mapTo(client, QPoint(0, 0)).y(), 0);
}

void TestUnit2::naturalSizeSmallPictureSitsTopLeftWithoutScrollBars() {
  TForm2 form;
  SetPicture(form, 200, 100);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QVERIFY(ScrollBarsShown(form, false, false));
  QCOMPARE(form.Image1->geometry(), QRect(0, 34, 617, 412));
  const QColor background = form.palette().color(QPalette::Button);
  QCOMPARE(PixelOf(form.Image1, QPoint(0, 0)), kFill);
  QCOMPARE(PixelOf(form.Image1, QPoint(199, 99)), kLastRow);
  QCOMPARE(PixelOf(form.Image1, QPoint(200, 50)), background);
  QCOMPARE(PixelOf(form.Image1, QPoint(50, 100)), background);
}

void TestUnit2::tickingAndUntickingSwitchModes() {
  TForm2 form;
  ImageGraphic* picture = SetPicture(form, 1000, 800);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.verticalScrollBar()->setValue(100);

  QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
  QVERIFY(form.CheckBox1->isChecked());
  QVERIFY(form.Image1->Stretch && form.Image1->Proportional);
  QCOMPARE(form.HorzScrollBar.Range(), 0);
  QCOMPARE(form.VertScrollBar.Range(), 0);
  QVERIFY(ScrollBarsShown(form, false, false));
  QCOMPARE(form.Panel1->mapTo(form.viewport(), QPoint(0, 0)), QPoint(0, 0));
  QCOMPARE(form.Image1->geometry(), QRect(0, 34, 617, 412));
  form.Image1->repaint();
  QCOMPARE(picture->last_target, QRect(0, 0, 515, 412));

  QTest::keyClick(form.CheckBox1, Qt::Key_Space);
  QVERIFY(!form.CheckBox1->isChecked());
  QVERIFY(!form.Image1->Stretch && !form.Image1->Proportional);
  QCOMPARE(form.HorzScrollBar.Range(), 1000);
  QCOMPARE(form.VertScrollBar.Range(), 834);
  QVERIFY(ScrollBarsShown(form, true, true));
  form.Image1->repaint();
  QCOMPARE(picture->last_target, QRect(0, 0, 1000, 800));
}

void TestUnit2::resizeInFitModeFitsAnew() {
  TForm2 form;
  ImageGraphic* picture = SetPicture(form, 1000, 800);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.CheckBox1->setChecked(true);

  struct Case {
    QSize client;
    QRect target;
  };
  // Height-limited, then width-limited.
  for (const Case& c : {Case{{900, 500}, {0, 0, 582, 466}}, Case{{400, 700}, {0, 0, 400, 320}}}) {
    form.resize(c.client);
    QTRY_COMPARE(form.Image1->size(), c.client - QSize(0, 34));
    form.Image1->repaint();
    QCOMPARE(picture->last_target, c.target);
    QCOMPARE(form.HorzScrollBar.Range(), 0);
    QCOMPARE(form.VertScrollBar.Range(), 0);
    QVERIFY(ScrollBarsShown(form, false, false));
  }
}

void TestUnit2::eachLoadSetsTheRanges() {
  TForm2 form;
  SetPicture(form, 1000, 800);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QVERIFY(ScrollBarsShown(form, true, true));

  // A new picture at an unchanged window size brings its own ranges at once.
  SetPicture(form, 300, 200);
  QCOMPARE(form.HorzScrollBar.Range(), 300);
  QCOMPARE(form.VertScrollBar.Range(), 234);
  QVERIFY(ScrollBarsShown(form, false, false));
  SetPicture(form, 400, 2000);
  QCOMPARE(form.VertScrollBar.Range(), 2034);
  QVERIFY(ScrollBarsShown(form, false, true));

  // In fit mode a load leaves the ranges at 0.
  form.CheckBox1->setChecked(true);
  SetPicture(form, 1000, 800);
  QCOMPARE(form.HorzScrollBar.Range(), 0);
  QCOMPARE(form.VertScrollBar.Range(), 0);
  QVERIFY(ScrollBarsShown(form, false, false));
}

void TestUnit2::failedLoadKeepsThePicture() {
  TForm2 form;
  ImageGraphic* picture = SetPicture(form, 1000, 800);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QVERIFY_THROWS_EXCEPTION(base::Exception, form.Image1->LoadFromFile("no-such-scheme.png"));
  QCOMPARE(form.Image1->Picture(), picture);
  QCOMPARE(form.HorzScrollBar.Range(), 1000);
  QCOMPARE(form.VertScrollBar.Range(), 834);
}

void TestUnit2::stateKeptFromOneShowingToTheNext() {
  TForm2 form;
  SetPicture(form, 1000, 800);

  bool modal = false;
  QPoint first_place;
  QSize first_size;
  RunModal(form, [&] {
    modal = QApplication::activeModalWidget() == &form;
    first_place = form.pos();
    first_size = form.size();
    QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
    form.resize(700, 500);
    form.move(100, 80);
    QTest::qWait(20);
  });
  QVERIFY(modal);
  QVERIFY(IsDesignPlace(form, first_place, first_size));
  QCOMPARE(first_size, QSize(617, 446));
  QVERIFY(!form.isVisible());
  QVERIFY(!QApplication::activeModalWidget());

  bool checked = false, fitted = false, bars_hidden = false;
  QPoint place;
  QSize size;
  QRect image;
  RunModal(form, [&] {
    checked = form.CheckBox1->isChecked();
    fitted = form.Image1->Stretch && form.Image1->Proportional;
    bars_hidden = ScrollBarsShown(form, false, false) && form.HorzScrollBar.Range() == 0 &&
                  form.VertScrollBar.Range() == 0;
    place = form.pos();
    size = form.size();
    image = form.Image1->geometry();
    form.setWindowState(Qt::WindowMaximized);
    QTest::qWait(20);
  });
  QVERIFY(checked);
  QVERIFY(fitted);
  QVERIFY(bars_hidden);
  QCOMPARE(place, QPoint(100, 80));
  QCOMPARE(size, QSize(700, 500));
  QCOMPARE(image, QRect(0, 34, 700, 466));

  bool maximized = false;
  RunModal(form, [&] { maximized = form.isMaximized(); });
  QVERIFY(maximized);
}

void TestUnit2::drawFaultIsReportedOnceWhileViewerStaysOpen() {
  TForm2 form;
  auto failing = std::make_unique<FailingGraphic>();
  FailingGraphic* picture = failing.get();
  form.Image1->SetPicture(std::move(failing));

  // The report comes after the paint has returned, with the viewer still open.
  bool open_during_report = true;
  bool outside_paint = true;
  PaintDepth painting(form.Image1);
  MessageBoxCloser closer([&] {
    open_during_report = open_during_report && form.isVisible();
    outside_paint = outside_paint && painting.depth == 0;
  });
  int failed_draws = 0;
  ImageGraphic* replacement = nullptr;
  RunModal(form, [&] {
    QVERIFY(QTest::qWaitFor([&] { return !closer.texts.isEmpty(); }, 5000));
    // Repaints of the failed picture neither draw nor report again.
    form.Image1->repaint();
    form.resize(700, 500);
    QTest::qWait(100);
    failed_draws = picture->draws;
    // The failure belongs to that picture: the next one is drawn.
    replacement = SetPicture(form, 300, 200);
    form.Image1->repaint();
  });

  QCOMPARE(closer.texts.size(), 1);
  // The report may add its own closing full stop.
  QVERIFY2(closer.texts.first().startsWith(QStringLiteral("JPEG error #53")),
           qPrintable(closer.texts.first()));
  QVERIFY(open_during_report);
  QVERIFY(outside_paint);
  QCOMPARE(failed_draws, 1);
  QVERIFY(replacement && replacement->draws > 0);
}

namespace {

QByteArray Fixture(const char* name) {
  QFile file(QStringLiteral(HOBCALC_TEST_DATA "/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) qFatal("missing test picture %s", name);
  return file.readAll();
}

// A placeable Windows metafile of 200 x 100 pixels that inverts what lies beneath a rectangle
// (META_SETROP2 with R2_NOT, then META_RECTANGLE): it shows whether the copy starts from the
// background the picture is shown on.
QByteArray InvertingMetafile() {
  auto record = [](int function, std::initializer_list<int> parameters) {
    QByteArray bytes = Le32(3 + static_cast<int64_t>(parameters.size())) + Le16(function);
    for (int p : parameters) bytes += Le16(p);
    return bytes;
  };
  const QByteArray wmf_header =
      Le16(1) + Le16(9) + Le16(0x300) + Le32(0) + Le16(8) + Le32(0) + Le16(0);
  return Le32(0x9AC6CDD7) + Le16(0) + Le16(0) + Le16(0) + Le16(200) + Le16(100) + Le16(96) +
         Le32(0) + Le16(0) + wmf_header + record(0x0104, {6}) + record(0x041B, {80, 150, 20, 30}) +
         record(0, {});
}

// Pixels of no pattern that scaling could hide: each dropped or repeated pixel shows.
QByteArray NoiseBitmap(int width, int height) {
  QImage image(width, height, QImage::Format_RGB888);
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < width * 3; ++x) line[x] = static_cast<uchar>(random());
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

}  // namespace

void TestUnit2::copyDrawsWhatDirectDrawingDrew_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("fit");
  QTest::addColumn<QSize>("client");
  // Where a resize starts that ends at client, for the picture shown after the size settles;
  // empty for none.
  QTest::addColumn<QSize>("resizedFrom");
  const int bitmap = static_cast<int>(TGraphicKind::Bitmap);
  const int metafile = static_cast<int>(TGraphicKind::Metafile);
  QTest::newRow("raster reduced") << NoiseBitmap(1531, 997) << bitmap << true << QSize(617, 446)
                                  << QSize();
  QTest::newRow("raster enlarged")
      << NoiseBitmap(97, 61) << bitmap << true << QSize(617, 446) << QSize();
  QTest::newRow("raster, tall, odd size")
      << NoiseBitmap(301, 733) << bitmap << true << QSize(433, 391) << QSize();
  QTest::newRow("EMF natural") << Fixture("chart-inkscape.emf") << metafile << false
                               << QSize(617, 446) << QSize();
  QTest::newRow("EMF fitted") << Fixture("chart-libreoffice.emf") << metafile << true
                              << QSize(700, 500) << QSize();
  QTest::newRow("WMF natural") << Fixture("chart-libreoffice.wmf") << metafile << false
                               << QSize(617, 446) << QSize();
  QTest::newRow("WMF fitted") << Fixture("chart-inkscape.wmf") << metafile << true
                              << QSize(517, 333) << QSize();
  QTest::newRow("inverting natural")
      << InvertingMetafile() << metafile << false << QSize(617, 446) << QSize();
  QTest::newRow("inverting fitted")
      << InvertingMetafile() << metafile << true << QSize(617, 446) << QSize();
  QTest::newRow("EMF fitted, resized")
      << Fixture("chart-libreoffice.emf") << metafile << true << QSize(700, 500) << QSize(433, 391);
  QTest::newRow("WMF fitted, enlarged")
      << Fixture("chart-inkscape.wmf") << metafile << true << QSize(617, 446) << QSize(780, 540);
  QTest::newRow("inverting fitted, resized")
      << InvertingMetafile() << metafile << true << QSize(617, 446) << QSize(517, 333);
}

void TestUnit2::copyDrawsWhatDirectDrawingDrew() {
  QFETCH(QByteArray, bytes);
  QFETCH(int, kind);
  QFETCH(bool, fit);
  QFETCH(QSize, client);
  QFETCH(QSize, resizedFrom);
  TForm2 form;
  form.resize(client);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.CheckBox1->setChecked(fit);
  QWidget* viewport = form.viewport();
  const QRect area = form.Image1->geometry();
  // What lies under the picture, as the window paints it, with the picture drawn straight
  // onto it: how the viewer drew before it kept copies.
  QPixmap expected = viewport->grab(area);
  const auto kindOf = static_cast<TGraphicKind>(kind);
  form.Image1->SetPicture(LoadGraphicFromBytes(kindOf, bytes.toStdString()));
  const QRect dest = form.Image1->DestRect();
  QVERIFY(!dest.isEmpty());
  {
    QPainter painter(&expected);
    LoadGraphicFromBytes(kindOf, bytes.toStdString())->Draw(painter, dest);
  }
  if (!resizedFrom.isEmpty()) {
    // Shown settled at resizedFrom, then a corner dragged back to client, painted at each
    // step from the copy made at resizedFrom, then settled.
    const QSize middle = (resizedFrom + client) / 2;
    bool settled = false;
    for (const QSize& step : {resizedFrom, middle, middle + QSize(13, -7), client}) {
      form.resize(step);
      QTRY_COMPARE(form.Image1->size(), step - QSize(0, form.Panel1->height()));
      if (!settled) form.Image1->Settle();
      QTRY_VERIFY(!form.Image1->Replaying());
      settled = true;
      viewport->grab(area);
    }
    // A metafile is replayed at the settled size on the worker thread, and shown once done (the
    // timer may have started it already on a slow machine).
    form.Image1->Settle();
    QTRY_VERIFY(!form.Image1->Replaying());
  }
  // The first grab makes the copy, the second paints from it.
  viewport->grab(area);
  const QImage shown = viewport->grab(area).toImage();
  QCOMPARE(shown.size(), expected.size());
  QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
           expected.toImage().convertToFormat(QImage::Format_RGB32));
}

void TestUnit2::copyIsRemadeOnlyWhenSizeOrPictureChanges() {
  TForm2 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  auto repaints = [&](int times) {
    for (int i = 0; i < times; ++i) form.Image1->repaint();
  };

  // Fitted: drawn once for each size.
  form.CheckBox1->setChecked(true);
  ImageGraphic* raster = SetPicture(form, 1000, 800);
  repaints(3);
  QCOMPARE(raster->draws, 1);
  form.resize(700, 500);
  QTRY_COMPARE(form.Image1->size(), QSize(700, 466));
  repaints(3);
  QCOMPARE(raster->draws, 2);
  QCOMPARE(raster->last_target, QRect(0, 0, 582, 466));

  // A raster at natural size is its own copy.
  form.CheckBox1->setChecked(false);
  const int before = raster->draws;
  repaints(3);
  QVERIFY(raster->draws >= before + 3);

  // A recorded picture is kept at natural size too, and each new picture is drawn anew.
  auto replayed = std::make_unique<ReplayedGraphic>(QImage(300, 200, QImage::Format_RGB32));
  ReplayedGraphic* recorded = replayed.get();
  form.Image1->SetPicture(std::move(replayed));
  repaints(3);
  QCOMPARE(recorded->draws, 1);
  QCOMPARE(recorded->last_target, QRect(0, 0, 300, 200));

  // Fitted and recorded: replayed once the size has held still, not at each step; meanwhile
  // the last copy is shown scaled.
  form.CheckBox1->setChecked(true);
  auto chart = std::make_unique<ReplayedGraphic>(MarkedImage(1000, 800));
  ReplayedGraphic* fitted = chart.get();
  form.Image1->SetPicture(std::move(chart));
  repaints(3);
  QCOMPARE(fitted->draws, 1);
  for (const QSize& step : {QSize(650, 450), QSize(720, 520), QSize(800, 560)}) {
    form.resize(step);
    QTRY_COMPARE(form.Image1->size(), step - QSize(0, 34));
    repaints(2);
  }
  QCOMPARE(fitted->draws, 1);
  // The copy made at 582 x 466, stretched over the new 657 x 526.
  const QImage scaled = form.Image1->grab().toImage();
  QCOMPARE(scaled.pixelColor(10, 10), kFill);
  QCOMPARE(scaled.pixelColor(620, 500), kFill);
  QTRY_COMPARE(fitted->draws, 2);
  QCOMPARE(fitted->last_target, QRect(0, 0, 657, 526));
  repaints(3);
  QCOMPARE(fitted->draws, 2);
  form.CheckBox1->setChecked(false);

  // Beyond the picture size limit no copy is kept: it is drawn at every paint.
  auto huge = std::make_unique<HugeReplayedGraphic>();
  HugeReplayedGraphic* beyond = huge.get();
  form.Image1->SetPicture(std::move(huge));
  repaints(3);
  QVERIFY(beyond->draws >= 3);
}

void TestUnit2::settledSizeIsReplayedOffTheEventLoop() {
  TForm2 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.CheckBox1->setChecked(true);
  std::atomic<bool> firstReleased{false};
  auto gated = std::make_unique<GatedGraphic>(1, &firstReleased);
  GatedGraphic* first = gated.get();
  form.Image1->SetPicture(std::move(gated));
  form.Image1->repaint();  // the first drawing, at once
  // Through the viewport, which paints opaque as the screen does, so that every paint has the
  // pixel format of the copies.
  auto shown = [&] {
    return form.viewport()->grab(form.Image1->geometry()).toImage().pixelColor(5, 5);
  };
  auto fitted = [&] { return form.Image1->DestRect().size(); };
  auto resize = [&](QSize client) {
    form.resize(client);
    return QTest::qWaitFor([&] { return form.Image1->size() == client - QSize(0, 34); });
  };
  QCOMPARE(shown(), SizeColour(fitted(), 1));

  // While the replay at the settled size waits, the event loop runs on: a timer at frame rate
  // fires again and again, and the last copy is shown scaled.
  const QSize before = fitted();
  first->SetClosed(true);
  QVERIFY(resize(QSize(700, 500)));
  form.Image1->Settle();
  QVERIFY(form.Image1->Replaying());
  int frames = 0;
  QTimer frame;
  QObject::connect(&frame, &QTimer::timeout, [&] { ++frames; });
  frame.start(16);
  QVERIFY(QTest::qWaitFor([&] { return frames >= 3; }, 10000));
  QVERIFY(form.Image1->Replaying());
  QCOMPARE(shown(), SizeColour(before, 1));

  // A newer size calls that replay off; the one at the size after it is what shows.
  QVERIFY(resize(QSize(800, 560)));
  QTRY_COMPARE(first->stopped.load(), 1);
  first->SetClosed(false);
  form.Image1->Settle();
  QVERIFY(form.Image1->Replaying());
  QTRY_VERIFY(!form.Image1->Replaying());
  QCOMPARE(shown(), SizeColour(fitted(), 1));

  // A new picture during a replay: the old one is let go once the worker is done with it, and
  // its replay never shows.
  first->SetClosed(true);
  QVERIFY(resize(QSize(650, 450)));
  const int drawings = first->started;
  form.Image1->Settle();
  QVERIFY(form.Image1->Replaying());
  QTRY_COMPARE(first->started.load(), drawings + 1);
  form.Image1->SetPicture(std::make_unique<GatedGraphic>(2, nullptr));
  QVERIFY(!form.Image1->Replaying());
  QTRY_VERIFY(firstReleased);
  QCOMPARE(shown(), SizeColour(fitted(), 2));

  // A control destroyed during a replay calls it off and waits for the worker, which then lets
  // the picture go.
  std::atomic<bool> lastReleased{false};
  {
    TImage image;
    image.Stretch = image.Proportional = true;
    image.resize(400, 300);
    auto last = std::make_unique<GatedGraphic>(3, &lastReleased);
    GatedGraphic* gate = last.get();
    image.SetPicture(std::move(last));
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    image.repaint();
    gate->SetClosed(true);
    image.resize(500, 350);
    QTRY_COMPARE(image.size(), QSize(500, 350));
    image.Settle();
    QVERIFY(image.Replaying());
  }
  QTRY_VERIFY(lastReleased);
}

void TestUnit2::replayFaultIsReportedOnceFromTheUiThread() {
  TForm2 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.CheckBox1->setChecked(true);
  auto failing = std::make_unique<FailsAfterFirstGraphic>();
  FailsAfterFirstGraphic* picture = failing.get();
  form.Image1->SetPicture(std::move(failing));
  form.Image1->repaint();
  QThread* reportedOn = nullptr;
  QObject::connect(form.Image1, &TImage::DrawFailed,
                   [&reportedOn] { reportedOn = QThread::currentThread(); });
  MessageBoxCloser closer([] {});

  form.resize(700, 500);
  QTRY_COMPARE(form.Image1->size(), QSize(700, 466));
  form.Image1->Settle();
  QTRY_COMPARE(closer.texts.size(), 1);
  QVERIFY2(closer.texts.first().startsWith(QStringLiteral("Metafile is not valid")),
           qPrintable(closer.texts.first()));
  QCOMPARE(reportedOn, form.thread());
  // Neither repaints nor later sizes draw the failed picture again.
  form.resize(617, 446);
  QTRY_COMPARE(form.Image1->size(), QSize(617, 412));
  form.Image1->Settle();
  form.Image1->repaint();
  QVERIFY(!form.Image1->Replaying());
  QCOMPARE(picture->draws.load(), 2);
  QCOMPARE(closer.texts.size(), 1);
}

QTEST_MAIN(TestUnit2)
#include "tst_unit2.moc"
