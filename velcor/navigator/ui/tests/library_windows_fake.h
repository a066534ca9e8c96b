/*
 * Stands in for the dialogs and editors that the library pages open, so that tests run without a
 * user. Constructing the fake wires it into the shared service and destroying it unwires it, so it
 * must live as long as the pages may call it, and a second one would take its place. A test sets
 * the answers beforehand, triggers the page, and then reads what the page passed in.
 */
#pragma once
// The library windows behind the cable and duct-bank pages under test: each
// records what it was asked and answers what the test set.

#include <functional>
#include <vector>

#include "velcor/navigator/ui/navigator_library_windows.h"

namespace velcor::navigator::testing {

class FakeLibraryWindows : public NavigatorLibraryWindows {
 public:
  FakeLibraryWindows() { NavigatorLibraryWindowsService().Wire(this); }
  ~FakeLibraryWindows() override { NavigatorLibraryWindowsService().Wire(nullptr); }

  bool AskNewCable(bool useTemplate, const QString& templateTitle, const QString&, QString& key, QString& title,
                   QString& comments) override {
    askedTemplate = useTemplate;
    askedTemplateTitle = templateTitle;
    // The outputs are filled even when the answer is a refusal, so a page that ignores the return
    // value shows up in the test.
    key = newKey;
    title = newTitle;
    comments = QStringLiteral("new comments");
    return newCableAccepted;
  }
  bool AskAppendedCableId(const QString& caption, bool titleEditable, const QString& title, const QString& comments,
                          QString& key, QString& title2, QString& comments2) override {
    // A title that cannot be edited is recorded as empty, which lets a test tell the two forms of
    // the question apart.
    appendedCableAsks.push_back({caption, titleEditable ? title : QString(), comments});
    key = newKey;
    title2 = newTitle;
    comments2 = QStringLiteral("new comments");
    return newCableAccepted;
  }
  CableEditorOutcome ShowCableEditor(const CableEditorRequest& request) override {
    cableRequests.push_back(request);
    // The hook runs while the editor would be open, after the request is recorded and before the
    // outcome is read. It can store rows as the editor would, or still change cableOutcome.
    if (onCableEditor) onCableEditor();
    return cableOutcome;
  }
  bool EditCableFilter(const QString&, const QString&, const QString&, CableFilterChoice& choice) override {
    choice = filterChoice;
    return filterAccepted;
  }
  void ShowCableFilterPanel(const QStringList& names, int selected, bool) override {
    panelShown = true;
    panelNames = names;
    panelSelected = selected;
  }
  void SetCableFilterMemo(const QStringList& lines) override { memo = lines; }
  // Only the flag is cleared; the names and selection last shown remain readable.
  void HideCableFilterPanel() override { panelShown = false; }
  bool AskNewDuctbank(QString& name) override {
    name = newDuctbankName;
    // There is no separate flag for this question: an empty name is the cancelled dialog, which is
    // also the default.
    return !newDuctbankName.isEmpty();
  }
  QString ShowDuctbankEditor(const DuctbankEditorRequest& request) override {
    ductbankRequests.push_back(request);
    return ductbankEndedOn;
  }

  bool newCableAccepted = true;
  QString newKey, newTitle;
  bool askedTemplate = false;
  // Caption, title offered (empty when not editable), comments.
  std::vector<QStringList> appendedCableAsks;
  QString askedTemplateTitle;
  std::vector<CableEditorRequest> cableRequests;
  std::function<void()> onCableEditor;
  CableEditorOutcome cableOutcome;
  bool filterAccepted = true;
  CableFilterChoice filterChoice;
  bool panelShown = false;
  QStringList panelNames;
  int panelSelected = -2;
  QStringList memo;
  QString newDuctbankName;
  std::vector<DuctbankEditorRequest> ductbankRequests;
  QString ductbankEndedOn;
};

}  // namespace velcor::navigator::testing
