#pragma once
// The parts of the installation drawing that the painter's paint sequence
// calls but that live apart from it: ground and axes, duct banks and
// backfills, the label grid and the cables. Their owner wires them once; a
// paint before that throws, naming the service.

#include "velcor/core/wired_service.h"

namespace velcor::drawing {

class TGraphicInstallation;

class InstallationFeatures {
 public:
  virtual ~InstallationFeatures() = default;
  virtual void DrawGround(TGraphicInstallation& painter) = 0;
  virtual void DrawXAxis(TGraphicInstallation& painter) = 0;
  virtual void DrawYAxis(TGraphicInstallation& painter) = 0;
  // `layer`: the row of the layer table in CurrentLayer, -1 for the single
  // duct bank or backfill of the general items.
  virtual void DrawDuctbank(TGraphicInstallation& painter, int layer) = 0;
  virtual void DrawBackfill(TGraphicInstallation& painter, int layer) = 0;
  virtual void DrawLabelGrid(TGraphicInstallation& painter) = 0;
  virtual void DrawCables(TGraphicInstallation& painter, bool draw) = 0;
};

core::WiredService<InstallationFeatures>& InstallationFeaturesService();

}  // namespace velcor::drawing
