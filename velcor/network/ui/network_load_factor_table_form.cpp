/*
 * Lets the user edit the load and loss factors of the networks in a grid and saves the changed
 * rows together. Filling the grid also keeps a backup of each row as shown, and change detection
 * and saving compare the cells with it by position. Keys typed in a cell pass through the delegate
 * to the form's key rule, and moving to another cell validates the whole grid and decides whether
 * Apply is enabled. Apply validates again, asks for confirmation, then writes in one transaction
 * and closes the dialog only on success.
 */
#include "velcor/network/ui/network_load_factor_table_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/number_format.h"
#include "velcor/network/network_factors_table.h"
#include "velcor/network/network_lists.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/study_tables_transaction.h"

namespace velcor::network {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Both bounds are accepted values: 0.01 and 1.0 pass, 0.009 and 1.01 do not.
constexpr double kLowestFactor = 0.01;
constexpr double kHighestFactor = 1.0;
const QString kFactorRangeError = QStringLiteral("Entry error! Enter a value between 0.01 and 1.0 please...");
const QString kSteadyStateResultsLost = QStringLiteral(
    "Only results for ALL NETWORKS concerning STEADY-STATE analysis will be lost. It can takes several minutes to "
    "clear. Do you still want to proceed?");

// The cells' editor, always shown, filtered by the form's key rule.
class FactorCellDelegate : public QStyledItemDelegate {
 public:
  // The form is the delegate's parent and so deletes it; the grid does not take ownership of a
  // delegate.
  explicit FactorCellDelegate(TNetworkLoadFactorTableForm& form) : QStyledItemDelegate(&form), form_(form) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The cast is needed because createEditor is const. Qt moves a filter that is installed twice
    // on the same object rather than calling it twice, so this is harmless beside the view's own
    // installation.
    editor->installEventFilter(const_cast<FactorCellDelegate*>(this));
    return editor;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(watched, event);
    auto* press = static_cast<QKeyEvent*>(event);
    // Enter and Escape are mapped to codes 13 and 27, which the form's key rule tests for. Keys
    // that produce no text, such as the arrows, keep the standard handling.
    QChar key;
    if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter)
      key = QChar(13);
    else if (press->key() == Qt::Key_Escape)
      key = QChar(27);
    else if (!press->text().isEmpty())
      key = press->text().front();
    else
      return QStyledItemDelegate::eventFilter(watched, event);
    // Typed text replaces a selection, so the old content must not count: with "0.75" selected, a
    // new decimal point is allowed.
    const QString text = edit->hasSelectedText() ? QString() : edit->text();
    const QChar taken = form_.LoadFactorTableStringGridKeyPress(key, text);
    // A null answer means the key is refused. Enter and Escape have already been acted on by the
    // form, so the editor must not handle them again.
    if (taken.isNull() || taken.unicode() == 13 || taken.unicode() == 27) return true;
    // The rule changed the key, as when a comma becomes a point: the replacement is inserted here
    // and the original press is swallowed.
    if (taken != key) {
      edit->insert(QString(taken));
      return true;
    }
    return false;
  }

 private:
  TNetworkLoadFactorTableForm& form_;
};

}  // namespace

TNetworkLoadFactorTableForm::TNetworkLoadFactorTableForm(tables::TDBBaseEngine& engine, const TNetworkLists& lists,
                                                         QWidget* parent)
    : QDialog(parent), engine_(engine), lists_(lists) {
  setWindowTitle(QStringLiteral("Edit network Load\\Loss factor table"));
  auto* layout = new QVBoxLayout(this);
  LoadFactorTableStringGrid = new QTableWidget(kHeaderRows, 3, this);
  LoadFactorTableStringGrid->horizontalHeader()->hide();
  LoadFactorTableStringGrid->verticalHeader()->hide();
  LoadFactorTableStringGrid->setColumnWidth(0, 221);
  LoadFactorTableStringGrid->setColumnWidth(1, 108);
  LoadFactorTableStringGrid->setColumnWidth(2, 104);
  LoadFactorTableStringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  LoadFactorTableStringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LoadFactorTableStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  LoadFactorTableStringGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  LoadFactorTableStringGrid->setTabKeyNavigation(true);
  LoadFactorTableStringGrid->setItemDelegate(new FactorCellDelegate(*this));
  LoadFactorTableStringGrid->setMinimumSize(221 + 108 + 104 + 24, 300);
  layout->addWidget(LoadFactorTableStringGrid);
  auto* buttons = new QHBoxLayout;
  ApplyButton = new QPushButton(QStringLiteral("&Apply"), this);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  ApplyButton->setEnabled(false);
  // Without this, Enter in the dialog could press a button by itself instead of going through the
  // key rule.
  ApplyButton->setAutoDefault(false);
  CancelButton->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(ApplyButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  // Fires on keyboard moves as well as mouse clicks, so leaving a cell by Tab is checked too.
  connect(LoadFactorTableStringGrid, &QTableWidget::currentCellChanged, this,
          [this] { LoadFactorTableStringGridClick(); });
}

void TNetworkLoadFactorTableForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Filled on the first show only; hiding and showing the dialog again keeps what was typed.
  if (!filled_) FormShow();
}

void TNetworkLoadFactorTableForm::FormShow() {
  filled_ = true;
  armed_ = true;
  FillGrid();
}

void TNetworkLoadFactorTableForm::FillGrid() {
  QTableWidget& grid = *LoadFactorTableStringGrid;
  // Without the blocker, setting the current cell at the end would start validation and change
  // detection while filling.
  const QSignalBlocker quiet(grid);
  const char* headers[kHeaderRows][3] = {{"Network name", "  Load factor", "  Loss factor"},
                                         {"", "     DLF", "     ALOS"},
                                         {"", " Range(0.01,1)", " Range(0.01,1)"}};
  for (int row = 0; row < kHeaderRows; ++row)
    for (int column = 0; column < 3; ++column) {
      auto* item = new QTableWidgetItem(QString::fromLatin1(headers[row][column]));
      item->setFlags(Qt::ItemIsEnabled);
      item->setBackground(grid.palette().button());
      grid.setItem(row, column, item);
    }
  // Drops data rows left from an earlier fill, so rows and backup start again from nothing
  // together.
  grid.setRowCount(kHeaderRows);
  backup_.clear();
  TDBBaseTableNetworkFactors& factors = *engine_.NetworkFactors;
  if (factors.SelectAllByNetworkName()) {
    for (; !factors.Eof(); factors.MoveBy(1)) {
      // The backup holds the two-decimal text put in the cells, not the stored number, so a stored
      // 0.756 shown as 0.76 is not taken for a change.
      const BackupRow row{factors.GetNetworkId(), core::FormatNumber(factors.GetLoadFactor(), 2),
                          core::FormatNumber(factors.GetLossFactor(), 2)};
      const int at = grid.rowCount();
      grid.insertRow(at);
      auto* name = new QTableWidgetItem(lists_.GetNetworkName(row.networkId));
      // Names are not edited.
      name->setFlags(Qt::ItemIsEnabled);
      grid.setItem(at, 0, name);
      grid.setItem(at, kLoadFactorColumn, new QTableWidgetItem(row.loadFactor));
      grid.setItem(at, kLossFactorColumn, new QTableWidgetItem(row.lossFactor));
      // Pushed in step with the inserted row: backup_[i] must stay the row kHeaderRows + i, which
      // TestChanges and SaveChanges rely on. Sorting or removing grid rows would break this.
      backup_.push_back(row);
    }
  }
  if (grid.rowCount() > kHeaderRows) grid.setCurrentCell(kHeaderRows, kLoadFactorColumn);
}

QString TNetworkLoadFactorTableForm::CellText(int row, int column) const {
  const QTableWidgetItem* item = LoadFactorTableStringGrid->item(row, column);
  return item ? item->text() : QString();
}

// Returns the character to enter, possibly changed, or a null one to refuse it. `cellText` is the
// text that will remain beside the new key, used to allow a single decimal point.
QChar TNetworkLoadFactorTableForm::LoadFactorTableStringGridKeyPress(QChar key, const QString& cellText) {
  if (key == u',') key = u'.';
  if (key.unicode() == 13) {
    if (ApplyButton->isEnabled()) ApplyButtonClick();
    return key;
  }
  if (key.unicode() == 27) {
    CancelButtonClick();
    return key;
  }
  // Codes up to 27 let control keys such as Backspace (8) and Tab (9) through.
  if (key.isDigit() || key.unicode() <= 27) return key;
  if (key == u'.' && !cellText.contains(u'.')) return key;
  // No minus sign: factors are never negative.
  return {};
}

bool TNetworkLoadFactorTableForm::ValidateFactors() {
  QTableWidget& grid = *LoadFactorTableStringGrid;
  for (int row = kHeaderRows; row < grid.rowCount(); ++row) {
    for (int column : {kLoadFactorColumn, kLossFactorColumn}) {
      QString text = CellText(row, column);
      // Whole numbers are completed in the cell, so "1" becomes "1.0". An empty cell becomes ".0",
      // which reads as 0 and is refused by the range test.
      if (!text.contains(u'.')) {
        text += QStringLiteral(".0");
        const QSignalBlocker quiet(grid);
        grid.item(row, column)->setText(text);
      }
      // Text that is not a number converts to 0 and so fails the lower bound as well.
      const double value = text.toDouble();
      if (value < kLowestFactor || value > kHighestFactor) {
        platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, kFactorRangeError);
        // Moving the cursor back to the bad cell raises the cell-change signal again; clearing the
        // flag first makes the handler ignore that one call instead of showing the error twice.
        armed_ = false;
        grid.setCurrentCell(row, column);
        return false;
      }
    }
  }
  return true;
}

// Compares numbers rather than text, so "0.5" against a backup of "0.50" is no change. Both flags
// are reset first, so a value typed back to its original clears them.
bool TNetworkLoadFactorTableForm::TestChanges() {
  loadFactorChanged_ = false;
  lossFactorChanged_ = false;
  for (std::size_t i = 0; i < backup_.size(); ++i) {
    const int row = kHeaderRows + static_cast<int>(i);
    if (CellText(row, kLoadFactorColumn).toDouble() != backup_[i].loadFactor.toDouble()) loadFactorChanged_ = true;
    if (CellText(row, kLossFactorColumn).toDouble() != backup_[i].lossFactor.toDouble()) lossFactorChanged_ = true;
  }
  return loadFactorChanged_ || lossFactorChanged_;
}

void TNetworkLoadFactorTableForm::LoadFactorTableStringGridClick() {
  if (!armed_) {
    armed_ = true;
    return;
  }
  // When validation fails, the button keeps the state it had.
  if (ValidateFactors()) ApplyButton->setEnabled(TestChanges());
}

void TNetworkLoadFactorTableForm::ApplyButtonClick() {
  // The cell being typed in counts.
  if (QWidget* editor = LoadFactorTableStringGrid->focusWidget(); qobject_cast<QLineEdit*>(editor))
    QMetaObject::invokeMethod(LoadFactorTableStringGrid, "commitData", Q_ARG(QWidget*, editor));
  // Checked again because the text just committed from the open editor has not been through a cell
  // change.
  if (!ValidateFactors()) return;
  if (platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNo, kSteadyStateResultsLost) ==
      platform::ui::IdNo)
    return;
  TestChanges();
  // After a refused save the dialog stays open with the typed values still in the grid.
  if (SaveChanges()) done(1);
}

bool TNetworkLoadFactorTableForm::SaveChanges() {
  TDBBaseTableNetworkFactors& factors = *engine_.NetworkFactors;
  // Every changed row or none: a refused update leaves the table as it was.
  tables::StudyTablesTransaction transaction(engine_);
  for (std::size_t i = 0; i < backup_.size(); ++i) {
    const int row = kHeaderRows + static_cast<int>(i);
    const QString load = CellText(row, kLoadFactorColumn);
    const QString loss = CellText(row, kLossFactorColumn);
    // A row is skipped only when both factors match the backup; if one differs, both are written.
    if (load.toDouble() == backup_[i].loadFactor.toDouble() && loss.toDouble() == backup_[i].lossFactor.toDouble())
      continue;
    factors.Edit();
    factors.SetNetworkId(backup_[i].networkId);
    factors.SetLoadFactor(load.toDouble());
    factors.SetLossFactor(loss.toDouble());
    // Returning here skips Commit, so rows already posted in this loop are rolled back.
    if (!factors.Post()) return false;
  }
  transaction.Commit();
  return true;
}

}  // namespace velcor::network
