// The cable zoom of the drawing, the copy of the drawing to the clipboard
// and the selection marks of cables, labels and layers.
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <cmath>

#include "platform/ui/clipboard.h"
#include "platform/ui/cursors.h"
#include "platform/ui/string_table.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/drawing/drawing_pictures.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {
namespace {

constexpr int kZoomOut = 1;
constexpr int kZoomFactors[] = {2, 3, 4, 5, 10};
// Beyond this reach (metres) enlarged cables are drawn twice as large again.
constexpr double kLargeInstallation = 20.0;
constexpr double kSmallCable = 0.02;

ExecutionWindowCompanions& Companions() { return *ExecutionWindowCompanionsService(); }

QIcon ZoomGlyph(const char* name) {
  return QIcon(QPixmap::fromImage(drawing::DrawingPicture(QString::fromLatin1(name))));
}

}  // namespace

void TExecutionForm::CreateZoomAndSelectionControls() {
  ZoomSpeedButton = new QToolButton(DefaultPage);
  ZoomSpeedButton->setObjectName(QStringLiteral("ZoomSpeedButton"));
  ZoomSpeedButton->setToolTip(platform::ui::StringTable::Text(1117));
  ZoomSpeedButton->setText(QStringLiteral("Zoom"));
  ZoomSpeedButton->setIcon(ZoomGlyph("ZOOMOUT"));
  ZoomSpeedButton->setFixedSize(39, 37);  // the ribbon's button size
  auto* tools = static_cast<QHBoxLayout*>(DefaultPage->layout());
  tools->insertWidget(tools->count() - 1, ZoomSpeedButton);
  connect(ZoomSpeedButton, &QToolButton::clicked, this, [this] { ZoomSpeedButtonClick(ZoomSpeedButton); });

  DrawingPopup = new QMenu(this);
  DrawingPopup->setObjectName(QStringLiteral("DrawingPopup"));
  PopupZoomOut = DrawingPopup->addAction(QStringLiteral("Zoom &Out"));
  PopupZoomOut->setObjectName(QStringLiteral("PopupZoomOut"));
  PopupZoomOut->setCheckable(true);
  connect(PopupZoomOut, &QAction::triggered, this, &TExecutionForm::PopupZoomOutClick);
  QMenu* zoomIn = DrawingPopup->addMenu(QStringLiteral("Zoom &In"));
  zoomIn->setObjectName(QStringLiteral("PopupZoomIn"));
  for (const int factor : kZoomFactors) {
    QAction* item = zoomIn->addAction(QStringLiteral("x %1").arg(factor));
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, factor] { PopupZoomByClick(factor); });
    PopupZoomBy.append(item);
  }
  // The popup shows the current zoom checked.
  connect(DrawingPopup, &QMenu::aboutToShow, this, [this] {
    PopupZoomOut->setChecked(ZoomTag == kZoomOut);
    for (int i = 0; i < PopupZoomBy.size(); ++i) PopupZoomBy[i]->setChecked(ZoomTag == kZoomFactors[i]);
  });
  DrawingArea->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DrawingArea, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { DrawingPopup->popup(DrawingArea->mapToGlobal(at)); });

  QMenu* edit = Edit1;
  const auto editItem = [this, edit](QAction*& item, const char* name, const QString& text) {
    item = edit->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
  };
  editItem(EditCopytoclipboard, "EditCopytoclipboard", QStringLiteral("&Copy to clipboard"));
  EditCopytoclipboard->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  editItem(EditSelectAll, "EditSelectAll", QStringLiteral("Select &All"));
  EditSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  editItem(EditSelectAllLayers, "EditSelectAllLayers", QStringLiteral("Select All &Layers"));
  connect(EditCopytoclipboard, &QAction::triggered, this, &TExecutionForm::EditCopytoclipboardClick);
  connect(EditSelectAll, &QAction::triggered, this, &TExecutionForm::SelectAllCables);
  connect(EditSelectAllLayers, &QAction::triggered, this, &TExecutionForm::SelectAllLayers);
}

// ---- Zoom ----

void TExecutionForm::ZoomSpeedButtonClick(QObject* sender) {
  if (sender && ZoomTag != kZoomOut) {
    ZoomSpeedButton->setToolTip(platform::ui::StringTable::Text(1117));
    ZoomSpeedButton->setIcon(ZoomGlyph("ZOOMOUT"));
    ZoomTag = kZoomOut;
  } else {
    ZoomSpeedButton->setToolTip(platform::ui::StringTable::Text(1118));
    ZoomSpeedButton->setIcon(ZoomGlyph("ZOOMIN"));
    if (sender) ZoomTag = 2;
  }
  if (Painter) Painter->SetCableZoom(ZoomTag);
  DrawingArea->Invalidate();
}

void TExecutionForm::PopupZoomOutClick() {
  if (ZoomTag != kZoomOut) ZoomSpeedButtonClick(PopupZoomOut);
}

void TExecutionForm::PopupZoomByClick(int factor) {
  ZoomTag = factor;
  ZoomSpeedButtonClick(nullptr);
}

double TExecutionForm::ZoomedCableDiameter(double metres) {
  const double toDisplay = core::MeterToFootFactor();
  if (ZoomTag <= kZoomOut) return metres * toDisplay;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  ComputeWorldExtents(xmin, xmax, ymin, ymax);
  const double toMetres = core::FootToMeterFactor();
  if (xmax * toMetres > kLargeInstallation || xmin * toMetres < -kLargeInstallation ||
      ymax * toMetres > kLargeInstallation)
    return toDisplay * metres * ZoomTag * 2;
  if (metres < kSmallCable) return toDisplay * metres * ZoomTag * 1.5;
  return toDisplay * metres * ZoomTag;
}

// ---- Clipboard ----

QImage TExecutionForm::DrawingStrip() {
  const QImage window = DrawingArea->WindowImage();
  const int ribbon = GetRibbonHeight();
  const int panel = BottomPanel->isVisible() ? BottomPanel->height() : 0;
  return window.copy(0, ribbon, window.width(), window.height() - panel - ribbon);
}

void TExecutionForm::EditCopytoclipboardClick() {
  platform::ui::HourglassCursor busy;
  platform::ui::CopyImageToClipboard(DrawingStrip());
}

// ---- Selection ----

namespace {

// One item of the cable table changed as a whole array.
template <class Change>
void ChangeCables(QVariantList& generalData, Change change) {
  QVariantList cables = execution::CableTableOf(generalData);
  change(cables);
  generalData[general::CableTable] = cables;
}

void SetLabelChosen(QVariantList& cables, int offset, int chosen) {
  QVariantList label = Read(cables, cable::At(offset, cable::Label));
  if (label.size() <= label::Chosen) label.resize(kCableLabelSize);
  Write(label, label::Chosen, chosen);
  Write(cables, cable::At(offset, cable::Label), label);
}

}  // namespace

void TExecutionForm::RedrawCablesThroughPainter() {
  if (!Painter) {
    DrawCables();
    return;
  }
  Painter->GeneralData = GeneralData;
  Painter->DrawCables(true);
  GeneralData = Painter->GeneralData;
  ReportFollowsCables();
}

void TExecutionForm::ReportFollowsCables() {
  if (TransientResultsWindowService().IsWired()) TransientResultsWindowService()->FollowData(*this);
}

int TExecutionForm::SelectCable(int row) {
  const int offset = row * kCableFieldCount;
  ChangeCables(GeneralData, [&](QVariantList& cables) { Write(cables, cable::At(offset, cable::Selected), 1); });
  Companions().SetCableLineSelected(*this, row, true);
  return offset;
}

int TExecutionForm::DeselectCable(int row) {
  const int offset = row * kCableFieldCount;
  ChangeCables(GeneralData, [&](QVariantList& cables) {
    Write(cables, cable::At(offset, cable::Selected), 0);
    if (ViewLabelGridItem->isChecked()) SetLabelChosen(cables, offset, 0);
  });
  Companions().SetCableLineSelected(*this, row, false);
  return offset;
}

void TExecutionForm::SelectAllCables() {
  const QList<int> offsets = execution::CableOffsets(execution::CableTableOf(GeneralData));
  if (!offsets.isEmpty()) {
    ChangeCables(GeneralData, [&](QVariantList& cables) {
      for (const int offset : offsets) Write(cables, cable::At(offset, cable::Selected), 1);
    });
    for (const int offset : offsets) Companions().SetCableLineSelected(*this, offset / kCableFieldCount, true);
  }
  RedrawCablesThroughPainter();
}

void TExecutionForm::DeselectAllCables(bool redraw) {
  const QList<int> offsets = execution::CableOffsets(execution::CableTableOf(GeneralData));
  ChangeCables(GeneralData, [&](QVariantList& cables) {
    for (const int offset : offsets) Write(cables, cable::At(offset, cable::Selected), 0);
  });
  for (const int offset : offsets) Companions().SetCableLineSelected(*this, offset / kCableFieldCount, false);
  if (redraw && Painter) RedrawCablesThroughPainter();
}

namespace {

// A label's mark; under the label grid the cable's mark and list line follow it.
int MarkLabel(TExecutionForm& form, int row, int mark) {
  const int offset = row * kCableFieldCount;
  const bool grid = form.ViewLabelGridItem->isChecked();
  ChangeCables(form.GeneralData, [&](QVariantList& cables) {
    SetLabelChosen(cables, offset, mark);
    if (grid) Write(cables, cable::At(offset, cable::Selected), mark);
  });
  if (grid) Companions().SetCableLineSelected(form, row, mark == 1);
  return offset;
}

}  // namespace

int TExecutionForm::SelectLabel(int row) { return MarkLabel(*this, row, 1); }
int TExecutionForm::DeselectLabel(int row) { return MarkLabel(*this, row, 0); }

void TExecutionForm::DeselectAllLabels(bool redraw) {
  ChangeCables(GeneralData, [&](QVariantList& cables) {
    for (const int offset : execution::CableOffsets(cables)) SetLabelChosen(cables, offset, 0);
  });
  if (redraw) RedrawCablesThroughPainter();
}

namespace {

void SetLayerMark(QVariantList& generalData, int index, int mark, QVariant* current) {
  QVariantList layers = execution::LayerTableOf(generalData);
  if (index < 0 || index >= layers.size()) return;
  QVariantList layer = layers.at(index).toList();
  Write(layer, layer::Mark, mark);
  layers[index] = layer;
  generalData[general::LayerTable] = layers;
  if (current) *current = layer;
}

}  // namespace

int TExecutionForm::SelectLayer(int index, bool invalidate) {
  if (index == -1) return 0;
  SetLayerMark(GeneralData, index, 1, &CurrentLayer);
  Companions().SetLayerLineSelected(*this, index, true);
  SetSelectedLayer(index);
  if (Painter) Painter->CurrentLayer = CurrentLayer;
  if (invalidate) DrawingArea->Invalidate();
  return index;
}

int TExecutionForm::DeselectLayer(int index, bool invalidate) {
  if (index == -1) return 0;
  SetLayerMark(GeneralData, index, 0, nullptr);
  Companions().SetLayerLineSelected(*this, index, false);
  if (invalidate) DrawingArea->Invalidate();
  return index;
}

void TExecutionForm::SelectAllLayers() {
  for (const int index : execution::LayerIndexes(execution::LayerTableOf(GeneralData), LayerCount)) {
    SetLayerMark(GeneralData, index, 1, nullptr);
    Companions().SetLayerLineSelected(*this, index, true);
  }
  FormPaint();
}

void TExecutionForm::DeselectAllLayers(bool repaint) {
  for (const int index : execution::LayerIndexes(execution::LayerTableOf(GeneralData), LayerCount)) {
    SetLayerMark(GeneralData, index, 0, nullptr);
    Companions().SetLayerLineSelected(*this, index, false);
  }
  if (repaint) FormPaint();
}

void TExecutionForm::SelectOnlyLayer(int index) {
  DeselectAllLayers(false);
  SelectLayer(index, true);
}

double TExecutionForm::SelectedPhaseSpacing() const {
  const QVariantList cables = execution::CableTableOf(GeneralData);
  double xa = 0, ya = 0, xb = 0, yb = 0, xc = 0, yc = 0;
  for (const int offset : execution::CableOffsets(cables)) {
    if (Read(cables, cable::At(offset, cable::Selected)) != 1) continue;
    const QString phase = Read(cables, cable::At(offset, cable::PhaseId));
    const double x = Read(cables, cable::At(offset, cable::XL));
    const double y = Read(cables, cable::At(offset, cable::YL));
    if (phase == QStringLiteral("A")) {
      xa = x;
      ya = y;
    } else if (phase == QStringLiteral("B")) {
      xb = x;
      yb = y;
    } else {
      xc = x;
      yc = y;
    }
  }
  if (ya == yb) return std::abs(xb - xa);
  if (ya == yc) return std::abs(xc - xa);
  if (yb == yc) return std::abs(xc - xb);
  return 0.0;
}

}  // namespace velcor::execwindow
