#pragma once
// The installation drawing's ground, axes, duct banks, backfills and layers,
// label grid and cables, as the program wires them for the painter.

#include "velcor/core/wired_service.h"
#include "velcor/drawing/installation_features.h"

namespace velcor::execution {
class ExecutionTables;
}

namespace velcor::drawing {

// The current engine's library tables, where a duct bank with an id finds its
// duct grid (its owner, the execution window, wires them).
core::WiredService<execution::ExecutionTables>& DuctbankLibraryService();

// Wires `tables` as the duct-bank library for the life of one paint, then puts
// back what was wired before (a preview may paint inside another paint).
class DuctbankLibraryForPaint {
 public:
  explicit DuctbankLibraryForPaint(execution::ExecutionTables& tables)
      : previous_(DuctbankLibraryService().IsWired() ? &*DuctbankLibraryService() : nullptr) {
    DuctbankLibraryService().Wire(&tables);
  }
  ~DuctbankLibraryForPaint() { DuctbankLibraryService().Wire(previous_); }
  DuctbankLibraryForPaint(const DuctbankLibraryForPaint&) = delete;
  DuctbankLibraryForPaint& operator=(const DuctbankLibraryForPaint&) = delete;

 private:
  execution::ExecutionTables* previous_;
};

class InstallationDrawing : public InstallationFeatures {
 public:
  void DrawGround(TGraphicInstallation& painter) override;
  void DrawXAxis(TGraphicInstallation& painter) override;
  void DrawYAxis(TGraphicInstallation& painter) override;
  void DrawDuctbank(TGraphicInstallation& painter, int layer) override;
  void DrawBackfill(TGraphicInstallation& painter, int layer) override;
  void DrawLabelGrid(TGraphicInstallation& painter) override;
  void DrawCables(TGraphicInstallation& painter, bool draw) override;

  // A duct bank's outline around its duct grid (drawing units).
  struct Outline {
    double left, top, right, bottom;
  };
  static Outline ComputeDuctbankOutline(double centreX, double centreY, double offsetX, double offsetX2,
                                        double offsetY, double offsetY2, double distX, double distY, int rows,
                                        int columns);
};

}  // namespace velcor::drawing
