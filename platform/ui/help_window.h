#pragma once
// The help window: the topics of one help book with its keyword index, and
// the requests the program makes of it (default topic, context number,
// keyword, close every help window).

#include <QVariant>
#include <QWidget>

#include "platform/ui/help_book.h"

class QListWidget;
class QTextBrowser;

namespace platform::ui {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(const QString& helpFile, QWidget* owner = nullptr);

  const HelpBook& Book() const { return book_; }
  void ShowDefaultTopic();
  void ShowContext(int context);
  void ShowKeyword(const QString& keyword);
  // The topic shown; empty while a message stands in its place.
  QString CurrentTopic() const { return currentTopic_; }
  QString ShownText() const;

 private:
  void ShowTopicFile(const QString& path);
  void ShowMessage(const QString& message);
  void KeywordChosen();

  HelpBook book_;
  QListWidget* index_;
  QTextBrowser* browser_;
  QString currentTopic_;
};

enum class HelpCommand {
  DisplayTopic,    // the default topic
  DisplayContext,  // data: the context number
  DisplayIndex,    // data: the keyword
  CloseAll,        // closes every help window; no help file
};

// Opens (or brings up) the help window of `helpFile` and carries out
// `command`; nullptr for CloseAll.
HelpWindow* ShowHelp(QWidget* owner, const QString& helpFile, HelpCommand command, const QVariant& data = {});

}  // namespace platform::ui
