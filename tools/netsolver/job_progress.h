#pragma once
// What a job's work tells its job while it runs: the progress text, log
// lines (an error counted among the job's NBERRORS, a note not), and
// whether the user asked to stop. Each is written and committed at once on
// the job's own session, apart from the work's data.

#include <QtCore/QString>
#include <functional>

namespace netsolver {

struct JobProgress {
  std::function<void(const QString&)> message;
  std::function<void(const QString&)> note;
  std::function<void(const QString&)> error;
  std::function<bool()> stopRequested;
};

}  // namespace netsolver
