#pragma once
// The windows the cable and duct-bank pages open (the new-cable and
// new-duct-bank dialogs, the cable and duct-bank editors, the filter editor)
// and the main window's cable filter panel. The program wires their owner;
// a page used before that throws ServiceNotWired.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include "velcor/core/wired_service.h"

namespace velcor::navigator {

// The cable page's kind views, as the kind filter of the tree build.
enum CableKindView { kAllCablesView = 0, kPipeTypeView = 14, kSingleCoreView = 9, kThreeCoreView = 8 };

struct CableEditorRequest {
  bool newCable = false;
  bool templateMode = false;
  bool viewOnly = false;
  QString hintText;
  QString startItem;       // "(" + key + ") " + title
  QVariantList record;     // the new cable's record (new cable only)
};

// Where the cable editor ended: its cable, whether it added one, and its
// own view (a CableKindView, -1 none checked) and sort.
struct CableEditorOutcome {
  bool tableOpen = true;
  QString endedKey;
  bool cableAdded = false;
  int view = -1;
  bool sortById = false;
  bool sortByTitle = false;
};

struct CableFilterChoice {
  QString filterText;
  QString condition;  // the xBase condition
  QStringList memoLines;
};

struct DuctbankEditorRequest {
  bool newDuctbank = false;
  bool templateMode = false;
  bool viewOnly = false;
  QString hintText;
  QString startItem;
  QVariantList record;  // the new duct bank's record (new duct bank only)
};

class NavigatorLibraryWindows {
 public:
  virtual ~NavigatorLibraryWindows() = default;
  // The new-cable dialog, preset with the template's title and comments
  // when `useTemplate`; false unless OK.
  virtual bool AskNewCable(bool useTemplate, const QString& templateTitle, const QString& templateComments,
                           QString& key, QString& title, QString& comments) = 0;
  // The new-cable dialog for an appended cable whose id is taken, with
  // `caption` and the title and comments offered for change only when
  // `titleEditable`; false unless OK.
  virtual bool AskAppendedCableId(const QString& caption, bool titleEditable, const QString& title,
                                  const QString& comments, QString& key, QString& newTitle, QString& newComments) = 0;
  virtual CableEditorOutcome ShowCableEditor(const CableEditorRequest& request) = 0;
  // The filter editor on the filter in force; false unless OK.
  virtual bool EditCableFilter(const QString& text, const QString& condition, const QString& units,
                               CableFilterChoice& choice) = 0;
  // The main window's filter panel: shown with the stored filter names and
  // the selected one (-1 none), its memo, hidden.
  virtual void ShowCableFilterPanel(const QStringList& names, int selected, bool clearMemo) = 0;
  virtual void SetCableFilterMemo(const QStringList& lines) = 0;
  virtual void HideCableFilterPanel() = 0;
  // The new-duct-bank dialog; false unless OK.
  virtual bool AskNewDuctbank(QString& name) = 0;
  // The duct-bank editor, modal; the name of the duct bank it ended on
  // (empty once the library table is closed).
  virtual QString ShowDuctbankEditor(const DuctbankEditorRequest& request) = 0;
};

core::WiredService<NavigatorLibraryWindows>& NavigatorLibraryWindowsService();

}  // namespace velcor::navigator
