/*
 * Edits one small group of cable installation values at a time, each on its own page of a stacked
 * widget. The page and the data source are set before showing; FormShow then fills the page from
 * that source and stores the shown values as the starting point. GeneralEditChange compares the
 * edits with them and enables OK only for a complete and changed page, and OkButtonClick checks
 * the ranges before accepting. Nothing is written back here: the caller reads the new values
 * through the getters. Closing resets the source, so it has to be chosen again for each showing.
 */
#include "velcor/dialogs/design_custom_data_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/message_service.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/dialogs/cable_placement_rules.h"
#include "velcor/core/records/cable_diameters.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/units.h"
#include "velcor/core/typed_numbers.h"
#include "velcor/dialogs/dialog_buttons.h"
#include "velcor/dialogs/design_installation_data_form.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;
using platform::ui::StringTable;

// The order matters: the ductbank codes in SetDuctConstruction follow these positions, entry 9
// being code -9 while entry 1 has -21, and FillConstructionTypes drops entries by position.
const QStringList kConstructionTypes = {"Metallic conduit (non-magnetic)",
                                        "Metallic conduit (magnetic)",
                                        "Fibre duct in air",
                                        "Fibre duct in concrete",
                                        "Asbestos duct in air",
                                        "Asbestos duct in concrete",
                                        "PVC duct in air",
                                        "PVC duct in concrete",
                                        "Polyethylene duct in air",
                                        "Polyethylene duct in concrete",
                                        "Earthenware duct",
                                        "High pressure gaz filled pipe type",
                                        "High pressure oil filled pipe type"};

// Property in which each edit keeps the text it was filled with, for the tests that decide whether
// something has changed.
const char kInitial[] = "initialText";

void Error(int number) { platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, number); }

// The number in an edit as a getter reads it.
double EditNumber(const QLineEdit* edit) { return edit->text().trimmed().toDouble(); }

// The edits hold millimetres or inches and the getters return metres, so 152.4 mm and 6 inches
// both come back as 0.1524.
double DisplayToMeter() { return core::IsMetricUnits() ? core::MillimeterToMeterFactor() : core::InchToMeterFactor(); }

}  // namespace

// Created on the first call and shared from then on. It must be wired before the RHD page is shown
// with the network defaults as source, since FormShow uses it there.
core::WiredService<NetworkDefaultsSource>& NetworkDefaultsService() {
  static core::WiredService<NetworkDefaultsSource> service("network defaults");
  return service;
}

TSpecificCustomDataForm::TSpecificCustomDataForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SpecificCustomDataForm"));
  resize(251, 140);
  auto* column = new QVBoxLayout(this);
  Notebook = new QStackedWidget(this);
  Notebook->setObjectName(QStringLiteral("Notebook"));
  column->addWidget(Notebook);
  // Pages are numbered in the order of these calls, and the page constants in the switches below
  // must follow the same order.
  const auto page = [this]() {
    auto* widget = new QWidget(Notebook);
    Notebook->addWidget(widget);
    return new QGridLayout(widget);
  };
  const auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    return e;
  };
  QGridLayout* alos = page();
  alos->addWidget(new QLabel(QStringLiteral("Enter ALOS:"), this), 0, 0);
  QGridLayout* rhd = page();
  RHDEdit = edit("RHDEdit");
  ConstructionTypeComboBox = new QComboBox(this);
  ConstructionTypeComboBox->setObjectName(QStringLiteral("ConstructionTypeComboBox"));
  ConstructionTypeComboBox->addItems(kConstructionTypes);
  rhd->addWidget(new QLabel(QStringLiteral("Enter RHD:"), this), 0, 0);
  rhd->addWidget(RHDEdit, 0, 1);
  rhd->addWidget(new QLabel(QStringLiteral("Select construction  type:"), this), 1, 0, 1, 2);
  rhd->addWidget(ConstructionTypeComboBox, 2, 0, 1, 2);
  QGridLayout* aman = page();
  AMEdit = edit("AMEdit");
  ANEdit = edit("ANEdit");
  aman->addWidget(new QLabel(QStringLiteral("Enter AM:"), this), 0, 0);
  aman->addWidget(AMEdit, 0, 1);
  aman->addWidget(new QLabel(QStringLiteral("AN:"), this), 1, 0);
  aman->addWidget(ANEdit, 1, 1);
  QGridLayout* rhj = page();
  RHJEdit = edit("RHJEdit");
  rhj->addWidget(new QLabel(QStringLiteral("Enter RHJ:"), this), 0, 0);
  rhj->addWidget(RHJEdit, 0, 1);
  QGridLayout* pipfac = page();
  PIPFACEdit = edit("PIPFACEdit");
  pipfac->addWidget(new QLabel(QStringLiteral("Enter PIPFAC:"), this), 0, 0);
  pipfac->addWidget(PIPFACEdit, 0, 1);
  QGridLayout* dims = page();
  InsideDiamEdit = edit("InsideDiamEdit");
  OutsideDiamEdit = edit("OutsideDiamEdit");
  OverallDiamEdit = edit("OverallDiamEdit");
  DistanceBetweenCondEdit = edit("DistanceBetweenCondEdit");
  InsideUnitLabel = new QLabel(this);
  OutsideUnitLabel = new QLabel(this);
  OverallLabel = new QLabel(QStringLiteral("Overall pipe diameter"), this);
  OverallUnitLabel = new QLabel(QStringLiteral("including coating, mm"), this);
  DistanceLabel = new QLabel(QStringLiteral("Distance between"), this);
  DistanceUnitLabel = new QLabel(QStringLiteral("conductors, mm"), this);
  CableDiameterLabel = new QLabel(this);
  CableDiameterLabel->setObjectName(QStringLiteral("CableDiameterLabel"));
  CableDiameterLabel->setAlignment(Qt::AlignRight);
  dims->addWidget(new QLabel(QStringLiteral("Inside diameter "), this), 0, 0);
  dims->addWidget(InsideUnitLabel, 1, 0);
  dims->addWidget(InsideDiamEdit, 0, 1, 2, 1);
  dims->addWidget(new QLabel(QStringLiteral("Outside diameter"), this), 2, 0);
  dims->addWidget(OutsideUnitLabel, 3, 0);
  dims->addWidget(OutsideDiamEdit, 2, 1, 2, 1);
  dims->addWidget(OverallLabel, 4, 0);
  dims->addWidget(OverallUnitLabel, 5, 0);
  dims->addWidget(OverallDiamEdit, 4, 1, 2, 1);
  // The distance row lies in the same grid cells as the overall diameter row; SetDimensions shows
  // at most one of the two.
  dims->addWidget(DistanceLabel, 4, 0);
  dims->addWidget(DistanceUnitLabel, 5, 0);
  dims->addWidget(DistanceBetweenCondEdit, 4, 1, 2, 1);
  dims->addWidget(new QLabel(QStringLiteral("Overall cable diameter is "), this), 6, 0);
  dims->addWidget(CableDiameterLabel, 6, 1);

  column->addLayout(AddOkCancelButtons(this, OkButton, CancelButton, QStringLiteral("&OK")));

  StoredConstructionTypes = kConstructionTypes;
  auto* keys = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); }, core::NumericKeyRule::RealsOnly);
  for (QLineEdit* e : {RHDEdit, AMEdit, ANEdit, RHJEdit, PIPFACEdit, InsideDiamEdit, OutsideDiamEdit, OverallDiamEdit,
                       DistanceBetweenCondEdit}) {
    keys->Install(e);
    connect(e, &QLineEdit::textChanged, this, &TSpecificCustomDataForm::GeneralEditChange);
  }
  // This signal comes only from the user's own choice, whereas textChanged above also reports
  // texts set in code, which is why filling the edits needs the Filling flag.
  connect(ConstructionTypeComboBox, &QComboBox::activated, this, &TSpecificCustomDataForm::GeneralEditChange);
  connect(OkButton, &QPushButton::clicked, this, &TSpecificCustomDataForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TSpecificCustomDataForm::CancelButtonClick);
}

// ---- Sources, pages and caption ----

void TSpecificCustomDataForm::SetGeneralDataMode() { DataSource = Source::GeneralData; }
void TSpecificCustomDataForm::UseNetworkDefaults() { DataSource = Source::NetworkDefaults; }

// Like the other source setters it only stores what it is given; the values reach the edits in
// FormShow, so it has to be called before the dialog is shown.
void TSpecificCustomDataForm::UseGivenDuctData(int code, double rhd) {
  DataSource = Source::GivenDuctData;
  GivenCode = code;
  GivenRhd = rhd;
}

// The flag decides whether the dimension page is laid out and checked as a duct or as a pipe.
void TSpecificCustomDataForm::UseCableData(const QVariantList& entry, bool ductFlag) {
  DataSource = Source::CableData;
  GivenEntry = entry;
  GivenDuctFlag = ductFlag;
}

// The id and record serve only to find the cable's diameter; the duct's own dimensions come from
// the active window's general data.
void TSpecificCustomDataForm::UseLibraryCableDuct(const QString& cableId, const QVariantList& cableRecord) {
  DataSource = Source::LibraryCable;
  LibraryCableId = cableId;
  LibraryRecord = cableRecord;
}

// Texts and icons are copied, so the list need not outlive the call. All entries are kept, in step
// with the locks, although the first two are not offered; GeneralEditChange therefore adds 2 to a
// position to find its lock.
void TSpecificCustomDataForm::SetLockSource(const QComboBox& list, const QStringList& locks) {
  HandedLocks = locks;
  HandedTexts.clear();
  HandedIcons.clear();
  for (int i = 0; i < list.count(); ++i) {
    HandedTexts.append(list.itemText(i));
    HandedIcons.append(list.itemIcon(i));
  }
}

void TSpecificCustomDataForm::SetCaption(const QString& text) {
  // The title ends at the first pair of blanks: "RHD value  more" becomes "RHD value". Without
  // such a pair the whole text is used.
  const int blanks = text.indexOf(QStringLiteral("  "));
  setWindowTitle(blanks < 0 ? text : text.left(blanks));
}

// For these sources the RHD page offers the shortened construction list, and SetDuctConstruction
// maps the codes to that list's positions.
bool TSpecificCustomDataForm::IsDuctbankSource() const {
  return DataSource == Source::GeneralData || DataSource == Source::NetworkDefaults ||
         DataSource == Source::GivenDuctData;
}

// A duct has no overall diameter to enter, while a pipe has one that is checked against the
// outside diameter. A library cable counts as a duct here although it is not a ductbank source.
bool TSpecificCustomDataForm::IsDuctLayout() const {
  return (DataSource == Source::CableData && GivenDuctFlag) || DataSource == Source::GeneralData ||
         DataSource == Source::LibraryCable;
}

// Without an installation form the list is empty. Callers read it with value(), which gives an
// invalid variant for a missing position instead of reading out of bounds.
QVariantList TSpecificCustomDataForm::SourceEntry() const {
  if (DataSource == Source::CableData) return GivenEntry;
  return SpecDataForm ? SpecDataForm->CurrentEntry() : QVariantList();
}

// The main form's active window comes first; the installation form's window is the fallback,
// except while that form edits pipe data. Null is a normal outcome that callers have to test for.
execwindow::TExecutionForm* TSpecificCustomDataForm::ActiveWindow() const {
  if (core::VelcorForm) {
    if (auto* form = qobject_cast<execwindow::TExecutionForm*>(core::VelcorForm->GetActiveExecutionWindow())) {
      return form;
    }
  }
  if (SpecDataForm && !SpecDataForm->IsPipeDataMode()) return SpecDataForm->GetExecutionForm();
  return nullptr;
}

// ---- Getters ----

double TSpecificCustomDataForm::GetRHD() const { return EditNumber(RHDEdit); }

// Position 1 has a code of its own, so -1 is free for position 0 and for no selection; other
// positions are negated, 4 giving -4. For the handed list this reverses SetDuctConstruction.
int TSpecificCustomDataForm::GetDuctConstructionCode() const {
  const int position = ConstructionTypeComboBox->currentIndex();
  if (position == 1) return -21;
  if (position <= 0) return -1;
  return -position;
}

double TSpecificCustomDataForm::GetAM() const { return EditNumber(AMEdit); }
double TSpecificCustomDataForm::GetAN() const { return EditNumber(ANEdit); }
double TSpecificCustomDataForm::GetRHJ() const { return EditNumber(RHJEdit); }
double TSpecificCustomDataForm::GetPipeFactor() const { return EditNumber(PIPFACEdit); }
double TSpecificCustomDataForm::GetDuctInsideDiameter() const { return EditNumber(InsideDiamEdit) * DisplayToMeter(); }
double TSpecificCustomDataForm::GetDuctOutsideDiameter() const {
  return EditNumber(OutsideDiamEdit) * DisplayToMeter();
}
double TSpecificCustomDataForm::GetOverallDiameter() const { return EditNumber(OverallDiamEdit) * DisplayToMeter(); }
double TSpecificCustomDataForm::GetConductorDistance() const {
  return EditNumber(DistanceBetweenCondEdit) * DisplayToMeter();
}

// ---- Showing ----

void TSpecificCustomDataForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// The source is reset after the base class has closed the dialog, so slots run by its closing
// signals still see it. The getters read only the widgets and the unit system, so they still work
// after the reset.
void TSpecificCustomDataForm::done(int result) {
  QDialog::done(result);
  DataSource = Source::Default;
}

// Filling keeps GeneralEditChange from judging a half-filled page while the texts go in one by
// one. The stored text is the rounded one on display, so later comparisons are made with what the
// user saw. The list of edits must not be empty, as the first one takes the focus.
void TSpecificCustomDataForm::SetEditTexts(const QList<QLineEdit*>& edits, const QStringList& texts) {
  Filling = true;
  for (int i = 0; i < edits.size(); ++i) {
    edits[i]->setText(texts.value(i));
    edits[i]->setProperty(kInitial, texts.value(i));
  }
  Filling = false;
  edits.first()->setFocus();
  edits.first()->selectAll();
}

void TSpecificCustomDataForm::FillConstructionTypes() {
  Filling = true;
  ConstructionTypeComboBox->clear();
  if (IsDuctbankSource()) {
    QStringList reduced = StoredConstructionTypes;
    // Going from the highest position down keeps the lower ones valid during removal. Entries 0,
    // 1, 3, 5, 7 and 9 remain, so the full list's entry 9 ends up at position 5.
    for (int position : {12, 11, 10, 8, 6, 4, 2}) reduced.removeAt(position);
    ConstructionTypeComboBox->addItems(reduced);
  } else {
    // The first two handed entries are skipped, so combo position 0 is handed entry 2.
    for (int i = 2; i < HandedTexts.size(); ++i) ConstructionTypeComboBox->addItem(HandedIcons.value(i), HandedTexts[i]);
  }
  Filling = false;
}

void TSpecificCustomDataForm::FormShow() {
  const QVariantList entry = SourceEntry();
  switch (Notebook->currentIndex()) {
    case RhdPage: {
      // The list has to be filled before SetDuctConstruction selects a position in it.
      FillConstructionTypes();
      int code = 0;
      double rhd = 0;
      if (DataSource == Source::GeneralData) {
        execwindow::TExecutionForm* window = ActiveWindow();
        const QVariantList general = window ? window->GeneralData : QVariantList();
        code = core::ItemAsInteger(general.value(general::DuctbankCode));
        rhd = core::ItemAsFloat(general.value(general::Rhd));
      } else if (DataSource == Source::NetworkDefaults) {
        const QVariantList defaults = NetworkDefaultsService()->NetworkDefaults();
        code = core::ItemAsInteger(defaults.value(network_default::DuctConstruction));
        rhd = core::ItemAsFloat(defaults.value(network_default::Rhd));
      } else if (DataSource == Source::GivenDuctData) {
        code = GivenCode;
        rhd = GivenRhd;
      } else {
        code = core::ItemAsInteger(entry.value(specific::NegativeDuctConstruction));
        rhd = core::ItemAsFloat(entry.value(specific::Rhd));
      }
      SetDuctConstruction(code, rhd);
      break;
    }
    case AmAnPage:
      SetEditTexts({AMEdit, ANEdit}, {QString::asprintf("%5.2f", core::ItemAsFloat(entry.value(specific::Am))).trimmed(),
                                      QString::asprintf("%5.2f", core::ItemAsFloat(entry.value(specific::An))).trimmed()});
      break;
    case RhjPage:
      SetEditTexts({RHJEdit}, {QString::asprintf("%5.2f", core::ItemAsFloat(entry.value(specific::Rhj))).trimmed()});
      break;
    case PipeFactorPage:
      SetEditTexts({PIPFACEdit},
                   {QString::asprintf("%4.2f", core::ItemAsFloat(entry.value(specific::PipFac))).trimmed()});
      break;
    case DimensionPage: {
      if (DataSource == Source::GeneralData || DataSource == Source::LibraryCable) {
        execwindow::TExecutionForm* window = ActiveWindow();
        const QVariantList general = window ? window->GeneralData : QVariantList();
        const double outside = core::ItemAsFloat(general.value(general::DuctOutsideDiameter));
        double third = 0;
        if (DataSource == Source::LibraryCable) {
          third = core::ItemAsFloat(general.value(general::DistX));
          // With no distance stored the outside diameter is offered, the smallest distance above 0
          // that ValidateDimensions accepts.
          if (third == 0) third = outside;
        }
        SetDimensions(core::ItemAsFloat(general.value(general::DuctInsideDiameter)), outside, third);
      } else {
        SetDimensions(core::ItemAsFloat(entry.value(specific::DuctInsideDiameter)),
                      core::ItemAsFloat(entry.value(specific::DuctOutsideDiameter)),
                      core::ItemAsFloat(entry.value(specific::OverallDiameter)));
      }
      break;
    }
    default:
      break;
  }
  // An edit whose text did not change sends no signal, so OK is turned off here explicitly: a
  // freshly shown page holds no change yet.
  OkButton->setEnabled(false);
}

void TSpecificCustomDataForm::SetDuctConstruction(int code, double rhd) {
  int position = 0;
  if (IsDuctbankSource()) {
    // Positions in the shortened list: code -7 is its entry 4. A code that has no entry there,
    // such as -4, falls back to position 0.
    switch (code) {
      case -21: position = 1; break;
      case -9: position = 5; break;
      case -7: position = 4; break;
      case -5: position = 3; break;
      case -3: position = 2; break;
      default: position = 0;
    }
  } else if (code == -21) {
    // In the handed list the code without its sign is the position, -4 selecting entry 4. Only -21
    // is special, and -1 or anything above it selects position 0.
    position = 1;
  } else if (code < -1) {
    position = std::abs(code);
  }
  // Kept for GeneralEditChange, which compares the selection with it and returns to it when a
  // locked type is picked.
  InitialPosition = position;
  Filling = true;
  ConstructionTypeComboBox->setCurrentIndex(position);
  Filling = false;
  SetEditTexts({RHDEdit}, {QString::asprintf("%5.2f", rhd).trimmed()});
}

// The result is in metres, and 0 means that no diameter could be found. How it is found depends on
// the source: the library record, the largest cable of the window, the pipe data record, or the
// cable named in the source entry.
double TSpecificCustomDataForm::CableDiameter() const {
  // A single record is asked as the one design of a list.
  if (DataSource == Source::LibraryCable) {
    return core::GetCableBundleDiameter(0, {QVariant(LibraryRecord)}, LibraryCableId, "s");
  }
  execwindow::TExecutionForm* window = ActiveWindow();
  if (DataSource == Source::GeneralData) return window ? window->MaxCableOverallDiameter() : 0.0;
  if (!window) {
    const QVariantList record = SpecDataForm ? SpecDataForm->PipeCableRecord() : QVariantList();
    // A record of another length is not a complete cable record and is not read any further.
    if (record.size() != kCableRecordSize) return 0.0;
    return core::GetCableBundleDiameter(0, {QVariant(record)}, Read(record, design::IdCab), "s");
  }
  const QString id = core::ItemAsText(SourceEntry().value(specific::IdCab));
  int offset = -1;
  if (!window->FindCable(id, offset)) return 0.0;
  const QVariantList cables = window->GeneralData.value(general::CableTable).toList();
  const QString layout = core::ItemAsText(cables.value(cable::At(offset, cable::Layout)));
  // The design gives the diameter for the cable's own layout, and DuctBundleDiameter then takes
  // account of the number of cables per phase.
  const double d = core::GetCableBundleDiameter(window->FindCableDesign(id), window->CableDesigns, id, layout);
  return DuctBundleDiameter(d, core::ItemAsInteger(cables.value(cable::At(offset, cable::CablesPerPhase))));
}

// Filling, the change test and validation all ask here, so they agree on which edit holds the
// third value. For a duct from cable data this is the hidden overall diameter edit, which is
// filled all the same.
QLineEdit* TSpecificCustomDataForm::ThirdDimensionEdit() const {
  return DataSource == Source::LibraryCable ? DistanceBetweenCondEdit : OverallDiamEdit;
}

void TSpecificCustomDataForm::SetDimensions(double inside, double outside, double third) {
  const bool metric = core::IsMetricUnits();
  const double f = metric ? core::MeterToMillimeterFactor() : core::MeterToInchFactor();
  const QString unit = metric ? QStringLiteral("mm") : StringTable::Format(1105);
  const double d = CableDiameter();
  // ValidateDimensions reads this label back up to its first blank, so the number has to be
  // trimmed and followed by a blank. A diameter of 0.0352 m shows as 35.2 mm, or as 1.386 with the
  // inch unit.
  CableDiameterLabel->setText(metric ? QString::asprintf("%7.1f", d * 1000).trimmed() + QStringLiteral(" mm")
                                     : QString::asprintf("%8.3f", d * 39.37008).trimmed() + QStringLiteral(" ") + unit);
  const bool duct = IsDuctLayout();
  // A library cable is also a duct layout, so the distance row appears only when the overall
  // diameter row in the same cells is hidden.
  const bool distance = DataSource == Source::LibraryCable;
  OverallLabel->setVisible(!duct);
  OverallUnitLabel->setVisible(!duct);
  OverallDiamEdit->setVisible(!duct);
  DistanceLabel->setVisible(distance);
  DistanceUnitLabel->setVisible(distance);
  DistanceBetweenCondEdit->setVisible(distance);
  const QString of = duct ? QStringLiteral("of duct, ") : QStringLiteral("of pipe, ");
  InsideUnitLabel->setText(of + unit);
  OutsideUnitLabel->setText(of + unit);
  OverallUnitLabel->setText(QStringLiteral("including coating, ") + unit);
  DistanceUnitLabel->setText(QStringLiteral("conductors, ") + unit);
  const char* format = metric ? "%6.2f" : "%8.5f";
  const char* thirdFormat = metric ? (distance ? "%6.2f" : "%5.1f") : "%8.5f";
  SetEditTexts({InsideDiamEdit, OutsideDiamEdit, ThirdDimensionEdit()},
               {QString::asprintf(format, inside * f).trimmed(), QString::asprintf(format, outside * f).trimmed(),
                QString::asprintf(thirdFormat, third * f).trimmed()});
}

// ---- Changes and OK ----

bool TSpecificCustomDataForm::PageChanged(const QList<QLineEdit*>& edits, bool& invalid) const {
  bool changed = false;
  for (QLineEdit* edit : edits) {
    const QString text = edit->text().trimmed();
    // One edit without a value makes the page incomplete, even if an earlier edit has changed. No
    // error is raised, as the user may still be typing.
    if (!core::IsTypedValueGiven(text)) return false;
    bool number = false;
    const double value = text.toDouble(&number);
    if (!number) {
      invalid = true;
      return false;
    }
    // Compared as numbers, so 1 typed over 1.00 is no change. The loop goes on after a change
    // because a later edit may still be blank or unreadable.
    if (value != edit->property(kInitial).toString().toDouble()) changed = true;
  }
  return changed;
}

// OK goes off before anything is tested and comes back only at the end, so each early return
// leaves it off.
void TSpecificCustomDataForm::GeneralEditChange() {
  OkButton->setEnabled(false);
  if (Filling) return;
  bool invalid = false;
  bool complete = false;
  switch (Notebook->currentIndex()) {
    case RhdPage: {
      const int position = ConstructionTypeComboBox->currentIndex();
      // Locks apply only to the default source. A position outside the handed locks gives an empty
      // text and counts as unlocked.
      if (DataSource == Source::Default && HandedLocks.value(position + 2) == QLatin1String("L")) {
        Error(1046);
        Filling = true;
        ConstructionTypeComboBox->setCurrentIndex(InitialPosition);
        Filling = false;
        return;
      }
      const QString text = RHDEdit->text().trimmed();
      bool number = false;
      const double value = text.toDouble(&number);
      if (core::IsTypedValueGiven(text) && !number) {
        invalid = true;
      } else if (number) {
        // Either a new RHD or another construction type is enough, but the RHD must be a number in
        // both cases.
        complete = value != RHDEdit->property(kInitial).toString().toDouble() || position != InitialPosition;
      }
      break;
    }
    case AmAnPage: complete = PageChanged({AMEdit, ANEdit}, invalid); break;
    case RhjPage: complete = PageChanged({RHJEdit}, invalid); break;
    case PipeFactorPage: complete = PageChanged({PIPFACEdit}, invalid); break;
    case DimensionPage: complete = PageChanged({InsideDiamEdit, OutsideDiamEdit, ThirdDimensionEdit()}, invalid); break;
    default: break;
  }
  if (invalid) {
    Error(1030);
    return;
  }
  OkButton->setEnabled(complete);
}

// Compares the dimensions with each other and with the cable first, and only then checks each
// against its range. The edit to correct is returned in failed.
bool TSpecificCustomDataForm::ValidateDimensions(QLineEdit*& failed) {
  double inside = 0, outside = 0, third = 0;
  QLineEdit* thirdEdit = ThirdDimensionEdit();
  if (!core::ReadEditNumber(*InsideDiamEdit, inside) || !core::ReadEditNumber(*OutsideDiamEdit, outside) ||
      !core::ReadEditNumber(*thirdEdit, third)) {
    // No edit is named when a number cannot be read, so OkButtonClick leaves the focus where it
    // is.
    failed = nullptr;
    return false;
  }
  const auto fail = [&](int message, QLineEdit* edit) {
    Error(message);
    failed = edit;
    return false;
  };
  // Equal diameters pass: with 100 inside, an outside diameter of 95 is refused and 100 is
  // accepted.
  if (outside < inside) return fail(1012, InsideDiamEdit);
  // The cable's diameter is taken as displayed, already rounded and in the same unit as the edits,
  // so no conversion is needed. An unknown cable shows as 0 and does not exceed an inside diameter
  // of 0 or more.
  const double cable = CableDiameterLabel->text().section(QLatin1Char(' '), 0, 0).toDouble();
  if (!IsDuctLayout()) {
    if (third < outside) return fail(1013, OverallDiamEdit);
    if (cable > inside) return fail(1014, InsideDiamEdit);
  } else {
    if (cable > inside) return fail(1016, InsideDiamEdit);
    // A distance of 0 skips this test. Otherwise it must be at least the outside diameter: for a
    // duct of 110, a distance of 100 is refused and 110 passes.
    if (thirdEdit == DistanceBetweenCondEdit && third > 0 && outside > third) {
      return fail(1445, DistanceBetweenCondEdit);
    }
  }
  const QString units = core::IsMetricUnits() ? QStringLiteral("mm") : StringTable::Format(1105);
  const double f = core::MillimeterToInchFactor();
  const auto range = [&](double value, double minimum, double warning, QLineEdit* edit) {
    if (core::CheckFloatRangeWithWarning(units, value, minimum * f, warning * f, 999.99 * f)) return true;
    failed = edit;
    return false;
  };
  if (!range(inside, 50, 500, InsideDiamEdit) || !range(outside, 5, 700, OutsideDiamEdit)) return false;
  // The overall diameter is checked only for a pipe, because for a duct its edit is hidden and the
  // user could not correct it.
  if (!IsDuctLayout() && !range(third, 1, 500, OverallDiamEdit)) return false;
  return true;
}

bool TSpecificCustomDataForm::ValidateEntries(QLineEdit*& failed) {
  // The edit is noted before it is read, so a failed read and a value out of range both send the
  // focus to it. After a success it stays noted, which OkButtonClick ignores.
  const auto check = [&](QLineEdit* edit, double minimum, double maximum) {
    double value = 0;
    failed = edit;
    if (!core::ReadEditNumber(*edit, value)) return false;
    return core::CheckFloatRange(QStringLiteral(" "), value, minimum, maximum);
  };
  switch (Notebook->currentIndex()) {
    case RhdPage: return check(RHDEdit, 0.5, 12.0);
    // The second check runs only if the first passes, so a refused AM keeps the focus and AN is
    // not reported on at the same time.
    case AmAnPage: return check(AMEdit, -9.99, 99.99) && check(ANEdit, -9.99, 99.99);
    case RhjPage: return check(RHJEdit, -9.99, 99.99);
    case PipeFactorPage: return check(PIPFACEdit, 1.0, 2.0);
    case DimensionPage: return ValidateDimensions(failed);
    default: return true;
  }
}

// The dialog stays open after a failed check, with the typed texts kept. A null edit means there
// is no particular field to return to.
void TSpecificCustomDataForm::OkButtonClick() {
  QLineEdit* failed = nullptr;
  if (ValidateEntries(failed)) {
    accept();
    return;
  }
  if (failed) failed->setFocus();
}

void TSpecificCustomDataForm::CancelButtonClick() { reject(); }

}  // namespace velcor::dialogs
