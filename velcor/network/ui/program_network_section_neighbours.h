#pragma once
// What opening and saving a network section ask of the network module in
// the running program, answered from the navigator's network page.

#include "velcor/execwindow/network_section_neighbours.h"

namespace velcor::network {

class TNetworkPage;

class ProgramNetworkSectionNeighbours : public execwindow::NetworkSectionNeighbours {
 public:
  explicit ProgramNetworkSectionNeighbours(TNetworkPage& page) : page_(page) {}

  // The study defaults of the page's case and installation type 1, kept in
  // the page state as the network's default row.
  QVariantList NetworkDefaults() override;
  bool FindNetworkFactors(const QString& networkId, double& loadFactor) override;
  void SectionSaved(const SavedSection& section) override;
  int AnalysisViewOption() override;
  void SetAnalysisViewOption(int option) override;
  int AnalysisMode() override;
  int CaseId() override;
  // Whether the section being opened found its event's stored input.
  bool EventInputFound() override;
  QString GetNetworkLoadKey(const QString& networkId) override;
  int GetTavoroSimulationMethod() override;

 private:
  TNetworkPage& page_;
};

}  // namespace velcor::network
