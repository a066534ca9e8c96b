#pragma once
// Opening network sections from the Network page: "&Edit" with its choice
// of sections, the double click on a line, and the opening itself in an
// execution window registered with the main window.

#include <QObject>
#include <QString>
#include <functional>

class QTreeWidgetItem;

namespace velcor::execwindow {
class TExecutionForm;
struct TExecutionFormArguments;
}  // namespace velcor::execwindow

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::navigator {
class TNavigatorForm;
}

namespace velcor::network {

class TEditSectionForm;
class TNetworkPage;
class TNetworkPageState;
class TParvoSectionInfo;

// One section to open and what its window is told.
struct TSectionToOpen {
  TParvoSectionInfo* Section = nullptr;
  QTreeWidgetItem* Node = nullptr;
  bool Solved = false;
  int Kind = 0;
  int ContingencyId = 0;
  int ExecuNo = 0;
  QString ContingencyTag;
  QString NetworkId;
  QString NetworkName;
};

// The execution window's arguments for a section: the contingency marker
// and temperature mode for every kind but the design run, the run code and
// the transient input (the stored one of a solved run, looked up through
// `engine` when given; `inputFound` says whether it was). In the
// dynamic-rating editions the loaded event gives the design run's
// temperatures and the option-6 input.
execwindow::TExecutionFormArguments SectionWindowArguments(const TSectionToOpen& open, const TNetworkPageState& state,
                                                           tables::TDBBaseEngine* engine, bool* inputFound = nullptr);

class TNetworkSectionCommands : public QObject {
  Q_OBJECT
 public:
  // Connects "&Edit" and the list's double click, and enables the button.
  TNetworkSectionCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator);

  // From the button the scope dialog is shown; without it the current line
  // opens; with a section that section opens.
  void NetworkEditButtonClick(bool fromButton, TParvoSectionInfo* given = nullptr);
  void NetworkListBoxDblClick();
  // False when the section was refused.
  bool EditSection(const TSectionToOpen& open);
  execwindow::TExecutionForm* OpenSectionWindow(const TSectionToOpen& open);

  // Shows the scope dialog: true on OK; tests answer it.
  std::function<bool(TEditSectionForm& dialog)> RunEditDialog;

 private:
  TSectionToOpen SectionToOpen(TParvoSectionInfo& section, bool solved, bool nodeNetworkName) const;
  QString SelectedNodeNetworkName() const;
  void HideNavigatorOnEdit();

  TNetworkPage& page_;
  navigator::TNavigatorForm& navigator_;
};

}  // namespace velcor::network
