/*
 * Builds a dialog of captions and value labels for one dynamic-rating event and fills them from
 * the event table when it is shown. The event id travels in as the text of EventIdLabel: showEvent
 * runs FormShow, which parses that text, looks the event up and copies its network, directory and
 * time into the labels. The network id is turned into a name by the function handed to the
 * constructor.
 */
#include "velcor/network/ui/tavoro_event_information_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "velcor/core/server_time.h"
#include "velcor/network/dynamic_rating_event_table.h"

namespace velcor::network {

TTavoroEventInformationForm::TTavoroEventInformationForm(TDBBaseTableParvoTavoroEvent& events,
                                                         std::function<QString(const QString&)> networkName,
                                                         QWidget* parent)
    : QDialog(parent), events_(events), networkName_(std::move(networkName)) {
  setWindowTitle(QStringLiteral("Event information"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  EventIdLabel = new QLabel(this);
  NetworkLabel = new QLabel(QStringLiteral("Network name"), this);
  EventDirectoryLabel = new QLabel(QStringLiteral("Event directory "), this);
  EventTimeLabel = new QLabel(QStringLiteral("Time of event"), this);
  int row = 0;
  // The row advances only in the second addWidget call, so a caption and its value label share one
  // grid line.
  for (const auto& [caption, value] : {std::pair{"Event Id:", EventIdLabel}, std::pair{"Occured on network:", NetworkLabel},
                                       std::pair{"Event files reside on folder:", EventDirectoryLabel},
                                       std::pair{"Time of event:", EventTimeLabel}}) {
    grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
    grid->addWidget(value, row++, 1);
  }
  layout->addLayout(grid);
  layout->addWidget(new QLabel(QStringLiteral("Event description:"), this));
  EventDescMemo = new QPlainTextEdit(this);
  layout->addWidget(EventDescMemo);
  auto* buttons = new QHBoxLayout;
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  layout->addLayout(buttons);
  connect(CloseButton, &QPushButton::clicked, this, [this] { done(1); });
}

void TTavoroEventInformationForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TTavoroEventInformationForm::FormShow() {
  bool ok = false;
  const int eventId = EventIdLabel->text().trimmed().toInt(&ok);
  // The getters below take no id, so FindEvent must succeed before they are read; empty or
  // non-numeric text fails in toInt and never reaches the table.
  if (!ok || !events_.FindEvent(eventId)) return;
  NetworkLabel->setText(networkName_(events_.GetNetworkId()));
  EventDirectoryLabel->setText(events_.GetDirectory());
  EventTimeLabel->setText(
      QLocale().toString(core::ServerTimeToDateTime(events_.GetTimeOfEvent()), QLocale::ShortFormat));
}

}  // namespace velcor::network
