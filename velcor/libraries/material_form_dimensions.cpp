// The layer editor's dimension pages: the sizes of a layer in the user's
// unit, kept consistent while typing, checked before the layer is left, and
// written into the cable record and the painter's layer entry.
#include <QFocusEvent>
#include <algorithm>
#include <cmath>

#include "platform/ui/message_service.h"
#include "velcor/core/number_format.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/libraries/edit_with_hint.h"
#include "velcor/libraries/material_form.h"

namespace velcor::libraries {
namespace {

const QString kPositiveValue = QStringLiteral("Invalid data entry! Please enter a positive value here.");
const QString kPageMessage = QStringLiteral("Invalid data! Please enter a positive value.");
const QString kRatioMessage =
    QStringLiteral("Entry error! Enter a value less than 1.0 for the ratio of the total cross-sectional area please...");
const QString kOuterRadiusMessage =
    QStringLiteral("Invalid data entry! Please enter a value greater or equal than the inner radius+thickness.");

bool Is(const QString& key, const char* name) { return key == QLatin1String(name); }

}  // namespace

double TMaterialForm::LengthFactor() const {
  return core::IsMetricUnits() ? core::MeterToMillimeterFactor() : core::MeterToInchFactor();
}
double TMaterialForm::InputFactor() const {
  return static_cast<float>(core::IsMetricUnits() ? core::MillimeterToMeterFactor() : core::InchToMeterFactor());
}
int TMaterialForm::LengthDecimals() const { return core::IsMetricUnits() ? 2 : 5; }
QString TMaterialForm::Length(double metres) const { return core::FormatNumber(metres * LengthFactor(), LengthDecimals()); }
double TMaterialForm::Value(const QLineEdit* edit) const { return edit->text().toDouble(); }

void TMaterialForm::SetEdit(QLineEdit* edit, const QString& text) { ShowWithHint(edit, text); }

void TMaterialForm::FindPreviousDiameter(const QString& key) {
  const drawing::TGraphicCable& p = Painter();
  PreviousDiameter = 0;
  if (Is(key, "COND")) return;
  auto keyOf = [&p](int line) { return Read(p.LegendLines.value(line).toList(), legend_line::Key); };
  int line = p.FindLegendLine(key);
  if (line < 0) return;
  int previous = line + 1;
  if (previous < p.LegendLines.size() && keyOf(previous).isEmpty()) ++previous;
  if (previous >= p.LegendLines.size()) return;
  const int layer = p.FindLayer(keyOf(previous));
  if (layer < 0) return;
  PreviousDiameter = Read(p.LayerList[layer].toList(), cable_layer::OuterDiameter) * LengthFactor();
}

bool TMaterialForm::ShowDimensions(const QString& key) {
  drawing::TGraphicCable& p = Painter();
  int page = GeneralPage;
  if (Is(key, "SHEACOR")) page = CorrugatedSheathPage;
  else if (Is(key, "LONGSHEACOR")) page = LongCorrugatedPage;
  else if (Is(key, "ARMREIN_T")) page = TapeArmourPage;
  else if (Is(key, "COND") && IsSector()) page = SectorShapedPage;
  else if (Is(key, "COND") && ((IsThreeCore() && !IsPipeType()) || p.HasHollowConductor())) page = ThreeCorePage;
  const QString entryKey = page == CorrugatedSheathPage || page == LongCorrugatedPage ? QStringLiteral("SHEAMAT") : key;
  const int layer = p.FindLayer(entryKey);
  if (layer < 0) return false;
  const QVariantList entry = p.LayerList[layer].toList();
  const bool metric = core::IsMetricUnits();
  DimensionsLabel->setText(DimensionsLabel->toolTip() + (metric ? QStringLiteral(" (mm)") : QStringLiteral(" (inch)")));
  CrossAreaTapeArmourUnitLabel->setText(metric ? QStringLiteral("mm2") : QStringLiteral("inch2"));
  filling_ = true;
  FindPreviousDiameter(p.FindLegendLine(key) >= 0 ? key : entryKey);
  const double factor = LengthFactor();
  const int decimals = LengthDecimals();
  const QString previous = core::FormatNumber(PreviousDiameter, decimals);
  const auto length = [&](RealItem item) { return core::FormatNumber(Read(entry, item) * factor, decimals); };
  const double diameter = std::max(Read(entry, cable_layer::OuterDiameter) * factor, PreviousDiameter);
  const QString shownDiameter = core::FormatNumber(diameter, decimals);
  PreviousRadius = PreviousDiameter / 2;
  PrevDiamLabel->setText(page == CorrugatedSheathPage
                             ? previous + QStringLiteral(" (") + core::FormatNumber(PreviousRadius, decimals) + u')'
                             : previous);
  PrevDiamLabel->setToolTip(PrevDiamLabel->text());
  switch (page) {
    case GeneralPage:
      SetEdit(ThicknessEdit, length(cable_layer::Thickness));
      SetEdit(DiameterEdit, shownDiameter);
      SetEdit(WidthEdit, length(cable_layer::Width));
      SetEdit(LayLengthEdit, length(cable_layer::LayLength));
      SetEdit(CountEdit, QString::number(Read(entry, cable_layer::Count)));
      if (Is(key, "COND") && !ExtraDataGroupBox->isHidden()) {
        CondNSegmentsCB->setCurrentIndex(Item(design::NSegments) - 4);
        SetEdit(RatioPeripheralStrandsEdit, core::FormatNumber(Read(p.CableRecord, design::BRatio), 1));
      }
      break;
    case CorrugatedSheathPage:
      SetEdit(ThCorrugEdit, core::FormatNumber(Read(p.CableRecord, design::SheThic) * factor, decimals));
      SetEdit(InnerCorrugEdit, length(cable_layer::SheathInnerRadius));
      SetEdit(OuterCorrugEdit, length(cable_layer::SheathOuterRadius));
      break;
    case TapeArmourPage: {
      SetEdit(TapeThicknessEdit, length(cable_layer::Thickness));
      SetEdit(TapeDiameterEdit, shownDiameter);
      const double areaFactor = metric ? 1e6 : core::SquareMeterToSquareInchFactor();
      SetEdit(CrossAreaTapeArmourEdit,
              core::FormatNumber(Read(entry, cable_layer::TapeArea) * areaFactor, metric ? 3 : 4));
      const int kind = Read(entry, cable_layer::TapeWireCount);
      ArmourTapeCB->setCurrentIndex(kind >= 0 && kind < ArmourTapeCB->count() ? kind : -1);
      break;
    }
    case SectorShapedPage: SetEdit(EquivalentDiamEdit, shownDiameter); break;
    case ThreeCorePage: {
      const bool hollow = p.HasHollowConductor();
      HollowCoreLabel->setVisible(hollow);
      ThreeCoreHollowCoreDiamEdit->setVisible(hollow);
      SetEdit(ThreeCoreHollowCoreDiamEdit, length(cable_layer::Thickness));
      SetEdit(ThreeCoreDiamEdit, shownDiameter);
      break;
    }
    default:
      if (shield_) shield_->Fill(p, entry, PreviousDiameter);
      break;
  }
  if (Is(key, "1\\INSU") || Is(key, "3\\INSU")) {
    SetEdit(MaxSteadyStateDesignTempEdit, QString::number(Item(design::SsTemp)));
    SetEdit(MaxTransientEmergencyTempEdit, QString::number(Item(design::TrTemp)));
  }
  PrevDiamLabel->show();
  ConductorShieldCB->hide();
  if (page == GeneralPage) {
    const bool wires = Is(key, "SKIDCON") || Is(key, "ARMREIN_W") || Is(key, "SLCCONC");
    const bool straps = (Is(key, "SKIDCON") || Is(key, "SLCCONC")) && Item(design::SknRoundWi) == drawing::kFlatStraps;
    const bool thinOnly = Is(key, "3\\INSU") || Is(key, "SLCSHTH") ||
                          (Is(key, "INSUSHI") && IsThreeCore() && !IsPipeType() && Item(design::InsuShi) > 1);
    const bool thickness = !Is(key, "COND");
    const bool diameter = !thinOnly && !Is(key, "SLCCONC");
    const bool width = Is(key, "TAPINPIP") || straps;
    const bool lay = Is(key, "TAPINPIP") || wires;
    const bool count = lay;
    ThicknessLabel->setVisible(thickness);
    ThicknessEdit->setVisible(thickness);
    DiameterLabel->setVisible(diameter);
    DiameterEdit->setVisible(diameter);
    WidthLabel->setVisible(width);
    WidthEdit->setVisible(width);
    WidthLabel->setText(straps ? QStringLiteral("Strap length:") : QStringLiteral("Width:"));
    LayLengthLabel->setVisible(lay);
    LayLengthEdit->setVisible(lay);
    CountLabel->setVisible(count);
    CountEdit->setVisible(count);
    CountLabel->setText(Is(key, "TAPINPIP") ? QStringLiteral("No. of tapes:")
                        : straps            ? QStringLiteral("No. of straps:")
                                            : QStringLiteral("No. of wires:"));
    if (Is(key, "CONDSHLD")) {
      ConductorShieldCB->show();
      ConductorShieldCB->setChecked(p.HasConductorShield());
    }
  }
  DimNotebook->setCurrentIndex(page);
  ShownKey = key;
  filling_ = false;
  return true;
}

// ---- Typing ----

void TMaterialForm::SetValid(bool valid, const QString& message) {
  if (valid) host_.ShowStatus(QString());
  else if (!message.isEmpty()) host_.ShowStatus(message);
  LayersCB->setEnabled(valid);
  OkButton->setEnabled(valid);
}

void TMaterialForm::ThicknessChanged(QLineEdit* thickness, QLineEdit* diameter) {
  if (!core::IsValueGiven(thickness->text())) return SetValid(false, QString());
  const double t = Value(thickness);
  if (t <= 0) return SetValid(false, kPositiveValue);
  diameter->setText(core::FormatNumber(2 * t + PreviousDiameter, LengthDecimals()));
  SetValid(true, QString());
}

void TMaterialForm::DiameterChanged(QLineEdit* diameter, QLineEdit* thickness) {
  if (!core::IsValueGiven(diameter->text())) return SetValid(false, QString());
  const double d = Value(diameter);
  if (d < PreviousDiameter)
    return SetValid(false, QStringLiteral("Invalid data entry! Please enter a value greater than the previous diameter."));
  thickness->setText(core::FormatNumber((d - PreviousDiameter) / 2, LengthDecimals()));
  SetValid(true, QString());
}

void TMaterialForm::Validate(QObject* edit) {
  if (filling_) return;
  auto* line = qobject_cast<QLineEdit*>(edit);
  if (!line) return;
  if (line == ThicknessEdit) return ThicknessChanged(ThicknessEdit, DiameterEdit);
  if (line == TapeThicknessEdit) return ThicknessChanged(TapeThicknessEdit, TapeDiameterEdit);
  if (line == DiameterEdit) return DiameterChanged(DiameterEdit, ThicknessEdit);
  if (line == TapeDiameterEdit) return DiameterChanged(TapeDiameterEdit, TapeThicknessEdit);
  const QString text = line->text();
  if (line == CountEdit) {
    if (!core::IsValueGiven(text)) return SetValid(false, QString());
    return SetValid(text.toInt() != 0, kPositiveValue);
  }
  if (line == MaxSteadyStateDesignTempEdit || line == MaxTransientEmergencyTempEdit) {
    if (text.isEmpty()) return SetValid(true, QString());
    return SetValid(text.toInt() > 0, kPositiveValue);
  }
  if (!core::IsValueGiven(text)) return SetValid(false, QString());
  const double value = Value(line);
  if (line == ThCorrugEdit || line == CrossAreaTapeArmourEdit) return SetValid(value > 0, kPositiveValue);
  if (line == InnerCorrugEdit)
    return SetValid(value >= PreviousDiameter / 2,
                    QStringLiteral("Invalid data entry! Please enter a value greater than the previous radius."));
  if (line == OuterCorrugEdit) return SetValid(value >= Value(InnerCorrugEdit) + Value(ThCorrugEdit), kOuterRadiusMessage);
  if (line == RatioPeripheralStrandsEdit) return SetValid(value < 1, kRatioMessage);
  if (line == ThreeCoreHollowCoreDiamEdit) {
    const double outer = Value(ThreeCoreDiamEdit);
    return SetValid(outer <= 0 || value < outer,
                    QStringLiteral("Invalid data entry! Please enter a value less than the diameter of the cable."));
  }
  SetValid(true, QString());
}

// ---- Entering and leaving ----

void TMaterialForm::EnterControl(QObject* control) {
  if (!painter_) return;
  drawing::TGraphicCable& p = Painter();
  auto dimension = [&](const char* key) {
    p.SetSelectedDimension(QLatin1String(key));
    p.ClearPropertyEditing();
    p.ShowDetails(true);
  };
  auto property = [&](const QString& key) {
    p.SetSelectedDimension(QString());
    p.SetSelectedProperty(key);
    p.SetPropertyEditing();
    p.ShowDetails(false);
  };
  if (control == ThicknessEdit || control == TapeThicknessEdit || control == ThreeCoreHollowCoreDiamEdit) dimension("TH");
  else if (control == DiameterEdit || control == TapeDiameterEdit || control == ThreeCoreDiamEdit ||
           control == EquivalentDiamEdit)
    dimension("DIAM");
  else if (control == CountEdit) dimension("NBWIRES");
  else if (control == ThCorrugEdit || control == InnerCorrugEdit || control == OuterCorrugEdit) {
    p.SetSelectedLayer(QStringLiteral("SHEAMAT"));
    property(control == ThCorrugEdit      ? QStringLiteral("TH_CORRUG")
             : control == InnerCorrugEdit ? QStringLiteral("INNER RADIUS")
                                          : QStringLiteral("OUTER RADIUS"));
  } else if (control == LayLengthEdit) property(QStringLiteral("LENGTH_OF_LAY"));
  else if (control == WidthEdit)
    property(Item(design::SknRoundWi) == drawing::kFlatStraps ? QStringLiteral("STRAPS_LENGTH") : QStringLiteral("WIDTH"));
  else if (control == CrossAreaTapeArmourEdit) property(QStringLiteral("CROSS_AREA"));
  else if (control == ArmourTapeCB) property(QStringLiteral("TAPES"));
  else if (control == MaxSteadyStateDesignTempEdit) property(QStringLiteral("SS_TEMP"));
  else if (control == MaxTransientEmergencyTempEdit) property(QStringLiteral("TR_TEMP"));
  else if (control == LayersCB) return LayersCBEnter();
  else return;
  host_.Repaint();
}

void TMaterialForm::StoreCount() {
  const int count = CountEdit->text().toInt();
  if (Position == 5) SetItem(design::TapeNum, count);
  else if (Position == 6) SetItem(design::SkNeWiNu, count);
  else if (Position == 9) SetItem(design::ArmWirNu, count);
}

void TMaterialForm::StoreTemperature(QLineEdit* edit) {
  const bool steady = edit == MaxSteadyStateDesignTempEdit;
  const int value = edit->text().toInt();
  if (!core::CheckIntegerRange(value, 5, steady ? 200 : 300)) {
    edit->setFocus();
    return;
  }
  SetItem(steady ? design::SsTemp : design::TrTemp, value);
  edit->setToolTip(edit->text());
  host_.Repaint();
}

void TMaterialForm::LeaveEdit(QLineEdit* edit) {
  if (!OkButton->isEnabled()) {
    edit->setFocus();
    return;
  }
  host_.ShowStatus(QString());
  if (edit == CountEdit) return StoreCount();
  if (edit == MaxSteadyStateDesignTempEdit || edit == MaxTransientEmergencyTempEdit) return StoreTemperature(edit);
  if (edit->text() == edit->toolTip()) return;
  if (edit == LayLengthEdit || edit == WidthEdit || edit == CrossAreaTapeArmourEdit) {
    Painter().SetSelectedProperty(QString());
    PlainDetails();
  }
  ApplyDimensions();
  edit->setToolTip(edit->text());
  host_.Repaint();
}

bool TMaterialForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) EnterControl(watched);
  if (event->type() == QEvent::FocusOut && !filling_) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Leaving the window (another window activated) is no leaving of the edit.
    if (edit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible()) LeaveEdit(edit);
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Writing ----

void TMaterialForm::ApplyDimensions() {
  drawing::TGraphicCable& p = Painter();
  QVariantList& r = p.CableRecord;
  const QString key = ShownKey;
  const double f = InputFactor();
  const double t = Value(ThicknessEdit) * f;
  const double D = Value(DiameterEdit) * f;
  const double P = PreviousDiameter * f;
  const int page = DimNotebook->currentIndex();
  QString entryKey = key;
  if (Position == 4) {
    for (const char* sheath : {"SHEAMAT", "SHEACOR", "LONGSHEACOR", "SLCSHTH"}) {
      if (p.FindLegendLine(QLatin1String(sheath)) >= 0 && p.FindLayer(QLatin1String(sheath)) >= 0) {
        entryKey = QLatin1String(sheath);
        break;
      }
    }
    if (p.FindLayer(entryKey) < 0) entryKey = QStringLiteral("SHEAMAT");
  } else if (Position == 6) {
    entryKey = p.FindLegendLine(QStringLiteral("SKIDCON")) >= 0 ? QStringLiteral("SKIDCON") : QStringLiteral("SLCCONC");
  }
  const int layer = p.FindLayer(entryKey);
  if (layer < 0) return;
  QVariantList entry = p.LayerList[layer].toList();
  auto thicknessOf = [&p](const char* name) -> float {
    const int at = p.FindLayer(QLatin1String(name));
    return at < 0 ? 0.0f : static_cast<float>(Read(p.LayerList[at].toList(), cable_layer::Thickness));
  };
  auto set = [&r](RealItem item, double value) { Write(r, item, value); };
  auto layerTD = [&] {
    Write(entry, cable_layer::Thickness, t);
    Write(entry, cable_layer::OuterDiameter, D);
  };
  auto temperatures = [&] {
    if (!MaxSteadyStateDesignTempEdit->text().isEmpty()) SetItem(design::SsTemp, MaxSteadyStateDesignTempEdit->text().toInt());
    if (!MaxTransientEmergencyTempEdit->text().isEmpty()) SetItem(design::TrTemp, MaxTransientEmergencyTempEdit->text().toInt());
  };
  const bool sector = IsSector();
  switch (Position) {
    case 0:
      if (p.HasHollowConductor()) set(design::ConInDi, Value(ThreeCoreHollowCoreDiamEdit) * f);
      if (!sector) {
        set(design::ConDiam, (page == ThreeCorePage ? Value(ThreeCoreDiamEdit) : Value(DiameterEdit)) * f);
        Write(entry, cable_layer::Thickness, Read(r, design::ConInDi));
        Write(entry, cable_layer::OuterDiameter, Read(r, design::ConDiam));
      } else {
        set(design::ConEqDi, Value(EquivalentDiamEdit) * f);
        Write(entry, cable_layer::OuterDiameter, Read(r, design::ConEqDi));
      }
      if (!ExtraDataGroupBox->isHidden() && ExtraDataNotebook->currentIndex() == PeripheralStrandsPage)
        set(design::BRatio, Value(RatioPeripheralStrandsEdit));
      break;
    case 1:
      if (!ConductorShieldCB->isChecked()) return;
      set(design::ConShDi, D);
      layerTD();
      break;
    case 2:
      if (Is(key, "1\\INSU")) {
        set(design::InsuDia, D);
      } else if (Item(design::InsuShi) < 2) {
        if (p.FindLegendLine(QStringLiteral("INSUSHI")) >= 0)
          set(design::CInsShTh, static_cast<float>(t) + thicknessOf("INSUSHI"));
      } else if (!sector) {
        set(design::InsShTh, static_cast<float>(t) + static_cast<float>(Read(r, design::MeShiTh)));
      } else {
        set(design::InsThic, 2 * static_cast<float>(t));
      }
      temperatures();
      layerTD();
      break;
    case 3:
      if (Is(key, "BELTINSU")) {
        if (sector) set(design::CInsShTh, static_cast<float>(t) + static_cast<float>(Read(r, design::InsThic)) / 2);
        else if (p.FindLegendLine(QStringLiteral("3\\INSU")) >= 0)
          set(design::CInsShTh, static_cast<float>(t) + thicknessOf("3\\INSU"));
      } else {
        const bool oneCoreLike = !IsThreeCore() || IsPipeType();
        if (oneCoreLike) set(design::InsHiDi, D);
        if (!(IsPipeType() && !IsThreeCore() && Item(design::InsuShi) < 2)) set(design::MeShiTh, t);
        if (p.FindLegendLine(QStringLiteral("3\\INSU")) >= 0 && !sector)
          set(design::InsShTh, static_cast<float>(Read(r, design::MeShiTh)) + thicknessOf("3\\INSU"));
      }
      layerTD();
      break;
    case 4:
      if (Item(design::Corrug) == 2 && p.IsCorrugatedSheathAllowed()) {
        const double inner = Value(InnerCorrugEdit) * f;
        const double outer = Value(OuterCorrugEdit) * f;
        set(design::SheThic, Value(ThCorrugEdit) * f);
        set(design::ShInRad, inner);
        set(design::ShOutRad, outer);
        Write(entry, cable_layer::Thickness, outer - PreviousRadius * f);
        Write(entry, cable_layer::SheathInnerRadius, inner);
        Write(entry, cable_layer::SheathOuterRadius, outer);
        Write(entry, cable_layer::OuterDiameter, 2 * outer);
      } else if (Item(design::Corrug) == 3) {
        if (shield_) shield_->Apply(p, entry);
      } else {
        set(design::SheThic, t);
        set(design::SheathDi, D);
        layerTD();
      }
      Write(entry, cable_layer::Gap, 0.0);
      break;
    case 5:
      set(design::TapBinTh, t);
      set(design::TapBind, D);
      set(design::TapBinWi, Value(WidthEdit) * f);
      set(design::LayLeng, Value(LayLengthEdit) * f);
      layerTD();
      Write(entry, cable_layer::Gap, D - 2 * t - P);
      break;
    case 6:
      set(design::SkNeWiDi, t);
      set(design::SkiNeuDi, D);
      set(design::SkNeWiLe, Value(LayLengthEdit) * f);
      layerTD();
      if (Item(design::SknRoundWi) == drawing::kFlatStraps) {
        set(design::SknStrapLg, Value(WidthEdit) * f);
        Write(entry, cable_layer::Width, Value(WidthEdit) * f);
      }
      break;
    case 7:
      set(design::OvSheth, t);
      set(design::OvShetDi, D);
      layerTD();
      Write(entry, cable_layer::Gap, 0.0);
      break;
    case 8:
      set(design::ArmBedTh, t);
      // The bedding has no diameter item; the jacket's takes it until the jacket is written.
      set(design::JackDia, D);
      layerTD();
      Write(entry, cable_layer::Gap, 0.0);
      break;
    case 9:
      if (page == TapeArmourPage) {
        const double tt = Value(TapeThicknessEdit) * f;
        const double td = Value(TapeDiameterEdit) * f;
        const double area = core::IsMetricUnits() ? Value(CrossAreaTapeArmourEdit) / 1e6
                                                  : Value(CrossAreaTapeArmourEdit) * core::SquareInchToSquareMeterFactor();
        set(design::TapArmDi, td);
        SetItem(design::ArmWirNu, ArmourTapeCB->currentIndex());
        set(design::TapArmAr, area);
        Write(entry, cable_layer::Thickness, tt);
        Write(entry, cable_layer::OuterDiameter, td);
        Write(entry, cable_layer::TapeArea, area);
        Write(entry, cable_layer::TapeWireCount, ArmourTapeCB->currentIndex());
        Write(entry, cable_layer::Gap, td - 2 * tt - P);
      } else {
        set(design::ArmWirDi, t);
        set(design::WiArmDia, D);
        set(design::ArmWirLe, Value(LayLengthEdit) * f);
        Write(entry, cable_layer::LayLength, Value(LayLengthEdit) * f);
        layerTD();
        Write(entry, cable_layer::Gap, D - 2 * t - P);
      }
      break;
    case 10:
      set(design::ArmSerTh, t);
      layerTD();
      break;
    default:
      set(design::JackThi, t);
      set(design::JackDia, D);
      layerTD();
      Write(entry, cable_layer::Gap, 0.0);
      break;
  }
  p.LayerList[layer] = entry;
  p.SetSelectedDimension(ThicknessEdit->hasFocus()  ? QStringLiteral("TH")
                         : DiameterEdit->hasFocus() ? QStringLiteral("DIAM")
                                                    : QString());
  if (host_.IsNewCableMode()) p.PropagateOuterDiameters(entryKey);
  if (IsThreeCore() && !IsPipeType()) r[design::ConSpac] = host_.CoreDiameter();
}

// ---- Checking before a layer is left ----

bool TMaterialForm::FailCheck(QWidget* control, const QString& message) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                message.isEmpty() ? kPageMessage : message);
  control->setFocus();
  return false;
}

bool TMaterialForm::CheckDimensions() {
  if (host_.ShowsDefaultDimensionsButton() || DimensionGroup->isHidden()) return true;
  auto positive = [](const QLineEdit* edit) { return core::IsValueGiven(edit->text()) && edit->text().toDouble() > 0; };
  switch (DimNotebook->currentIndex()) {
    case GeneralPage: {
      if (!WidthEdit->isHidden() && !positive(WidthEdit)) return FailCheck(WidthEdit);
      if (!LayLengthEdit->isHidden() && !positive(LayLengthEdit)) return FailCheck(LayLengthEdit);
      if (!CountEdit->isHidden() && !(core::IsValueGiven(CountEdit->text()) && CountEdit->text().toInt() > 0))
        return FailCheck(CountEdit);
      if (!CountEdit->isHidden()) {
        const bool straps = CountLabel->text() == QLatin1String("No. of straps:");
        const bool wires = CountLabel->text() == QLatin1String("No. of wires:");
        int maximum = 0;
        if (straps && Value(WidthEdit) > 0) maximum = static_cast<int>(PreviousDiameter * 3.1416 / Value(WidthEdit));
        if (wires)
          maximum = Value(ThicknessEdit) > 0 ? static_cast<int>(PreviousDiameter * 3.1416 / Value(ThicknessEdit)) : 9999;
        if ((straps || wires) && CountEdit->text().toInt() > maximum) {
          platform::ui::ShowMessageText(
              platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
              QStringLiteral("WARNING! Number of %1 has exceeded the maximum allowed. Maximum is %2.")
                  .arg(straps ? QStringLiteral("straps") : QStringLiteral("wires"))
                  .arg(maximum));
        }
      }
      if (!ExtraDataGroupBox->isHidden()) {
        if (ExtraDataNotebook->currentIndex() == MaxTempPage) {
          if (!core::CheckIntegerRange(MaxSteadyStateDesignTempEdit->text().toInt(), 5, 200)) {
            MaxSteadyStateDesignTempEdit->setFocus();
            return false;
          }
          if (!core::CheckIntegerRange(MaxTransientEmergencyTempEdit->text().toInt(), 5, 300)) {
            MaxTransientEmergencyTempEdit->setFocus();
            return false;
          }
        } else if (Value(RatioPeripheralStrandsEdit) >= 1) {
          return FailCheck(RatioPeripheralStrandsEdit, kRatioMessage);
        }
      }
      return true;
    }
    case CorrugatedSheathPage:
      if (Value(OuterCorrugEdit) < Value(InnerCorrugEdit) + Value(ThCorrugEdit))
        return FailCheck(OuterCorrugEdit, kOuterRadiusMessage);
      return true;
    case TapeArmourPage:
      if (!CrossAreaTapeArmourEdit->isHidden() && !positive(CrossAreaTapeArmourEdit))
        return FailCheck(CrossAreaTapeArmourEdit);
      if (ArmourTapeCB->currentIndex() < 0) return FailCheck(ArmourTapeCB);
      return true;
    case LongCorrugatedPage: return shield_ ? shield_->Check() : true;
    default: return true;
  }
}

void TMaterialForm::ShowTemperatureRange(int insulation) {
  QString note;
  if ((insulation >= 1 && insulation <= 7) || insulation == 14) note = QStringLiteral("(65-80 deg.)");
  else if (insulation == 8 || insulation == 9 || insulation == 12 || insulation == 13) note = QStringLiteral("(Def.= 90 deg.)");
  else if (insulation == 10) note = QStringLiteral("(Def.= 70 deg.)");
  else if (insulation == 11) note = QStringLiteral("(Def.= 75 deg.)");
  SteadyStateRangesLabel->setText(note);
  SteadyStateRangesLabel->setVisible(!note.isEmpty());
}

}  // namespace velcor::libraries
