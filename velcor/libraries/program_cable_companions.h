#pragma once
// The cable design window's companions in the running program: the picture
// painted with the legend wording of the current engine's DETAILS table, the
// custom constants dialog on the painter's record, the lock rules of the
// conductor and insulation lists, and the layer editor beside the window.

#include <memory>

#include "velcor/drawing/graphic_cable_legend_details.h"
#include "velcor/libraries/cable_form_neighbours.h"
#include "velcor/libraries/custom_form.h"
#include "velcor/libraries/long_corrugated_shield_page.h"
#include "velcor/libraries/material_form_cable_host.h"

namespace velcor::core {
class TVelcorData;
}

namespace velcor::libraries {

class ProgramCableDesignCompanions : public CableDesignCompanions {
 public:
  explicit ProgramCableDesignCompanions(core::TVelcorData& data);
  ~ProgramCableDesignCompanions() override;
  void ResetAreaSelection() override;
  void PaintPicture(TCableForm& form, platform::ui::Canvas& canvas) override;
  void OpenLayerEditor(TCableForm& form, const QString& layerKey, const QString& dimension) override;
  void OpenLayerEditorOnProperty(TCableForm& form, const QString& layerKey, const QString& property) override;
  void EditCustomConstants(TCableForm& form, const QString& layerKey) override;
  void EditCustomPage(TCableForm& form, int page, const QString& focusField) override;
  bool IsConstructionLocked(TCableForm& form) override;
  bool IsInsulationLocked(TCableForm& form, int insulationType) override;
  void EditVoltage(TCableForm& form) override;
  void EditConductorArea(TCableForm& form) override;

 private:
  // The custom constants dialog on a page with the painter's record; true
  // when the record came back changed by OK.
  bool RunCustomPage(TCableForm& form, int page, const QString& focusField);
  // After a voltage or area change of a new cable: its layer buttons once both are given.
  void AfterOverallValue(TCableForm& form, bool wasZero);
  // The editor shown modally at the left of the window, which gives it room.
  void RunLayerEditor(TCableForm& form);
  int SystemFrequency() const;

  core::TVelcorData& data_;
  TCustomForm custom_;
  CableFormMaterialHost materialHost_;
  TMaterialForm material_;
  // Declared after the editor it sits in, so it leaves the editor first.
  LongCorrugatedShieldPage shieldPage_;
  const void* detailsTable_ = nullptr;
  std::unique_ptr<drawing::TableCableDetailTexts> details_;
};

}  // namespace velcor::libraries
