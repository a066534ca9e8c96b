#pragma once
// The rework of cable positions over many sections, one section at a time,
// each written on its own: the maintenance after the network defaults
// changed (COMMAND_MAINTENANCE with MAINTENANCE 1: the sections the program
// flagged in SECTION_INT, each flag cleared once its section is done, so a
// stop leaves the rest flagged) and the optimiser pass of an import (the
// sections of one network). A section that fails keeps its flag and is
// counted as an error; one outside any standard duct bank is left as it is.

#include <QtCore/QString>

#include "job_progress.h"
#include "section_positions.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

class PositionMaintenance {
 public:
  PositionMaintenance(platform::sql::OracleSession& session, SectionPositions& positions, JobProgress progress)
      : session_(session), positions_(positions), progress_(std::move(progress)) {}

  // The flagged sections of every network.
  void ReworkFlaggedSections(PositionRework how);
  // Every section of one network.
  void ReworkNetwork(const QString& networkId, PositionRework how);

 private:
  struct Section {
    int sectionId = 0;
    QString studyId;
    int executionNumber = 0;
  };
  void Rework(const QList<Section>& sections, PositionRework how, bool clearFlags);

  platform::sql::OracleSession& session_;
  SectionPositions& positions_;
  JobProgress progress_;
};

}  // namespace netsolver
