/*
 * Gives the cable design window its dialogs and its legend, keeping one custom constants dialog
 * and one layer editor alive and reusing them from call to call. The form's painter holds the
 * shared state: a custom dialog run starts from its CableRecord and replaces it only on OK, and
 * the overall diameter page also rewrites an entry of LayerList. Because the dialogs are reused,
 * page, layer and focus have to be set before exec, which returns only when the dialog closes.
 */
#include "velcor/libraries/program_cable_companions.h"

#include <algorithm>
#include <stdexcept>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/wired_service.h"
#include "velcor/libraries/cable_form.h"
#include "velcor/libraries/layer_keys.h"
#include "velcor/libraries/material_locks.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/settings_table.h"

namespace velcor::libraries {

ProgramCableDesignCompanions::ProgramCableDesignCompanions(core::TVelcorData& data)
    : data_(data), materialHost_([this] { return SystemFrequency(); }), material_(materialHost_, custom_),
      shieldPage_(material_, materialHost_) {
  material_.SetShieldPage(&shieldPage_);
  // Looks the engine up at each call, so the answer follows a change of engine and is null while
  // none is open. An install value other than 1 or 2 gets the extruded table.
  custom_.AreaTableFor = [this](int install) -> tables::TDBBaseTableSizeDef* {
    tables::TDBBaseEngine* engine = data_.CurrentEngine;
    if (!engine) return nullptr;
    if (install == 1) return engine->PipeDef;
    if (install == 2) return engine->LpofDef;
    return engine->ExtrudedDef;
  };
}
ProgramCableDesignCompanions::~ProgramCableDesignCompanions() = default;

void ProgramCableDesignCompanions::ResetAreaSelection() { custom_.ResetAreaSelection(); }

void ProgramCableDesignCompanions::PaintPicture(TCableForm& form, platform::ui::Canvas&) {
  tables::TDBBaseTableCableDetails* table = data_.CurrentEngine ? data_.CurrentEngine->CableDetails : nullptr;
  if (!table) throw std::logic_error("No DETAILS table is open for the cable legend");
  // The texts are rebuilt only when the table differs from the one last painted with. The pointer
  // is stored after the build, so if the build throws, the next paint tries again.
  if (table != detailsTable_) {
    details_ = std::make_unique<drawing::TableCableDetailTexts>(*table);
    detailsTable_ = table;
  }
  form.Painter.SetDetailSource(details_.get());
  form.PaintPicture();
}

// Answers 0 when there is no engine, no active settings table or no row in it. Otherwise it moves
// the settings table to its first row to read the value.
int ProgramCableDesignCompanions::SystemFrequency() const {
  tables::TDBBaseTableSettings* settings = data_.CurrentEngine ? data_.CurrentEngine->Settings : nullptr;
  if (!settings || !settings->Active()) return 0;
  settings->First();
  return settings->Eof() ? 0 : settings->GetF();
}

// The editor takes at most half of the window's width and the window gives way to its right. With
// the window at left 100, 900 wide, and a hint of 300, the editor covers 100 to 400 and the window
// keeps 600; a hint of 600 is cut to 450. The old bounds come back after the modal run, and the
// host lets go of the form.
void ProgramCableDesignCompanions::RunLayerEditor(TCableForm& form) {
  materialHost_.SetForm(&form);
  material_.SetGraphicCable(&form.Painter);
  const QRect bounds = form.geometry();
  const int width = std::min(material_.sizeHint().width(), bounds.width() / 2);
  material_.setGeometry(bounds.left(), bounds.top(), width, bounds.height());
  form.setGeometry(bounds.left() + width, bounds.top(), bounds.width() - width, bounds.height());
  material_.exec();
  form.setGeometry(bounds);
  materialHost_.SetForm(nullptr);
}

void ProgramCableDesignCompanions::OpenLayerEditor(TCableForm& form, const QString& layerKey, const QString& dimension) {
  material_.SetLayer(layerKey);
  material_.SetDimension(dimension);
  RunLayerEditor(form);
}

void ProgramCableDesignCompanions::OpenLayerEditorOnProperty(TCableForm& form, const QString& layerKey,
                                                             const QString& property) {
  material_.SetLayer(layerKey);
  material_.SetProperty(property);
  RunLayerEditor(form);
}

bool ProgramCableDesignCompanions::RunCustomPage(TCableForm& form, int page, const QString& focusField) {
  custom_.SetPage(static_cast<TCustomForm::Page>(page));
  custom_.SetCableRecord(form.Painter.CableRecord);
  custom_.SetFocusField(focusField);
  if (custom_.exec() != QDialog::Accepted) return false;
  form.Painter.CableRecord = custom_.CableRecord;
  return true;
}

void ProgramCableDesignCompanions::EditCustomConstants(TCableForm& form, const QString& layerKey) {
  custom_.SetLayerPosition(LayerPositionOfKey(layerKey));
  custom_.SetCableRecord(form.Painter.CableRecord);
  custom_.SetFocusField(QString());
  if (custom_.exec() == QDialog::Accepted) form.Painter.CableRecord = custom_.CableRecord;
  // Repaints after Cancel as well as after OK.
  form.FormPaint();
}

void ProgramCableDesignCompanions::EditCustomPage(TCableForm& form, int page, const QString& focusField) {
  if (page != TCustomForm::OverallDiameterPage) {
    RunCustomPage(form, page, focusField);
    return;
  }
  const int overall = form.Painter.FindLayer(QStringLiteral("OVERALL"));
  // Without an OVERALL layer or a legend line there is nothing to compare, so the dialog is not
  // opened.
  if (overall < 0 || form.Painter.LegendLines.isEmpty()) return;
  const bool metric = core::IsMetricUnits();
  const double factor = metric ? core::MeterToMillimeterFactor() : core::MeterToInchFactor();
  const int decimals = metric ? 2 : 5;
  const auto shown = [&](double metres) { return core::FormatNumber(metres * factor, decimals); };
  // This is a copy of the layer's list, so the changes below count only once it is put back into
  // LayerList at the end.
  QVariantList entry = form.Painter.LayerList[overall].toList();
  custom_.OverallEdit->setText(shown(Read(entry, cable_layer::OuterDiameter)));
  const int inner = form.Painter.FindLayer(Read(form.Painter.LegendLines.constFirst().toList(), legend_line::Key));
  // The previous layer is the one named by the first legend line; if the painter has no such
  // layer, its diameter counts as 0.
  const float previous =
      inner >= 0 ? static_cast<float>(Read(form.Painter.LayerList[inner].toList(), cable_layer::OuterDiameter)) : 0.0f;
  custom_.PreviousDiamLabel->setText(shown(previous));
  if (!RunCustomPage(form, page, focusField)) return;
  const float diameter = static_cast<float>(Read(form.Painter.CableRecord, design::OverDiam));
  Write(entry, cable_layer::Thickness, double(diameter) - double(previous));
  Write(entry, cable_layer::OuterDiameter, double(diameter));
  form.Painter.LayerList[overall] = entry;
}

void ProgramCableDesignCompanions::AfterOverallValue(TCableForm& form, bool wasZero) {
  if (!form.IsNewWithoutTemplate()) return;
  form.ResetButton->setEnabled(true);
  // Suppose the area is set and the voltage goes from 0 to 15: wasZero is true and both values are
  // present, so the layer buttons appear. A later change from 15 to 20 stops here, having only
  // enabled the reset button.
  if (!wasZero || Read(form.Painter.CableRecord, design::Voltage) == 0 ||
      Read(form.Painter.CableRecord, design::ConArea) <= 0)
    return;
  form.EnableLayerButtons();
  form.ShowLayerButtons();
  if (form.CableTypeCBTag == 0) form.FormPaint();
}

bool ProgramCableDesignCompanions::IsConstructionLocked(TCableForm& form) {
  return IsConductorConstructionLocked(form.Painter.CableRecord);
}

bool ProgramCableDesignCompanions::IsInsulationLocked(TCableForm& form, int insulationType) {
  // The qualification is needed: inside this method the bare name finds the member, which hides
  // the free function.
  return libraries::IsInsulationLocked(form.Painter.CableRecord, insulationType);
}

void ProgramCableDesignCompanions::EditVoltage(TCableForm& form) {
  // Has to be read before the dialog runs, because OK replaces the record.
  const bool wasZero = Read(form.Painter.CableRecord, design::Voltage) == 0;
  if (RunCustomPage(form, TCustomForm::VoltagePage, QString())) AfterOverallValue(form, wasZero);
}

void ProgramCableDesignCompanions::EditConductorArea(TCableForm& form) {
  const bool wasZero = Read(form.Painter.CableRecord, design::ConArea) == 0;
  if (RunCustomPage(form, TCustomForm::ConductorAreaPage, QString())) AfterOverallValue(form, wasZero);
}

}  // namespace velcor::libraries
