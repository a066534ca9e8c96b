// The cable design window's picture: where the painter draws it, the legend
// states the Space key steps through, the highlight and hint that follow the
// mouse, and what a left click on a legend part opens.
#include <cmath>

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/record_layout.h"
#include "velcor/libraries/cable_form.h"
#include "velcor/libraries/cable_form_neighbours.h"

namespace velcor::libraries {
namespace {

// Legend keys with handling of their own: these three open dialogs through DispatchLineClick
// instead of the layer editor.
const QString kOverall = QStringLiteral("OVERALL");
const QString kVoltage = QStringLiteral("VOLTAGE");
const QString kConductorArea = QStringLiteral("CONDAREA");
// The doubled backslash stands for a single one in the key, so the second key holds a backslash
// and an r, not a carriage return.
const QString kSectorAssembly = QStringLiteral("SS\\RD");
const QString kThreeCoreAssembly = QStringLiteral("3\\rR");
constexpr int kPointingCursor = 1;

// Assembly lines can be highlighted, but they get no modify hint and a click on them opens
// nothing.
bool IsAssemblyLine(const QString& key) { return key == kSectorAssembly || key == kThreeCoreAssembly; }

// Halves to even, as the picture's centre has always been placed.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Turns a companion service that is not wired into an error message, so the click ends there and
// the window carries on.
void ReportNotWired(const core::ServiceNotWired& missing) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                QString::fromUtf8(missing.what()));
}

}  // namespace

// ---- Geometry and paint ----

int TCableForm::GetPictureTop() const { return 0; }
// The last pixel row, not the height: an area 400 high gives 399.
int TCableForm::GetPictureBottom() const { return PictureArea->height() - 1; }

// Fits the picture to the current size of the area. For an area 1000 wide and 501 high, h is 500
// and the centre lies at y = 270. A shown ribbon gives x = 270 and scale 45, an open layer editor
// x = 210 and scale 52.5, neither x = 280 and scale 70.
void TCableForm::LayoutPicture() {
  const int top = GetPictureTop();
  const int bottom = GetPictureBottom();
  const double w = PictureArea->width();
  const double h = bottom - top;
  Painter.SetDrawArea(0, top, static_cast<int>(w) - 1, bottom);
  double centreX = 0;
  double scale = 0;
  // The ribbon case comes first and so wins even while the layer editor is open. It scales by
  // height, the other two by width.
  if (!RibbonPanel->isHidden()) {
    centreX = 0.27 * w;
    scale = 0.09 * h;
  } else if (LayerEditorOpen) {
    scale = 0.0525 * w;
    centreX = 0.21 * w;
  } else {
    scale = 0.07 * w;
    centreX = 0.28 * w;
  }
  Painter.SetScale(scale);
  // Under the default rounding mode ties go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
  PictureCentre = QPoint(RoundHalfEven(centreX), RoundHalfEven(top + 0.54 * h));
  Painter.SetCentre(PictureCentre.x(), PictureCentre.y());
  Painter.SetLegendTop(top + 15);
}

void TCableForm::PaintPicture() {
  // A record with fewer fields than kCableRecordSize is not drawn. The layout is redone on each
  // paint, so a resize needs no extra step.
  if (!PaintingAllowed || Painter.CableRecord.size() < kCableRecordSize) return;
  LayoutPicture();
  Painter.Paint();
  // The highlight and hint follow the new picture under a resting mouse.
  static bool replaying = false;
  // The guard keeps a paint that happens during the replayed move from starting another replay.
  // MouseSeen ensures there is a real position to replay.
  if (!LayerEditorOpen && MouseSeen && !replaying) {
    replaying = true;
    FormMouseMove(LastMousePosition);
    replaying = false;
  }
}

// ---- Legend state ----

TCableForm::LegendState TCableForm::CurrentLegendState() const {
  // Property editing outranks DimensionsFlag, so the flag counts only when that mode is off.
  if (Painter.IsPropertyEditing()) return LegendState::ExtraDetails;
  return DimensionsFlag ? LegendState::Dimensions : LegendState::Material;
}

// Steps Material, Dimensions, ExtraDetails and back to Material. It returns false when there is no
// legend to step through, which lets the event filter pass the Space key on.
bool TCableForm::ToggleLegendState() {
  if (Painter.IsResultsMode() || !ViewDetails->isChecked()) return false;
  HoverIndex = -1;
  if (CurrentLegendState() == LegendState::Dimensions) {
    Painter.SetPropertyEditing();
    Painter.SetSelectedProperty(QString());
  } else {
    // Leaving ExtraDetails, the flag is flipped here and again below. It is false in that state,
    // so it goes to true and back to false, which gives Material. From Material only the later
    // flip applies and gives Dimensions.
    if (Painter.IsPropertyEditing()) DimensionsFlag = !DimensionsFlag;
    Painter.ClearPropertyEditing();
  }
  DimensionsFlag = !DimensionsFlag;
  Painter.ShowDetails(DimensionsFlag);
  FormPaint();
  return true;
}

void TCableForm::ShowToggleHint() {
  // The state's numeric value indexes this array, so the order of LegendState and these three ids
  // must stay in step.
  static constexpr int kHints[] = {1007, 1008, 1009};
  CableNeighbours().ShowInMessagePanel(
      platform::ui::StringTable::Text(kHints[static_cast<int>(CurrentLegendState())]));
}

void TCableForm::ShowModifyHint() {
  QString text = platform::ui::StringTable::Text(1004);
  // The hint for stepping the legend is added only while details are shown, because
  // ToggleLegendState refuses otherwise.
  if (ViewDetails->isChecked()) {
    static constexpr int kHints[] = {1007, 1008, 1009};
    text += platform::ui::StringTable::Text(kHints[static_cast<int>(CurrentLegendState())]);
  }
  CableNeighbours().ShowInMessagePanel(text);
  platform::ui::SetWindowCursor(PictureArea, kPointingCursor);
}

// ---- Mouse ----

bool TCableForm::IsPointingBlocked() const {
  // A new cable without a template has nothing to point at until the one-core or three-core button
  // is checked.
  return IsNewWithoutTemplate() && !OneCoreSpeedButton->isChecked() && !ThreeCoreSpeedButton->isChecked();
}

// Only records the press; FormClick reads the button and position on release.
void TCableForm::FormMouseDown(Qt::MouseButton button, const QPoint& position) {
  LastButton = button;
  LastMousePosition = position;
  MouseSeen = true;
}

void TCableForm::ClearPictureHover(bool clearPanel) {
  // The old HoverIndex decides whether a repaint is needed, so it is tested before being reset to
  // -1, which means nothing is highlighted.
  if (HoverIndex != -1) PictureArea->Invalidate();
  HoverIndex = -1;
  Painter.SetSelectedLayer(QString());
  Painter.SetSelectedProperty(QString());
  if (clearPanel) CableNeighbours().ClearMessagePanel();
}

void TCableForm::HighlightLine(int line, int* hover) {
  Painter.SetSelectedLayer(Read(Painter.LegendLines.at(line).toList(), legend_line::Key));
  *hover = line;
  PictureArea->Invalidate();
}

// Finds what lies under the mouse and updates highlight, hint and cursor, mostly when the target
// changes, so that small moves over one text do not repaint the picture. The legend state decides
// which hit tests apply.
void TCableForm::FormMouseMove(const QPoint& position) {
  CableNeighbours().DisableHintDisplay();
  if (IsPointingBlocked()) return;
  if (Painter.IsResultsMode()) {
    CableNeighbours().ClearMessagePanel();
    return;
  }
  LastMousePosition = position;
  MouseSeen = true;
  const int x = position.x();
  const int y = position.y();
  const auto keyOf = [this](int line) { return QString(Read(Painter.LegendLines.at(line).toList(), legend_line::Key)); };

  // Without details, only the voltage and conductor area lines respond.
  if (!ViewDetails->isChecked()) {
    const int line = Painter.HitTestVoltageOrAreaLine(x, y);
    if (line != -1) {
      ShowModifyHint();
      if (line != HoverIndex) HighlightLine(line, &HoverIndex);
      return;
    }
    ClearPictureHover(true);
    platform::ui::SetWindowCursor(PictureArea, platform::ui::CursorDefault);
    return;
  }

  const LegendState state = CurrentLegendState();
  if (state != LegendState::Dimensions) {
    Painter.SetSelectedDimension(QString());
    int line = -1;
    bool property = false;
    if (state == LegendState::ExtraDetails) {
      line = Painter.HitTestVoltageOrAreaLine(x, y);
      if (line == -1) {
        line = Painter.HitTestPropertyText(x, y);
        // Tells the code below that line indexes PropertyTextRects here, not LegendLines.
        property = line != -1;
      }
    } else {
      line = Painter.HitTestLegendLine(x, y);
    }
    const int material = Painter.HitTestLegendMaterial(x, y);
    if (line != -1 && line != HoverIndex) {
      if (property) {
        const QVariantList item = Painter.PropertyTextRects.at(line).toList();
        ShowModifyHint();
        Painter.SetSelectedLayer(Read(item, property_rect::LayerKey));
        Painter.SetSelectedProperty(Read(item, property_rect::PropertyKey));
        HoverIndex = line;
        PictureArea->Invalidate();
      } else {
        if (!IsAssemblyLine(keyOf(line))) ShowModifyHint();
        HighlightLine(line, &HoverIndex);
      }
    }
    if (material != -1 && material != HoverIndex) {
      ShowModifyHint();
      // The suffix sets the material text apart from its line: the key "COND" is selected as
      // "COND_CUSTOM".
      Painter.SetSelectedLayer(keyOf(material) + QStringLiteral("_CUSTOM"));
      HoverIndex = material;
      PictureArea->Invalidate();
    }
    // Still over a target, so the highlight stays; clearing is only for an empty spot.
    if (line != -1 || material != -1) return;
    // The panel need not be cleared, as ShowToggleHint writes to it next.
    ClearPictureHover(false);
    ShowToggleHint();
    platform::ui::SetWindowCursor(PictureArea, platform::ui::CursorDefault);
    return;
  }

  Painter.SetSelectedLayer(QString());
  Painter.SetSelectedProperty(QString());
  const int thickness = Painter.HitTestThicknessText(x, y);
  const int diameter = Painter.HitTestDiameterText(x, y);
  const int line = Painter.HitTestVoltageOrAreaLine(x, y);
  const int wires = Painter.HitTestWireCountText(x, y);
  const int gauge = Painter.HitTestWireGaugeText(x, y);
  if (thickness != -1 && thickness != ThicknessHover) {
    const QString key = keyOf(thickness);
    if (!IsAssemblyLine(key)) ShowModifyHint();
    // The same name serves different columns: AXIAL_SPACING is the thickness text of the sector
    // assembly but the diameter text of the three-core one below. OVERALL selects no dimension,
    // and ordinary layers use TH.
    Painter.SetSelectedDimension(key == kThreeCoreAssembly ? kThreeCoreAssembly
                                 : key == kSectorAssembly  ? QStringLiteral("AXIAL_SPACING")
                                 : key == kOverall         ? QString()
                                                           : QStringLiteral("TH"));
    HighlightLine(thickness, &ThicknessHover);
    return;
  }
  if (diameter != -1 && diameter != DiameterHover) {
    const QString key = keyOf(diameter);
    if (!IsAssemblyLine(key)) ShowModifyHint();
    Painter.SetSelectedDimension(key == kSectorAssembly      ? QStringLiteral("RADIUS_CIRCUMSCRIBING_BY_2")
                                 : key == kThreeCoreAssembly ? QStringLiteral("AXIAL_SPACING")
                                 : key == kOverall           ? QString()
                                                             : QStringLiteral("DIAM"));
    HighlightLine(diameter, &DiameterHover);
    return;
  }
  // Tried in this order once thickness and diameter bring nothing new. The null name marks the
  // voltage and area lines, which select no dimension.
  const struct {
    int line;
    const char* dimension;
  } others[] = {{line, nullptr}, {wires, "NBWIRES"}, {gauge, "WIREGAUGE"}};
  for (const auto& other : others) {
    if (other.line == -1 || other.line == HoverIndex) continue;
    ShowModifyHint();
    if (other.dimension) Painter.SetSelectedDimension(QLatin1String(other.dimension));
    HighlightLine(other.line, &HoverIndex);
    return;
  }
  // The mouse rests on a text that is already highlighted, so highlight and hint are kept.
  if (thickness != -1 || diameter != -1 || line != -1 || wires != -1 || gauge != -1) return;
  // All three hover fields are checked before they are reset, so the repaint happens only if
  // something was highlighted.
  if (HoverIndex != -1 || ThicknessHover != -1 || DiameterHover != -1) PictureArea->Invalidate();
  Painter.SetSelectedDimension(QString());
  ThicknessHover = -1;
  DiameterHover = -1;
  if (HoverIndex != -1) Painter.SetSelectedLayer(QString());
  HoverIndex = -1;
  ShowToggleHint();
  platform::ui::SetWindowCursor(PictureArea, platform::ui::CursorDefault);
}

// ---- Click ----

void TCableForm::DispatchLineClick(int line) {
  // Any key other than the three special ones falls through without effect. Reaching the service
  // can throw ServiceNotWired, hence the try block.
  const QString key = Read(Painter.LegendLines.at(line).toList(), legend_line::Key);
  try {
    if (key == kOverall) {
      CableDesignCompanionsService()->EditCustomPage(*this, 4, QString());
    } else if (key == kVoltage) {
      CableDesignCompanionsService()->EditVoltage(*this);
    } else if (key == kConductorArea) {
      CableDesignCompanionsService()->EditConductorArea(*this);
    }
  } catch (const core::ServiceNotWired& missing) {
    ReportNotWired(missing);
  }
}

void TCableForm::FormClick() {
  // LastButton was set on the press, so releasing the right button does nothing here.
  if (LastButton != Qt::LeftButton || Painter.IsResultsMode() || IsPointingBlocked()) return;
  CableNeighbours().ClearMessagePanel();
  const int x = LastMousePosition.x();
  const int y = LastMousePosition.y();
  const auto keyOf = [this](int line) { return QString(Read(Painter.LegendLines.at(line).toList(), legend_line::Key)); };
  // Routes a hit line by its key: special keys to their dialogs, assembly lines nowhere, the rest
  // to the layer editor. The dimension matters only for the last group.
  const auto openLine = [&](int line, const QString& dimension) {
    const QString key = keyOf(line);
    if (key == kOverall || key == kVoltage || key == kConductorArea)
      DispatchLineClick(line);
    else if (!IsAssemblyLine(key))
      OpenLayerEditor(key, dimension);
  };

  const LegendState state = CurrentLegendState();
  if (state == LegendState::Dimensions) {
    // All five tests run, but only the first hit in this order is opened, so a thickness text wins
    // over a diameter text at the same point.
    const struct {
      int line;
      const char* dimension;
    } hits[] = {{Painter.HitTestThicknessText(x, y), "TH"},
                {Painter.HitTestDiameterText(x, y), "DIAM"},
                {Painter.HitTestWireCountText(x, y), "NBWIRES"},
                {Painter.HitTestWireGaugeText(x, y), "WIREGAUGE"},
                {Painter.HitTestVoltageOrAreaLine(x, y), ""}};
    for (const auto& hit : hits) {
      if (hit.line == -1) continue;
      openLine(hit.line, QLatin1String(hit.dimension));
      break;
    }
    FormPaint();
    return;
  }

  Painter.SetSelectedProperty(QString());
  int line = -1;
  if (ViewDetails->isChecked() && state != LegendState::ExtraDetails) {
    line = Painter.HitTestLegendLine(x, y);
  } else {
    line = Painter.HitTestVoltageOrAreaLine(x, y);
    // Property texts are tried only when no voltage or area line was hit, the same priority as in
    // FormMouseMove.
    const int property = line == -1 && ViewDetails->isChecked() ? Painter.HitTestPropertyText(x, y) : -1;
    if (property != -1) {
      const QVariantList item = Painter.PropertyTextRects.at(property).toList();
      const QString layerKey = Read(item, property_rect::LayerKey);
      const QString propertyKey = Read(item, property_rect::PropertyKey);
      try {
        // The property picks the page of the custom constants dialog: EPSILN opens page 2 focused
        // on that field. A property not named here goes to the layer editor.
        if (propertyKey == QLatin1String("AKS") || propertyKey == QLatin1String("AKP"))
          CableDesignCompanionsService()->EditCustomPage(*this, 1, propertyKey);
        else if (propertyKey == QLatin1String("TANDELTA") || propertyKey == QLatin1String("EPSILN"))
          CableDesignCompanionsService()->EditCustomPage(*this, 2, propertyKey);
        else if (propertyKey == QLatin1String("AME") || propertyKey == QLatin1String("AMT") ||
                 propertyKey == QLatin1String("GAMMA"))
          CableDesignCompanionsService()->EditCustomPage(*this, 3, propertyKey);
        else
          OpenLayerEditor(layerKey, QString(), propertyKey);
      } catch (const core::ServiceNotWired& missing) {
        ReportNotWired(missing);
      }
      FormPaint();
    }
  }
  // The material text is tried only when no legend line was hit.
  if (line == -1) {
    const int material = Painter.HitTestLegendMaterial(x, y);
    if (material != -1) {
      try {
        CableDesignCompanionsService()->EditCustomConstants(*this, keyOf(material));
      } catch (const core::ServiceNotWired& missing) {
        ReportNotWired(missing);
      }
      FormPaint();
    }
    return;
  }
  openLine(line, QString());
  FormPaint();
}

// ---- The layer editor beside the window ----

void TCableForm::OpenLayerEditor(const QString& layerKey, const QString& dimension, const QString& property) {
  // Geometry and legend flag are saved because the window may be changed while the editor is up;
  // both are put back at the end.
  const QRect bounds = geometry();
  const bool dimensions = DimensionsFlag;
  // While this is set, LayoutPicture uses the smaller scale unless the ribbon is shown, and
  // PaintPicture stops replaying the mouse.
  LayerEditorOpen = true;
  if (CurrentLegendState() != LegendState::Dimensions) FormPaint();
  try {
    if (property.isEmpty())
      CableDesignCompanionsService()->OpenLayerEditor(*this, layerKey, dimension);
    else
      CableDesignCompanionsService()->OpenLayerEditorOnProperty(*this, layerKey, property);
  } catch (const core::ServiceNotWired& missing) {
    ReportNotWired(missing);
  }
  // Placed after the catch, so the window also returns to normal when the editor could not be
  // opened.
  LayerEditorOpen = false;
  DimensionsFlag = dimensions;
  if (ViewDetails->isChecked()) Painter.ShowDetails(DimensionsFlag);
  Painter.SetSelectedLayer(QString());
  Painter.SetSelectedDimension(QString());
  setGeometry(bounds);
}

// ---- Events of the picture area and the controls that pass Space ----

bool TCableForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    // Space is swallowed only if the legend stepped on; otherwise it reaches the focused control,
    // where it can press a button.
    if (ToggleLegendState()) return true;
  }
  if (watched == PictureArea) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        FormMouseDown(mouse->button(), mouse->position().toPoint());
        break;
      }
      case QEvent::MouseButtonRelease:
        // A release outside the picture area is not a click, so dragging off it cancels the
        // action.
        if (PictureArea->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) FormClick();
        break;
      case QEvent::MouseMove:
        FormMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
      default:
        break;
    }
  }
  // Mouse events are not consumed, so the picture area still receives them after the form has
  // reacted.
  return QDialog::eventFilter(watched, event);
}

void TCableForm::ConnectPicture() {
  // Without tracking, Qt sends moves only while a button is held, and hovering would highlight
  // nothing.
  PictureArea->setMouseTracking(true);
  PictureArea->setFocusPolicy(Qt::ClickFocus);
  // A focused control would take Space for itself, so the filter sits on each one listed. A new
  // control that can hold the focus has to be added here for Space to step the legend from it.
  for (QObject* o : QList<QObject*>{this, PictureArea, CablesCB, CableTypeCB, SaveCableSpeedButton, PrintSpeedButton,
                                    UnitSpeedButton, ResultSpeedButton, OneCoreSpeedButton, ThreeCoreSpeedButton})
    o->installEventFilter(this);
}

}  // namespace velcor::libraries
