#pragma once
// The report window the execution window places beside itself after a run:
// the steady-state report whole or one section at a time, and the transient
// report as text, as a graph (options 4 to 6) or, for option 6, as its peak
// temperature and emergency-exposure summaries. One instance lives for the
// program's life and works on the execution window its host names.

#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/ui/canvas.h"

#include "velcor/loads/steady_state_sections.h"
#include "velcor/loads/transient_data_form.h"
#include "velcor/loads/transient_report_host.h"

namespace platform::ui {
class PrinterCanvas;
}

namespace velcor::loads {

class TTransientForm : public QWidget {
  Q_OBJECT

 public:
  explicit TTransientForm(QWidget* owner = nullptr);

  // The execution window whose reports are shown; nullptr while there is none.
  void SetHost(TransientReportHost* host) { host_ = host; }
  TransientReportHost* Host() const { return host_; }

  // Sets the window up for the report the host's modes ask for.
  void FormShow();
  // Hides the window and gives the execution window back its tool bar.
  void FormClose();
  // Graph and text of options 4 to 6; `sender` is the button when pressed.
  void ReportButtonClick(QObject* sender);
  void ExposureTimeReportSpeedButtonClick();
  void ParticularSectionOfReportRGClick();
  void TransientParticularSectionOfReportRGClick();
  void ShowTransientText();
  void ShowReportSection(int item);
  void ShowPeakTemperatureReport();
  void SpeedButton1Click();
  void SB_CopyToClipClick();

  // Option 6 only: the exposure result lines of the selected (or all) cables.
  QStringList ComputeExposureIntervals(bool allCables);
  QStringList BuildExposureReport(const QStringList& results);
  // The exposure report of every cable into the run folder's "TransExposureTime.tab".
  void WriteExposureTimeFile();

  // A report text on the printer: the steady-state report starts a page at
  // every line "1"; other texts fill each page.
  static void PrintReportText(const QStringList& lines, bool steadyState, platform::ui::PrinterCanvas& printer);

  // The graph of options 4 to 6 (drawn on the window's canvas, shown when it paints).
  void ComputePlotRectangle();
  void FormResize();
  int XToPixel(double x) const;
  int YToPixel(double y) const;
  double PixelToX(int px) const;
  double PixelToY(int py) const;
  // The legend, scale and buttons brought up to the data, then the graph drawn.
  void DrawGraph();
  // The legend lists, their heading, the load-curve button and the curve
  // header brought up to the execution's data; widgets are touched only
  // where they differ. True when anything shown changed.
  bool UpdateGraphState();
  // The shown report follows the execution's cable selection and id column
  // (the graph's legend and scale, or the exposure report), asking for a
  // paint only when something changed.
  void FollowData();
  // FollowData once the events in hand are done; many asks make one.
  void FollowDataSoon();
  void FormMouseMove(int x, int y);
  void ListBox1DblClick();
  // A legend row: its swatch, then its text.
  void ListBox1DrawItem(QPainter& painter, int row, const QRect& rect, bool selected) const;
  void LoadCurveSpeedButtonClick();
  void HeatSourceSpeedButtonClick();
  const platform::ui::Canvas& GraphCanvas() const { return graph_; }
  platform::ui::Canvas& GraphCanvas() { return graph_; }
  // The colour dialog: the chosen colour, nothing when cancelled.
  std::function<std::optional<QColor>(const QColor& current)> ChooseColour;

  QString Picture(const QToolButton* button) const { return button->property("Picture").toString(); }

  QWidget* Panel3;
  QToolButton* ReportButton;
  QToolButton* ExposureTimeReportSpeedButton;
  QToolButton* LoadCurveSpeedButton;
  QToolButton* HeatSourceSpeedButton;
  QToolButton* SpeedButton1;
  QToolButton* SB_CopyToClip;
  QLabel* ReportCreatedLabel;
  QLabel* HeadingLabel1;
  QLabel* HeadingLabel2;
  QLabel* FeederLabel1;
  QLabel* LabelTitle;
  QLabel* LabelTitle2;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  TransientRadioGroup* ParticularSectionOfReportRG;
  TransientRadioGroup* TransientParticularSectionOfReportRG;
  QPlainTextEdit* Memo1;
  QListWidget* ListBox1;
  QListWidget* ListBoxPrint;
  QListWidget* CurveIndexListBox;

  bool PrintingGraph = false;
  int PlotTop = 0, PlotLeft = 0, PlotBottom = 0, PlotRight = 0;
  bool OneCircuitSelected = false;
  bool HeatInWattsPerMetre = false;
  QVariantList SavedTransientCurves;
  int ReportCutColumn = 0;
  QStringList ExposureResults;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  int Option() const;
  bool TextMode() const;
  void SetMemoLines(const QStringList& lines);
  void SetPicture(QToolButton* button, const char* picture);
  void ShowHint(QToolButton* button, int message);
  void SetHeadingsVisible(bool visible);
  void PrintGraph();
  bool GraphMode() const;
  bool ClockMode() const;
  // The temperature limit of a cable's design; nullopt without a design.
  std::optional<double> DesignLimit(const QString& cableId) const;
  // Draws the graph on the canvas from the data and the state; touches no widget.
  void RenderGraph();
  void DrawFrameAndAxes();
  void DrawNetworkHeading(int base, const std::optional<double>& limit);
  void RoundScales(QVariantList& curves) const;
  QString TimeTitle() const;
  void FitLegendHeadings();
  void DrawValueScale();
  void DrawHorizontalScale();
  void DrawCurrentScale(double top);
  void DrawLeftTitle(const QString& title);
  void DrawBottomTitle(const QString& title);
  void DrawRightTitle(const QString& title);
  void DrawTextAt(int x, int y, const QString& text);
  void DrawTitleColumn(int x, const QString& title, bool rightTitle);
  int ValueTickY(int k) const;
  bool CurrentScaleShown() const;

  platform::ui::Canvas graph_;
  bool followDataPending_ = false;

  TransientReportHost* host_ = nullptr;
};

}  // namespace velcor::loads
