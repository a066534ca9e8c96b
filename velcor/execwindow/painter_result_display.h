#pragma once
// The window's installation painter as the view of a run's results: the
// result reader's state reaches the painter, so the drawing shows the labels.

#include "velcor/drawing/graphic_installation.h"
#include "velcor/execwindow/result_views.h"

namespace velcor::execwindow {

class PainterResultDisplay : public InstallationResultDisplay {
 public:
  explicit PainterResultDisplay(drawing::TGraphicInstallation& painter) : painter_(painter) {}

  void SetShowResults(bool show) override { painter_.SetShowResults(show); }
  void SetHottestTemperature(float temperature) override { painter_.SetHottestTemperature(temperature); }
  void SetLabelOrder(const QVariantList& order, int rowCount) override { painter_.SetLabelOrder(order, rowCount); }

 private:
  drawing::TGraphicInstallation& painter_;
};

}  // namespace velcor::execwindow
