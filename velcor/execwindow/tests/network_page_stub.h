#pragma once
// The network module as the window's neighbour, wired while it lives: the
// network page's analysis choices as a test sets them.

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include "velcor/execwindow/network_section_neighbours.h"

namespace velcor::execwindow::testing {

class TestNetworkPage : public NetworkSectionNeighbours {
 public:
  TestNetworkPage() { NetworkSectionNeighboursService().Wire(this); }
  ~TestNetworkPage() override { NetworkSectionNeighboursService().Wire(nullptr); }
  TestNetworkPage(const TestNetworkPage&) = delete;
  TestNetworkPage& operator=(const TestNetworkPage&) = delete;
  int AnalysisViewOption() override { return viewOption; }
  void SetAnalysisViewOption(int option) override {
    viewOption = option;
    viewOptionsSet.append(option);
  }
  int AnalysisMode() override { return analysisMode; }
  int CaseId() override { return caseId; }
  bool EventInputFound() override { return eventInputFound; }
  QString GetNetworkLoadKey(const QString& networkId) override { return loadKeys.value(networkId.trimmed()); }
  int GetTavoroSimulationMethod() override { return simulationMethod; }

  int viewOption = 0;
  QList<int> viewOptionsSet;
  int analysisMode = 0;
  int caseId = 0;
  bool eventInputFound = false;
  QMap<QString, QString> loadKeys;  // network id to load key
  int simulationMethod = 999;
};

}  // namespace velcor::execwindow::testing
