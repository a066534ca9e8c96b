/*
 * Lets the quality-assurance windows run without a main window. HostStandIn wires itself as the
 * service when built and unwires when destroyed, so it has to exist before a window asks the host
 * for anything. The execution windows belong to the test: active and windows hold plain pointers,
 * which have to stay valid while they are used.
 */
#pragma once
// The main window and an execution window as the quality-assurance windows
// see them: answers set by the test, calls recorded.

#include <map>

#include <QStringList>

#include "velcor/execution/ui/quality_windows_host.h"

namespace velcor::execution::quality_test {

class ExecutionWindowStandIn : public ComparedExecutionWindow {
 public:
  QString ComparisonFilePrefix() const override { return prefix; }
  int WriteDifferenceReport(const QString& report, const QString& currentFile, const QString& earlierFile,
                            bool append) override {
    // No file is written; the joined arguments are the only trace of the call.
    reports << report + "|" + currentFile + "|" + earlierFile + (append ? "|append" : "");
    return differences;
  }
  int SteadyStateDifferences() const override { return steadyDifferences; }
  int TransientDifferences() const override { return transientDifferences; }
  void ShowRestored() override { ++shown; }

  QString prefix;
  int differences = 0;
  int steadyDifferences = 0;
  int transientDifferences = 0;
  QStringList reports;
  int shown = 0;
};

class HostStandIn : public QualityWindowsHost {
 public:
  HostStandIn() { QualityWindowsHostService().Wire(this); }
  ~HostStandIn() override { QualityWindowsHostService().Wire(nullptr); }
  QString DataFolder() const override { return dataFolder; }
  QString CurrentUserId() const override { return "QA"; }
  ComparedExecutionWindow* ActiveExecutionWindow() override { return active; }
  ComparedExecutionWindow* FindExecutionWindow(const QString& title) override {
    // Noted before the search, so a title that no window has is recorded too.
    lookups << title;
    const auto found = windows.find(title);
    return found == windows.end() ? nullptr : found->second;
  }
  int ChildWindowCount() const override { return childWindows; }
  void SetMessagePanelText(const QString& text) override { messagePanel = text; }
  void RefreshErrorReports() override { ++refreshes; }

  QString dataFolder;
  ComparedExecutionWindow* active = nullptr;
  std::map<QString, ComparedExecutionWindow*> windows;
  QStringList lookups;
  int childWindows = 1;
  // Not empty at the start, so a cleared panel can be told from an untouched one.
  QString messagePanel = "old";
  int refreshes = 0;
};

}  // namespace velcor::execution::quality_test
