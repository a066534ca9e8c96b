#pragma once
// The report of differences between two quality-assurance result files of an
// execution. The comparisons wire it when they land; a comparison asked for
// before that throws ServiceNotWired.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class TExecutionForm;

class DifferenceReportWriter {
 public:
  virtual ~DifferenceReportWriter() = default;
  // Writes `report` from the two files; the number of differences. Sets the
  // window's steady-state and transient difference counts.
  virtual int Write(TExecutionForm& form, const QString& report, const QString& currentFile,
                    const QString& earlierFile) = 0;
};

core::WiredService<DifferenceReportWriter>& DifferenceReportWriterService();

}  // namespace velcor::execwindow
