/*
 * Dialog for entering cable values by hand, with one page per group of values and one page shown
 * at a time. The caller fills CableRecord and picks the page; FormShow then loads the edits from
 * the record, converting to display units. Ok runs ValidatePage and StorePage, which convert back
 * and write only the current page's items, so Cancel leaves the record as it was. ConstantsOf
 * adapts the custom page to a cable layer, and its table serves loading, checking, storing and the
 * status texts alike.
 */
#include "velcor/libraries/custom_form.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/number_format.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/libraries/cable_form_neighbours.h"
#include "velcor/libraries/edit_with_hint.h"
#include "velcor/tables/program_folder_tables.h"

namespace velcor::libraries {
namespace {

// The custom constants of one layer position.
struct LayerConstants {
  int nameItem = -1;  // -1: the position has none
  const char* rhLabel = "";
  int rhItem = 0;
  const char* alfaLabel = nullptr;  // nullptr: a thermal layer without ALFA
  int alfaItem = 0;
  // Used for display only; the stored value is whatever the edit holds.
  int rhDecimals = 4;
  double rhMinimum = 0, rhMaximum = 0;
  // String table numbers of the texts shown while the edit has the focus; 0 shows none.
  int rhStatus = 0, alfaStatus = 0;
};

// Maps a layer position to its record items, labels, limits and texts. Positions 2 and 3 share one
// set of items, so a value entered for one is also the other's. Positions without a case, such as
// 1 and 7, keep nameItem at -1, which the callers test before using any other field. Position 4,
// for example, gives Rhs within -9.999 to 99.999 with 4 decimals, and Alfas.
LayerConstants ConstantsOf(int position) {
  switch (position) {
    case 0: return {design::CondCNam, "RHC:", design::Rhc, "ALFAC:", design::Alfac, 4, 0, 21, 1186, 1187};
    case 2:
    case 3: return {design::InsuCNam, "RHI:", design::Rhi, nullptr, 0, 2, -9.99, 9.99, 1190, 0};
    case 4: return {design::ShthCNam, "RHS:", design::Rhs, "ALFAS:", design::Alfas, 4, -9.999, 99.999, 1193, 1194};
    case 5: return {design::ReinfCNam, "RHT:", design::Rht, "ALFAT:", design::Alfat, 4, -9.9999, 99.9999, 1195, 1187};
    case 6: return {design::SkidCNam, "RHK:", design::Rhk, "ALFAK:", design::Alfak, 4, 0, 9.9999, 1198, 1194};
    case 8: return {design::ArmBedCNam, "RHB:", design::Rhb, nullptr, 0, 2, -9.99, 9.99, 1201, 0};
    case 9: return {design::ArmourCNam, "RHA:", design::Rha, "ALFAA:", design::Alfaa, 4, -9.9999, 99.9999, 1200, 1194};
    case 10: return {design::ArmSrvCNam, "RHAS:", design::Rhas, nullptr, 0, 2, -9.99, 9.99, 1202, 0};
    case 11: return {design::JacketCNam, "RHJ:", design::Rhj, nullptr, 0, 2, -9.99, 9.99, 1203, 0};
    default: return {};
  }
}

constexpr double kAlfaMaximum = 9.99999;
constexpr int kMinimumTemperature = 5;
constexpr int kMaximumTemperature = 200;

// Indexed by page number, as is kPageTitles. Both must keep the order of the page constants and of
// the page calls in CreatePages.
const char* const kPageNames[] = {"Custom",  "SkinLossFactors", "DielectricLossFactors", "ArmourPermeability",
                                  "OverallDiameter", "Voltage", "ConductorArea", "EmergencyTemp"};
const char* const kPageTitles[] = {"Custom",
                                   "Skin, proximity loss factors",
                                   "Dielectric loss factors",
                                   "Armour permeability",
                                   "Cable outer diameter",
                                   "Cable voltage",
                                   "Conductor cross sectional area",
                                   "Conductor temperatures"};

// value() returns an invalid variant for a position past the end, so a short record does not cause
// an out of range access here.
double Real(const QVariantList& record, int item) { return core::ItemAsFloat(record.value(item)); }
int Integer(const QVariantList& record, int item) { return core::ItemAsInteger(record.value(item)); }

QString AreaUnit() {
  return core::IsMetricUnits() ? QStringLiteral("mm2") : platform::ui::StringTable::Text(1105) + QLatin1Char('2');
}

// The value text after "=" of a standard-area entry.
QString EntryValueText(const QString& entry) {
  // Takes what follows the first equals sign: "120=   120.000" gives "120.000". Text without the
  // sign gives an empty string.
  const int equals = entry.indexOf(QLatin1Char('='));
  return equals < 0 ? QString() : entry.mid(equals + 1).trimmed();
}

}  // namespace

TCustomForm::TCustomForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("CustomForm"));
  setWindowTitle(QStringLiteral("Custom data"));
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  // Must exist before CreatePages, which installs it on the edits, and after OkButton, which it is
  // given. It is also handed the Ok and cancel actions.
  Keys = new core::NumericKeyFilter(this, OkButton, [this] { OkButtonClick(); }, [this] { reject(); },
                                    core::NumericKeyRule::RealsOnly);
  CreatePages();
  resize(300, 135);
}

TCustomForm::~TCustomForm() = default;

void TCustomForm::CreatePages() {
  auto* column = new QVBoxLayout(this);
  Notebook1 = new QStackedWidget(this);
  Notebook1->setObjectName(QStringLiteral("Notebook1"));
  column->addWidget(Notebook1, 1);
  // addWidget appends, so the index given here only names the page; its real position is the order
  // of the calls. A page added out of order would be shown for the wrong constant.
  const auto page = [this](int index) {
    auto* w = new QWidget(Notebook1);
    w->setObjectName(QLatin1String(kPageNames[index]));
    Notebook1->addWidget(w);
    return new QFormLayout(w);
  };
  const auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    // Lets eventFilter show the edit's status text when it gets the focus. CustomNameEdit is built
    // without this helper and has neither this filter nor the numeric one.
    e->installEventFilter(this);
    // CondAreaEdit is the one numeric edit that goes without the key filter.
    if (QLatin1String(name) != QLatin1String("CondAreaEdit")) Keys->Install(e);
    return e;
  };
  const auto label = [this](const QString& text) { return new QLabel(text, this); };
  // An edit with its unit label after it, as one form row.
  const auto withUnit = [](QFormLayout* form, QLabel* caption, QLineEdit* e, QLabel* unit) {
    auto* row = new QHBoxLayout;
    row->addWidget(e);
    row->addWidget(unit);
    form->addRow(caption, row);
  };

  QFormLayout* custom = page(CustomPage);
  CustomNameEdit = new QLineEdit(this);
  CustomNameEdit->setObjectName(QStringLiteral("CustomNameEdit"));
  CustomNameEdit->setMaxLength(30);
  custom->addRow(label(QStringLiteral("Name:")), CustomNameEdit);
  RHLabel = label(QString());
  RHEdit = edit("RHEdit");
  RHUnitLabel = label(QStringLiteral("* E-08"));
  withUnit(custom, RHLabel, RHEdit, RHUnitLabel);
  ALFALabel = label(QString());
  ALFAEdit = edit("ALFAEdit");
  custom->addRow(ALFALabel, ALFAEdit);

  QFormLayout* skin = page(SkinLossFactorsPage);
  AKSEdit = edit("AKSEdit");
  AKPEdit = edit("AKPEdit");
  skin->addRow(label(QStringLiteral("AKS:")), AKSEdit);
  skin->addRow(label(QStringLiteral("AKP:")), AKPEdit);

  QFormLayout* dielectric = page(DielectricLossFactorsPage);
  CosphiLabel = label(QStringLiteral("TANDELTA:"));
  CosphiEdit = edit("CosphiEdit");
  EpsilnLabel = label(QStringLiteral("EPSILN:"));
  EpsilnEdit = edit("EpsilnEdit");
  dielectric->addRow(CosphiLabel, CosphiEdit);
  dielectric->addRow(EpsilnLabel, EpsilnEdit);

  QFormLayout* armour = page(ArmourPermeabilityPage);
  AMEEdit = edit("AMEEdit");
  AMTEdit = edit("AMTEdit");
  GAMMAEdit = edit("GAMMAEdit");
  armour->addRow(label(QStringLiteral("AME:")), AMEEdit);
  armour->addRow(label(QStringLiteral("AMT:")), AMTEdit);
  armour->addRow(label(QStringLiteral("GAMMA:")), GAMMAEdit);

  QFormLayout* overall = page(OverallDiameterPage);
  OverallEdit = edit("OverallEdit");
  OverallUnitLabel = label(QStringLiteral("mm"));
  withUnit(overall, label(QStringLiteral("Outer diameter:")), OverallEdit, OverallUnitLabel);
  PreviousDiamLabel = label(QString());
  PreviousDiamLabel->setObjectName(QStringLiteral("PreviousDiamLabel"));
  overall->addRow(label(QStringLiteral("Previous layer diameter is")), PreviousDiamLabel);

  QFormLayout* voltage = page(VoltagePage);
  VoltageEdit = edit("VoltageEdit");
  withUnit(voltage, label(QStringLiteral("Phase to phase voltage:")), VoltageEdit, label(QStringLiteral("kV")));

  QFormLayout* area = page(ConductorAreaPage);
  CondAreaEdit = edit("CondAreaEdit");
  CondAreaUnitLabel = label(QStringLiteral("mm2"));
  withUnit(area, label(QStringLiteral("Area:")), CondAreaEdit, CondAreaUnitLabel);
  CondAreaCB = new QComboBox(this);
  CondAreaCB->setObjectName(QStringLiteral("CondAreaCB"));
  area->addRow(label(QStringLiteral("Standard areas:")), CondAreaCB);
  // activated is sent only when the user picks an entry. Filling the list or setting its index in
  // code therefore does not overwrite the area edit.
  connect(CondAreaCB, &QComboBox::activated, this, [this] { CondAreaCBChange(); });

  QFormLayout* temperatures = page(EmergencyTempPage);
  EmergencySSEdit = edit("EmergencySSEdit");
  EmergencyTransientEdit = edit("EmergencyTransientEdit");
  temperatures->addRow(label(QStringLiteral("Max. Permissible (Design)\nSteady-State Temperature: ")), EmergencySSEdit);
  temperatures->addRow(label(QStringLiteral("Max. Permissible (Emergency) \nTransient Temperature: ")),
                       EmergencyTransientEdit);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  column->addLayout(buttons);
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

// Choosing a layer also switches to the custom page, the only one whose content depends on the
// position.
void TCustomForm::SetLayerPosition(int position) {
  LayerPosition = position;
  Notebook1->setCurrentIndex(CustomPage);
}

void TCustomForm::showEvent(QShowEvent* event) {
  // Loaded before the base handler runs, so the caller can set the record, page and focus field at
  // any time up to showing the dialog.
  FormShow();
  QDialog::showEvent(event);
}

// Fills the current page from the record and sets title, height and focus to suit it. The other
// pages keep their old texts, which does no harm because checking and storing also look at the
// current page alone.
void TCustomForm::FormShow() {
  const int page = Notebook1->currentIndex();
  setWindowTitle(QLatin1String(kPageTitles[page]));
  const QVariantList& r = CableRecord;
  const auto number = [&r](int item, int decimals) { return core::FormatNumber(Real(r, item), decimals); };
  int height = 0;  // 0: unchanged
  QWidget* focus = nullptr;
  switch (page) {
    case CustomPage: {
      // An earlier show for a layer without ALFA may have hidden these, so they are brought back
      // before the layer is looked up.
      for (QWidget* w : QList<QWidget*>{ALFALabel, ALFAEdit, RHUnitLabel}) w->setVisible(true);
      const LayerConstants c = ConstantsOf(LayerPosition);
      if (c.nameItem >= 0) {
        const QString name = r.value(c.nameItem).toString().trimmed();
        // A blank name is replaced by the page title "Custom", so the edit starts with a text that
        // passes the name check.
        CustomNameEdit->setText(name.isEmpty() ? QLatin1String(kPageTitles[CustomPage]) : name);
        RHLabel->setText(QLatin1String(c.rhLabel));
        ShowWithHint(RHEdit, number(c.rhItem, c.rhDecimals));
        if (c.alfaLabel) {
          ALFALabel->setText(QLatin1String(c.alfaLabel));
          ShowWithHint(ALFAEdit, number(c.alfaItem, 5));
        } else {
          // Layers without ALFA use the RH value as entered, so the "* E-08" label goes together
          // with the ALFA row.
          for (QWidget* w : QList<QWidget*>{ALFALabel, ALFAEdit, RHUnitLabel}) w->setVisible(false);
          height = 135;
        }
      }
      focus = CustomNameEdit;
      break;
    }
    case SkinLossFactorsPage:
      ShowWithHint(AKSEdit, number(design::Aks, 2));
      ShowWithHint(AKPEdit, number(design::Akp, 2));
      height = 135;
      focus = FocusField == QLatin1String("AKP") ? AKPEdit : AKSEdit;
      break;
    case DielectricLossFactorsPage:
      ShowWithHint(CosphiEdit, number(design::CosPhi, 4));
      ShowWithHint(EpsilnEdit, number(design::Epsiln, 2));
      // isHidden tells whether the edit itself was hidden, whatever the state of the dialog, while
      // isVisible would also be false as long as a parent is not shown. With one of the two edits
      // hidden the lower height is enough.
      if (!CosphiEdit->isHidden()) {
        focus = CosphiEdit;
        height = EpsilnEdit->isHidden() ? 103 : 135;
      } else {
        focus = EpsilnEdit;
        height = 103;
      }
      // A requested field overrides the default focus chosen from the visible edits above.
      if (FocusField == QLatin1String("TANDELTA")) focus = CosphiEdit;
      if (FocusField == QLatin1String("EPSILN")) focus = EpsilnEdit;
      break;
    case ArmourPermeabilityPage:
      ShowWithHint(AMEEdit, number(design::Ame, 2));
      ShowWithHint(AMTEdit, number(design::Amt, 2));
      ShowWithHint(GAMMAEdit, number(design::Gamma, 2));
      height = 162;
      focus = FocusField == QLatin1String("AMT") ? AMTEdit : FocusField == QLatin1String("GAMMA") ? GAMMAEdit : AMEEdit;
      break;
    case OverallDiameterPage:
      // Only the unit is set on this page; the diameter edit keeps the text it already has.
      OverallUnitLabel->setText(core::IsMetricUnits() ? QStringLiteral("mm") : platform::ui::StringTable::Text(1105));
      height = 162;
      focus = OverallEdit;
      break;
    case VoltagePage:
      // Stored in volts and shown in kilovolts: 138000 appears as 138.0. StorePage multiplies by
      // 1000 again.
      ShowWithHint(VoltageEdit, core::FormatNumber(Real(r, design::Voltage) * 0.001, 1));
      height = 103;
      focus = VoltageEdit;
      break;
    case ConductorAreaPage: {
      const double area = Real(r, design::ConArea);
      // Stored in square metres. In metric units 0.0005 is shown as 500.000; otherwise it is
      // converted to square inches with 4 decimals.
      ShowWithHint(CondAreaEdit, core::IsMetricUnits() ? core::FormatNumber(area * 1e6, 3)
                                               : core::FormatNumber(area * core::SquareMeterToSquareInchFactor(), 4));
      CondAreaUnitLabel->setText(AreaUnit());
      FillAreaList();
      // FillAreaList has just selected the remembered entry, which may belong to another cable. It
      // stays selected only if its value equals the area shown; the comparison is numeric, so
      // differing decimals in the text do not matter. Otherwise the memory is cleared as well.
      if (CondAreaCB->currentIndex() >= 0 &&
          EntryValueText(CondAreaCB->currentText()).toDouble() != CondAreaEdit->text().toDouble()) {
        CondAreaCB->setCurrentIndex(-1);
        RememberedArea = -1;
      }
      height = 135;
      focus = CondAreaEdit;
      break;
    }
    case EmergencyTempPage:
      ShowWithHint(EmergencySSEdit, QString::number(Integer(r, design::SsTemp)));
      ShowWithHint(EmergencyTransientEdit, QString::number(Integer(r, design::TrTemp)));
      height = 162;
      // "NO_FOCUS" gives a null pointer, and the focus is then left where it is.
      focus = FocusField == QLatin1String("TR_TEMP")    ? EmergencyTransientEdit
              : FocusField == QLatin1String("NO_FOCUS") ? nullptr
                                                        : EmergencySSEdit;
      break;
    default:
      break;
  }
  // The height is fixed, not just proposed, so a page that sets none keeps the one from the page
  // shown before.
  if (height > 0) setFixedHeight(height);
  if (focus) focus->setFocus();
}

// Rebuilds the list of standard areas from the table for the cable's install type. Types 5 and 6
// get an empty, disabled list and need no table.
void TCustomForm::FillAreaList() {
  CondAreaCB->clear();
  const int install = Integer(CableRecord, design::Install);
  if (install == 5 || install == 6) {
    CondAreaCB->setEnabled(false);
    CondAreaCB->setCurrentIndex(-1);
    return;
  }
  CondAreaCB->setEnabled(true);
  // A table lookup that was not set, or one that returns no table, is an error in the program's
  // set-up and is thrown, not shown as an empty list.
  if (!AreaTableFor) throw core::ServiceNotWired("standard conductor areas");
  tables::TDBBaseTableSizeDef* table = AreaTableFor(install);
  if (!table) throw std::logic_error("No standard conductor area table is open");
  table->SetExclusive(false);
  table->Open();
  const bool metric = core::IsMetricUnits();
  for (table->First(); !table->Eof(); table->MoveBy(1)) {
    const double value = table->GetFieldAsFloat(QStringLiteral("VALUE"));
    // Standard areas keep all their decimals so that the list lines up.
    const QString shown = metric ? QString::number(value, 'f', 3)
                                 : QString::number(value * 1e-6 * core::SquareMeterToSquareInchFactor(), 'f', 4);
    CondAreaCB->addItem(table->GetFieldAsString(QStringLiteral("DESC")) + QStringLiteral("=   ") + shown);
  }
  table->Close();
  // The table for another install type can be shorter, so a remembered index past its end becomes
  // no selection. A remembered -1 passes through unchanged.
  CondAreaCB->setCurrentIndex(RememberedArea < CondAreaCB->count() ? RememberedArea : -1);
}

void TCustomForm::CondAreaCBChange() {
  // Copies the value text as listed, so the edit then holds an area in the unit shown beside it.
  if (CondAreaCB->currentIndex() >= 0) CondAreaEdit->setText(EntryValueText(CondAreaCB->currentText()));
}

// Checks the current page in display units, before any conversion. The first value that fails ends
// the check with false, and the dialog stays open.
bool TCustomForm::ValidatePage() {
  // Text that cannot be read as a number fails before the range is looked at. A value out of range
  // also gets the focus back for correction.
  const auto inRange = [](QLineEdit* edit, const QString& units, double minimum, double maximum) {
    double value = 0;
    if (!core::ReadEditNumber(*edit, value)) return false;
    if (core::CheckFloatRange(units, value, minimum, maximum)) return true;
    edit->setFocus();
    return false;
  };
  switch (Notebook1->currentIndex()) {
    case CustomPage: {
      const LayerConstants c = ConstantsOf(LayerPosition);
      // A position without custom constants has nothing to check, and StorePage skips it too, so
      // Ok simply closes the dialog.
      if (c.nameItem < 0) return true;
      if (CustomNameEdit->text().trimmed().isEmpty()) {
        platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1355);
        CustomNameEdit->setFocus();
        return false;
      }
      if (!inRange(RHEdit, QStringLiteral(" "), c.rhMinimum, c.rhMaximum)) return false;
      // The ALFA limits are the same for each layer that has one, while the RH limits come from
      // the layer's table row.
      return !c.alfaLabel || inRange(ALFAEdit, QStringLiteral(" "), 0, kAlfaMaximum);
    }
    case DielectricLossFactorsPage:
      // A hidden edit is not checked, since the user could not correct it. StorePage leaves its
      // item alone for the same reason.
      if (!CosphiEdit->isHidden() && !inRange(CosphiEdit, QStringLiteral(" "), 0, 1)) return false;
      return EpsilnEdit->isHidden() || inRange(EpsilnEdit, QStringLiteral(" "), 1, 10);
    case VoltagePage:
      // Limits in kilovolts, as typed: 0.001 is 1 volt in the record.
      return inRange(VoltageEdit, QStringLiteral("kV"), 0.001, 999.99);
    case ConductorAreaPage: {
      double value = 0;
      if (!core::ReadEditNumber(*CondAreaEdit, value)) return false;
      const bool metric = core::IsMetricUnits();
      // The two pairs of limits are the same areas in different units: 5 and 3000 square
      // millimetres are about 0.0078 and 4.65 square inches. The last limit is the same number in
      // either unit.
      if (core::CheckFloatRangeWithWarning(AreaUnit(), value, metric ? 5 : 0.0078, metric ? 3000 : 4.65, 9999.99))
        return true;
      CondAreaEdit->setFocus();
      return false;
    }
    case EmergencyTempPage:
      // Both temperatures must be whole numbers within the same limits. The steady-state one is
      // checked first, so its message comes first if both are wrong.
      for (QLineEdit* edit : {EmergencySSEdit, EmergencyTransientEdit}) {
        int value = 0;
        if (!core::ReadEditInteger(*edit, value)) return false;
        if (!core::CheckIntegerRange(value, kMinimumTemperature, kMaximumTemperature)) {
          edit->setFocus();
          return false;
        }
      }
      return true;
    default:
      return true;
  }
}

// Writes the current page's edits to the record in its own units. It reads the texts without
// checking them and so relies on ValidatePage having run just before.
void TCustomForm::StorePage() {
  QVariantList& r = CableRecord;
  // A short or empty record is extended so that the items written below exist; a longer one is not
  // cut.
  if (r.size() < kCableRecordSize) r.resize(kCableRecordSize);
  // The factor turns the displayed unit into the stored one; values without a conversion use 1.
  const auto store = [&r](int item, QLineEdit* edit, double factor = 1) {
    Write(r, RealItem{item}, edit->text().toDouble() * factor);
  };
  switch (Notebook1->currentIndex()) {
    case CustomPage: {
      const LayerConstants c = ConstantsOf(LayerPosition);
      if (c.nameItem < 0) return;
      Write(r, TextItem{c.nameItem}, CustomNameEdit->text());
      store(c.rhItem, RHEdit);
      if (c.alfaLabel) store(c.alfaItem, ALFAEdit);
      return;
    }
    case SkinLossFactorsPage:
      store(design::Aks, AKSEdit);
      store(design::Akp, AKPEdit);
      return;
    case DielectricLossFactorsPage:
      if (!CosphiEdit->isHidden()) store(design::CosPhi, CosphiEdit);
      if (!EpsilnEdit->isHidden()) store(design::Epsiln, EpsilnEdit);
      return;
    case ArmourPermeabilityPage:
      store(design::Ame, AMEEdit);
      store(design::Amt, AMTEdit);
      store(design::Gamma, GAMMAEdit);
      return;
    case OverallDiameterPage:
      // The diameter is stored in metres, from millimetres or inches according to the unit
      // setting.
      store(design::OverDiam, OverallEdit,
            core::IsMetricUnits() ? core::MillimeterToMeterFactor() : core::InchToMeterFactor());
      return;
    case VoltagePage:
      store(design::Voltage, VoltageEdit, 1000);
      return;
    case ConductorAreaPage:
      // The reverse of the conversion in FormShow: 500 square millimetres are stored as 0.0005.
      store(design::ConArea, CondAreaEdit, core::IsMetricUnits() ? 1e-6 : core::SquareInchToSquareMeterFactor());
      // Kept for the next time the page is shown. If the user typed another area after picking an
      // entry, the index no longer fits, and FormShow drops it when it compares the values.
      RememberedArea = CondAreaCB->currentIndex();
      return;
    case EmergencyTempPage:
      Write(r, design::SsTemp, EmergencySSEdit->text().toInt());
      Write(r, design::TrTemp, EmergencyTransientEdit->text().toInt());
      return;
    default:
      return;
  }
}

// Reached from the button and from the key filter. The order matters: nothing is stored until the
// page has passed, and the record is complete before accept ends the dialog.
void TCustomForm::OkButtonClick() {
  if (!ValidatePage()) return;
  StorePage();
  accept();
}

// Gives the help text for an edit, or an empty string for objects without one. The texts of RHEdit
// and ALFAEdit depend on the layer position, so they are looked up at each call and not stored
// with the edits.
QString TCustomForm::StatusText(QObject* edit) const {
  int number = 0;
  const LayerConstants c = ConstantsOf(LayerPosition);
  if (edit == RHEdit) number = c.rhStatus;
  else if (edit == ALFAEdit) number = c.alfaStatus;
  else if (edit == AKSEdit) number = 1188;
  else if (edit == AKPEdit) number = 1189;
  else if (edit == CosphiEdit) number = 1191;
  else if (edit == EpsilnEdit) number = 1192;
  else if (edit == AMEEdit) number = 1204;
  else if (edit == AMTEdit) number = 1205;
  else if (edit == GAMMAEdit) number = 1206;
  return number ? platform::ui::StringTable::Text(number) : QString();
}

// Shows the help text while an edit has the focus. Moving between edits sends FocusOut to the old
// one before FocusIn to the new one, so the panel is cleared first and the new text stays.
bool TCustomForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const QString text = StatusText(watched);
    if (!text.isEmpty()) CableNeighbours().ShowInMessagePanel(text);
  } else if (event->type() == QEvent::FocusOut && !StatusText(watched).isEmpty()) {
    CableNeighbours().ClearMessagePanel();
  }
  // The event is passed on in either case, so the edit still handles its own focus change.
  return QDialog::eventFilter(watched, event);
}

}  // namespace velcor::libraries
