// The navigator's side of the search window: the menu items that open it and
// the three searches, which tag every entry they find in the study or cable
// tree.

#include <QTreeWidgetItemIterator>
#include <stdexcept>

#include "platform/ui/message_service.h"
#include "velcor/core/list_item_text.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/study_search_form.h"

namespace velcor::navigator {
namespace {

// Only the letters a to z change, as the comparison of the stored texts does.
QString UpperAscii(QString text) {
  // Works on a copy, so the caller keeps the text as typed. Accented letters stay as they are:
  // "câble 3a" becomes "CâBLE 3A".
  for (QChar& c : text)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 'a' + 'A');
  return text;
}

// The entries a search visits, by absolute position in the tree (every
// level counted): [first, end).
struct SearchRange {
  // Each entry is followed directly by its children. The pointers hold only as long as the tree is
  // not rebuilt, so the range is taken after StartSearch has run.
  QList<QTreeWidgetItem*> entries;
  qsizetype first = 0;
  qsizetype end = 0;
};

// Gives the whole tree unless the search starts at the cursor and something is selected. The
// cursor's entry belongs to the range in both directions: of 10 entries with the cursor at 4,
// forward gives [4, 10) and backward [0, 5). A backward range is still walked from top to bottom.
SearchRange RangeOf(const QTreeWidget& tree, const TStudySearchUtilityForm& form, QTreeWidgetItem* selected) {
  SearchRange range;
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) range.entries << *it;
  range.end = range.entries.size();
  const bool fromCursor = form.OriginRadioGroup->ItemIndex() == 0;
  const qsizetype cursor = selected ? range.entries.indexOf(selected) : -1;
  if (!fromCursor || cursor < 0) return range;
  if (form.DirectionRadioGroup->ItemIndex() == 0)
    range.first = cursor;
  else
    range.end = cursor + 1;
  return range;
}

QTreeWidgetItem* TopOf(QTreeWidgetItem* node) {
  while (node->parent()) node = node->parent();
  return node;
}

void ShowFoundMessage(const QString& text, int found) {
  if (found > 0)
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Plain, platform::ui::MessageButtons::Ok, 1354, text,
                                      QString::number(found));
  else
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Plain, platform::ui::MessageButtons::Ok, 1353, text);
}

}  // namespace

void TNavigatorForm::CreateSearchItems() {
  PopupMenuStudy->addSeparator();
  SearchUtilityStudyTreeView = PopupMenuStudy->addAction(QStringLiteral("&Search Utility..."));
  SearchUtilityStudyTreeView->setObjectName(QStringLiteral("SearchUtilityStudyTreeView"));
  connect(SearchUtilityStudyTreeView, &QAction::triggered, this, [this] { SearchUtilityStudyTreeViewClick(); });
  PopupMenuCable->addSeparator();
  SearchUtilityCable = PopupMenuCable->addAction(QStringLiteral("Search Utility..."));
  SearchUtilityCable->setObjectName(QStringLiteral("SearchUtilityCable"));
  connect(SearchUtilityCable, &QAction::triggered, this, [this] { SearchUtilityCableClick(); });
}

void TNavigatorForm::ShowSearchUtility(int kind) {
  TStudySearchUtilityForm& form = StudySearchUtility();
  form.SetSearchKind(kind);
  // Showing a window that is already visible does nothing in Qt, so it is hidden first and goes
  // through showing again with the new search kind.
  form.hide();
  form.show();
  form.raise();
}

TStudySearchUtilityForm& TNavigatorForm::StudySearchUtility() {
  // Made on first use and then kept, so the menu items and the searches read the same options.
  if (!searchUtility_) searchUtility_ = new TStudySearchUtilityForm(*this, this);
  return *searchUtility_;
}

void TNavigatorForm::SearchUtilityStudyTreeViewClick() { ShowSearchUtility(kStudySearch); }

void TNavigatorForm::SearchUtilityCableClick() { ShowSearchUtility(kCableSearch); }

void TNavigatorForm::NetworkSearchBySectionNameMenuItemClick() { ShowSearchUtility(kSectionSearch); }

void TNavigatorForm::SearchSectionByName(const QString& text) {
  // Checked before the search window is touched: without a network page there is nothing to
  // search.
  if (!networkPageView_) throw std::logic_error("the section search needs the network page");
  TStudySearchUtilityForm& form = StudySearchUtility();
  // The third flag is true for the backward direction; RangeOf tests the same radio group for 0,
  // which is forward.
  networkPageView_->SearchSectionByName(text, form.CaseSensitiveCheckBox->isChecked(),
                                        form.OriginRadioGroup->ItemIndex() == 0,
                                        form.DirectionRadioGroup->ItemIndex() == 1, form.KeepTaggedCheckBox->isChecked());
}

// Every tagging search here starts with this call and hands its result to EndSearch. The order
// matters: tag mode first, then the selection is noted, then old tags are cleared unless the user
// keeps them, and only afterwards does the caller take its range.
QTreeWidgetItem* TNavigatorForm::StartSearch(QTreeWidget* tree, NavigatorPage page) {
  // 1. A search tags what it finds: tag mode comes on first.
  const bool switchedOn = !TagCheckMode->isChecked();
  if (switchedOn) {
    TagCheckMode->setChecked(true);
    TagCheckModeClick();
    PageControl1->setCurrentIndex(page);
  }
  // 2-3.
  QTreeWidgetItem* remembered = tree->currentItem();
  if (!StudySearchUtility().KeepTaggedCheckBox->isChecked()) {
    // Row by row clearing is done only when tag mode was already on before the search.
    if (!switchedOn)
      for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Rows with another state image keep it, such as the lock on an execution opened in shared
        // mode.
        if (StateIndex(*it) != kTaggedImage) continue;
        SetStateIndex(*it, kNoStateImage);
        // The tag lives in two places, the row's image and what WriteNodeTag writes, and both must
        // be cleared together.
        WriteNodeTag(*it, false);
      }
    // Starts from closed studies. Without kept tags, the searches that follow need not close those
    // outside their range.
    if (tree == StudyTreeView) CollapseAllClick();
  }
  return remembered;
}

// Tagging moves the selection from hit to hit, so the row noted by StartSearch is selected again
// before the tree gets the focus.
void TNavigatorForm::EndSearch(QTreeWidget* tree, QTreeWidgetItem* remembered) {
  StudySearchUtility().close();
  if (remembered) tree->setCurrentItem(remembered);
  tree->setFocus();
}

// Searches either the study titles or the execution titles, depending on what the form's choice
// says. Both ways tag a hit through the same click and count it; only the execution search also
// folds up studies in which it found nothing.
void TNavigatorForm::FindTitleInStudyTree(const QString& text) {
  TStudySearchUtilityForm& form = StudySearchUtility();
  QTreeWidgetItem* remembered = StartSearch(StudyTreeView, kStudyPage);
  const SearchRange range = RangeOf(*StudyTreeView, form, remembered);
  const bool caseSensitive = form.CaseSensitiveCheckBox->isChecked();
  const QString wanted = caseSensitive ? text : UpperAscii(text);
  const auto matches = [&](const QTreeWidgetItem* node) {
    // An empty text finds nothing.
    return !wanted.isEmpty() && (caseSensitive ? node->text(0) : UpperAscii(node->text(0))).contains(wanted);
  };
  const auto tagClick = [this](QTreeWidgetItem* node) {
    // The tag click works on the tree's current row, so the hit has to be selected first.
    StudyTreeView->setCurrentItem(node);
    TreeViewForTagClick(StudyTreeView);
  };
  int found = 0;
  if (form.GetApplySearchTo() == kStudyTitleSearch) {
    // Study entries of the range only.
    for (qsizetype p = range.first; p < range.end; ++p) {
      QTreeWidgetItem* node = range.entries[p];
      // The range counts rows of every level, so executions and cables are passed over here.
      if (node->parent() || !matches(node)) continue;
      tagClick(node);
      ++found;
    }
  } else {
    // From a study entry its first execution, from a cable entry its execution.
    qsizetype p = range.first;
    // Otherwise the execution that owns the selected cable would be missed, since its row lies
    // before the range. With the cable at 7 and its execution at 5, the walk starts at 5.
    if (p < range.end && Level(range.entries[p]) == 2) p = range.entries.indexOf(range.entries[p]->parent());
    QTreeWidgetItem* study = nullptr;
    bool studyMatched = false;
    // Closes the study just left if it had no hit. It sees the current values of both variables,
    // so it must be called before they are set for the next study.
    const auto leaveStudy = [&] {
      if (study && !studyMatched) study->setExpanded(false);
    };
    for (; p < range.end; ++p) {
      QTreeWidgetItem* node = range.entries[p];
      if (Level(node) != 1) continue;
      if (node->parent() != study) {
        leaveStudy();
        study = node->parent();
        studyMatched = false;
      }
      if (!matches(node)) continue;
      tagClick(node);
      studyMatched = true;
      ++found;
    }
    // No further study follows the last one, so it is closed here if needed.
    leaveStudy();
  }
  ShowFoundMessage(text, found);
  EndSearch(StudyTreeView, remembered);
}

// Looks at the cable rows but tags the execution above them. Case always counts, whatever the
// form's check box says, and spaces around an id do not.
void TNavigatorForm::FindCableInStudyTree(const QString& cableId) {
  TStudySearchUtilityForm& form = StudySearchUtility();
  QTreeWidgetItem* remembered = StartSearch(StudyTreeView, kStudyPage);
  const SearchRange range = RangeOf(*StudyTreeView, form, remembered);
  const QString wanted = cableId.trimmed();
  int found = 0;
  QTreeWidgetItem* study = nullptr;
  bool studyMatched = false;
  for (qsizetype p = range.first; p < range.end; ++p) {
    QTreeWidgetItem* node = range.entries[p];
    QTreeWidgetItem* top = TopOf(node);
    // The top entry changes when the walk reaches the next study; the one before is closed if none
    // of its executions was tagged.
    if (top != study) {
      if (study && !studyMatched) study->setExpanded(false);
      study = top;
      studyMatched = false;
    }
    // Whole ids only: "C1" does not find the executions of "C10".
    if (Level(node) != 2 || CableId(node).trimmed() != wanted) continue;
    StudyTreeView->setCurrentItem(node->parent());
    TreeViewForTagClick(StudyTreeView);
    studyMatched = true;
    ++found;
  }
  if (study && !studyMatched) study->setExpanded(false);
  // One message serves both outcomes, with a count of 0 when nothing was found.
  platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Plain, platform::ui::MessageButtons::Ok, 1352,
                                    QString::number(found), cableId);
  EndSearch(StudyTreeView, remembered);
}

// Compares either the part of the label in parentheses or the text after it. Unlike the cable
// search in the study tree, a part of an id is enough: "c1" also finds "C10".
void TNavigatorForm::FindInCableTree(const QString& text) {
  TStudySearchUtilityForm& form = StudySearchUtility();
  QTreeWidget* tree = Libraries[kCablePage].tree;
  QTreeWidgetItem* remembered = StartSearch(tree, kCablePage);
  const SearchRange range = RangeOf(*tree, form, remembered);
  const bool byId = form.GetApplySearchTo() == kCableIdOfCableTreeSearch;
  // A search by id ignores case even when the check box is set.
  const bool caseSensitive = !byId && form.CaseSensitiveCheckBox->isChecked();
  const QString wanted = caseSensitive ? text : UpperAscii(text);
  int found = 0;
  for (qsizetype p = range.first; p < range.end; ++p) {
    QTreeWidgetItem* node = range.entries[p];
    const QString compared =
        byId ? core::ExtractTextInParentheses(node->text(0)) : core::ExtractTextAfterParenthesis(node->text(0));
    // An empty text is refused here because contains would accept it for every row.
    if (wanted.isEmpty() || !(caseSensitive ? compared : UpperAscii(compared)).contains(wanted)) continue;
    tree->setCurrentItem(node);
    TreeViewForTagClick(tree);
    ++found;
  }
  ShowFoundMessage(text, found);
  EndSearch(tree, remembered);
}

}  // namespace velcor::navigator
