// The plot of the all-variants window: Los against the feed S for every formula pair of a gear
// type, with the input's own feed marked and the value of each curve there; the pairs whose
// feed direction disagrees with S dashed. It draws the presentation library's plot
// (presentation/feed_plot.h) in the window's language.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "calc/calc.h"
#include "calc/machining_time.h"
#include "presentation/feed_plot.h"
#include "presentation/language.h"

class QChart;
class QChartView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QXYSeries;

class FeedPlot : public QWidget {
  Q_OBJECT
 public:
  // Points of each curve over the feed range.
  static constexpr int kPoints = calc::kPlotSamples;

  // The gear type and the inputs head the chart and the saved pictures. point is the decimal
  // separator of the request the window shows: the range fields are read and every number is
  // written with it.
  FeedPlot(calc::TGearType gear, const calc::TPlungeInput& input, char point,
           QWidget* parent = nullptr,
           presentation::Language language = presentation::Language::Russian);

  // Reads the two ends of the feed range and draws the curves anew; run by btnPlot and by
  // Enter in either field. With an unusable text, an empty range or one too wide or too narrow
  // it says so beside the fields, keeps the last curves and returns false.
  bool Replot();

  // The inputs of another calculation: the range starts anew around their feed, as in a new
  // plot, and the curves are drawn for them; the main time's inputs stay.
  void SetInputs(calc::TGearType gear, const calc::TPlungeInput& input, char point);

  QChart* Chart() const;
  double From() const { return from_; }
  double To() const { return to_; }

  // Write the chart as it is shown, through a temporary file that replaces path only once
  // complete (SaveUserFile). Throw base::Exception when the file cannot be written, leaving an
  // earlier file of that name as it was.
  void SavePng(const QString& path) const;
  void SaveSvg(const QString& path) const;

  // The tooltip for hovering series at point: the pair, S and Los of the nearest sampled point.
  QString HoverText(const QXYSeries* series, const QPointF& point) const;
  // A number as the program writes it, without a unit.
  QString Number(double value) const;

  QLineEdit* edtFrom = nullptr;
  QLineEdit* edtTo = nullptr;
  QLabel* lblRangeError = nullptr;
  QPushButton* btnPlot = nullptr;
  QPushButton* btnSavePng = nullptr;
  QPushButton* btnSaveSvg = nullptr;
  QChartView* View = nullptr;
  // The sampled values as a table, for reading them one by one (and by a screen reader):
  // shown in the chart's place while btnValues is down.
  QPushButton* btnValues = nullptr;
  QTableView* Values = nullptr;

  // The main time's inputs from the time tab: from then on chkTime switches the curves to T_o
  // against S (each breaks at S = 0, the time axis spans the finite values).
  void SetTimeInput(const calc::TTimeInput& time);
  QCheckBox* chkTime = nullptr;

 private:
  // Whether the curves drawn are T_o's (chkTime checked once the time is known), else Los's.
  bool ShowsTime() const;
  std::optional<calc::TTimeInput> time_;

  void Draw();
  void SetFeedTicks();
  void FillValues(const presentation::FeedPlotModel& plot);
  void AskAndSave(bool svg);

  calc::TGearType gear_;
  calc::TPlungeInput input_;
  char point_;
  presentation::Language language_;
  QStackedWidget* pages_ = nullptr;
  QStandardItemModel* values_ = nullptr;
  double from_ = 0.0, to_ = 0.0;
};
