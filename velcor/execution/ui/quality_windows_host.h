#pragma once
// What the compare and error-report windows need of the main window and its
// execution windows. The main window implements it when it lands; a window
// used before that throws ServiceNotWired.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"

namespace velcor::execution {

// One open execution window, as the quality-assurance windows see it.
class ComparedExecutionWindow {
 public:
  virtual ~ComparedExecutionWindow() = default;
  // Folder, study and execution of its comparison files; empty when it has none.
  virtual QString ComparisonFilePrefix() const = 0;
  // Writes the differences of the two result files into `report` (after what it
  // holds with `append`); the number of differences, of which
  // SteadyStateDifferences and TransientDifferences then tell.
  virtual int WriteDifferenceReport(const QString& report, const QString& currentFile, const QString& earlierFile,
                                    bool append) = 0;
  virtual int SteadyStateDifferences() const = 0;
  virtual int TransientDifferences() const = 0;
  // Brings the window to the front, restored when minimised.
  virtual void ShowRestored() = 0;
};

class QualityWindowsHost {
 public:
  virtual ~QualityWindowsHost() = default;
  virtual QString DataFolder() const = 0;
  virtual QString CurrentUserId() const = 0;
  // The active execution window; nullptr when none is open.
  virtual ComparedExecutionWindow* ActiveExecutionWindow() = 0;
  // The open execution window with this title; nullptr when none has it.
  virtual ComparedExecutionWindow* FindExecutionWindow(const QString& title) = 0;
  // The main window's child windows.
  virtual int ChildWindowCount() const = 0;
  virtual void SetMessagePanelText(const QString& text) = 0;
  // Every open execution window adds its report to the error report again.
  virtual void RefreshErrorReports() = 0;
};

core::WiredService<QualityWindowsHost>& QualityWindowsHostService();

}  // namespace velcor::execution
