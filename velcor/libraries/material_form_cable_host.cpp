#include "velcor/libraries/material_form_cable_host.h"

#include <stdexcept>

#include "velcor/libraries/cable_form.h"
#include "velcor/libraries/cable_form_neighbours.h"
#include "velcor/libraries/custom_form.h"

namespace velcor::libraries {

TCableForm& CableFormMaterialHost::Form() const {
  if (!form_) throw std::logic_error("The layer editor has no cable design window");
  return *form_;
}

void CableFormMaterialHost::Repaint() { Form().FormPaint(); }

void CableFormMaterialHost::ClickLayerButton(LayerButton button, int tag, bool down) {
  TCableForm& f = Form();
  QToolButton* target = nullptr;
  std::function<void()> click;
  switch (button) {
    case LayerButton::ConductorShield: target = f.ConductorShieldSpeedButton; click = [&f] { f.ConductorShieldSpeedButtonClick(); }; break;
    case LayerButton::InsulationScreen: target = f.InsulationScreenSpeedButton; click = [&f] { f.InsulationScreenSpeedButtonClick(); }; break;
    case LayerButton::Sheath: target = f.SheathSpeedButton; click = [&f] { f.SheathSpeedButtonClick(false); }; break;
    case LayerButton::SheathReinforcement: target = f.SheathReinforcementSpeedButton; click = [&f] { f.SheathReinforcementSpeedButtonClick(); }; break;
    case LayerButton::Skid: target = f.SkidSpeedButton; click = [&f] { f.SkidSpeedButtonClick(false); }; break;
    case LayerButton::Bedding: target = f.BeddingSpeedButton; click = [&f] { f.BeddingSpeedButtonClick(); }; break;
    case LayerButton::Armour: target = f.ArmourSpeedButton; click = [&f] { f.ArmourSpeedButtonClick(); }; break;
    case LayerButton::Serving: target = f.ServingSpeedButton; click = [&f] { f.ServingSpeedButtonClick(); }; break;
    case LayerButton::Jacket: target = f.JacketSpeedButton; click = [&f] { f.JacketSpeedButtonClick(); }; break;
  }
  target->setProperty("Tag", tag);
  target->setChecked(down);
  click();
}

void CableFormMaterialHost::RefreshFromRecord() {
  Form().EnableCableTypeList();
  Form().EnableLayerButtons();
  Form().ShowLayerButtons();
}

bool CableFormMaterialHost::IsNewCableMode() const { return Form().IsNewWithoutTemplate(); }
bool CableFormMaterialHost::ShowsDefaultDimensionsButton() const { return !Form().DefaultDimensionsButton->isHidden(); }
bool CableFormMaterialHost::IsSpeedBarShown() const { return Form().ViewSpeedbar->isChecked(); }

void CableFormMaterialHost::ToggleSpeedBar() {
  Form().ViewSpeedbar->setChecked(!Form().ViewSpeedbar->isChecked());
  Form().ViewSpeedbarClick();
}

bool CableFormMaterialHost::IsCableChanged() const { return Form().WasChangedForExecution(); }
void CableFormMaterialHost::ClearCableChanged() { Form().ClearChangedForExecution(); }

double CableFormMaterialHost::CoreDiameter() {
  TCableForm& f = Form();
  return f.Painter.ComputeCoreDiameter(f.SheathSpeedButton->isChecked(), f.SkidSpeedButton->isChecked());
}

void CableFormMaterialHost::ShowStatus(const QString& text) {
  if (text.isEmpty()) CableNeighbours().ClearMessagePanel();
  else CableNeighbours().ShowInMessagePanel(text);
}

int CableFormMaterialHost::RunCustomForm(TCustomForm& form) { return form.exec(); }

}  // namespace velcor::libraries
