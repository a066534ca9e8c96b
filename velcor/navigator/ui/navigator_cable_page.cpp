// The cable page: the cable library as a flat tree narrowed by kind, by tag
// or by a named filter, sorted by key or title, with the cross-section
// preview, the editor and the deletion of unused designs.

#include <QApplication>
#include <QPoint>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/units.h"
#include "velcor/core/words.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/navigator/ui/library_deletion_checks.h"
#include "velcor/navigator/ui/library_page_widgets.h"
#include "velcor/navigator/ui/library_table_rows.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_library_windows.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/quiet_tree_edits.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::navigator {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Fills a one-level tree from the CABLES table, with the record key kept in each node, and keeps
// buttons, lock labels, preview and editor in step with the current node. Kind views and filters
// set the checked menu items and the CableFilter fields, then go through BuildCableTree, which
// reads that state back. Selecting a node runs CableTreeViewChange, which locates the row and
// copies it into CurrentCableRecord, the record that the preview and the new-cable command share.
// Selection handling stays quiet while CableTreeReady is false or the tree's tag is 1.
constexpr int kKeyItem = 0;
// These items are positions in the cable variant record, so the record must have its full size
// before they are written by index.
constexpr int kTitleItem = 1;
constexpr int kCommentsItem = 2;
constexpr int kMasterKeyItem = 113;
constexpr double kPreviewScale = 17;
constexpr QPoint kPreviewCentre(90, 70);

tables::TDBBaseTableCables* CableTable() { return LibraryTable(&tables::TDBBaseEngine::Cables); }

// A pipe-type view takes both pipe kinds, a three-core view both three-core kinds.
bool KindShown(int kindFilter, int image) {
  // The plain comparison of image and view needs a kind view to have the same value as its main
  // image index; the two sets of constants must stay aligned.
  return kindFilter == kAllCablesView || image == kindFilter || (kindFilter == kPipeTypeView && image == kPipeCradledImage) ||
         (kindFilter == kThreeCoreView && image == kSectorShapedImage);
}

// The SELECT of the SQL engines with the filter's values bound.
bool SelectCables(tables::TDBBaseTableCables& table, const core::SqlCondition& condition, bool byTitle) {
  // The columns are those the row loop of BuildCableTree and GetCableImageIndex read, plus TAG. A
  // further getter used there needs its column added here for the SQL engines.
  QString text = QStringLiteral("Select IDCAB,CABTITLE,TAG,INSTALL,NUMBCON,PIPCONFI,CONDCON from CABLES ");
  if (!condition.text.isEmpty()) text += condition.text + u' ';
  table.SetSQL(text + (byTitle ? QStringLiteral("ORDER BY CABTITLE") : QStringLiteral("ORDER BY IDCAB")));
  // The first character of a binding key is its placeholder mark and is cut off, so a key ":k1" is
  // bound under the name "k1".
  for (auto binding = condition.bindings.cbegin(); binding != condition.bindings.cend(); ++binding)
    table.BindSQLParameter(binding.key().mid(1), binding.value());
  return table.ExecSQL();
}

}  // namespace

// The conductor count decides first: with a count other than 3 the cable is single core whatever
// the other fields hold. With 3 conductors, an install value of 1 and a pipe configuration of 2
// give the cradled pipe image, while an install value of 2 and a conductor construction of 6 give
// the sector-shaped one. KindShown filters on this result, so a new image needs a place there as
// well.
int TNavigatorForm::GetCableImageIndex(const tables::TDBBaseTableCables& table) {
  if (table.GetNumbCon() != 3) return kSingleCoreImage;
  if (table.GetInstall() == 1) return table.GetPipConfi() == 1 ? kPipeTriangularImage : kPipeCradledImage;
  return table.GetCondCon() == 6 ? kSectorShapedImage : kThreeCoreImage;
}

// The key is attached as the table returned it, without trimming, so lookups pass it through
// StoredLibraryKey and text comparisons trim it where blanks could differ.
void TNavigatorForm::AttachCableRec(QTreeWidgetItem* node, const QString& key) { node->setData(0, kRecordRole, key); }

// A null node gives an empty key, which lets ShowCableEditor pass the tree's current item without
// testing it.
QString TNavigatorForm::CableRecKey(const QTreeWidgetItem* node) {
  return node ? node->data(0, kRecordRole).toString() : QString();
}

// The sheet, the tree and the page's New, Edit and Delete buttons must already exist in TabSheets
// and Libraries, since this method just places or connects them and adds the cable page's own
// widgets around them.
void TNavigatorForm::CreateCablePage() {
  QWidget* sheet = TabSheets[kCablePage];
  LibraryPage& page = Libraries[kCablePage];
  AddPageCaption(sheet, QStringLiteral("Cable Type Library"), true);
  // Tree, preview and comment line within the page of the window's 507-pixel height.
  page.tree->setGeometry(8, 22, 440, 170);
  CableImage = AddPreview(sheet, QStringLiteral("CableImage"), QRect(8, 196, 440, 190));
  CableImage->SetBackgroundColor(Qt::white);
  CableCommentStatusBar = new QStatusBar(sheet);
  CableCommentStatusBar->setObjectName(QStringLiteral("CableCommentStatusBar"));
  CableCommentStatusBar->setSizeGripEnabled(false);
  CableCommentStatusBar->setGeometry(8, 388, 440, 20);
  FilterEditorCableButton = new QPushButton(QStringLiteral("Filter Editor..."), sheet);
  FilterEditorCableButton->setObjectName(QStringLiteral("FilterEditorCableButton"));
  FilterEditorCableButton->setGeometry(460, 160, 120, 26);
  ApplyFilterCableButton = new QPushButton(QStringLiteral("Apply Filter..."), sheet);
  ApplyFilterCableButton->setObjectName(QStringLiteral("ApplyFilterCableButton"));
  ApplyFilterCableButton->setGeometry(460, 192, 120, 26);
  CreateLockLabels(sheet, QStringLiteral("Cable"), 460, 300, 120, CableLockedByLabel, CableLockLabel);
  // The painter draws on the canvas of CableImage, so it is created after the preview and before
  // the Paint signal is connected, whose handler uses it without a null test.
  cablePainter_ = std::make_unique<drawing::TGraphicCable>(&CableImage->GetCanvas());
  connect(CableImage, &platform::ui::CanvasWidget::Paint, this, [this] { PaintCablePreview(); });

  PopupMenuCable = CreateTreePopupMenu(this, QStringLiteral("PopupMenuCable"), page.tree);
  const auto item = [this](const char* name, const char* caption) {
    return AddCheckableItem(PopupMenuCable, name, caption);
  };
  ViewAllCables = item("ViewAllCables", "View &All");
  ViewAllCables->setChecked(true);
  ViewAllPipeType = item("ViewAllPipeType", "View &Pipe-Type");
  ViewAllOnePhases = item("ViewAllOnePhases", "View &Single-Core");
  ViewAllThreePhases = item("ViewAllThreePhases", "View &Three-Core");
  ViewCableTaggedOnly = item("ViewCableTaggedOnly", "View Ta&gged only");
  ViewCableThroughFilter = item("ViewCableThroughFilter", "View through a &Filter");
  ViewCableThroughFilter->setEnabled(false);
  PopupMenuCable->addSeparator();
  SortByCableIdMenuItem = item("SortByCableIdMenuItem", "Sort by Cable Id");
  SortByCableIdMenuItem->setChecked(true);
  SortByCableTitleMenuItem = item("SortByCableTitleMenuItem", "Sort by Cable Title");
  PopupMenuCable->addSeparator();
  RefreshCableTreeView = AddResynchronizeItem(PopupMenuCable, QStringLiteral("RefreshCableTreeView"));

  connect(page.tree, &QTreeWidget::currentItemChanged, this, [this] { CableTreeViewChange(); });
  connect(page.tree, &QTreeWidget::itemDoubleClicked, this, [this] { EditCableButtonClick(); });
  ConnectViewItem(ViewAllCables, [this] { ViewAllCablesClick(); });
  ConnectViewItem(ViewAllPipeType, [this] { ViewAllPipeTypeClick(); });
  ConnectViewItem(ViewAllOnePhases, [this] { ViewAllOnePhasesClick(); });
  ConnectViewItem(ViewAllThreePhases, [this] { ViewAllThreePhasesClick(); });
  ConnectViewItem(ViewCableTaggedOnly, [this] { ViewCableTaggedOnlyClick(); });
  connect(SortByCableIdMenuItem, &QAction::triggered, this, [this] { SortByCableIdMenuItemClick(); });
  connect(SortByCableTitleMenuItem, &QAction::triggered, this, [this] { SortByCableTitleMenuItemClick(); });
  connect(RefreshCableTreeView, &QAction::triggered, this, [this] { GeneralRefreshTreeView(); });
  connect(page.newButton, &QPushButton::clicked, this, [this] { NewCableButtonClick(); });
  connect(page.editButton, &QPushButton::clicked, this, [this] { EditCableButtonClick(); });
  connect(page.deleteButton, &QPushButton::clicked, this, [this] { DeleteCableButtonClick(); });
  connect(FilterEditorCableButton, &QPushButton::clicked, this, [this] { FilterEditorCableButtonClick(); });
  connect(ApplyFilterCableButton, &QPushButton::clicked, this, [this] { ApplyFilterCableButtonClick(); });
}

// The tagged and filter views have no kind of their own and come out as all cables.
int TNavigatorForm::CheckedCableKind() const {
  if (ViewAllPipeType->isChecked()) return kPipeTypeView;
  if (ViewAllOnePhases->isChecked()) return kSingleCoreView;
  if (ViewAllThreePhases->isChecked()) return kThreeCoreView;
  return kAllCablesView;
}

void TNavigatorForm::CheckCableView(QAction* item) {
  CheckOnlyViewItem({ViewAllCables, ViewAllPipeType, ViewAllOnePhases, ViewAllThreePhases, ViewCableTaggedOnly,
                     ViewCableThroughFilter},
                    item);
}

// Takes just the kind as a parameter and reads the filter and the sort order from the form. The
// xBase engines filter and order the open table, the others run a new SELECT, and both then share
// one row loop. Kinds are not part of the query: KindShown drops the unwanted rows one by one.
void TNavigatorForm::BuildCableTree(int kindFilter) {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  QTreeWidget* tree = Libraries[kCablePage].tree;
  platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);
  // 1. A rebuild under a named filter keeps the filter's view item.
  if (kindFilter == kAllCablesView && CableFilterCondition.text.isEmpty()) {
    CheckCableView(ViewAllCables);
    ViewCableThroughFilter->setEnabled(false);
  }
  // 2.
  ClearTreeQuietly(tree);
  tables::TDBBaseTableCables* table = CableTable();
  // Shared by the normal end and the early returns, so the hourglass also goes away when there is
  // no table or no match. CableTreeReady has to be true before a node is made current further
  // down, or CableTreeViewChange would ignore that selection.
  const auto finish = [this] {
    CableTreeReady = true;
    TreeBuilt[kCableTree] = true;
    platform::ui::SetScreenCursor(platform::ui::CursorDefault);
  };
  if (!table) {
    finish();
    return;
  }
  // 3-5.
  const bool byTitle = SortByCableTitleMenuItem->isChecked();
  const bool filtered = !CableFilterCondition.text.isEmpty();
  if (IsXBaseEngine()) {
    table->SetOrder(byTitle ? neighbours.Location().GetCableTitleOrder() : neighbours.Location().GetCableKeyOrder());
    // The empty query takes off a filter left on the table, so the new condition starts from all
    // rows.
    table->Query(QString());
    if (filtered) {
      table->Query(CableFilterCondition.text);
      // A condition without a match is taken off again before leaving, because the table belongs
      // to the engine and would otherwise stay filtered down to nothing for its other users.
      if (table->QueryRecCount() == 0) {
        table->Query(QString());
        finish();
        return;
      }
    }
    table->First();
  } else {
    SelectCables(*table, CableFilterCondition, byTitle);
    if (filtered && table->Eof()) {
      finish();
      return;
    }
  }
  // 6.
  bool titleWritten = false;
  const bool network = core::CurrentEngineKind() == core::EngineKind::Oracle;
  for (; !table->Eof(); table->MoveBy(1)) {
    // A deleted xBase record stays in the file until the tables are packed.
    if (IsXBaseEngine() && table->IsDeleted()) continue;
    const int image = GetCableImageIndex(*table);
    if (!KindShown(kindFilter, image)) continue;
    const QString key = table->GetIdCab();
    QString title = table->GetCabTitle();
    if (IsXBaseEngine() && title.trimmed().isEmpty()) {
      // A blank title is replaced in the table itself and not just on the screen, so the row lists
      // the same way next time. Key "C12" then shows as "(C12) untitled cable". The flag makes the
      // files close and reopen after the loop.
      title = QStringLiteral("untitled cable");
      table->Edit();
      table->SetCabTitle(title);
      table->Post();
      titleWritten = true;
    }
    // The text has to keep the form "(key) title", because the tagged view cuts the key out of the
    // parentheses and the editor request takes its start item from this text.
    auto* node = new QTreeWidgetItem(tree, QStringList{QStringLiteral("(") + key.trimmed() + QStringLiteral(") ") + title});
    SetImageIndex(node, image);
    // On Oracle the tag mark comes from the keys remembered in the form, which are compared
    // trimmed. On the other engines the table row itself is handed to MarkListedRow.
    if (network) {
      if (TaggedCableKeys.contains(key.trimmed())) SetStateIndex(node, kTaggedImage);
    } else {
      MarkListedRow(node, *table, QStringLiteral("CABLES"), key, TagCheckMode, [&] { table->SetIdCab(key); });
    }
    AttachCableRec(node, key);
  }
  // 7.
  if (IsXBaseEngine()) {
    // Whatever filter and order the page used for listing, the table is left unfiltered and in key
    // order here.
    if (filtered) table->Query(QString());
    table->SetOrder(neighbours.Location().GetCableKeyOrder());
    // The table is closed and the databases are reopened after titles were written, so the table
    // pointer must not be used below this block. The selection handler fetches the table again for
    // itself.
    if (titleWritten) {
      table->CloseIndexes();
      table->Close();
      table->MarkModified();
      neighbours.ReopenDatabases();
    }
  }
  // 8.
  finish();
  LibraryPage& page = Libraries[kCablePage];
  if (tree->topLevelItemCount() > 0) {
    page.editButton->setEnabled(true);
    page.deleteButton->setEnabled(true);
    page.deleteTaggedButton->setEnabled(tagMode_);
    // Making the first node current fires currentItemChanged, and that loads its record and draws
    // the preview. This is why this branch has no ShowCablePreview call of its own.
    tree->setCurrentItem(tree->topLevelItem(0));
  } else if (ViewAllCables->isChecked()) {
    DisableEmptyPageButtons(kCablePage);
    ShowCablePreview();
  } else if (kindFilter != kAllCablesView) {
    platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1156);
    // An empty kind view falls back to all cables. The nested build runs with kAllCablesView, so
    // it cannot reach this branch again and the recursion ends after one step, even for an empty
    // library.
    ViewAllCablesClick();
  }
}

void TNavigatorForm::DisableEmptyPageButtons(NavigatorPage page) {
  for (QPushButton* b : {Libraries[page].editButton, Libraries[page].deleteButton, Libraries[page].deleteTaggedButton})
    b->setEnabled(false);
}

// A view that is already checked returns at once, so a caller that needs a rebuild must uncheck it
// first. The filter is dropped before the build because BuildCableTree would still apply its
// condition.
void TNavigatorForm::ViewCableKind(QAction* item, int kind) {
  if (item->isChecked()) return;
  DropCableFilter(item);
  BuildCableTree(kind);
  if (isActiveWindow()) Libraries[kCablePage].tree->setFocus();
}

void TNavigatorForm::DropCableFilter(QAction* view) {
  CableFilterText.clear();
  CableFilterStoredCondition.clear();
  CableFilterCondition = core::SqlCondition();
  CableFilterUnits.clear();
  // Dropping a filter also has to work while the library windows are not wired, so the panel is
  // hidden just when they are.
  if (NavigatorLibraryWindowsService().IsWired()) NavigatorLibraryWindowsService()->HideCableFilterPanel();
  CheckCableView(view);
  ViewCableThroughFilter->setEnabled(false);
}

void TNavigatorForm::ViewAllCablesClick() { ViewCableKind(ViewAllCables, kAllCablesView); }
void TNavigatorForm::ViewAllPipeTypeClick() { ViewCableKind(ViewAllPipeType, kPipeTypeView); }
void TNavigatorForm::ViewAllOnePhasesClick() { ViewCableKind(ViewAllOnePhases, kSingleCoreView); }
void TNavigatorForm::ViewAllThreePhasesClick() { ViewCableKind(ViewAllThreePhases, kThreeCoreView); }

// Reads no table but prunes the tree that is on screen, so it can keep just those tagged cables
// that the present view lists. The search for a tagged node comes first, so that the message
// leaves the view and the filter as they were.
void TNavigatorForm::ViewCableTaggedOnlyClick() {
  if (ViewCableTaggedOnly->isChecked()) return;
  QTreeWidget* tree = Libraries[kCablePage].tree;
  bool anyTagged = false;
  for (int n = 0; n < tree->topLevelItemCount() && !anyTagged; ++n)
    anyTagged = StateIndex(tree->topLevelItem(n)) == kTaggedImage;
  if (!anyTagged) {
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1292);
    return;
  }
  DropCableFilter(ViewCableTaggedOnly);
  TaggedCableKeys.clear();
  // Tag 1 silences CableTreeViewChange while deleted nodes move the current item about. Once the
  // tag is back at 0, the direct call below loads whichever cable ended up current.
  SetTag(tree, 1);
  // Runs from the last node to the first, because deleting a node shifts the index of the nodes
  // behind it and a forward loop would skip some.
  for (int n = tree->topLevelItemCount() - 1; n >= 0; --n) {
    QTreeWidgetItem* node = tree->topLevelItem(n);
    if (StateIndex(node) == kTaggedImage)
      TaggedCableKeys << core::ExtractTextInParentheses(node->text(0));
    else
      delete node;
  }
  SetTag(tree, 0);
  CableTreeViewChange();
  tree->setFocus();
}

// Stores the filter, checks it and then rebuilds the tree through ViewCableThroughFilterClick. The
// trimmed xBase text is kept beside the translated condition, since the translation is what goes
// to the table or the statement.
void TNavigatorForm::SetCableFilter(const QString& text, const QString& xBaseCondition, const QString& units) {
  CableFilterText = text;
  CableFilterStoredCondition = xBaseCondition.trimmed();
  // The condition is read as the filter grammar whatever the engine, so a
  // text that is not a plain condition never reaches a filter or a statement.
  const core::SqlCondition checked = core::XBaseFilterToSqlWhere(CableFilterStoredCondition, core::EngineKind::Access);
  // A valid condition is translated a second time without naming the engine. A rejected one keeps
  // the first result, whose error text goes into the message below.
  CableFilterCondition = checked.IsValid() ? core::XBaseFilterToSqlWhere(CableFilterStoredCondition) : checked;
  CableFilterUnits = units;
  // ViewCableThroughFilterClick does nothing while its item is checked, so without this line
  // changing from one filter to another would leave the old list standing.
  ViewCableThroughFilter->setChecked(false);
  if (!CableFilterCondition.IsValid()) {
    // A stored filter that cannot be read lists nothing, and says why.
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("The cable filter cannot be used: %1").arg(CableFilterCondition.error));
    ClearTreeQuietly(Libraries[kCablePage].tree);
    CheckCableView(ViewCableThroughFilter);
    ShowCablePreview();
    return;
  }
  ViewCableThroughFilterClick();
}

void TNavigatorForm::ViewCableThroughFilterClick() {
  if (ViewCableThroughFilter->isChecked()) return;
  // A named filter replaces the kind views and is not combined with them, so the build runs over
  // all kinds. The item is checked after the build, for BuildCableTree leaves the view items alone
  // while a filter condition is set.
  BuildCableTree(kAllCablesView);
  CheckCableView(ViewCableThroughFilter);
  if (Libraries[kCablePage].tree->topLevelItemCount() == 0) ShowCablePreview();
}

// The two sort items are set by hand because neither clears the other. Both must be right before
// the refresh, as BuildCableTree takes the order from the title item.
void TNavigatorForm::SortByCableIdMenuItemClick() {
  SortByCableIdMenuItem->setChecked(true);
  SortByCableTitleMenuItem->setChecked(false);
  GeneralRefreshTreeView();
}

void TNavigatorForm::SortByCableTitleMenuItemClick() {
  SortByCableTitleMenuItem->setChecked(true);
  SortByCableIdMenuItem->setChecked(false);
  GeneralRefreshTreeView();
}

void TNavigatorForm::FilterEditorCableButtonClick() {
  NavigatorLibraryWindows& windows = *NavigatorLibraryWindowsService();
  CableFilterChoice choice;
  if (!windows.EditCableFilter(CableFilterText, CableFilterCondition.text, CableFilterUnits, choice)) return;
  // Selection changes are ignored from here until the next BuildCableTree sets the flag again.
  CableTreeReady = false;
  // The filter remembers the unit system in force when it was edited, "M" for metric and "I"
  // otherwise, so that its values can be read in the right units later.
  SetCableFilter(choice.filterText, choice.condition, core::IsMetricUnits() ? QStringLiteral("M") : QStringLiteral("I"));
  windows.SetCableFilterMemo(choice.memoLines);
  ApplyFilterCableButtonClick();
}

// Lists the stored filters and marks the active one by its filter text, not by its name. If two
// filters hold the same text the later one is marked, and -1 stays when none matches. Without an
// engine the list is empty and the panel still opens.
void TNavigatorForm::ApplyFilterCableButtonClick() {
  QStringList names;
  int selected = -1;
  tables::TDBBaseEngine* engine = NavigatorNeighboursService()->Engine();
  if (tables::TDBBaseTableCableFilter* filters = engine ? engine->CableFilter : nullptr) {
    filters->SelectAll();
    for (filters->First(); !filters->Eof(); filters->MoveBy(1)) {
      names << filters->GetFilterName().trimmed();
      if (filters->GetFilterView().trimmed() == CableFilterText) selected = names.size() - 1;
    }
  }
  NavigatorLibraryWindowsService()->ShowCableFilterPanel(names, selected, CableFilterCondition.text.isEmpty());
  if (Libraries[kCablePage].tree->topLevelItemCount() == 0) ShowCablePreview();
}

// The lock mark and the two labels follow the lock as it is at this moment. A lock overwrites the
// node's present mark, and a released lock ends in no mark, while a tag on an unlocked node is
// left alone. The return value tells whether someone holds the row.
bool TNavigatorForm::ShowLockOwner(QTreeWidgetItem* node, const QString& table, const QString& key, int recordNumber,
                                   QLabel* lockedBy, QLabel* owner) {
  QString holder;
  const bool locked = NavigatorNeighboursService()->FindRecordLockOwner(table, LibraryLockKey(key), recordNumber, holder);
  if (locked) {
    owner->setText(holder);
    SetStateIndex(node, kLockedImage);
  } else if (StateIndex(node) == kLockedImage) {
    SetStateIndex(node, kNoStateImage);
  }
  lockedBy->setVisible(locked);
  owner->setVisible(locked);
  return locked;
}

// LocateCable makes the node's row the current one, and the lock check, the record number and the
// copy into CurrentCableRecord all depend on it. A step that moves the table therefore must not
// come between them. When the row is not found, the record and the preview keep the previous
// cable.
void TNavigatorForm::CableTreeViewChange() {
  QTreeWidget* tree = Libraries[kCablePage].tree;
  QTreeWidgetItem* node = tree->currentItem();
  if (!CableTreeReady || Tag(tree) == 1 || tree->topLevelItemCount() == 0 || !node) return;
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  tables::TDBBaseTableCables* table = CableTable();
  const QString key = CableRecKey(node);
  if (!table || !neighbours.Location().LocateCable(StoredLibraryKey(key))) {
    SetStatusText(QStringLiteral("not found"));
    return;
  }
  ShowLockOwner(node, QStringLiteral("CABLES"), key, table->RecNo(), CableLockedByLabel, CableLockLabel);
  const LibraryPage& page = Libraries[kCablePage];
  SetPageButtons(QStringLiteral("CABLES"), QStringLiteral("&View"), node, page.deleteTaggedButton, page.deleteButton,
                 page.editButton, page.newButton, QStringLiteral("&Edit"));
  if (CurrentCableRecord.size() < kCableRecordSize) CurrentCableRecord = core::NewCableRecord();
  core::CopyCableToVariant(*table, CurrentCableRecord);
  ShowCablePreview();
}

void TNavigatorForm::ShowCablePreview() {
  const bool empty = Libraries[kCablePage].tree->topLevelItemCount() == 0;
  // Reading with value() gives an empty text when the record is still too short, so this works
  // before a cable has been loaded.
  const QString comment = CurrentCableRecord.value(kCommentsItem).toString();
  if (empty)
    CableCommentStatusBar->clearMessage();
  else
    CableCommentStatusBar->showMessage(comment.trimmed().isEmpty() ? QStringLiteral("No comment for this cable")
                                                                   : core::CommentLine(comment));
  CableImage->Repaint();
}

void TNavigatorForm::PaintCablePreview() {
  const int w = CableImage->width();
  const int h = CableImage->height();
  // The area is given by its last pixels, so a preview of 440 by 190 runs from 0, 0 to 439, 189.
  cablePainter_->SetDrawArea(0, 0, w - 1, h - 1);
  if (Libraries[kCablePage].tree->topLevelItemCount() == 0 || CurrentCableRecord.size() < kCableRecordSize) {
    cablePainter_->FillBackground();
    return;
  }
  // Below scale 20 the legend has layer names only, in 13-pixel rows that fit
  // between the cable and the voltage line; larger, its dimension rows run into that line.
  cablePainter_->SetScale(kPreviewScale);
  cablePainter_->SetCentre(kPreviewCentre.x(), kPreviewCentre.y());
  cablePainter_->SetLegendTop(15);
  cablePainter_->SetDetailSource(&NavigatorNeighboursService()->CableDetailTexts());
  // The record is handed over at each paint, so a caller just has to change CurrentCableRecord and
  // repaint the image to show another cable.
  cablePainter_->SetCableRecord(CurrentCableRecord);
  cablePainter_->ShowDetails(false);
  cablePainter_->Paint();
}

void TNavigatorForm::NewCableButtonClick() {
  // The right to add cables is checked here and not in NewCable, so another caller of NewCable has
  // to check it beforehand.
  if (!CheckButtonAccess(Libraries[kCablePage].newButton, QStringLiteral("CABLES"), QStringLiteral("cables"), 1261))
    return;
  NewCable();
}

void TNavigatorForm::NewCable() {
  NavigatorLibraryWindows& windows = *NavigatorLibraryWindowsService();
  const int answer = platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNoCancel, 1217);
  if (answer == platform::ui::IdCancel) return;
  // Yes takes the current cable as the template and No goes on without one; both then ask for a
  // key and a title. A cancel in either dialog leaves before CurrentCableRecord is touched.
  const bool useTemplate = answer == platform::ui::IdYes;
  const QString templateTitle = CurrentCableRecord.value(kTitleItem).toString();
  QString key, title, comments;
  if (!windows.AskNewCable(useTemplate, templateTitle, CurrentCableRecord.value(kCommentsItem).toString(), key, title,
                           comments))
    return;
  CableEditorRequest request;
  request.newCable = true;
  request.templateMode = useTemplate;
  request.hintText = useTemplate ? templateTitle : title;
  // With no cable loaded so far, a full-size record is made here, because the writes by index
  // below need their items to exist.
  if (CurrentCableRecord.size() < kCableRecordSize) CurrentCableRecord = core::NewCableRecord();
  CurrentCableRecord[kKeyItem] = key;
  CurrentCableRecord[kTitleItem] = title;
  CurrentCableRecord[kCommentsItem] = comments;
  // Emptied, or the new cable would carry the value of the cable that the record held before.
  CurrentCableRecord[kMasterKeyItem] = QString();
  request.record = CurrentCableRecord;
  request.startItem = QStringLiteral("(") + key + QStringLiteral(") ") + title;
  ShowCableEditor(request);
}

void TNavigatorForm::EditCableButtonClick() {
  const LibraryPage& page = Libraries[kCablePage];
  QTreeWidgetItem* node = page.tree->currentItem();
  if (page.tree->topLevelItemCount() == 0 || !node) return;
  CableEditorRequest request;
  // Tag 1 on the edit button stands for viewing only. A double click in the tree comes through
  // this method too and so obeys the same mode.
  request.viewOnly = Tag(page.editButton) == 1;
  request.hintText = core::StripItemNumber(node->text(0));
  request.startItem = node->text(0);
  ShowCableEditor(request);
}

// The navigator is hidden during the editor call and shown when it returns, so the call has to
// last as long as the editor is open. What the user did there comes back in the outcome.
void TNavigatorForm::ShowCableEditor(const CableEditorRequest& request) {
  NavigatorLibraryWindows& windows = *NavigatorLibraryWindowsService();
  // 1.
  hide();
  PassThrough = false;
  const CableEditorOutcome outcome = windows.ShowCableEditor(request);
  show();
  // 2.
  if (!outcome.tableOpen) return;
  // 3. The navigator follows the cable and the view the editor ended on.
  QTreeWidget* tree = Libraries[kCablePage].tree;
  // Both keys are trimmed, since padding blanks would make the same cable look different. When
  // they match, the tree already stands on the right cable and no view change is needed.
  if (outcome.endedKey.trimmed() != CableRecKey(tree->currentItem()).trimmed()) {
    if (outcome.cableAdded) {
      // An added cable might not belong to the present kind or filter, so the tree is rebuilt with
      // all cables. ViewAllCablesClick returns at once if its item is checked, so the items are
      // unchecked first to force that rebuild.
      for (QAction* view : {ViewAllCables, ViewAllPipeType, ViewAllOnePhases, ViewAllThreePhases, ViewCableThroughFilter})
        view->setChecked(false);
      ViewCableThroughFilter->setEnabled(false);
      ViewAllCablesClick();
    } else {
      switch (outcome.view) {
        case kAllCablesView: ViewAllCablesClick(); break;
        case kPipeTypeView: ViewAllPipeTypeClick(); break;
        case kSingleCoreView: ViewAllOnePhasesClick(); break;
        case kThreeCoreView: ViewAllThreePhasesClick(); break;
        default: break;
      }
    }
    // When the ended cable is not in the rebuilt tree, the selection stays where the rebuild put
    // it.
    if (QTreeWidgetItem* ended = FindCableNode(outcome.endedKey)) tree->setCurrentItem(ended);
    tree->update();
  }
  // 4.
  CableTreeViewChange();
  // 5.
  if (outcome.sortById && !SortByCableIdMenuItem->isChecked())
    SortByCableIdMenuItemClick();
  else if (outcome.sortByTitle && !SortByCableTitleMenuItem->isChecked())
    SortByCableTitleMenuItemClick();
  tree->setFocus();
}

void TNavigatorForm::DeleteCableButtonClick() { DeleteCable(true); }

// The cheap refusals come first: a missing row, a lock and a use in a study each end the command
// before the user is asked to confirm. The row is deleted before its node, so the tree still shows
// the cable if an earlier step stops.
void TNavigatorForm::DeleteCable(bool confirm) {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  LibraryPage& page = Libraries[kCablePage];
  // 1.
  QTreeWidgetItem* node = NodeToDelete(*this, kCablePage, QStringLiteral("CABLES"), QStringLiteral("cables"));
  tables::TDBBaseTableCables* table = CableTable();
  if (!node || !table) return;
  // 2.
  const QString key = CableRecKey(node);
  if (!neighbours.Location().LocateCable(StoredLibraryKey(key))) {
    SetStatusText(QStringLiteral("not found"));
    return;
  }
  if (RefuseLockedRow(QStringLiteral("CABLES"), key, table->RecNo(), 1267)) return;
  // 3.
  tables::TDBBaseEngine* engine = neighbours.Engine();
  // The cable counts as used when a study cable with its key is found and that row is not marked
  // as deleted, as a deleted xBase row stays in the file. The flag is read here, while the found
  // row is current and before the order is set below.
  const bool used = neighbours.Location().LocateStudyCableByKey(StoredLibraryKey(key)) &&
                    !engine->StudCab->IsDeleted();
  if (IsXBaseEngine() && engine->StudCab) engine->StudCab->SetOrder(neighbours.Location().GetStudyCableOrder());
  if (used) {
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1155);
    return;
  }
  // 4.
  if (!DeletionConfirmed(confirm, MessageKind::Confirmation, 1167)) return;
  // 5. The located row is current again after the use check moved nothing on CABLES.
  const QString storedKey = table->GetIdCab();
  // The key was copied out beforehand, so the callback can set it without relying on the row still
  // being current.
  DeleteLibraryRow(*table, [&] { table->SetIdCab(storedKey); });
  // 6.
  DeleteNodeQuietly(page.tree, node);
  ++DeletedItemsCount;
  // 7.
  if (page.tree->topLevelItemCount() == 0) {
    // An emptied kind, tagged or filter view says nothing about the other cables, so the page goes
    // back to all of them. If all cables were already shown, the buttons are disabled and the
    // preview is blanked.
    if (!ViewAllCables->isChecked()) {
      ViewAllCablesClick();
      return;
    }
    DisableEmptyPageButtons(kCablePage);
    ShowCablePreview();
  } else {
    CableTreeViewChange();
  }
  page.tree->setFocus();
}

// Searches just the nodes of the present view, so null can also mean that the cable exists but is
// not listed. Callers must test for it.
QTreeWidgetItem* TNavigatorForm::FindCableNode(const QString& key) const {
  const QTreeWidget* tree = Libraries[kCablePage].tree;
  for (int n = 0; n < tree->topLevelItemCount(); ++n)
    if (CableRecKey(tree->topLevelItem(n)) == key) return tree->topLevelItem(n);
  return nullptr;
}

// The node's title is trimmed before the comparison and the argument is not, so it has to arrive
// trimmed. With two equal titles the upper node is returned.
QTreeWidgetItem* TNavigatorForm::FindDuctbankNode(const QString& title) const {
  const QTreeWidget* tree = Libraries[kDuctbankPage].tree;
  for (int n = 0; n < tree->topLevelItemCount(); ++n)
    if (core::ExtractTextAfterParenthesis(tree->topLevelItem(n)->text(0)).trimmed() == title) return tree->topLevelItem(n);
  return nullptr;
}

QTreeWidgetItem* TNavigatorForm::FindTreeNode(const QTreeWidget& tree, const QString& text) {
  // The iterator visits child nodes as well, in contrast to the two searches above. It takes a
  // non-const tree, hence the cast; the walk itself changes nothing.
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
    if ((*it)->text(0) == text) return *it;
  return nullptr;
}

}  // namespace velcor::navigator
