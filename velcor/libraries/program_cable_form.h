#pragma once
// The cable design window in the running program: the one window created
// with the main window, its neighbours answered by the application data
// object and the main window, and the execution windows' cable design
// command wired to it.

#include <QPointer>
#include <memory>

#include "velcor/core/ui/velcor_form_services.h"
#include "velcor/execwindow/cable_design_window.h"
#include "velcor/libraries/cable_form_neighbours.h"
#include "velcor/libraries/default_dimensions.h"
#include "velcor/libraries/program_cable_companions.h"
#include "velcor/libraries/program_library_neighbours.h"

namespace velcor::libraries {

class TCableForm;

class ProgramCableFormNeighbours : public ProgramLibraryNeighbours<CableFormNeighbours> {
 public:
  using ProgramLibraryNeighbours::ProgramLibraryNeighbours;
  tables::TDBBaseTableCables& CableLibrary() override;
  tables::TDBBaseTableCables& StudyCables() override;
  bool LocateCable(const QString& paddedId) override;
  int CableKeyOrder() override;
  int CableTitleOrder() override;
  NavigatorCableView NavigatorView() override;
  void NavigatorViewClick(int kind) override;
  void RenameCableNode(const QString& cableId, const QString& text) override;
  void UnitPanelClick() override;
};

// Fills the window's lists with the execution's cable types and shows it
// modally, as the execution window's cable design command does.
class ProgramCableDesignWindow : public execwindow::CableDesignWindow {
 public:
  void EditCableDesignData(execwindow::TExecutionForm& form, const QString& cableId, int cableOffset) override;
};

// The window on the library's current cable, for the main window's list of
// cables that still carry an oversheath.
class ProgramLibraryCableEditor : public core::CableEditorService {
 public:
  void EditLibraryCable(const QString& title) override;
};

// Creates the window and wires its services for the life of the object.
class WiredCableForm {
 public:
  WiredCableForm(core::TVelcorData& data, core::TVelcorForm& mainWindow);
  ~WiredCableForm();
  WiredCableForm(const WiredCableForm&) = delete;
  WiredCableForm& operator=(const WiredCableForm&) = delete;

 private:
  ProgramCableFormNeighbours neighbours_;
  ProgramCableDesignWindow designWindow_;
  ProgramCableDesignCompanions companions_;
  ProgramDefaultDimensionTables defaultTables_;
  // The main window owns the window and may free it first, at the program's end.
  QPointer<TCableForm> form_;
};

}  // namespace velcor::libraries
