// The general data dialog's handlers: change tracking, the boxes and lists,
// the dialogs it opens, the checks of OK and the writes into the window's
// record, Cancel and closing.

#include <QSignalBlocker>
#include <algorithm>

#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/variant_values.h"
#include "velcor/core/typed_numbers.h"
#include "velcor/dialogs/general_data_form.h"
#include "velcor/dialogs/general_data_format.h"
#include "velcor/dialogs/general_data_neighbours.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;
using core::VariantFlagIs;
using platform::ui::MessageButtons;
using platform::ui::MessageKind;

namespace {

// CheckEntries refuses this text as a layer name, just as it refuses an empty one.
const QString kNoLayerName = QStringLiteral("<none>");

void SayError(int number, QWidget* focus) {
  platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, number);
  focus->setFocus();
}

QString YesNo(bool flag) { return flag ? kFlagYes : kFlagNo; }

// A record item, the array grown to hold it.
QVariant& Item(QVariantList& record, int item) {
  while (record.size() <= item) record.append(QVariant());
  // The reference points into the list, so it must be used before the list grows again or is
  // replaced.
  return record[item];
}

}  // namespace

// A text that is no number, an empty one included, comes back as 0. Callers that must tell the two
// apart have to look at the text first.
double TGendataForm::EditValue(const QLineEdit* edit) const { return edit->text().trimmed().toDouble(); }

// Tells whether the edit holds another number than at opening. `ok` is only ever cleared here,
// never set, so one flag can serve a whole run over several edits if the caller starts it as true.
// A text that counts as not given is neither a change nor an error.
bool TGendataForm::ValueChanged(QLineEdit* edit, bool& ok) {
  const QString text = edit->text().trimmed();
  if (!core::IsTypedValueGiven(text)) return false;
  bool number = false;
  const double value = text.toDouble(&number);
  if (!number) {
    ok = false;
    return false;
  }
  // Compared as numbers, so "1.50" against a reference of "1.5" is no change.
  return value != Reference(edit).trimmed().toDouble();
}

// Recomputes OK from scratch by comparing the controls that matter for the installation type with
// their references. It runs on text changes and at the end of several handlers, and does nothing
// while no execution window is set.
void TGendataForm::GeneralEditChange() {
  if (form_ == nullptr) return;
  OkButton->setEnabled(false);
  bool changed = false;
  bool ok = true;
  QList<QLineEdit*> numbers{AmbientEdit, NativeSoilEdit, AirAmbientEdit, DrySoilEdit, MoistureEdit};
  const int type = installationType_;
  // Only the edits that belong to the current type are compared, so leftovers in fields of another
  // type can't enable OK or raise the message.
  if (type == 1 || type == 2 || type == 7) numbers << HeightEdit << WidthEdit << XCentreEdit << YCentreEdit << ThermalEdit;
  const bool ductConstruction = (type == 1 || type == 7) && !DifferentDuctSizesCB->isChecked();
  // These two edits are read-only, but the duct dimensions dialog changes their text, and this
  // comparison is what then enables OK.
  if (ductConstruction) numbers << InnerDiamEdit << OuterDiamEdit;
  if (type == 6) numbers << SolarRadiationEdit << AbsorptionEdit;
  for (QLineEdit* edit : numbers) {
    if (ValueChanged(edit, ok)) changed = true;
    if (!ok) {
      // OK stays as computed so far.
      OkButton->setEnabled(changed);
      platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1030);
      return;
    }
  }
  // Name and caption are plain texts and are compared character by character, without trimming.
  if (type == 7 && (LayerNameEdit->text() != Reference(LayerNameEdit) ||
                    LayerCaptionEdit->text() != Reference(LayerCaptionEdit)))
    changed = true;
  if (ductConstruction && DuctbankCB->currentIndex() != ductbankReferenceIndex_) changed = true;
  if (type == 6 && (ShadedCheckBox->isChecked() != shadedAtOpen_ ||
                    AbsorptionCB->currentIndex() != absorptionReferenceIndex_))
    changed = true;
  OkButton->setEnabled(changed);
}

void TGendataForm::IsotCheckBoxClick() {
  const bool ticked = IsotCheckBox->isChecked();
  AirAmbientLabel->setEnabled(ticked);
  AirAmbientEdit->setEnabled(ticked);
  if (ticked) AirAmbientEdit->setFocus();
  OkButton->setEnabled(true);
}

void TGendataForm::MigflagCheckBoxClick() {
  const bool ticked = MigflagCheckBox->isChecked();
  DrySoilLabel->setEnabled(ticked);
  DrySoilEdit->setEnabled(ticked);
  // The critical temperature needs both the ticked box and a directly buried or buried ducts
  // installation; the dry soil resistivity needs the tick alone.
  const bool critical = ticked && IsDirectlyBuriedOrBuriedDucts();
  MoistureLabel->setEnabled(critical);
  MoistureEdit->setEnabled(critical);
  if (ticked) DrySoilEdit->setFocus();
  OkButton->setEnabled(true);
}

void TGendataForm::DuctbankCBChange() {
  // The comparison comes first because it may switch OK off. Going back to entry 0 when that was
  // the reference leaves OK disabled, and an accepted construction dialog then enables it again.
  // In the other order that would be lost.
  GeneralEditChange();
  if (DuctbankCB->currentIndex() == 0) EditUserDuctConstruction();
}

void TGendataForm::EditUserDuctConstruction() {
  int c = 0;
  double rhd = 0;
  // Cancelling the inner dialog, or a construction that maps to code 0, leaves the records as they
  // were.
  if (!GeneralDataNeighboursService()->EditUserDuctConstruction(c, rhd)) return;
  const int code = UserDuctConstructionCode(c);
  if (code == 0) return;
  execwindow::TExecutionForm& form = *form_;
  // The values go into the window's records at once, before OK. The first cable record takes the
  // code as its negative construction, which is where OkButtonClick looks it up when entry 0 is
  // selected. A layer has no part in the cable records.
  if (installationType_ != 7 && !form.SpecificData.isEmpty()) {
    QVariantList record = form.SpecificData.first().toList();
    Item(record, specific::NegativeDuctConstruction) = code;
    Item(record, specific::Rhd) = rhd;
    form.SpecificData.first() = record;
  }
  // FormShow put the layer's own code and RHD here for type 7, so for a layer too OkButtonClick
  // finds the user's values in these two items.
  Item(form.GeneralData, general::DuctbankCode) = code;
  Item(form.GeneralData, general::Rhd) = rhd;
  OkButton->setEnabled(true);
}

void TGendataForm::DifferentDuctSizesCBClick() {
  const bool ticked = DifferentDuctSizesCB->isChecked();
  // One common duct construction makes no sense while the ducts differ, so ticking the box hides
  // its controls.
  SetDuctConstructionControlsShown(!ticked);
  if (VariantFlagIs(form_->GeneralData.value(general::NonStandardDuctbank), QLatin1Char('Y')))
    differentSizesCleared_ = !ticked;
  OkButton->setEnabled(true);
}

void TGendataForm::DuctDimensionsButtonClick() {
  double inside = 0;
  double outside = 0;
  if (!GeneralDataNeighboursService()->EditDuctDimensions(inside, outside)) return;
  Item(form_->GeneralData, general::DuctInsideDiameter) = inside;
  Item(form_->GeneralData, general::DuctOutsideDiameter) = outside;
  // Passing false keeps the references from opening. The changed texts then run GeneralEditChange,
  // which sees the difference and enables OK.
  ShowDuctDiameters(false);
}

// Returns false when the choice was cancelled, with the shown picture left as it is.
bool TGendataForm::ChooseInAirArrangement() {
  QPixmap picture;
  if (!GeneralDataNeighboursService()->ChooseInAirArrangement(*form_, picture)) return false;
  Image->setPixmap(picture);
  return true;
}

void TGendataForm::RiserPoleButtonClick() {
  GeneralDataNeighboursService()->SetRiserPoleMode(*form_, true);
  // Taken before the choice, which works on the window's own record; afterwards the old settings
  // could no longer be read from there.
  const QVariantList before = Read(form_->GeneralData, general::InAirSettings);
  if (!ChooseInAirArrangement()) return;
  const QVariantList after = Read(form_->GeneralData, general::InAirSettings);
  // These are the same three items that FormClose puts back on Cancel.
  for (int item : {int(inair::Configuration), int(inair::Wind), int(inair::WindLength)})
    if (after.value(item) != before.value(item)) OkButton->setEnabled(true);
}

void TGendataForm::ShadedCheckBoxClick() {
  // ShowInAirFields sets the tag to -1 while it loads the box. The handler is connected to
  // toggled, which setChecked fires too, and would otherwise replace the radiation before its
  // reference is filled.
  if (ShadedCheckBox->property("Tag").toInt() == -1) return;
  const bool shaded = ShadedCheckBox->isChecked();
  // The two preset intensities are 1 and 1000 in stored units, turned into the shown unit. With a
  // factor of 1 the texts are "1.000" and "1000.000", padded to nine characters; the readers of
  // the edit trim the padding.
  const double g = SolarFactor();
  const QString low = QString::asprintf("%9.3f", 1 * g);
  const QString full = QString::asprintf("%9.3f", 1000 * g);
  QString text;
  // A new execution switches between the two presets. An existing one gets its own value back when
  // the box returns to its state at opening: opened unshaded with 850, ticking shows the low
  // preset and unticking shows 850 again.
  if (form_->IsNew) {
    text = shaded ? low : full;
  } else if (shadedAtOpen_) {
    text = shaded ? Reference(SolarRadiationEdit) : full;
  } else {
    text = shaded ? low : Reference(SolarRadiationEdit);
  }
  {
    // Blocked so that OK is computed once, by the call at the end, after the edits are enabled or
    // disabled.
    const QSignalBlocker quiet(SolarRadiationEdit);
    SolarRadiationEdit->setText(text);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{SolarRadiationEdit, AbsorptionEdit, AbsorptionCB})
    w->setEnabled(!shaded);
  GeneralEditChange();
}

void TGendataForm::AbsorptionCBChange() {
  // In the order of the entries CreateControls adds to AbsorptionCB; a change to one list needs
  // the same change in the other.
  static const char* const kCoefficients[] = {"0.8", "0.8", "0.6", "0.4", "0.6"};
  const int index = AbsorptionCB->currentIndex();
  {
    // Without the blocker AbsorptionEditChange would take the new text for a typed one and clear
    // the selection just made.
    const QSignalBlocker quiet(AbsorptionEdit);
    AbsorptionEdit->setText(index >= 0 && index < 5 ? QString::fromLatin1(kCoefficients[index]) : QString());
  }
  GeneralEditChange();
  AbsorptionEdit->setFocus();
}

void TGendataForm::AbsorptionEditChange() {
  const QString text = AbsorptionEdit->text();
  // A typed coefficient no longer stands for a listed material, so the selection is dropped. The
  // blocker keeps AbsorptionCBChange from answering index -1 by emptying the edit under the user's
  // hands.
  if (!text.isEmpty() && text != Reference(AbsorptionEdit)) {
    const QSignalBlocker quiet(AbsorptionCB);
    AbsorptionCB->setCurrentIndex(-1);
  }
  GeneralEditChange();
}

void TGendataForm::ComputeSolarRadiationButtonClick() {
  QString intensity;
  // Set without a blocker, so the new text goes through GeneralEditChange like a typed one.
  if (GeneralDataNeighboursService()->ComputeSolarRadiation(intensity)) SolarRadiationEdit->setText(intensity);
}

// Runs the checks in a fixed order and stops at the first that fails, so the user meets one
// message at a time. Nothing is stored here, and OkButtonClick relies on it having passed before
// it reads the edits as numbers.
bool TGendataForm::CheckEntries() {
  execwindow::TExecutionForm& form = *form_;
  const int type = installationType_;
  // 1-3.
  if (!CheckAmbientTemperature(*AmbientEdit)) return false;
  if (Shown(NativeSoilEdit) && !CheckNativeSoilResistivity(*NativeSoilEdit)) return false;
  if (Shown(IsotCheckBox)) {
    // The edit is enabled only while its box is ticked, so an unused air temperature isn't
    // checked.
    if (AirAmbientEdit->isEnabled() && !CheckAirAmbientTemperature(*AirAmbientEdit)) return false;
    if (MigflagCheckBox->isChecked()) {
      if (!CheckDrySoilResistivity(*DrySoilEdit)) return false;
      if (Shown(MoistureEdit) && MoistureEdit->isEnabled() && !CheckCriticalSoilTemperature(*MoistureEdit))
        return false;
    }
  }
  // 4.
  if (type == 7 || type == 1 || type == 2) {
    if (type == 7) {
      const QString name = LayerNameEdit->text().trimmed();
      if (name.isEmpty() || name == kNoLayerName) {
        SayError(1030, LayerNameEdit);
        return false;
      }
    }
    // ShowDuctbankFields enables or disables the four geometry edits together, so the height
    // stands for them all.
    if (HeightEdit->isEnabled()) {
      if (!CheckDuctbankHeight(*HeightEdit) || !CheckDuctbankWidth(*WidthEdit) ||
          !CheckDuctbankXCentre(*XCentreEdit) || !CheckDuctbankDepth(*YCentreEdit))
        return false;
    }
    if (!CheckDuctbankResistivity(*ThermalEdit)) return false;
    const bool standard = type == 1 ? form.IsStandardDuctbank()
                          : type == 7 ? ItemAsInteger(layer_.value(layer::Type)) == layer::StandardDuctbank
                                      : false;
    // Index -1 means that no entry is selected, which leaves no code to store.
    if (standard && Shown(DuctbankCB) && DuctbankCB->currentIndex() == -1) {
      SayError(1088, DuctbankCB);
      return false;
    }
  }
  // 5.
  if (type == 6 && !ShadedCheckBox->isChecked()) {
    // Shaded cables have these edits disabled, so their contents are not checked.
    if (!CheckSolarRadiation(*SolarRadiationEdit) || !CheckAbsorptionCoefficient(*AbsorptionEdit)) return false;
  }
  // 6. A warning only.
  if ((type == 1 || type == 2) && !form.MultipleDuctbanksSpeedButton->isChecked() &&
      EditValue(ThermalEdit) > EditValue(NativeSoilEdit))
    platform::ui::ShowNumberedMessage(MessageKind::Plain, MessageButtons::Ok, 1431);
  return true;
}

// Entry 0 is the user's own construction and has no fixed code. The caller passes the code to use
// for it: the first cable record's negative construction for a ductbank, the general data's code
// for a layer.
int TGendataForm::SelectedDuctCode(int indexZeroCode) const {
  const int index = DuctbankCB->currentIndex();
  return index == 0 ? indexZeroCode : DuctConstructionCode(index);
}

// Works on a copy of the general data and puts it back as a whole near the end. Until then the
// window's record still holds the old general data, which InitPerCableDuctData reads. The cable
// records, in contrast, are changed directly on the way.
void TGendataForm::OkButtonClick() {
  if (!CheckEntries()) return;
  execwindow::TExecutionForm& form = *form_;
  const int type = installationType_;
  // The length edits hold the shown unit and the record holds metres. With a factor of 0.3048, a
  // height typed as 10 is stored as 3.048.
  const double toMetres = core::FootToMeterFactor();
  const QList<QLineEdit*> geometry{HeightEdit, WidthEdit, XCentreEdit, YCentreEdit};
  // Compares with the text shown at opening rather than with the stored value, so digits lost in
  // showing it don't count as a change.
  const auto differs = [this](QLineEdit* edit) { return EditValue(edit) != Reference(edit).trimmed().toDouble(); };
  const bool geometryChanged = std::any_of(geometry.begin(), geometry.end(), differs);
  // 1. Cables inside a moved box go with it.
  bool repaint = false;
  if ((type == 1 && DifferentDuctSizesCB->isChecked()) || type == 2) {
    // Both centres are passed in metres, the old one from the references and the new one from the
    // edits.
    repaint = form.MoveCablesWithBackfill(Reference(XCentreEdit).toDouble() * toMetres,
                                          Reference(YCentreEdit).toDouble() * toMetres,
                                          EditValue(XCentreEdit) * toMetres, EditValue(YCentreEdit) * toMetres);
  }
  // 2.
  QVariantList g = form.GeneralData;
  // 3.
  Item(g, general::Ambient) = EditValue(AmbientEdit);
  if (Shown(NativeSoilEdit)) Item(g, general::Rhos) = EditValue(NativeSoilEdit);
  // 4. An unticked box stores "not given" whatever its edit holds.
  if (Shown(IsotCheckBox)) {
    Item(g, general::Isot) = YesNo(IsotCheckBox->isChecked());
    const int airAmbient = IsotCheckBox->isChecked() ? AirAmbientEdit->text().trimmed().toInt() : 0;
    // An entered 0 is stored as "not given", which ShowGeneralFields shows as 0 again.
    Item(g, general::AmbAir) = airAmbient != 0 ? airAmbient : kAirAmbientNotGiven;
  }
  // 5.
  if (Shown(MigflagCheckBox)) {
    if (MigflagCheckBox->isChecked()) {
      Item(g, general::MigFlag) = kFlagYes;
      Item(g, general::Rhdx) = EditValue(DrySoilEdit);
      // An empty critical temperature passed its check and keeps the stored value.
      if (IsDirectlyBuriedOrBuriedDucts() && core::IsValueGiven(MoistureEdit->text().trimmed()))
        Item(g, general::Moisture) = EditValue(MoistureEdit);
    } else {
      // Only the flag changes, so the stored resistivity and critical temperature are there again
      // when the box is next ticked.
      Item(g, general::MigFlag) = kFlagNo;
    }
  }
  // 6.
  if (type == 1 || type == 2) {
    Item(g, general::BankHeight) = EditValue(HeightEdit) * toMetres;
    Item(g, general::BankWidth) = EditValue(WidthEdit) * toMetres;
    Item(g, general::BankX) = EditValue(XCentreEdit) * toMetres;
    Item(g, general::BankDepth) = EditValue(YCentreEdit) * toMetres;
    Item(g, general::Rhob) = EditValue(ThermalEdit);
  }
  if (type == 1) {
    if (!DifferentDuctSizesCB->isChecked()) {
      if (!form.SpecificData.isEmpty()) {
        QVariantList record = form.SpecificData.first().toList();
        const int code = SelectedDuctCode(ItemAsInteger(record.value(specific::NegativeDuctConstruction)));
        Item(record, specific::DuctConstruction) = code;
        form.SpecificData.first() = record;
        Item(g, general::DuctbankCode) = code;
      }
      Item(g, general::NonStandardDuctbank) = kFlagNo;
    } else {
      // The cables get the common duct data only when the execution switches from equal to
      // different ducts. If the flag is already set, they keep what they have. This has to come
      // before the flag is written below.
      if (VariantFlagIs(g.value(general::NonStandardDuctbank), QLatin1Char('N'))) InitPerCableDuctData();
      Item(g, general::NonStandardDuctbank) = kFlagYes;
      Item(g, general::DuctbankId) = QString();
      Item(g, general::DuctName) = QString();
    }
    const bool standard = form.IsStandardDuctbank();
    if (standard) {
      Item(g, general::DuctOutsideDiameter) = DuctDiameterInMetres(EditValue(OuterDiamEdit));
      Item(g, general::DuctInsideDiameter) = DuctDiameterInMetres(EditValue(InnerDiamEdit));
    }
    if (form.HasDuctbank()) {
      // The duct array keeps its place in a box that grows or shrinks.
      const auto shift = [&g](double d, RealItem first, RealItem second) {
        // With d = 0.4 m, unequal offsets 0.2 and 0.3 become 0.2 and 0.7: the second takes the
        // whole change. Equal offsets 0.2 and 0.2 become 0.4 and 0.4, half the change on each
        // side.
        const double a = ItemAsFloat(g.value(first));
        const double b = ItemAsFloat(g.value(second));
        if (a != b) {
          Item(g, second) = b + d;
        } else {
          Item(g, first) = a + d / 2;
          Item(g, second) = a + d / 2;
        }
      };
      if (differs(HeightEdit))
        shift((EditValue(HeightEdit) - Reference(HeightEdit).toDouble()) * toMetres, general::OffsetY,
              general::OffsetY2);
      if (differs(WidthEdit))
        shift((EditValue(WidthEdit) - Reference(WidthEdit).toDouble()) * toMetres, general::OffsetX,
              general::OffsetX2);
    }
    if (standard) {
      if (geometryChanged || differs(InnerDiamEdit) || differs(OuterDiamEdit) || okAtOpen_) {
        form.RequestDuctReassignment();
        repaint = true;
      }
    } else if (geometryChanged || okAtOpen_) {
      repaint = true;
    }
  }
  if (type == 2 && geometryChanged) repaint = true;
  // 7.
  if (type == 6) {
    Item(g, general::Shaded) = YesNo(ShadedCheckBox->isChecked());
    // The inverse of ShowInAirFields, which multiplies the stored intensity by the same factor.
    Item(g, general::SunIntensity) = EditValue(SolarRadiationEdit) / SolarFactor();
    Item(g, general::SunAbsorption) = EditValue(AbsorptionEdit);
  }
  // 8.
  if (type == 7) {
    // The table and the layer are copies out of nested variants, so the changed layer has to be
    // put back into the table and the table into the record.
    QVariantList layers = Read(g, general::LayerTable);
    QVariantList layer = layers.value(selectedLayer_).toList();
    Item(layer, layer::Name) = LayerNameEdit->text();
    Item(layer, layer::Caption) = LayerCaptionEdit->text();
    if (ItemAsInteger(layer.value(layer::Type)) == layer::StandardDuctbank) {
      Item(layer, layer::DuctbankCode) = SelectedDuctCode(ItemAsInteger(g.value(general::DuctbankCode)));
      // The RHD is taken over only for the user's own construction; with a listed one the layer
      // keeps the RHD it has.
      if (DuctbankCB->currentIndex() == 0) Item(layer, layer::Rhd) = g.value(general::Rhd);
    }
    Item(layer, layer::Resistivity) = EditValue(ThermalEdit);
    if (selectedLayer_ >= 0 && selectedLayer_ < layers.size()) layers[selectedLayer_] = layer;
    Item(g, general::LayerTable) = layers;
  }
  // 9.
  form.GeneralData = g;
  // 10.
  if (!repaint) repaint = okAtOpen_ || form.SB_Kest->isEnabled();
  // 11.
  form.SetModified();
  if (repaint) {
    form.RequestRescale();
    form.DrawingArea->Invalidate();
  }
  // 12.
  if (LayerIdentifierGroupBox->isHidden()) RestoreFullLayout();
  // FormShow fills the layer fields only if this box isn't hidden, so the next showing starts
  // without them unless the box is shown again first.
  LayerIdentifierGroupBox->hide();
  accept();
}

void TGendataForm::InitPerCableDuctData() {
  execwindow::TExecutionForm& form = *form_;
  QStringList ids;
  form.GetCableIds(ids);
  form.AddSpecificData(ids, true, false);
  const QVariantList& g = form.GeneralData;
  for (QVariant& entry : form.SpecificData) {
    QVariantList record = entry.toList();
    // Records of cables outside the fetched list are left alone.
    if (!ids.contains(ItemAsText(record.value(specific::IdCab)))) continue;
    Item(record, specific::DuctConstruction) = g.value(general::DuctbankCode);
    Item(record, specific::Rhd) = g.value(general::Rhd);
    Item(record, specific::NegativeDuctConstruction) = g.value(general::DuctbankCode);
    Item(record, specific::DuctInsideDiameter) = g.value(general::DuctInsideDiameter);
    Item(record, specific::DuctOutsideDiameter) = g.value(general::DuctOutsideDiameter);
    // toList gave a copy, so without this line the changes would be lost.
    entry = record;
  }
}

void TGendataForm::CancelButtonClick() {
  if (LayerIdentifierGroupBox->isHidden()) RestoreFullLayout();
  LayerIdentifierGroupBox->hide();
  reject();
}

// accept and reject both end here, and so do Escape and the close box by way of reject, so
// FormClose runs however the dialog ends.
void TGendataForm::done(int result) {
  FormClose(result);
  QDialog::done(result);
}

void TGendataForm::FormClose(int result) {
  focusField_ = 1;
  if (form_ == nullptr) return;
  // ShowInAirFields may have replaced the caption by the imperial one. FormShow takes whatever it
  // finds here as the metric caption, so it must be restored after OK as well as after Cancel.
  if (installationType_ == 6) IntensitySolarUnit->setText(intensityUnitCaption_);
  if (result != QDialog::Rejected) return;
  execwindow::TExecutionForm& form = *form_;
  // EditUserDuctConstruction may have overwritten these two items before Cancel. A negative code
  // is the sign that this showing started with values to put back.
  if (negativeCode_ < 0) {
    Item(form.GeneralData, general::DuctbankCode) = negativeCode_;
    Item(form.GeneralData, general::Rhd) = rhdAtOpen_;
  }
  // The button is shown only where ShowInAirFields also remembered the three values, so nothing
  // left from an earlier showing is written.
  if (installationType_ == 6 && !RiserPoleButton->isHidden()) {
    QVariantList inAir = Read(form.GeneralData, general::InAirSettings);
    Item(inAir, inair::Configuration) = inAirCodeAtOpen_;
    Item(inAir, inair::Wind) = windAtOpen_;
    Item(inAir, inair::WindLength) = windLengthAtOpen_;
    Item(form.GeneralData, general::InAirSettings) = inAir;
  }
  if (okAtOpen_) {
    form.RequestRescale();
    form.DrawingArea->Invalidate();
  }
}

}  // namespace velcor::dialogs
