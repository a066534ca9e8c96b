// The duct-bank page: the duct-bank library by name, the compact preview of
// the selected design, the editor and the deletion of unused designs.

#include "platform/ui/canvas_widget.h"
#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/ductbank_record.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/drawing/graphic_ductbank.h"
#include "velcor/navigator/ui/library_deletion_checks.h"
#include "velcor/navigator/ui/library_page_widgets.h"
#include "velcor/navigator/ui/library_table_rows.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_library_windows.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/quiet_tree_edits.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/multiple_layer_table.h"
#include "velcor/tables/record_location.h"

namespace velcor::navigator {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Serves both as the index into ImageList2 and as the number stored under kImageRole, so the icon
// and the stored number stay in step.
constexpr int kDuctbankNodeImage = 0;
// The name under which an execution stores a duct bank of its own.
const QLatin1String kNonStandardDuctbank("NO_STD_QUOM");

// The result can be null; the methods of this page test it before they touch a row.
tables::TDBBaseTableDuctbank* DuctbankTable() { return LibraryTable(&tables::TDBBaseEngine::Ductbank); }

// The image number is stored even when the image list is empty. Only the icon is then left out,
// since an empty list must not be indexed.
void SetDuctbankImage(QTreeWidgetItem* node) {
  node->setData(0, kImageRole, kDuctbankNodeImage);
  if (!core::ImageList2.isEmpty()) node->setIcon(0, QIcon(core::ImageList2[kDuctbankNodeImage]));
}

}  // namespace

// Finishes the page that CreateLibraryPage has begun: the tree and the four buttons must already
// be in Libraries, and the geometry given there is replaced here. The button for tagged deletions
// gets its place but no handler in this method.
void TNavigatorForm::CreateDuctbankPage() {
  QWidget* sheet = TabSheets[kDuctbankPage];
  LibraryPage& page = Libraries[kDuctbankPage];
  AddPageCaption(sheet, QStringLiteral("Ductbank library:"), true);
  page.tree->setGeometry(8, 22, 250, 400);
  DuctbankImage = AddPreview(sheet, QStringLiteral("DuctbankImage"), QRect(266, 22, 290, 400));
  int top = 22;
  // Stacks the buttons 32 pixels apart, at 22, 54, 86 and 118.
  for (QPushButton* button : {page.newButton, page.editButton, page.deleteButton, page.deleteTaggedButton}) {
    button->setGeometry(566, top, 110, 26);
    top += 32;
  }
  CreateLockLabels(sheet, QStringLiteral("Ductbank"), 566, 300, 110, DuctbankLockedByLabel, DuctbankLockLabel);
  // The painter is bound to the canvas of DuctbankImage, so the widget has to exist first. Drawing
  // itself starts from the Paint signal connected below.
  ductbankPainter_ = std::make_unique<drawing::TGraphicDuctbank>(DuctbankImage->GetCanvas());
  connect(DuctbankImage, &platform::ui::CanvasWidget::Paint, this, [this] { PaintDuctbankPreview(); });

  PopupMenuDuctbank = CreateTreePopupMenu(this, QStringLiteral("PopupMenuDuctbank"), page.tree);
  RefreshDuctbankTreeView = AddResynchronizeItem(PopupMenuDuctbank, QStringLiteral("RefreshDuctbankTreeView"));
  connect(RefreshDuctbankTreeView, &QAction::triggered, this, [this] { GeneralRefreshTreeView(); });
  // Selection drives the page: the handler moves the table to the chosen row and refreshes the
  // buttons and the preview from it.
  connect(page.tree, &QTreeWidget::currentItemChanged, this, [this] { DuctbankTreeViewChange(); });
  connect(page.tree, &QTreeWidget::itemDoubleClicked, this, [this] { EditDuctbankButtonClick(); });
  connect(page.newButton, &QPushButton::clicked, this, [this] { NewDuctbankButtonClick(); });
  connect(page.editButton, &QPushButton::clicked, this, [this] { EditDuctbankButtonClick(); });
  connect(page.deleteButton, &QPushButton::clicked, this, [this] { DeleteDuctbankButtonClick(); });
}

// Fills the tree with one node per listed row and does nothing while the built flag is set; a
// caller that wants fresh rows clears the flag first, as ShowDuctbankEditor does. When the table
// is missing or its list cannot be opened the flag stays false, so the next entry tries again.
void TNavigatorForm::BuildDuctbankTree() {
  if (TreeBuilt[kDuctbankTree]) return;
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  QTreeWidget* tree = Libraries[kDuctbankPage].tree;
  // 1.
  ClearTreeQuietly(tree);
  // With the tree just emptied, the painter draws only the background, so the design of the former
  // selection does not linger.
  ShowDuctbankPreview();
  // 2-3.
  tables::TDBBaseTableDuctbank* table = DuctbankTable();
  if (!table) return;
  if (!OpenLibraryList(*table, neighbours.Location().GetDuctbankTitleOrder(),
                       QStringLiteral("Select DUCTBANKID,DUCTBANK,TAG from DUCTLIB ORDER BY DUCTBANK"))) {
    DisableEmptyPageButtons(kDuctbankPage);
    return;
  }
  // 4.
  for (; !table->Eof(); table->MoveBy(1)) {
    // A deleted xBase record stays in the file until the tables are packed.
    if (IsXBaseEngine() && table->IsDeleted()) continue;
    const QString key = table->GetDuctbankId();
    // The text doubles as the node's key: other methods cut the id from between the parentheses
    // and the name from behind them. Id 12 with name ABC shows as "(12) ABC", and another form
    // would break selection, editing and deletion.
    auto* node = new QTreeWidgetItem(
        tree, QStringList{QStringLiteral("(") + key.trimmed() + QStringLiteral(") ") + table->GetDuctbank().trimmed()});
    SetDuctbankImage(node);
    MarkListedRow(node, *table, QStringLiteral("DUCTBANK"), key, TagCheckMode, [&] { table->SetDuctbankId(key); });
  }
  // 5.
  TreeBuilt[kDuctbankTree] = true;
  // The flag has to be set before this call, because the selection handler returns at once while
  // the tree counts as not built. With no rows the item is null and nothing is selected.
  tree->setCurrentItem(tree->topLevelItem(0));
}

// Brings lock labels, buttons, record and preview in line with the selected node. LocateDuctbank
// must come first: it places the table on the row, and the later steps read whatever row is
// current.
void TNavigatorForm::DuctbankTreeViewChange() {
  QTreeWidget* tree = Libraries[kDuctbankPage].tree;
  QTreeWidgetItem* node = tree->currentItem();
  if (!TreeBuilt[kDuctbankTree] || Tag(tree) == 1 || tree->topLevelItemCount() == 0 || !node) return;
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  tables::TDBBaseTableDuctbank* table = DuctbankTable();
  const QString key = core::ExtractTextInParentheses(node->text(0));
  if (!table || !neighbours.Location().LocateDuctbank(StoredLibraryKey(key))) return;
  ShowLockOwner(node, QStringLiteral("DUCTBANK"), table->GetDuctbankId(), table->RecNo(), DuctbankLockedByLabel,
                DuctbankLockLabel);
  const LibraryPage& page = Libraries[kDuctbankPage];
  SetPageButtons(QStringLiteral("DUCTBANK"), QStringLiteral("&View"), node, page.deleteTaggedButton, page.deleteButton,
                 page.editButton, page.newButton, QStringLiteral("&Edit"));
  // Makes room for the fields before they are copied in; a record that is already large enough is
  // reused.
  if (CurrentDuctbankRecord.size() < kDuctbankRecordSize) CurrentDuctbankRecord = QVariantList(kDuctbankRecordSize);
  core::CopyDuctbankToVariant(*table, CurrentDuctbankRecord);
  ShowDuctbankPreview();
}

// Draws nothing itself: the repaint raises the Paint signal, which leads to PaintDuctbankPreview.
void TNavigatorForm::ShowDuctbankPreview() { DuctbankImage->Repaint(); }

void TNavigatorForm::PaintDuctbankPreview() {
  // The area is taken afresh at each paint, so the drawing follows the widget's present size.
  ductbankPainter_->SetDrawArea(0, 0, DuctbankImage->width(), DuctbankImage->height());
  if (Libraries[kDuctbankPage].tree->topLevelItemCount() == 0 || CurrentDuctbankRecord.isEmpty()) {
    ductbankPainter_->DrawBackground();
    return;
  }
  ductbankPainter_->SetDuctbank(CurrentDuctbankRecord);
  ductbankPainter_->Paint(true);
}

void TNavigatorForm::NewDuctbankButtonClick() {
  // A view-only New button stays enabled and can be clicked, so the refusal and its message have
  // to come from here.
  if (!CheckButtonAccess(Libraries[kDuctbankPage].newButton, QStringLiteral("DUCTBANK"), QStringLiteral("ductbanks"),
                         1261))
    return;
  NewDuctbank();
}

// Yes takes the selected design as a template, No leaves template mode off, and Cancel ends before
// a name is asked for. Nothing in the current record changes until a name has been given.
void TNavigatorForm::NewDuctbank() {
  NavigatorLibraryWindows& windows = *NavigatorLibraryWindowsService();
  const int answer = platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNoCancel, 1368);
  if (answer == platform::ui::IdCancel) return;
  QString name;
  if (!windows.AskNewDuctbank(name)) return;
  DuctbankEditorRequest request;
  request.newDuctbank = true;
  request.templateMode = answer == platform::ui::IdYes;
  if (CurrentDuctbankRecord.size() < kDuctbankRecordSize) CurrentDuctbankRecord = QVariantList(kDuctbankRecordSize);
  // The template's name must be read before the next line overwrites that field. With template A
  // and new name B, the hint is A while the record carries B.
  request.hintText = request.templateMode ? CurrentDuctbankRecord[ductbank::Ductbank].toString() : name;
  CurrentDuctbankRecord[ductbank::Ductbank] = name;
  request.record = CurrentDuctbankRecord;
  request.startItem = name;
  ShowDuctbankEditor(request);
}

void TNavigatorForm::EditDuctbankButtonClick() {
  const LibraryPage& page = Libraries[kDuctbankPage];
  QTreeWidgetItem* node = page.tree->currentItem();
  if (page.tree->topLevelItemCount() == 0 || !node) return;
  DuctbankEditorRequest request;
  // SetPageButtons gives Edit the tag 1 when it serves as a View button, for instance on a locked
  // row; the editor then opens for viewing.
  request.viewOnly = Tag(page.editButton) == 1;
  request.hintText = core::ExtractTextAfterParenthesis(node->text(0)).trimmed();
  request.startItem = node->text(0);
  ShowDuctbankEditor(request);
}

// Hides the navigator while the editor runs, then shows it again on the duct bank whose name the
// editor returns. Hiding also ends a pending load or heat source choice through hideEvent.
void TNavigatorForm::ShowDuctbankEditor(const DuctbankEditorRequest& request) {
  NavigatorLibraryWindows& windows = *NavigatorLibraryWindowsService();
  hide();
  PassThrough = false;
  const QString ended = windows.ShowDuctbankEditor(request);
  show();
  tables::TDBBaseTableDuctbank* table = DuctbankTable();
  if (!table || !table->Active()) return;
  QTreeWidget* tree = Libraries[kDuctbankPage].tree;
  const QString selected =
      tree->currentItem() ? core::ExtractTextAfterParenthesis(tree->currentItem()->text(0)).trimmed() : QString();
  // A returned name other than the selected one may not be in the tree yet, so the flag is cleared
  // and the tree rebuilt before the node is looked up.
  if (ended.trimmed() != selected) {
    TreeBuilt[kDuctbankTree] = false;
    BuildDuctbankTree();
    if (QTreeWidgetItem* node = FindDuctbankNode(ended.trimmed())) tree->setCurrentItem(node);
    tree->update();
  }
  // Runs even when the name is the same, because the design's contents may have changed and the
  // record and preview are taken from the table.
  DuctbankTreeViewChange();
  tree->setFocus();
}

void TNavigatorForm::DeleteDuctbankButtonClick() { DeleteDuctbank(true); }

void TNavigatorForm::DeleteDuctbank(bool confirm) {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  LibraryPage& page = Libraries[kDuctbankPage];
  // 1.
  QTreeWidgetItem* node = NodeToDelete(*this, kDuctbankPage, QStringLiteral("DUCTBANK"), QStringLiteral("ductbank"));
  tables::TDBBaseTableDuctbank* table = DuctbankTable();
  if (!node || !table) return;
  // 2. Executions name their own duct banks "NO_STD_QUOM": that row is never checked for use.
  const QString name = core::ExtractTextAfterParenthesis(node->text(0)).trimmed();
  const QString nodeKey = StoredLibraryKey(core::ExtractTextInParentheses(node->text(0)));
  const bool located = name != kNonStandardDuctbank && neighbours.Location().LocateDuctbank(nodeKey);
  // 3.
  const QString key = table->GetDuctbankId();
  if (RefuseLockedRow(QStringLiteral("DUCTBANK"), key, table->RecNo(), 1362)) return;
  // 4.
  if (located) {
    // One study that names the duct bank is enough to block the deletion. Access databases are
    // also asked about multiple-layer installations, but only when no study was found.
    bool used = neighbours.Location().LocateStudyByDuctbank(StoredLibraryKey(key));
    tables::TDBBaseEngine* engine = neighbours.Engine();
    if (!used && core::CurrentEngineKind() == core::EngineKind::Access && engine->MultipleLayerInstallation)
      used = engine->MultipleLayerInstallation->SelectDuctbank(nodeKey);
    if (used && !table->IsDeleted()) {
      platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1363);
      return;
    }
  }
  // 5.
  if (!DeletionConfirmed(confirm, MessageKind::Confirmation, 1364)) return;
  // 6.
  DeleteLibraryRow(*table, [&] { table->SetDuctbankId(key); });
  // 7.
  DeleteNodeQuietly(page.tree, node);
  ++DeletedItemsCount;
  // After the last node has gone there is nothing to select, so the buttons go off and the preview
  // is blanked. Otherwise the selection handler is called directly to load the node that is now
  // current.
  if (page.tree->topLevelItemCount() == 0) {
    DisableEmptyPageButtons(kDuctbankPage);
    ShowDuctbankPreview();
  } else {
    DuctbankTreeViewChange();
  }
  page.tree->setFocus();
}

}  // namespace velcor::navigator
