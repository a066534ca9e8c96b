#pragma once
// "&Modify Selected..." of the section list's popup menu: the dialog over
// the tagged sections, then the changes written section by section under
// the page's progress bar.

#include <QObject>
#include <functional>

namespace velcor::network {

class TNetworkPage;
class TModifySelectedForm;
struct TModifySelectedServices;

class TNetworkModifySelectedCommand : public QObject {
  Q_OBJECT
 public:
  // Connects the item and enables it, after the page's popup step, when a
  // section is tagged.
  explicit TNetworkModifySelectedCommand(TNetworkPage& page);

  void NetworkGlobalchangesClick();
  // The dialog's services on the page's server.
  TModifySelectedServices Services();

 private:
  TNetworkPage& page_;
};

}  // namespace velcor::network
