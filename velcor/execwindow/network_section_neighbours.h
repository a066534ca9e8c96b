#pragma once
// What saving a network section needs of the network module: the network's
// default row kept by the navigator, the network load factors of the server,
// and the section list and status that a save resets. The network module
// wires it; a section saved before that throws ServiceNotWired.

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class NetworkSectionNeighbours {
 public:
  virtual ~NetworkSectionNeighbours() = default;
  // The navigator's default row of the open network.
  virtual QVariantList NetworkDefaults() = 0;
  // NETWORK_FACTORS of a network id: false when it has no row.
  virtual bool FindNetworkFactors(const QString& networkId, double& loadFactor) = 0;

  // A stored section: the section list's entry marked modified with its
  // last change and heat-source flag, its analysis status reset on the
  // server, the status list reloaded and the network tree refreshed.
  struct SavedSection {
    QString studyId;
    int executionNumber = 0;
    QString alteredOn;
    QString userId;
    QString heatSourceFlag;  // "Y": the section has a heat source
  };
  virtual void SectionSaved(const SavedSection& section) = 0;
};

core::WiredService<NetworkSectionNeighbours>& NetworkSectionNeighboursService();

// The defaults record a server cable's NULL load factor reads from: the
// network's default row, whose network load factor (item 28) a primary
// cable takes from NETWORK_FACTORS of its own network when the row does not
// use its primary load factor (item 26 is 0) and the network has factors.
QVariantList CableLoadFactorDefaults(NetworkSectionNeighbours& network, bool primary, const QString& networkId);

}  // namespace velcor::execwindow
