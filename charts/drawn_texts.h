// The texts a picture draws, taken from its painter: drawing onto a DrawnTexts instead of an
// image of the same size collects every text item the painter hands on, as the chart shows it
// (plain and rich text alike, a run of one font at a time), and draws nothing.
#pragma once

#include <QPaintDevice>
#include <QStringList>
#include <memory>

namespace charts {

class DrawnTexts : public QPaintDevice {
 public:
  DrawnTexts(int width, int height);
  ~DrawnTexts() override;

  // The texts in the order they were drawn.
  const QStringList& Texts() const;

  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  class Engine;
  int width_;
  int height_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace charts
