// The commands on every tagged item of a page: "Ed&it tagged" opens each
// tagged closed execution, "Dele&te tagged" sends the tagged items of the
// study or library page to the bin through the page's own single deletion.
// Items are found again by their text after each deletion, since a deletion
// may rebuild its tree.

#include <algorithm>

#include "platform/ui/message_service.h"
#include "velcor/core/list_item_text.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_nodes.h"

namespace velcor::navigator {
namespace {

using platform::ui::IdCancel;
using platform::ui::IdYes;
using platform::ui::MessageButtons;
using platform::ui::MessageKind;

void ShowInformation(int number) {
  platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, number);
}

// The first top-level entry with the text, from position `from` on.
QTreeWidgetItem* FindTopLevelByText(const QTreeWidget& tree, const QString& text, int from = 0) {
  // A negative start counts as 0. Of several entries with the same text, the first one from the
  // start position is returned.
  for (int n = std::max(from, 0); n < tree.topLevelItemCount(); ++n)
    if (tree.topLevelItem(n)->text(0) == text) return tree.topLevelItem(n);
  return nullptr;
}

// Locked and cut entries are not tagged in this sense, unlike in NbChildTag, which counts them.
bool IsTagged(const QTreeWidgetItem* node) { return TNavigatorForm::StateIndex(node) == kTaggedImage; }

}  // namespace

// The buttons must have been created before this runs, since each connection takes the button's
// pointer as it is now.
void TNavigatorForm::ConnectTaggedCommands() {
  connect(EditTagStudyButton, &QPushButton::clicked, this, [this] { EditTagStudyButtonClick(); });
  connect(DeleteTagStudyButton, &QPushButton::clicked, this, [this] { DeleteTagStudyButtonClick(); });
  connect(Libraries[kCablePage].deleteTaggedButton, &QPushButton::clicked, this, [this] { DeleteTagCableButtonClick(); });
  connect(Libraries[kDuctbankPage].deleteTaggedButton, &QPushButton::clicked, this,
          [this] { DeleteTagDuctbankButtonClick(); });
  connect(Libraries[kHeatSourcePage].deleteTaggedButton, &QPushButton::clicked, this,
          [this] { DeleteTagHeatSourceButtonClick(); });
  connect(Libraries[kLoadPage].deleteTaggedButton, &QPushButton::clicked, this, [this] { DeleteTagLoadButtonClick(); });
  connect(Libraries[kShapePage].deleteTaggedButton, &QPushButton::clicked, this,
          [this] { DeleteTagShapeButtonClick(); });
}

void TNavigatorForm::EditTagStudyButtonClick() {
  // The tagged executions are all gathered before the first is opened, so the set does not depend
  // on what the editing does to the marks.
  QList<QTreeWidgetItem*> tagged;
  for (int s = 0; s < StudyTreeView->topLevelItemCount(); ++s) {
    QTreeWidgetItem* study = StudyTreeView->topLevelItem(s);
    for (int e = 0; e < study->childCount(); ++e)
      if (IsTagged(study->child(e))) tagged << study->child(e);
  }
  bool anyClosed = false;
  for (QTreeWidgetItem* execution : tagged) {
    // Executions that are not closed are passed over without a message, unless no closed one turns
    // up at all.
    if (!IsClosedExecutionImage(ImageIndex(execution))) continue;
    anyClosed = true;
    // EditStudyButtonClick takes no argument and works from the selection, so the execution must
    // be made current first.
    StudyTreeView->setCurrentItem(execution);
    EditStudyButtonClick();
  }
  if (tagged.isEmpty())
    ShowInformation(1292);
  else if (!anyClosed)
    ShowInformation(1294);
}

void TNavigatorForm::DeleteTagStudyButtonClick() {
  if (StudyTreeView->topLevelItemCount() == 0) return;
  // The user's right is kept as a mark on the button itself; with view-only rights the command
  // ends before any question.
  if (Tag(DeleteTagStudyButton) == kViewOnlyTag) {
    ShowAccessDeniedMessage(QStringLiteral("executions"), 1262);
    return;
  }
  // 2. The selected entry's study first, then the other tagged studies.
  QStringList studies;
  bool firstFromSelection = false;
  if (QTreeWidgetItem* selected = StudyTreeView->currentItem()) {
    QTreeWidgetItem* study = selected;
    while (study->parent()) study = study->parent();
    // Looking at the top entry is enough to find a study with tagged executions, since
    // ToggleNodeTag marks the ancestors of what it tags.
    if (IsTagged(study)) {
      studies << study->text(0);
      firstFromSelection = true;
    }
  }
  for (int s = 0; s < StudyTreeView->topLevelItemCount(); ++s) {
    QTreeWidgetItem* study = StudyTreeView->topLevelItem(s);
    // The study put first is not listed twice. With S1, S2 and S3 tagged and S2 selected, the
    // order is S2, S1, S3.
    if (IsTagged(study) && !(firstFromSelection && study->text(0) == studies.first())) studies << study->text(0);
  }
  // 3.
  bool anyAsked = false;
  int counted = 0;
  int position = 0;
  for (qsizetype n = 0; n < studies.size(); ++n) {
    const QString& text = studies[n];
    // From the second or third entry on the list follows the tree, so the search can resume where
    // the last one stopped. The selected study breaks that order: in S2, S1, S3 the search for S1
    // must start at 0 again, not at S2's place.
    if (n == 0 || (n == 1 && firstFromSelection)) position = 0;
    QTreeWidgetItem* study = FindTopLevelByText(*StudyTreeView, text, position);
    if (!study) continue;
    // Stays valid when the study vanishes, since the next study then moves up into this index.
    position = StudyTreeView->indexOfTopLevelItem(study);
    bool asked = false;
    bool confirmEach = false;
    // `e` advances only past executions that stay; after a deletion the next one has moved into
    // the same place.
    for (int e = 0; study && e < study->childCount();) {
      QTreeWidgetItem* execution = study->child(e);
      if (!IsTagged(execution)) {
        ++e;
        continue;
      }
      // Counts tagged executions whether closed or not, so that the closing message can tell
      // "nothing tagged" from "tagged, but none closed".
      ++counted;
      if (!IsClosedExecutionImage(ImageIndex(execution))) {
        ++e;
        continue;
      }
      // Asked once for each study, at its first closed tagged execution, so a study without one
      // raises no question.
      if (!asked) {
        asked = anyAsked = true;
        StudyTreeView->setCurrentItem(study);
        const int answer = platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNoCancel,
                                                             1327, core::ExtractTextAfterParenthesis(text));
        // Cancel ends the whole command, while No only leaves this study and goes on to the next.
        if (answer == IdCancel) return;
        if (answer != IdYes) break;
        // Yes has each deletion confirmed, No deletes without asking again, and Cancel stops
        // before anything of this study is deleted.
        const int each =
            platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNoCancel, 1291);
        if (each == IdCancel) return;
        confirmEach = each == IdYes;
      }
      // The count tells whether the deletion took place. With three executions, two left means the
      // same index is tried again; still three means it was kept, and without the step forward the
      // loop would ask about it forever.
      const int before = study->childCount();
      StudyTreeView->setCurrentItem(execution);
      DeleteStudyOrExecution(confirmEach);
      // The study entry goes with its last execution.
      study = FindTopLevelByText(*StudyTreeView, text, position);
      if (!study) break;
      if (study->childCount() == before) ++e;
      // Once no child has a state image the study loses its mark too, so the next command does not
      // take it for a tagged one. Locked or cut children keep the mark in place.
      if (NbChildTag(study) == 0) SetStateIndex(study, kNoStateImage);
    }
  }
  // 4.
  if (!anyAsked) ShowInformation(counted > 0 ? 1293 : 1292);
}

// `deleteOne` gets the answer to the confirmation question and deletes the current node, which is
// why each node is made current just before the call.
void TNavigatorForm::DeleteTaggedOfPage(NavigatorPage page, QPushButton* rightButton, const QString& items,
                                        const std::function<void(bool)>& deleteOne) {
  if (Tag(rightButton) == kViewOnlyTag) {
    ShowAccessDeniedMessage(items, 1262);
    return;
  }
  QTreeWidget* tree = Libraries[page].tree;
  // The library trees list their items at the top level; loads and heat
  // sources keep their shapes below, which are not deleted here.
  QStringList tagged;
  for (int n = 0; n < tree->topLevelItemCount(); ++n)
    if (IsTagged(tree->topLevelItem(n))) tagged << tree->topLevelItem(n)->text(0);
  if (tagged.isEmpty()) {
    ShowInformation(1292);
    return;
  }
  // One question covers the whole page: Yes confirms every item, No deletes them all without
  // asking, and Cancel leaves them all.
  const int each = platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNoCancel, 1291);
  if (each == IdCancel) return;
  for (const QString& text : tagged) {
    QTreeWidgetItem* node = FindTopLevelByText(*tree, text);
    // A deletion may have removed or unmarked an entry that is still in the list, so the mark is
    // checked again on the node found now.
    if (!node || !IsTagged(node)) continue;
    tree->setCurrentItem(node);
    deleteOne(each == IdYes);
  }
  // With the tree empty there is no node left to select, so the cable and ductbank pages have
  // their preview refreshed by a direct call.
  if (tree->topLevelItemCount() > 0) return;
  if (page == kCablePage) ShowCablePreview();
  if (page == kDuctbankPage) ShowDuctbankPreview();
}

void TNavigatorForm::DeleteTagCableButtonClick() {
  DeleteTaggedOfPage(kCablePage, Libraries[kCablePage].deleteTaggedButton, QStringLiteral("cables"),
                     [this](bool confirm) { DeleteCable(confirm); });
}

void TNavigatorForm::DeleteTagDuctbankButtonClick() {
  DeleteTaggedOfPage(kDuctbankPage, Libraries[kDuctbankPage].deleteTaggedButton, QStringLiteral("ductbank"),
                     [this](bool confirm) { DeleteDuctbank(confirm); });
}

void TNavigatorForm::DeleteTagHeatSourceButtonClick() {
  DeleteTaggedOfPage(kHeatSourcePage, Libraries[kHeatSourcePage].deleteTaggedButton, QStringLiteral("heat sources"),
                     [this](bool confirm) { DeleteHeatSource(confirm); });
}

void TNavigatorForm::DeleteTagLoadButtonClick() {
  DeleteTaggedOfPage(kLoadPage, Libraries[kLoadPage].deleteTaggedButton, QStringLiteral("loads"),
                     [this](bool confirm) { DeleteLoad(confirm); });
}

void TNavigatorForm::DeleteTagShapeButtonClick() {
  DeleteTaggedOfPage(kShapePage, Libraries[kShapePage].deleteButton, QStringLiteral("shapes"),
                     [this](bool confirm) { DeleteShape(confirm); });
}

}  // namespace velcor::navigator
