#pragma once
// The navigator's cable and duct-bank pages in the running program: the
// new-cable and new-duct-bank dialogs, the cable and duct-bank windows and
// the main window's cable filter panel. Wired for the life of the object.

#include "velcor/navigator/ui/navigator_library_windows.h"

namespace velcor::core {
class TVelcorForm;
}

namespace velcor::libraries {

class ProgramNavigatorLibraryWindows : public navigator::NavigatorLibraryWindows {
 public:
  explicit ProgramNavigatorLibraryWindows(core::TVelcorForm& mainWindow);
  ~ProgramNavigatorLibraryWindows() override;
  ProgramNavigatorLibraryWindows(const ProgramNavigatorLibraryWindows&) = delete;
  ProgramNavigatorLibraryWindows& operator=(const ProgramNavigatorLibraryWindows&) = delete;

  bool AskNewCable(bool useTemplate, const QString& templateTitle, const QString& templateComments, QString& key,
                   QString& title, QString& comments) override;
  bool AskAppendedCableId(const QString& caption, bool titleEditable, const QString& title, const QString& comments,
                          QString& key, QString& newTitle, QString& newComments) override;
  navigator::CableEditorOutcome ShowCableEditor(const navigator::CableEditorRequest& request) override;
  bool EditCableFilter(const QString& text, const QString& condition, const QString& units,
                       navigator::CableFilterChoice& choice) override;
  void ShowCableFilterPanel(const QStringList& names, int selected, bool clearMemo) override;
  void SetCableFilterMemo(const QStringList& lines) override;
  void HideCableFilterPanel() override;
  bool AskNewDuctbank(QString& name) override;
  QString ShowDuctbankEditor(const navigator::DuctbankEditorRequest& request) override;

 private:
  core::TVelcorForm& mainWindow_;
};

}  // namespace velcor::libraries
