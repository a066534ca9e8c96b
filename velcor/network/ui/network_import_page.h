#pragma once
// The navigator's Import page (network edition): the tree of boroughs and
// networks with their import dates and section counts, and the import of
// the tagged networks in up to three passes (input data, load-flow results,
// duct-bank optimiser), one job per network watched by the import meter,
// with a log file per network. Administrators only.

#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

#include "velcor/navigator/ui/navigator_import_page.h"
#include "velcor/network/import_jobs.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/ui/section_dialogs.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velcor::navigator {
class TNavigatorForm;
}

namespace velcor::network {

class TImportNetworkMeterForm;

class TNetworkImportPage : public QObject, public navigator::NavigatorImportPage {
  Q_OBJECT
 public:
  // Builds the controls on the navigator's Import sheet and attaches itself.
  explicit TNetworkImportPage(navigator::TNavigatorForm& navigator, QObject* owner = nullptr);
  ~TNetworkImportPage() override;

  // navigator::NavigatorImportPage
  void EnterPage() override;
  QTreeWidget* ImportTree() override { return ImportTreeView; }
  bool MayTag() override { return IsAdministrator(); }

  void FillImportTree(bool keepTags);
  void ImportTreeViewChange();
  void ImportTreeViewClick();
  void TagImportMenuItemClick();
  void PopupMenuImportPopup();
  void ImportButtonClick();
  // False when the user stopped a job; `errorTotal` grows by each job's errors.
  bool RunImportPass(ImportPass pass, int& errorTotal);
  void ImportErrorLogInfoSpeedButtonClick();
  void ImportDuctbankOptimizerCBClick();

  // The program's server, meter, rights and network lists by default.
  std::function<TNetworkPageServer()> Server;
  std::function<TImportNetworkMeterForm*()> Meter;
  std::function<bool()> IsAdministrator;
  std::function<void()> ReloadNetworkLists;
  // After an import: the Network page rebuilds its tree at its next entry.
  std::function<void()> NetworksChanged;

  // The networks of the last import, for the error-log window.
  QStringList ImportedNetworkList;
  // The networks whose input data the running import's first pass could not
  // write (refused as a whole, the network left as it was): their later
  // passes are not posted, whose errors would only follow from those.
  QSet<QString> RefusedInputNetworks;

  QTreeWidget* ImportTreeView = nullptr;
  TRadioGroup ImportCommandRG;
  QCheckBox* ImportInputDataCB = nullptr;
  QCheckBox* ImportLoadFlowResultsCB = nullptr;
  QCheckBox* ImportDuctbankOptimizerCB = nullptr;
  TRadioGroup ImportCablePositionsConfigurationRG;
  QCheckBox* ImportDuctbankUpperDuctsCB = nullptr;
  QLabel* ImportNetworkDateLabel = nullptr;
  QLabel* ImportResultsDateLabel = nullptr;
  QLabel* ImportNbSectionsImportedLabel = nullptr;
  QPushButton* ImportButton = nullptr;
  QToolButton* ImportErrorLogInfoSpeedButton = nullptr;
  QMenu* PopupMenuImport = nullptr;
  QAction* TagImport = nullptr;
  QAction* TagAllImport = nullptr;
  QAction* UntagAllImport = nullptr;

 private:
  void CreateControls(QWidget* sheet);
  void CreateMenu();
  QList<QTreeWidgetItem*> TaggedNetworkNodes() const;
  void SetStatusText(const QString& text);

  navigator::TNavigatorForm& navigator_;
};

}  // namespace velcor::network
