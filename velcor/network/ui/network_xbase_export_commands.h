#pragma once
// "Export data to XBASE format on local PC (VELCOR mode)...": the chosen
// sections opened one by one and saved into a prepared xBase folder under a
// study named after their network and the analysis kind, for a standalone
// installation of the program.

#include <QObject>
#include <QString>

#include "velcor/network/section_records.h"

namespace velcor::navigator {
class TNavigatorForm;
}

namespace velcor::network {

class TNetworkPage;

// The window title text and study key code of an analysis kind; empty for
// kinds without them.
QString XBaseExportKindTitle(int kind);
QString XBaseExportKindCode(int kind);

// The export dialog's last step: the prepared target opened as the xBase
// database, the chosen tables emptied, then the server engine back.
void OpenXBaseExportDatabase(const QString& targetFolder, bool overwrite, bool copyLibraries);

class TNetworkXBaseExportCommands : public QObject {
  Q_OBJECT
 public:
  // Connects the section list's item; owned by the page.
  TNetworkXBaseExportCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator);

  void NetworkExportDataToXBASEMenuItemClick();
  // Administrators outside the dynamic-rating editions.
  void EnableListItem();

  int XBaseExportGroupOption = 0;
  TParvoSectionInfoList ExportSections{false};

 private:
  void ExportSectionsToXBase(bool copyLibraries);

  TNetworkPage& page_;
  navigator::TNavigatorForm& navigator_;
};

}  // namespace velcor::network
