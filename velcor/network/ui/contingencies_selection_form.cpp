/*
 * Lets the user tick contingencies one network at a time and saves the ticks of all networks
 * together. The ticks are edited in selection_, a working copy that runs parallel to the networks
 * and the combo box, so one index serves all three. Changing the network first stores the list on
 * screen under lastShown_, then fills the list for the new one. Apply stores the current list and
 * writes the working copy to the networks and the registry, while Cancel leaves both as they were.
 */
#include "velcor/network/ui/contingencies_selection_form.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/os/registry.h"
#include "platform/ui/message_service.h"
#include "velcor/core/list_item_text.h"

namespace velcor::network {

namespace {
const QString kProgressHint = QStringLiteral("Saving contingencies selection...");
// Ends with an opening quote, so whoever appends the network name must also add the closing one.
const QString kCaptionHint = QStringLiteral("Contingencies selection for network '");
}  // namespace

TContingenciesSelectionForm::TContingenciesSelectionForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ContingenciesSelectionForm"));
  setWindowTitle(kCaptionHint + QLatin1Char('\''));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  NetworkPreviousButton = new QPushButton(QStringLiteral("&Previous"), this);
  NetworkCB = new QComboBox(this);
  NextButton = new QPushButton(QStringLiteral("&Next"), this);
  top->addWidget(NetworkPreviousButton);
  top->addWidget(NetworkCB, 1);
  top->addWidget(NextButton);
  layout->addLayout(top);
  ContingencyTotalLabel = new QLabel(this);
  layout->addWidget(ContingencyTotalLabel);
  CheckListBox = new QListWidget(this);
  CheckListBox->setFlow(QListView::TopToBottom);
  CheckListBox->setWrapping(true);  // two columns
  CheckListBox->setResizeMode(QListView::Adjust);
  layout->addWidget(CheckListBox, 1);
  ProgressLabel = new QLabel(this);
  ProgressLabel->setToolTip(kProgressHint);
  ProgressBar = new QProgressBar(this);
  ProgressLabel->setVisible(false);
  ProgressBar->setVisible(false);
  layout->addWidget(ProgressLabel);
  layout->addWidget(ProgressBar);
  auto* buttons = new QHBoxLayout;
  SelectAllButton = new QPushButton(QStringLiteral("&Select All"), this);
  UnselectAllButton = new QPushButton(QStringLiteral("&Unselect All"), this);
  ApplyButton = new QPushButton(QStringLiteral("&Apply"), this);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  buttons->addWidget(SelectAllButton);
  buttons->addWidget(UnselectAllButton);
  buttons->addStretch();
  buttons->addWidget(ApplyButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  resize(560, 420);

  // The activated signal comes from the user's choice and not from setCurrentIndex. The Previous
  // and Next handlers therefore call NetworkCBChange themselves, and FormShow can set the index
  // without starting a change.
  connect(NetworkCB, &QComboBox::activated, this, &TContingenciesSelectionForm::NetworkCBChange);
  connect(NetworkPreviousButton, &QPushButton::clicked, this, &TContingenciesSelectionForm::NetworkPreviousButtonClick);
  connect(NextButton, &QPushButton::clicked, this, &TContingenciesSelectionForm::NextButtonClick);
  connect(SelectAllButton, &QPushButton::clicked, this, &TContingenciesSelectionForm::SelectAllButtonClick);
  connect(UnselectAllButton, &QPushButton::clicked, this, &TContingenciesSelectionForm::UnselectAllButtonClick);
  connect(ApplyButton, &QPushButton::clicked, this, &TContingenciesSelectionForm::ApplyButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TContingenciesSelectionForm::CancelButtonClick);
}

void TContingenciesSelectionForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Starts the working copy afresh from the networks, which drops ticks left over from a cancelled
// session. With no networks set, both the combo box and the copy stay empty.
void TContingenciesSelectionForm::FillNetworkList() {
  NetworkCB->clear();
  selection_.clear();
  if (!networks_) return;
  for (const TContingencyNetwork& network : *networks_) {
    // The name must stay in front of the first parenthesis, because FormShow and NetworkCBChange
    // get it back by cutting the item text there.
    const int count = static_cast<int>(network.ContingencyTags.size());
    if (count > 0)
      NetworkCB->addItem(network.NetworkName + QStringLiteral(" ( Borough: ") + network.BoroughName +
                         QStringLiteral("; ") + QString::number(count) + QStringLiteral(" contingencies found )"));
    else
      NetworkCB->addItem(network.NetworkName + QStringLiteral(" ( Borough: ") + network.BoroughName +
                         QStringLiteral("; Contingencies not imported )"));
    // A network without contingencies still gets an entry, an empty one, so that the later indexes
    // keep matching.
    selection_.push_back(count > 0 ? network.Checked : QStringList());
  }
}

void TContingenciesSelectionForm::FormShow() {
  // While this is set, StoreCheckedContingencies does nothing. The list may still hold the ticks
  // of an earlier showing, which would otherwise overwrite the selection just filled.
  filling_ = true;
  FillNetworkList();
  // The first network is shown when none has the requested name.
  int index = 0;
  for (int i = 0; i < NetworkCB->count(); ++i)
    if (core::ExtractTextBeforeParenthesis(NetworkCB->itemText(i)) == networkName_) {
      index = i;
      break;
    }
  NetworkCB->setCurrentIndex(index);
  lastShown_ = index;
  NetworkCBChange();
  filling_ = false;
}

void TContingenciesSelectionForm::NetworkCBChange() {
  // The combo box already shows the new network here, but the list still holds the ticks of the
  // old one, so they are stored under lastShown_ before the list is cleared. If that is refused,
  // the combo box goes back and the list stays as it was.
  if (!StoreCheckedContingencies(lastShown_)) {
    NetworkCB->setCurrentIndex(lastShown_);
    return;
  }
  const int index = NetworkCB->currentIndex();
  const QString name = core::ExtractTextBeforeParenthesis(NetworkCB->currentText());
  setWindowTitle(kCaptionHint + name + QLatin1Char('\''));
  CheckListBox->clear();
  int count = 0;
  // An empty combo box has the index -1, which leaves the list empty, the total at 0 and both
  // select buttons disabled.
  if (networks_ && index >= 0 && index < static_cast<int>(networks_->size())) {
    const TContingencyNetwork& network = networks_->at(index);
    const QStringList& flags = selection_.at(index);
    count = static_cast<int>(network.ContingencyTags.size());
    for (int i = 0; i < count; ++i) {
      auto* item = new QListWidgetItem(network.ContingencyTags.at(i), CheckListBox);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // A flag that is missing or is not "1" counts as unchecked, so the flags may be fewer than
      // the tags.
      item->setCheckState(i < flags.size() && flags.at(i) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    }
  }
  ContingencyTotalLabel->setText(QStringLiteral("%1 contingencies").arg(count));
  SelectAllButton->setEnabled(count > 0);
  UnselectAllButton->setEnabled(count > 0);
  // Set last, since the next change uses it to know whose ticks are in the list.
  lastShown_ = index;
}

// At the first network the index stays the same, yet the change still runs: it stores the ticks
// and fills the list again from them.
void TContingenciesSelectionForm::NetworkPreviousButtonClick() {
  if (NetworkCB->currentIndex() > 0) NetworkCB->setCurrentIndex(NetworkCB->currentIndex() - 1);
  NetworkCBChange();
}

void TContingenciesSelectionForm::NextButtonClick() {
  if (NetworkCB->currentIndex() < NetworkCB->count() - 1) NetworkCB->setCurrentIndex(NetworkCB->currentIndex() + 1);
  NetworkCBChange();
}

// Changes the visible list alone; the ticks reach selection_ when the network is left or Apply is
// clicked.
void TContingenciesSelectionForm::SetAllChecked(bool checked) {
  for (int i = 0; i < CheckListBox->count(); ++i) CheckListBox->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TContingenciesSelectionForm::SelectAllButtonClick() { SetAllChecked(true); }
void TContingenciesSelectionForm::UnselectAllButtonClick() { SetAllChecked(false); }

// Answers false only when the list has items and none is ticked, and the stored flags then keep
// their former value. Three contingencies with the first and last ticked are stored as "1", "0",
// "1".
bool TContingenciesSelectionForm::StoreCheckedContingencies(int networkIndex) {
  if (filling_) return true;
  if (networkIndex < 0 || networkIndex >= static_cast<int>(selection_.size())) return true;
  // A network whose contingencies were not imported has nothing to check.
  if (CheckListBox->count() == 0) return true;
  QStringList flags;
  bool anyChecked = false;
  for (int i = 0; i < CheckListBox->count(); ++i) {
    const bool checked = CheckListBox->item(i)->checkState() == Qt::Checked;
    anyChecked = anyChecked || checked;
    flags << (checked ? QStringLiteral("1") : QStringLiteral("0"));
  }
  if (!anyChecked) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("Error! Check at least one contingency please..."));
    return false;
  }
  selection_[networkIndex] = flags;
  return true;
}

// The list gives way to the progress bar during the writing and comes back afterwards. The wait
// cursor is stacked by Qt, so the override here needs the matching restore at the end.
void TContingenciesSelectionForm::SaveContingenciesSelection() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ContingencyTotalLabel->setVisible(false);
  CheckListBox->setVisible(false);
  ProgressLabel->setText(kProgressHint);
  ProgressLabel->setVisible(true);
  // The bar is set to the index of the network just written, so the maximum is one less than their
  // number: four networks give 0 to 3. A range of 0 to 0, as with a single network, makes Qt show
  // a busy bar instead.
  ProgressBar->setRange(0, networks_ ? static_cast<int>(networks_->size()) - 1 : 0);
  ProgressBar->setValue(0);
  ProgressBar->setVisible(true);
  platform::os::Registry registry;
  const std::string key = kContingenciesRegistryKey.toStdString();
  registry.CreateKey(key);
  if (networks_) {
    for (size_t n = 0; n < networks_->size(); ++n) {
      TContingencyNetwork& network = (*networks_)[n];
      const QStringList& flags = selection_.at(n);
      // Each network has its own key below the common one, with one value per contingency, so
      // networks of the same name would share their values.
      const std::string networkKey = key + '\\' + network.NetworkName.toStdString();
      // Checked can be shorter than the tags, so it is padded with "0" up to position i before
      // that position is assigned. Tags beyond the end of the flags are not written.
      for (int i = 0; i < network.ContingencyTags.size() && i < flags.size(); ++i) {
        while (network.Checked.size() <= i) network.Checked << QStringLiteral("0");
        network.Checked[i] = flags.at(i);
        // The tag is the value's name, written as text.
        registry.WriteString(networkKey, network.ContingencyTags.at(i).toStdString(), flags.at(i).toStdString());
      }
      ProgressBar->setValue(static_cast<int>(n));
    }
  }
  ProgressLabel->setVisible(false);
  ProgressBar->setVisible(false);
  ContingencyTotalLabel->setVisible(true);
  CheckListBox->setVisible(true);
  QApplication::restoreOverrideCursor();
}

void TContingenciesSelectionForm::ApplyButtonClick() {
  // The other networks were stored when the user left them, so only the one on screen is still to
  // be stored. If it has no tick, nothing is written and the dialog stays open.
  if (!StoreCheckedContingencies(NetworkCB->currentIndex())) return;
  SaveContingenciesSelection();
  done(1);
}

void TContingenciesSelectionForm::CancelButtonClick() { done(2); }

}  // namespace velcor::network
