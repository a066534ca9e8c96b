// The graph view of the transient results window: curves of options 4 to 6
// with their frame, scales, titles and legend, the temperature limit, the
// load or heat-source curve over the time axis and the read-out under the
// pointer.
#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <cmath>
#include <cstdint>

#include "velcor/core/editions.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/rounding.h"
#include "velcor/core/short_date_format.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/execution_record.h"
#include "velcor/loads/transient_curves.h"
#include "velcor/loads/transient_form.h"

namespace velcor::loads {

namespace {

using platform::ui::PenStyle;

// Fills the canvas and also backs the scale labels, so a label covers what lies beneath it without
// showing as a box.
const QColor kButtonFace(240, 240, 240);
constexpr int kTickLength = 10;
// The tick counts are also given to RoundScale, so the rounded range and the marks drawn on it
// divide in the same way. Changing one here changes both.
constexpr int kValueTicks = 10;
constexpr int kTimeTicks = 5;
// The clock axis covers one day, so five steps are 4.8 hours each.
constexpr double kClockStep = 24.0 / kTimeTicks;
constexpr int kSwatchWidth = 15;
constexpr int kSwatchHeight = 10;
constexpr int kSmallestTitlePoints = 1;

int Nearest(double value) { return core::RoundHalfEven(value); }

struct Header {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// Missing items read as 0, so an empty curve set gives a header of zeros. XToPixel and YToPixel
// recognise such a range by its equal ends and do not divide by it.
Header HeaderOf(const QVariantList& curves) {
  const QVariantList h = curves.value(kCurveSetHeader).toList();
  return {h.value(kHeaderXMin).toDouble(), h.value(kHeaderXMax).toDouble(), h.value(kHeaderYMin).toDouble(),
          h.value(kHeaderYMax).toDouble()};
}

// The header is a list inside a variant, so it is copied out, changed and stored back. It is
// padded with zeros up to the last index used here. The curve list itself must already have its
// header entry, as indexing does not lengthen a list.
void SetHeaderY(QVariantList& curves, double ymin, double ymax) {
  QVariantList h = curves.value(kCurveSetHeader).toList();
  while (h.size() <= kHeaderYMax) h << 0.0;
  h[kHeaderYMin] = ymin;
  h[kHeaderYMax] = ymax;
  curves[kCurveSetHeader] = h;
}

// Hour and minutes of a time of day in hours: 0.8 h past 5 reads "5:48".
QString ClockText(double hours) {
  // The small term lifts a time that is a rounding error short of the hour: 5.9999999999 gives
  // hour 6. The remainder is then slightly negative, is raised to 0, and the text reads "6:00".
  const double hour = std::floor(hours + 1e-9);
  // Multiplying by 0.6 turns the part of an hour into minutes behind the decimal point: 0.8
  // becomes 0.48, and the two digits after the point are taken as "48".
  const double fraction = std::max(0.0, hours - hour) * 0.6;
  return QString::number(int(hour)) + ":" + QString::number(fraction, 'f', 2).mid(2, 2);
}

// Pads but does not cut: an id longer than the width keeps its full length and pushes the later
// columns to the right.
QString Padded(const QString& text, int width) { return text.leftJustified(width, u' '); }

// Hands each row to the form, where the drawing code has the legend's items and palette at hand.
// The delegate is a child of the legend, itself a child of the form, so the reference is not used
// beyond the form's life.
class LegendRowPainter : public QStyledItemDelegate {
 public:
  LegendRowPainter(const TTransientForm& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    form_.ListBox1DrawItem(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
  }

 private:
  const TTransientForm& form_;
};

}  // namespace

void InstallLegendRowPainter(TTransientForm& form) {
  // A view does not take ownership of its delegate; the legend is given as parent so that the
  // delegate is deleted with it.
  form.ListBox1->setItemDelegate(new LegendRowPainter(form, form.ListBox1));
}

// The base delegate is not called, so the background, selection colours, swatch and text are drawn
// here. The text starts 21 pixels in, the swatch's 15 plus a gap of 6. A row without an item draws
// nothing.
void TTransientForm::ListBox1DrawItem(QPainter& painter, int row, const QRect& rect, bool selected) const {
  const QListWidgetItem* item = ListBox1->item(row);
  if (!item) return;
  const QPalette& colours = ListBox1->palette();
  painter.fillRect(rect, selected ? colours.highlight() : colours.base());
  const QPixmap swatch = item->icon().pixmap(QSize(kSwatchWidth, kSwatchHeight));
  painter.drawPixmap(rect.left() + 2, rect.top() + 2, swatch);
  painter.setFont(ListBox1->font());
  painter.setPen(selected ? colours.highlightedText().color() : colours.text().color());
  painter.drawText(QRect(rect.left() + kSwatchWidth + 6, rect.top(), rect.width(), rect.height()),
                   Qt::AlignLeft | Qt::AlignTop, item->text());
}

// The host is tested first because the later terms read through it. The button's state counts too:
// FormShow disables it for the steady-state report and for options up to 3, which have no graph.
bool TTransientForm::GraphMode() const {
  return host_ && !host_->ReportModes().SteadyStateReportMode && !TextMode() && ReportButton->isEnabled() &&
         Option() >= 4;
}

// Needs a host, which callers have checked. When true, the time axis is labelled from the event's
// hour instead of from the header, and RoundScales leaves the time range alone.
bool TTransientForm::ClockMode() const {
  return (core::IsDynamicRatingEdition()) && !host_->EventTimeText().isEmpty();
}

// The limit comes from SsTemp when normal temperatures are reported and from TrTemp otherwise,
// read as a whole number. A cable without a design gives nullopt, so callers can tell that case
// from a limit of 0.
std::optional<double> TTransientForm::DesignLimit(const QString& cableId) const {
  const execution::TExecutionRecord& record = host_->Record();
  const int design = record.FindCableDesign(cableId);
  if (design < 0) return std::nullopt;
  const int item = host_->ReportsNormalTemperatures() ? design::SsTemp.index : design::TrTemp.index;
  return double(core::ItemAsInteger(execution::EntryItem(record.CableDesigns, design, item)));
}

// Margins are shares of the window after the legend's width is taken off. For 640 by 480 with a
// legend of 143, option 6 and f at 0.03, the top is 14 + 32 = 46, the left 50, the right 497 -
// 74.55 = 422 and the bottom 432.
void TTransientForm::ComputePlotRectangle() {
  const int w = width(), h = height();
  const int legend = ListBox1->width();
  double f = 0.03;
  if (core::CurrentEngineKind() == core::EngineKind::Oracle) {
    // Room for the heading over the plot.
    if (host_ && host_->ShowsInstallationData())
      f = 0.16;
    else
      f = isMaximized() ? 0.07 : 0.08;
  }
  // Option 6 can show an ampere scale with its title on the right, so it leaves 15 % there instead
  // of 3 %.
  const double g = host_ && Option() == 6 ? 0.15 : 0.03;
  PlotTop = Nearest(h * f) + Panel3->height();
  PlotLeft = Nearest((w - legend) * 0.1);
  PlotRight = Nearest(w - legend - (w - legend) * g);
  PlotBottom = Nearest(h - h * 0.1);
}

void TTransientForm::FormResize() {
  ComputePlotRectangle();
  const int legendLeft = width() - ListBox1->width() - 5;
  // In a very low window the plot's bottom can lie above its top, and the height is then held at
  // 0.
  ListBox1->setGeometry(legendLeft, PlotTop, ListBox1->width(), std::max(0, PlotBottom - PlotTop));
  FitLegendHeadings();
  // Both heading lines at the legend's left, the second just over the legend.
  const int line = HeadingLabel1->sizeHint().height();
  HeadingLabel2->setGeometry(legendLeft, PlotTop - line, width() - legendLeft, line);
  HeadingLabel1->setGeometry(legendLeft, PlotTop - 2 * line, width() - legendLeft, line);
  HeadingLabel1->raise();
  HeadingLabel2->raise();
}

// The heading lines take the legend's width, their blanks shrinking with the
// font, so that each word stands over its column of the legend.
void TTransientForm::FitLegendHeadings() {
  constexpr double kSmallestPoints = 5;
  for (QLabel* heading : {HeadingLabel1, HeadingLabel2}) {
    // Each fit starts from the window's own font, not from the heading's present one, so a heading
    // can grow again when its text gets shorter. Shrinking stops at the smallest size even if the
    // text is still too wide.
    QFont fitted = font();
    while (QFontMetrics(fitted).horizontalAdvance(heading->text()) > ListBox1->width() &&
           fitted.pointSizeF() > kSmallestPoints)
      fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    // The font is set only when it differs, since setting it makes the label lay itself out and
    // paint again.
    if (heading->font() != fitted) heading->setFont(fitted);
  }
}

void TTransientForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

// Linear between the plot's edges and not clamped, so values outside the header's range fall
// outside the frame. With edges 50 and 422 and a range of 0 to 24, x = 12 gives 50 + 12 * 372 / 24
// = 236. A range of zero width gives 0.
int TTransientForm::XToPixel(double x) const {
  const Header h = HeaderOf(host_->TransientCurves());
  if (h.xmax == h.xmin) return 0;
  return Nearest(PlotLeft + (x - h.xmin) * (PlotRight - PlotLeft) / (h.xmax - h.xmin));
}

// Pixels count downwards, so the distance is measured from ymax. With edges 46 and 432 and a range
// of 0 to 100, y = 50 gives 46 + 193 = 239, while y = 100 gives the top edge.
int TTransientForm::YToPixel(double y) const {
  const Header h = HeaderOf(host_->TransientCurves());
  if (h.ymax == h.ymin) return 0;
  return Nearest(PlotTop + (h.ymax - y) * (PlotBottom - PlotTop) / (h.ymax - h.ymin));
}

// Undoes XToPixel up to its rounding. A plot without width gives xmin, which FormMouseMove counts
// as outside the plot, so no read-out appears.
double TTransientForm::PixelToX(int px) const {
  const Header h = HeaderOf(host_->TransientCurves());
  if (PlotRight == PlotLeft) return h.xmin;
  return double(px - PlotLeft) * (h.xmax - h.xmin) / (PlotRight - PlotLeft) + h.xmin;
}

double TTransientForm::PixelToY(int py) const {
  const Header h = HeaderOf(host_->TransientCurves());
  if (PlotBottom == PlotTop) return h.ymin;
  return double(PlotBottom - py) * (h.ymax - h.ymin) / (PlotBottom - PlotTop) + h.ymin;
}

// Amperes belong to one circuit's load, so the scale needs both the pressed button and a single
// selected circuit. DrawValueScale asks this too, and leaves the right edge free for it.
bool TTransientForm::CurrentScaleShown() const { return OneCircuitSelected && LoadCurveSpeedButton->isChecked(); }

// Each mark is worked out from the top instead of from the mark before, so rounding does not add
// up. The left and right scales share these positions and stay level: with edges 46 and 432, k = 5
// gives 239.
int TTransientForm::ValueTickY(int k) const {
  return Nearest(PlotTop + k * double(PlotBottom - PlotTop) / kValueTicks);
}

void TTransientForm::DrawTextAt(int x, int y, const QString& text) { graph_.TextOut(x, y, text); }

namespace {

// What a legend row shows, in a form that can be compared. The curve number counts from 1, because
// entry 0 is not used for a curve by the loops that number them.
struct LegendRow {
  QString text;
  QColor colour;
  int curve = 0;
  bool operator==(const LegendRow&) const = default;
};

// Reads the rows back from the widgets, so no second copy has to be kept in step. The colour comes
// from the item's user data, which UpdateGraphState stores with the swatch. A missing index row
// reads as 0, which matches no curve.
QList<LegendRow> LegendShown(const QListWidget& legend, const QListWidget& curveIndex) {
  QList<LegendRow> rows;
  for (int i = 0; i < legend.count(); ++i)
    rows.append({legend.item(i)->text(), legend.item(i)->data(Qt::UserRole).value<QColor>(),
                 curveIndex.item(i) ? curveIndex.item(i)->text().toInt() : 0});
  return rows;
}

}  // namespace

void TTransientForm::DrawGraph() {
  if (!host_) return;
  UpdateGraphState();
  RenderGraph();
}

// Works in a fixed order: the selection and heat-source unit first, as the bounds and the legend
// depend on them, then the header, then the legend. The header is changed in the host's own curve
// list, which is where the pixel conversions read it. The result tells FollowData whether a paint
// is needed.
bool TTransientForm::UpdateGraphState() {
  if (!host_) return false;
  const int option = Option();
  execution::TExecutionRecord& record = host_->Record();
  QVariantList& curves = host_->TransientCurves();
  const QStringList& references = host_->TransientReferenceCables();
  const QVariantList cables = execution::CableTableOf(record.GeneralData);
  // Curve n belongs to entry n - 1 of the reference list, which holds the number of its row in the
  // cable table. A missing entry gives 0.
  const auto baseOf = [&](int n) { return references.value(n - 1).toInt(); };
  const auto selected = [&](int b) { return Read(cables, cable::At(b, cable::Selected)) == 1; };
  const auto cableId = [&](int b) { return Read(cables, cable::At(b, cable::IdCab)); };
  bool changed = false;

  OneCircuitSelected = option == 6 && record.SelectedCircuitCount() == 1;
  // Equality here means a mismatch: the button is hidden though one circuit is selected, or not
  // hidden though that is not so.
  if (LoadCurveSpeedButton->isHidden() == OneCircuitSelected) {
    LoadCurveSpeedButton->setVisible(OneCircuitSelected);
    changed = true;
  }
  const bool feeders = host_->ShowsFeederIds();
  const QString heading = feeders ? FeederLabel1->text() : HeadingLabel1->toolTip();
  if (HeadingLabel1->text() != heading) {
    HeadingLabel1->setText(heading);
    FitLegendHeadings();
    changed = true;
  }
  HeatInWattsPerMetre = false;
  if (option == 6 && HeatSourceSpeedButton->isChecked())
    HeatInWattsPerMetre =
        host_->HeatSourceInWattsPerMetre(Padded(Read(record.GeneralData, general::HeatSourceId), 10)).value_or(false);

  // Several steps below rewrite the header. It is compared once, after the last of them, so that
  // intermediate values do not count as a change.
  const QVariant headerBefore = curves.value(kCurveSetHeader);
  ComputeCurveBounds(curves);
  if (OneCircuitSelected && !HeatInWattsPerMetre) {
    // With one circuit the lower bound goes 5 under the smallest point that lies below the design
    // limit. For points 62, 75 and 93 with a limit of 90, it becomes 57. If no point lies below
    // the limit, the bound is the limit less 5, here 85.
    float smallest = 999999;
    bool any = false;
    std::optional<double> lastLimit;
    for (int n = 1; n <= CurveCount(curves); ++n) {
      const int b = baseOf(n);
      if (!selected(b)) continue;
      lastLimit = DesignLimit(cableId(b));
      if (!lastLimit) continue;
      for (const QPointF& point : CurvePoints(curves.at(n).toList())) {
        if (point.y() >= *lastLimit) continue;
        smallest = std::min(smallest, float(point.y()));
        any = true;
      }
    }
    const Header h = HeaderOf(curves);
    // Without a limit to fall back on, the curves' own lower bound stays.
    if (any)
      SetHeaderY(curves, double(smallest) - 5, h.ymax);
    else if (lastLimit)
      SetHeaderY(curves, *lastLimit - 5, h.ymax);
  }
  // Rounding follows the new lower bound, so that the bound too ends on a round step, and comes
  // before the comparison, so that the rounded header is what gets compared.
  RoundScales(curves);
  if (curves.value(kCurveSetHeader) != headerBefore) changed = true;

  QList<LegendRow> legend;
  // With heat in watts per metre no cable curve is drawn, so the legend stays empty and the rows
  // shown before are removed.
  if (!HeatInWattsPerMetre) {
    QString phase = QStringLiteral("A");
    int previousBase = -1;
    for (int n = 1; n <= CurveCount(curves); ++n) {
      const int b = baseOf(n);
      // Successive curves with the same reference cable are further phases of one table row. The
      // first takes the phase from the table; if that is A, the next two become B and C. The
      // previous row is noted before the selection test, so the sequence also holds across curves
      // that are skipped.
      if (b == previousBase)
        phase = phase == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("C");
      else
        phase = Read(cables, cable::At(b, cable::PhaseId));
      previousBase = b;
      if (!selected(b)) continue;
      const QString id = feeders ? Read(cables, cable::At(b, cable::FeederId)) : cableId(b);
      const QString row =
          Padded(id, 10) + " " + Padded(QString::number(Read(cables, cable::At(b, cable::Circuit))), 2) + " " + phase;
      const QColor colour =
          platform::ui::ColorFromWindowsValue(std::uint32_t(curves.at(n).toList().value(kCurveColour).toLongLong()));
      legend.append({row, colour, n});
    }
  }
  // The lists are rebuilt only when a row differs, because clearing them would drop the current
  // row and ask for a paint. All three are filled in the same loop, which keeps their rows
  // parallel for ListBox1DblClick.
  if (legend != LegendShown(*ListBox1, *CurveIndexListBox)) {
    ListBox1->clear();
    ListBoxPrint->clear();
    CurveIndexListBox->clear();
    for (const LegendRow& row : legend) {
      QPixmap swatch(kSwatchWidth, kSwatchHeight);
      swatch.fill(row.colour);
      auto* item = new QListWidgetItem(QIcon(swatch), row.text, ListBox1);
      item->setData(Qt::UserRole, row.colour);
      ListBoxPrint->addItem(Padded(QString::number(row.curve), 2) + " " + row.text);
      CurveIndexListBox->addItem(QString::number(row.curve));
    }
    changed = true;
  }
  return changed;
}

void TTransientForm::FollowData() {
  // Cleared before the work, so a request that arrives while this runs is queued again instead of
  // being lost.
  followDataPending_ = false;
  if (!host_ || !isVisible()) return;
  // While the window is hidden nothing is followed; FormShow brings the view up to date when it
  // opens. In the graph, a paint is asked for only if the state changed.
  if (GraphMode() && UpdateGraphState()) update();
  if (TextMode() && ExposureTimeReportSpeedButton->isChecked()) {
    ExposureResults = ComputeExposureIntervals(false);
    SetMemoLines(BuildExposureReport(ExposureResults));
  }
}

void TTransientForm::FollowDataSoon() {
  if (followDataPending_) return;
  followDataPending_ = true;
  // The queued call runs after control returns to the event loop. A series of changes in one
  // handler therefore leads to a single refresh with the final data.
  QMetaObject::invokeMethod(this, &TTransientForm::FollowData, Qt::QueuedConnection);
}

// Needs a host, and a header already prepared by UpdateGraphState, as it reads the curves without
// changing them. The order of drawing is the order of layers: background, frame and scales, limit
// line and curves, then the load or heat-source curve on top.
void TTransientForm::RenderGraph() {
  // A window without width or height still gets a canvas of one pixel.
  graph_.Resize(std::max(1, width()), std::max(1, height()));
  // The margins also depend on the option, the engine and whether installation data is shown,
  // which can change without a resize.
  ComputePlotRectangle();
  execution::TExecutionRecord& record = host_->Record();
  const QVariantList& curves = host_->TransientCurves();
  const QStringList& references = host_->TransientReferenceCables();
  const QVariantList cables = execution::CableTableOf(record.GeneralData);
  const auto baseOf = [&](int n) { return references.value(n - 1).toInt(); };
  const auto selected = [&](int b) { return Read(cables, cable::At(b, cable::Selected)) == 1; };
  const auto cableId = [&](int b) { return Read(cables, cable::At(b, cable::IdCab)); };

  graph_.Brush().color = kButtonFace;
  graph_.Brush().style = platform::ui::BrushStyle::Solid;
  graph_.FillRect(0, 0, graph_.Width(), graph_.Height());
  // Font and pen are set back at the start, so that what the previous drawing left on the canvas
  // does not carry over.
  graph_.Font() = platform::ui::CanvasFont{QStringLiteral("Small Fonts"), 7};
  graph_.Pen() = platform::ui::CanvasPen{};
  DrawFrameAndAxes();
  const QString period = host_->HistoricalPeriodText();
  if (!period.isEmpty()) DrawTextAt(PlotLeft, height() - graph_.TextHeight(period), period);

  const Header h = HeaderOf(curves);
  // These keep the values of the last selected curve after the loop, and the ampere scale is
  // worked out from them. That suits a single selected circuit, the one case in which the scale is
  // drawn.
  double referenceCurrent = 0, loadFactor = 1;
  QString loadId;
  bool anyDrawn = false;
  if (!HeatInWattsPerMetre) {
    for (int n = 1; n <= CurveCount(curves); ++n) {
      const int b = baseOf(n);
      const QVariantList curve = curves.at(n).toList();
      const QColor colour = platform::ui::ColorFromWindowsValue(std::uint32_t(curve.value(kCurveColour).toLongLong()));
      if (selected(b)) {
        anyDrawn = true;
        const std::optional<double> limit = DesignLimit(cableId(b));
        if (OneCircuitSelected && core::CurrentEngineKind() == core::EngineKind::Oracle)
          DrawNetworkHeading(b, limit);
        // With the Oracle engine the limit is written in the heading over the plot; with other
        // engines it goes to the bottom right corner of the window.
        if (OneCircuitSelected && limit && core::CurrentEngineKind() != core::EngineKind::Oracle) {
          const QString text = "------ " + QString(host_->ReportsNormalTemperatures() ? "Normal" : "Emergency") +
                               " Temp: " + QString::number(*limit) + " deg.";
          DrawTextAt(PlotRight - graph_.TextWidth(text), height() - graph_.TextHeight(text), text);
        }
        // A limit at or above the top of the scale would fall on or outside the frame, so no line
        // is drawn for it. The pen goes back to solid before the curve is drawn.
        if (OneCircuitSelected && limit && *limit < h.ymax) {
          graph_.Pen().style = PenStyle::Dot;
          graph_.MoveTo(PlotLeft, YToPixel(*limit));
          graph_.LineTo(PlotRight, YToPixel(*limit));
          graph_.Pen().style = PenStyle::Solid;
        }
        const QVariantList assignment = Read(cables, cable::At(b, cable::LoadAssignment));
        referenceCurrent = core::ItemAsFloat(Read(cables, cable::At(b, cable::Results)).value(results::Ampacity.index));
        loadFactor = core::ItemAsFloat(assignment.value(load::ScalingFactor.index));
        loadId = core::ItemAsText(assignment.value(load::LoadId.index));

        graph_.Pen().color = colour;
        graph_.Font().color = colour;
        const QList<QPointF> points = CurvePoints(curve);
        for (int i = 0; i < points.size(); ++i) {
          const int px = XToPixel(points.at(i).x()), py = YToPixel(points.at(i).y());
          if (i == 0) graph_.MoveTo(px, py);
          graph_.LineTo(px, py);
          // On paper the curves carry their number at the first point, then at the fifth, tenth
          // and so on. It is the number that starts each row of ListBoxPrint. The pen is put back
          // on the point afterwards, so the next segment starts there.
          if (PrintingGraph && (i == 0 || (i + 1) % 5 == 0)) {
            graph_.Brush().style = platform::ui::BrushStyle::Clear;
            DrawTextAt(px, py - graph_.TextHeight(QStringLiteral("X")), QString::number(n));
            graph_.MoveTo(px, py);
          }
        }
        graph_.Font().color = Qt::black;
      }
      if (PrintingGraph) {
        graph_.MoveTo(PlotLeft, PlotTop);
        graph_.LineTo(PlotLeft, PlotBottom);
      }
    }
  }

  // An empty plot and legend say why.
  if (!HeatInWattsPerMetre && !anyDrawn) {
    const QString why = QStringLiteral("No cable selected: select cables to see their curves");
    DrawTextAt((PlotLeft + PlotRight - graph_.TextWidth(why)) / 2, (PlotTop + PlotBottom) / 2, why);
  }

  // The overlay shares the header's time range, so it lies over the same axis as the curves. If
  // both buttons are checked, the load curve goes first; the click handlers uncheck the other
  // button to keep them apart.
  CurveOnGraph overlay;
  overlay.xmin = h.xmin;
  overlay.xmax = h.xmax;
  overlay.networkEdition = core::CurrentEngineKind() == core::EngineKind::Oracle;
  if (ClockMode()) overlay.eventHour = host_->EventHour();
  if (LoadCurveSpeedButton->isChecked() && OneCircuitSelected) {
    overlay.portions = host_->CurvePortions(true, loadId);
    const double largest = DrawCurveOnGraph(graph_, PlotLeft, overlay, PlotBottom, PlotRight, PlotTop);
    // The curve is drawn first because its return value is needed for the scale. A reference
    // current of 400, a returned value of 1 and a scaling factor of 1.5 put 600 at the top.
    DrawCurrentScale(referenceCurrent * largest * loadFactor);
  } else if (HeatSourceSpeedButton->isChecked()) {
    overlay.load = false;
    overlay.portions = host_->CurvePortions(false, Read(record.GeneralData, general::HeatSourceId));
    DrawCurveOnGraph(graph_, PlotLeft, overlay, PlotBottom, PlotRight, PlotTop);
  }
}

// Widens the header to round steps so that the ticks read 0, 5, 10 rather than
// 0, 4.80, 9.60. The clock's time scale keeps its own steps.
void TTransientForm::RoundScales(QVariantList& curves) const {
  const Header h = HeaderOf(curves);
  const ScaleRange values = RoundScale(h.ymin, h.ymax, kValueTicks);
  SetHeaderY(curves, values.low, values.high);
  if (ClockMode()) return;
  const ScaleRange times = RoundScale(h.xmin, h.xmax, kTimeTicks);
  // Read again after SetHeaderY, which stored a new list; writing back an earlier copy would undo
  // the rounded y range.
  QVariantList header = curves.value(kCurveSetHeader).toList();
  header[kHeaderXMin] = times.low;
  header[kHeaderXMax] = times.high;
  curves[kCurveSetHeader] = header;
}

// Writes three lines upwards from the plot's top edge, into the room ComputePlotRectangle leaves
// for this engine. The brush is clear so that the texts do not blot out each other's background.
// The canvas font is saved and put back, because the scales and curve numbers use it after this.
void TTransientForm::DrawNetworkHeading(int b, const std::optional<double>& limit) {
  const QVariantList cables = execution::CableTableOf(host_->Record().GeneralData);
  const platform::ui::CanvasFont saved = graph_.Font();
  graph_.Font().name = QStringLiteral("Arial");
  graph_.Font().size = 8;
  graph_.Brush().style = platform::ui::BrushStyle::Clear;
  const int h = graph_.TextHeight(QStringLiteral("A"));
  if (limit) {
    const QString text = QString(host_->ReportsNormalTemperatures() ? "Normal" : "Emergency") + " Temp: " +
                         QString::number(*limit) + " deg.";
    DrawTextAt(PlotRight - graph_.TextWidth(text), PlotTop - 3 * h - 3, text);
  }
  DrawTextAt(PlotLeft, PlotTop - 3 * h - 3, "Network: " + host_->StudyCaption());
  const QString feeder = "Feeder : " + Read(cables, cable::At(b, cable::FeederId)) + "  from " +
                         host_->NetworkName(Read(cables, cable::At(b, cable::NetworkId)));
  DrawTextAt(PlotLeft, PlotTop - 2 * h - 3, feeder);
  QString section = "Section: " + host_->SectionCaption();
  if (ClockMode())
    section += "      Event time: " + host_->EventTimeText() + " on " + core::DateToStr(QDate::currentDate());
  DrawTextAt(PlotLeft, PlotTop - h - 3, section);
  const QString loadId =
      core::ItemAsText(Read(cables, cable::At(b, cable::LoadAssignment)).value(load::LoadId.index));
  // The load's title stands on the feeder's line, 25 pixels after that text, so its place depends
  // on the feeder's length. It is left out when the host has no title for the load.
  if (const std::optional<QString> title = host_->LoadTitle(loadId))
    DrawTextAt(PlotLeft + graph_.TextWidth(feeder) + 25, PlotTop - 2 * h - 3, "Load curve: " + *title);
  graph_.Font() = saved;
}

void TTransientForm::DrawFrameAndAxes() {
  graph_.Pen().color = Qt::black;
  graph_.MoveTo(PlotLeft, PlotTop);
  graph_.LineTo(PlotLeft, PlotBottom);
  graph_.LineTo(PlotRight, PlotBottom);
  graph_.LineTo(PlotRight, PlotTop);
  graph_.LineTo(PlotLeft, PlotTop);
  DrawValueScale();
  DrawHorizontalScale();
  const int option = Option();
  const QString temperature = QStringLiteral("TEMPERATURE");
  if (option == 6) {
    // With the heat source shown, the left title follows the unit of that source. If the host
    // cannot tell the unit, no left title is drawn.
    if (HeatSourceSpeedButton->isChecked()) {
      const QString id = Padded(Read(host_->Record().GeneralData, general::HeatSourceId), 10);
      if (const std::optional<bool> wattsPerMetre = host_->HeatSourceInWattsPerMetre(id))
        DrawLeftTitle(*wattsPerMetre ? QStringLiteral("HEAT W/M") : temperature);
    } else {
      DrawLeftTitle(temperature);
    }
    DrawBottomTitle(TimeTitle());
    if (CurrentScaleShown()) DrawRightTitle(QStringLiteral("AMPERES"));
  } else {
    DrawLeftTitle(QStringLiteral("AMPACITY"));
    // Options 4 and 5 both plot ampacity upwards; option 4 plots it against temperature and option
    // 5 against time.
    DrawBottomTitle(option == 4 ? temperature : TimeTitle());
  }
}

// The engine reports its times in hours; the clock scale reads times of day.
QString TTransientForm::TimeTitle() const {
  return ClockMode() ? QStringLiteral("TIME OF DAY (h:mm)") : QStringLiteral("TIME (hours)");
}

// Draws eleven marks from the top down, with the labels ending at the plot's left edge. For a
// range of 0 to 50, k = 3 is labelled 50 - 3 * 50 / 10 = 35. The marks are repeated on the right
// edge unless the ampere scale takes that side.
void TTransientForm::DrawValueScale() {
  const Header h = HeaderOf(host_->TransientCurves());
  const int saved = graph_.Font().size;
  graph_.Font().size = 6;
  graph_.Brush().color = kButtonFace;
  graph_.Brush().style = platform::ui::BrushStyle::Solid;
  for (int k = 0; k <= kValueTicks; ++k) {
    const int y = ValueTickY(k);
    graph_.MoveTo(PlotLeft, y);
    graph_.LineTo(PlotLeft + kTickLength, y);
    if (!CurrentScaleShown()) {
      graph_.MoveTo(PlotRight, y);
      graph_.LineTo(PlotRight - kTickLength, y);
    }
    const QString label = core::FormatNumber(h.ymax - k * (h.ymax - h.ymin) / kValueTicks, 2);
    DrawTextAt(PlotLeft - graph_.TextWidth(label), y - graph_.TextHeight(label) / 2, label);
  }
  graph_.Font().size = saved;
}

void TTransientForm::DrawHorizontalScale() {
  const Header h = HeaderOf(host_->TransientCurves());
  const bool clock = ClockMode();
  graph_.Brush().color = kButtonFace;
  // On the clock scale the labels start at the event's hour and wrap at midnight. An event at 20
  // gives 20:00, 0:48, 5:36, 10:24, 15:12 and again 20:00.
  double value = clock ? host_->EventHour() : h.xmin;
  const double step = clock ? kClockStep : (h.xmax - h.xmin) / kTimeTicks;
  for (int k = 0; k <= kTimeTicks; ++k) {
    const int x = PlotLeft + Nearest(k * double(PlotRight - PlotLeft) / kTimeTicks);
    // In a window narrower than its margins the right edge lies left of the left one, and the loop
    // ends before the first mark.
    if (x > PlotRight) break;
    graph_.MoveTo(x, PlotBottom);
    graph_.LineTo(x, PlotBottom - kTickLength);
    graph_.MoveTo(x, PlotTop);
    graph_.LineTo(x, PlotTop + kTickLength);
    const QString number = core::FormatNumber(value, 2);
    DrawTextAt(x - graph_.TextWidth(number) / 2, PlotBottom + 5, clock ? ClockText(value) : number);
    // Whole steps from the start, so that five steps of 4.8 hours come back to the hour.
    value = (clock ? host_->EventHour() : h.xmin) + (k + 1) * step;
    if (clock) value = std::fmod(value, 24.0);
  }
}

void TTransientForm::DrawCurrentScale(double top) {
  const int saved = graph_.Font().size;
  graph_.Font().size = 6;
  // The curves leave their own colour in the pen, so it is set back before the marks are drawn.
  graph_.Pen() = platform::ui::CanvasPen{};
  graph_.Brush().color = kButtonFace;
  graph_.Brush().style = platform::ui::BrushStyle::Solid;
  double value = top;
  for (int k = 0; k <= kValueTicks; ++k) {
    const int y = ValueTickY(k);
    graph_.MoveTo(PlotRight, y);
    graph_.LineTo(PlotRight - kTickLength, y);
    // Repeated subtraction can end a hair below zero at the last mark; such a value is shown as 0
    // so that no minus sign appears.
    const QString label = core::FormatNumber(value < 0 ? 0.0 : value, 2);
    DrawTextAt(PlotRight + 5, y - graph_.TextHeight(label) / 2, label);
    value -= top / kValueTicks;
  }
  graph_.Font().size = saved;
}

void TTransientForm::DrawBottomTitle(const QString& title) {
  const int saved = graph_.Font().size;
  // The room under the plot, less one and a half text heights for the numbers on the axis. It is
  // measured once with the font as it comes in, and the title's font is then reduced until a
  // letter fits.
  const int space = height() - PlotBottom - Nearest(1.5 * graph_.TextHeight(QStringLiteral("W")));
  // A very small window gets the smallest font, not an endless search for one that fits.
  while (graph_.TextHeight(QStringLiteral("W")) > space && graph_.Font().size > kSmallestTitlePoints)
    --graph_.Font().size;
  DrawTextAt(PlotRight - (PlotRight - PlotLeft) / 2 - graph_.TextWidth(title), height() - graph_.TextHeight(title), title);
  graph_.Font().size = saved;
}

// Stacks the letters one under another, starting half the stack's height above the middle of
// PlotBottom, and centres each in the width of a W. With PlotBottom 432, a letter height of 10 and
// the 11 letters of TEMPERATURE, first is 216 - 55 = 161 and the first letter stands at 170.
void TTransientForm::DrawTitleColumn(int x, const QString& title, bool rightTitle) {
  const int letterHeight = graph_.TextHeight(title);
  const int column = graph_.TextWidth(QStringLiteral("W"));
  const int first = PlotBottom / 2 - letterHeight * int(title.size()) / 2;
  for (int i = 1; i <= title.size(); ++i) {
    const QString letter = title.at(i - 1);
    int shift = 0;
    // These one-pixel shifts go by position and fit the word AMPERES, where they move the A, the P
    // and the second E. Another right title would need them looked at again.
    if (rightTitle && (i == 1 || i == 3 || i == 6)) shift = 1;
    if (rightTitle && i == 8) shift = -1;
    DrawTextAt(x + (column - graph_.TextWidth(letter)) / 2 + shift, i * letterHeight + first - 1, letter);
  }
}

void TTransientForm::DrawLeftTitle(const QString& title) { DrawTitleColumn(0, title, false); }

void TTransientForm::DrawRightTitle(const QString& title) {
  const int room = width() - ListBox1->width();
  // The column stands 5 % of the room left of the legend. In a window 640 wide with a legend of
  // 143 that is 497 - 24.85, rounded to 472, to the right of where the ampere labels start.
  DrawTitleColumn(Nearest(width() - ListBox1->width() - room * 0.05), title, true);
}

void TTransientForm::FormMouseMove(int px, int py) {
  if (!GraphMode()) return;
  const Header h = HeaderOf(host_->TransientCurves());
  const double x = PixelToX(px), y = PixelToY(py);
  // The edges count as outside, and an empty text clears the read-out, so the last coordinates do
  // not stay when the pointer leaves the plot.
  if (y >= h.ymax || y <= h.ymin || x <= h.xmin || x >= h.xmax) {
    host_->ShowCoordinates(QString());
    return;
  }
  const QString value = QString::number(y, 'f', 2);
  if (!ClockMode()) {
    host_->ShowCoordinates(QString::number(x, 'f', 2) + "," + value);
    return;
  }
  // The offset from the axis start is added to the event's hour and taken back by a day after
  // midnight. With the event at 20 and the pointer 6.5 hours in, 26.5 becomes 2.5 and reads "2:30
  // am".
  float time = float(host_->EventHour() + (x - h.xmin));
  if (std::trunc(time) > 23) time -= 24;
  const int hour = int(std::trunc(time));
  host_->ShowCoordinates(ClockText(time) + (hour >= 12 ? " pm" : " am") + "," + value);
}

void TTransientForm::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  FormMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

// The legend skips unselected cables, so its row is not the curve's number; CurveIndexListBox
// translates it. The number is checked against the curve list before it is used as an index.
void TTransientForm::ListBox1DblClick() {
  if (!host_) return;
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= CurveIndexListBox->count()) return;
  const int n = CurveIndexListBox->item(row)->text().toInt();
  QVariantList& curves = host_->TransientCurves();
  if (n < 1 || n >= curves.size()) return;
  QVariantList curve = curves.at(n).toList();
  const QColor current = platform::ui::ColorFromWindowsValue(std::uint32_t(curve.value(kCurveColour).toLongLong()));
  const std::optional<QColor> chosen = ChooseColour ? ChooseColour(current) : std::nullopt;
  if (!chosen) return;
  // The curve is a copy taken out of its variant, so the new colour takes effect once the copy is
  // stored back. UpdateGraphState then finds the legend's colour different and rebuilds the
  // swatches.
  curve[kCurveColour] = int(platform::ui::WindowsValueFromColor(*chosen));
  curves[n] = curve;
  UpdateGraphState();
  update();
}

void TTransientForm::LoadCurveSpeedButtonClick() {
  if (!host_) return;
  // A Tag of 1 means the heat-source view has changed the curves' header and SavedTransientCurves
  // holds the set from before. It is put back here because unchecking the other button from code
  // emits no clicked signal, so that button's handler does not run.
  if (HeatSourceSpeedButton->property("Tag").toInt() == 1) {
    host_->TransientCurves() = SavedTransientCurves;
    HeatSourceSpeedButton->setProperty("Tag", 0);
  }
  if (LoadCurveSpeedButton->isChecked()) HeatSourceSpeedButton->setChecked(false);
  UpdateGraphState();
  update();
}

void TTransientForm::HeatSourceSpeedButtonClick() {
  if (!host_) return;
  QVariantList& curves = host_->TransientCurves();
  if (HeatSourceSpeedButton->isChecked()) {
    LoadCurveSpeedButton->setChecked(false);
    // Saved before the header is changed, so that leaving the view brings back the earlier range.
    // Changes made to the curves while the heat source is shown are dropped with that restore.
    SavedTransientCurves = curves;
    const double maximum =
        GetHeatSourceMaximum(host_->CurvePortions(false, Read(host_->Record().GeneralData, general::HeatSourceId)));
    const Header h = HeaderOf(curves);
    // The range starts at 0 and its top is raised if the heat source goes higher: a top of 90 and
    // a maximum of 120 give 0 to 120, while a maximum of 60 leaves 90.
    SetHeaderY(curves, 0.0, std::max(h.ymax, maximum));
    HeatSourceSpeedButton->setProperty("Tag", 1);
  } else {
    curves = SavedTransientCurves;
    HeatSourceSpeedButton->setProperty("Tag", 0);
  }
  UpdateGraphState();
  update();
}

}  // namespace velcor::loads
