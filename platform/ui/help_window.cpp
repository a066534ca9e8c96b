#include "platform/ui/help_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

namespace platform::ui {
namespace {

QList<QPointer<HelpWindow>>& OpenHelpWindows() {
  static QList<QPointer<HelpWindow>> windows;
  return windows;
}

QString HelpWindowKey(const QString& helpFile) {
  return QFileInfo(QString(helpFile).replace(QLatin1Char('\\'), QLatin1Char('/'))).absoluteFilePath().toLower();
}

}  // namespace

HelpWindow::HelpWindow(const QString& helpFile, QWidget* owner)
    // Help asked for shows above every window of the program, also the ones
    // that stay on top (the navigator, every modal window).
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint),
      book_(helpFile),
      index_(new QListWidget),
      browser_(new QTextBrowser) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QFileInfo(helpFile).completeBaseName());
  resize(800, 600);
  auto* splitter = new QSplitter;
  splitter->addWidget(index_);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 3);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);
  for (const HelpKeyword& entry : book_.Keywords()) {
    auto* item = new QListWidgetItem(entry.keyword, index_);
    item->setData(Qt::UserRole, entry.topic);
  }
  connect(index_, &QListWidget::itemActivated, this, &HelpWindow::KeywordChosen);
  connect(index_, &QListWidget::itemClicked, this, &HelpWindow::KeywordChosen);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
    if (url.isLocalFile()) currentTopic_ = url.toLocalFile();
  });
}

QString HelpWindow::ShownText() const {
  return browser_->toPlainText();
}

void HelpWindow::ShowTopicFile(const QString& path) {
  currentTopic_ = path;
  browser_->setSource(QUrl::fromLocalFile(path));
}

void HelpWindow::ShowMessage(const QString& message) {
  currentTopic_.clear();
  browser_->setPlainText(message);
}

void HelpWindow::ShowDefaultTopic() {
  if (!book_.Exists()) return ShowMessage(tr("Cannot open the file: %1").arg(book_.HelpFile()));
  const QString topic = book_.DefaultTopic();
  if (topic.isEmpty()) return ShowMessage(tr("The help file has no contents page."));
  ShowTopicFile(topic);
}

void HelpWindow::ShowContext(int context) {
  if (!book_.Exists()) return ShowMessage(tr("Cannot open the file: %1").arg(book_.HelpFile()));
  const QString topic = book_.ContextTopic(context);
  if (topic.isEmpty()) return ShowMessage(tr("The help topic %1 does not exist.").arg(context));
  ShowTopicFile(topic);
}

void HelpWindow::ShowKeyword(const QString& keyword) {
  if (!book_.Exists()) return ShowMessage(tr("Cannot open the file: %1").arg(book_.HelpFile()));
  const int row = book_.KeywordIndex(keyword);  // the index list holds the book's keywords in order
  if (row >= 0) {
    index_->setCurrentRow(row);
    index_->scrollToItem(index_->item(row));
    return ShowTopicFile(book_.Keywords()[row].topic);
  }
  // No keyword begins so: the index is shown at its top and the default topic beside it.
  if (index_->count() > 0) index_->setCurrentRow(0);
  ShowDefaultTopic();
}

void HelpWindow::KeywordChosen() {
  if (QListWidgetItem* item = index_->currentItem()) ShowTopicFile(item->data(Qt::UserRole).toString());
}

HelpWindow* ShowHelp(QWidget* owner, const QString& helpFile, HelpCommand command, const QVariant& data) {
  QList<QPointer<HelpWindow>>& windows = OpenHelpWindows();
  windows.removeAll(nullptr);
  if (command == HelpCommand::CloseAll) {
    for (const QPointer<HelpWindow>& window : windows)
      if (window) window->close();
    windows.clear();
    return nullptr;
  }
  HelpWindow* window = nullptr;
  for (const QPointer<HelpWindow>& open : windows)
    if (open && HelpWindowKey(open->Book().HelpFile()) == HelpWindowKey(helpFile)) window = open;
  if (!window) {
    window = new HelpWindow(helpFile, owner);
    windows.append(window);
  } else if (owner && window->parentWidget() != owner) {
    // A modal window blocks every window but its own: the help goes with the asker.
    window->setParent(owner, window->windowFlags());
  }
  switch (command) {
    case HelpCommand::DisplayContext: window->ShowContext(data.toInt()); break;
    case HelpCommand::DisplayIndex: window->ShowKeyword(data.toString()); break;
    case HelpCommand::DisplayTopic:
    case HelpCommand::CloseAll: window->ShowDefaultTopic(); break;
  }
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace platform::ui
