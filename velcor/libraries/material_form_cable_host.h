#pragma once
// The layer editor beside the cable design window: the window's picture,
// layer buttons, speed bar and changed flag answer the editor's calls.

#include <functional>

#include "velcor/libraries/material_form.h"

namespace velcor::libraries {

class TCableForm;

class CableFormMaterialHost : public MaterialFormHost {
 public:
  explicit CableFormMaterialHost(std::function<int()> frequency) : frequency_(std::move(frequency)) {}
  void SetForm(TCableForm* form) { form_ = form; }

  void Repaint() override;
  void ClickLayerButton(LayerButton button, int tag, bool down) override;
  void RefreshFromRecord() override;
  bool IsNewCableMode() const override;
  bool ShowsDefaultDimensionsButton() const override;
  bool IsSpeedBarShown() const override;
  void ToggleSpeedBar() override;
  bool IsCableChanged() const override;
  void ClearCableChanged() override;
  double CoreDiameter() override;
  void ShowStatus(const QString& text) override;
  int SystemFrequency() const override { return frequency_(); }
  int RunCustomForm(TCustomForm& form) override;

 private:
  TCableForm& Form() const;
  TCableForm* form_ = nullptr;
  std::function<int()> frequency_;
};

}  // namespace velcor::libraries
