/*
 * Lets the user type the number of cables per phase for each circuit and shows the resulting total
 * against the limit. The mode, GridTag and the rows must be set before the dialog is shown,
 * because FormShow reads them to fill the grid and to work out oldSum_, the share of the current
 * total that these circuits already hold. After that, edits reach StringGrid1SetEditText, which
 * swaps the old share for the new counts and decides whether OK is available. The public methods
 * count the title as row 0, so their row numbers are one higher than the table widget's.
 */
#include "velcor/dialogs/cables_per_phase_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "velcor/core/record_layout.h"
#include "velcor/dialogs/dialog_frame.h"

namespace velcor::dialogs {
namespace {

constexpr int kCircuitColumnWidth = 45;
constexpr int kCountColumnWidth = kCircuitColumnWidth + 70;

// Every change typed into a cell's editor reaches the dialog at once, and
// the editor's keys go through the dialog's filter.
class CountDelegate : public QStyledItemDelegate {
 public:
  // The form is also the QObject parent, so the delegate is deleted with it and the reference
  // stays valid for the delegate's life.
  explicit CountDelegate(TMultipleCablesPerPhaseForm& form) : QStyledItemDelegate(&form), form_(form) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
      // While a cell is being edited the keys go to this line edit and not to the grid, so the
      // grid's own filter would not see them.
      edit->installEventFilter(&form_);
      const int row = index.row() + 1;
      const int column = index.column();
      TMultipleCablesPerPhaseForm* form = &form_;
      // textEdited fires only for the user's typing, not when the view loads the cell's text into
      // the editor. With the editor as context object, the connection ends when the editor is
      // destroyed.
      QObject::connect(edit, &QLineEdit::textEdited, edit,
                       [form, column, row](const QString& text) { form->StringGrid1SetEditText(column, row, text); });
    }
    return editor;
  }

 private:
  TMultipleCablesPerPhaseForm& form_;
};

// Text that is empty or not a number gives 0, which the caller treats as a count still to be
// entered.
int IntegerOf(const QString& text) { return text.trimmed().toInt(); }

}  // namespace

bool IsGridDigitKey(int column, QChar key) { return column != 0 && key >= u'0' && key <= u'9'; }

TMultipleCablesPerPhaseForm::TMultipleCablesPerPhaseForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("MultipleCablesPerPhaseForm"));
  setWindowTitle(QStringLiteral("Multiple cables per phase"));
  auto* column = new QVBoxLayout(this);
  StringGrid1 = new QTableWidget(0, 2, this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
  StringGrid1->setItemDelegate(new CountDelegate(*this));
  StringGrid1->installEventFilter(this);
  column->addWidget(StringGrid1);
  auto* total = new QHBoxLayout;
  total->addWidget(new QLabel(QStringLiteral("Total of cables:"), this));
  TotalLabel = new QLabel(this);
  TotalLabel->setObjectName(QStringLiteral("TotalLabel"));
  TotalLabel->setMinimumWidth(TotalLabel->fontMetrics().horizontalAdvance(QStringLiteral("999/45 max.")));
  total->addWidget(TotalLabel);
  total->addStretch(1);
  column->addLayout(total);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  OkButton = AddButton(*this, *bottom, "OkButton", QStringLiteral("&Ok"));
  CancelButton = AddButton(*this, *bottom, "CancelButton", QStringLiteral("&Cancel"));
  column->addLayout(bottom);
  connect(OkButton, &QPushButton::clicked, this, &TMultipleCablesPerPhaseForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TMultipleCablesPerPhaseForm::CancelButtonClick);
  // Repeats the calculation when a value is committed to the cell. The widget's row 0 is circuit
  // row 1, hence the + 1.
  connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() == 1) StringGrid1SetEditText(1, item->row() + 1, item->text());
  });
}

int TMultipleCablesPerPhaseForm::TitleWidth(int column) const {
  return StringGrid1->fontMetrics().horizontalAdvance(Cell(column, 0)) + 16;
}

int TMultipleCablesPerPhaseForm::RowCount() const { return StringGrid1->rowCount() + 1; }

void TMultipleCablesPerPhaseForm::SetRowCount(int rows) {
  const int old = StringGrid1->rowCount();
  // The title is included in rows, so 4 gives three circuits; 0 and 1 both give an empty grid.
  StringGrid1->setRowCount(std::max(0, rows - 1));
  // Rows that were there already keep their texts. New ones need an item in both columns, because
  // SetCell writes through item() without checking it for null.
  for (int r = old; r < StringGrid1->rowCount(); ++r) {
    auto* circuit = new QTableWidgetItem;
    circuit->setFlags(circuit->flags() & ~Qt::ItemIsEditable);
    StringGrid1->setItem(r, 0, circuit);
    StringGrid1->setItem(r, 1, new QTableWidgetItem);
  }
}

QString TMultipleCablesPerPhaseForm::Cell(int column, int row) const {
  if (row == 0) return StringGrid1->horizontalHeaderItem(column) ? StringGrid1->horizontalHeaderItem(column)->text()
                                                                 : QString();
  const QTableWidgetItem* item = StringGrid1->item(row - 1, column);
  return item ? item->text() : QString();
}

void TMultipleCablesPerPhaseForm::SetCell(int column, int row, const QString& text) {
  if (row == 0) {
    StringGrid1->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
    return;
  }
  // Without the blocker, filling the grid from code would raise itemChanged and recalculate the
  // total halfway through, with oldSum_ not yet complete.
  const QSignalBlocker quiet(StringGrid1);
  StringGrid1->item(row - 1, column)->setText(text);
}

void TMultipleCablesPerPhaseForm::SetCurrentTotal(int total) {
  currentTotal_ = total;
  ShowTotal(total);
}

void TMultipleCablesPerPhaseForm::ShowTotal(int n) {
  TotalLabel->setText(QStringLiteral("%1/%2 max.").arg(n).arg(kMaxCables));
  // A total equal to kMaxCables is still accepted.
  OkButton->setEnabled(n < kMaxCables + 1);
}

void TMultipleCablesPerPhaseForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// The titles come first because TitleWidth measures the header text, and the mode must be final by
// now: oldSum_ is built with PerUnit, and later edits add the new counts with it too.
void TMultipleCablesPerPhaseForm::FormShow() {
  // 1.
  SetCell(0, 0, QStringLiteral("Circuit #"));
  SetCell(1, 0, QStringLiteral("Nb. cables per phase"));
  // At least wide enough for the titles in the font in use.
  const int circuitWidth = std::max(kCircuitColumnWidth, TitleWidth(0));
  StringGrid1->setColumnWidth(0, circuitWidth);
  // Keeps the second column 70 pixels wider than the first unless its title needs more; a first
  // column of 60 gives at least 130.
  StringGrid1->setColumnWidth(1, std::max(circuitWidth + kCountColumnWidth - kCircuitColumnWidth, TitleWidth(1)));
  // 2.
  oldSum_ = 0;
  OkButton->setEnabled(true);
  // 3.
  for (int r = 1; r < RowCount(); ++r) {
    SetCell(0, r, QString::number(r));
    const QString value = Cell(1, r);
    // Counts are kept only when GridTag is not 1. Two circuits of 2 cables in three-per-unit mode
    // give an oldSum_ of 2 * 3 + 2 * 3 = 12.
    if (GridTag != 1 && !value.isEmpty()) {
      oldSum_ += PerUnit() * IntegerOf(value);
    } else {
      // A reset circuit has no valid count yet, so one such row is enough to keep OK disabled.
      SetCell(1, r, QStringLiteral("0"));
      OkButton->setEnabled(false);
    }
  }
  // Puts the first count in focus within the grid, so that typing a digit starts editing it.
  if (RowCount() > 1) StringGrid1->setCurrentCell(0, 1);
}

void TMultipleCablesPerPhaseForm::StringGrid1SetEditText(int column, int row, const QString& text) {
  if (column != 1 || text.isEmpty()) return;
  OkButton->setEnabled(true);
  // Takes these circuits' old cables out of the total before adding the new ones. With a current
  // total of 20 and an oldSum_ of 12, n starts at 8; counts of 3 and 2 at three per unit add 15
  // and show 23.
  int n = currentTotal_ - oldSum_;
  for (int r = 1; r < RowCount(); ++r) {
    // A cell emptied by Delete counts as 0, which asks for a value.
    const int v = IntegerOf(r == row ? text : Cell(1, r));
    // Such a row adds nothing to the total shown, and the loop goes on so that the other rows are
    // still counted.
    if (v <= 1) {
      OkButton->setEnabled(false);
      continue;
    }
    n += PerUnit() * v;
  }
  TotalLabel->setText(QStringLiteral("%1/%2 max.").arg(n).arg(kMaxCables));
}

// Serves both the grid and the open cell editor. Returning true swallows the key; returning false
// lets the watched widget handle it.
bool TMultipleCablesPerPhaseForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* press = static_cast<QKeyEvent*>(event);
  if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) {
    if (OkButton->isEnabled()) {
      // The cell being typed into keeps its value.
      StringGrid1->setCurrentItem(nullptr);
      OkButtonClick();
    }
    // Enter is swallowed even while OK is disabled, so it goes no further than this filter.
    return true;
  }
  if (press->key() == Qt::Key_Escape) {
    CancelButtonClick();
    return true;
  }
  // Keys without a character (moving, Delete) go to the grid.
  if (press->text().isEmpty()) return false;
  return !IsGridDigitKey(StringGrid1->currentColumn(), press->text().front());
}

}  // namespace velcor::dialogs
