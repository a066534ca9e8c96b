#pragma once
// Modal message boxes behind one seam. Code without windows asks through
// these functions; the GUI library installs the real boxes (QMessageBox) and
// tests install a MessageAnswerer, so no test ever waits on a modal box.

#include <QObject>
#include <QString>

#include "platform/ui/string_table.h"

namespace platform::ui {

enum class MessageKind { Plain, Error, Warning, Information, Confirmation };

enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, YesNoCancelAll };

// The button that closed a box; the numbers the callers test.
enum MessageResult : int {
  IdOk = 1,
  IdCancel = 2,
  IdAbort = 3,
  IdRetry = 4,
  IdIgnore = 5,
  IdYes = 6,
  IdNo = 7,
  IdAll = 8,
};

struct MessageBoxRequest {
  MessageKind kind = MessageKind::Plain;
  MessageButtons buttons = MessageButtons::Ok;
  int number = 0;         // string-table number of the text; 0 for a text of its own
  QString text;           // the text as shown
  QString caption;        // empty: the caption of the kind (the application title for a plain box)
  int defaultButton = 0;  // position of the default button among the box's buttons
  QObject* owner = nullptr;  // the window that owns the box; none: the active window
  // Set for an input box (buttons OkCancel): the text typed, read back on OK.
  QString* input = nullptr;
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual int Show(const MessageBoxRequest& request) = 0;
};

// Makes `service` the one every box goes through and returns the one it
// replaces; nullptr leaves the boxes unanswered (see AnswerUnseenMessage).
MessageService* InstallMessageService(MessageService* service);
MessageService* CurrentMessageService();

int ShowMessageBox(const MessageBoxRequest& request);

// A box with a text of its own.
int ShowMessageText(MessageKind kind, MessageButtons buttons, const QString& text, const QString& caption = {});

// A box with text `number` of the string table formatted with printf arguments.
template <class... Arguments>
int ShowNumberedMessage(MessageKind kind, MessageButtons buttons, int number, const Arguments&... arguments) {
  MessageBoxRequest request;
  request.kind = kind;
  request.buttons = buttons;
  request.number = number;
  request.text = StringTable::Format(number, arguments...);
  return ShowMessageBox(request);
}

// An input box: `prompt` above a one-line edit that starts with `value`.
// IdOk with `value` the typed text, or IdCancel with `value` unchanged.
int ShowInputBox(const QString& caption, const QString& prompt, QString& value);

// The buttons of a box, in the order shown, as results.
QList<int> ButtonResults(MessageButtons buttons);
// The result of the default button of `request`.
int DefaultButtonResult(const MessageBoxRequest& request);
// What a box nobody can see answers: OK for a box that only informs, else
// the answer that changes nothing (Cancel, No or Abort), never a consent.
int AnswerUnseenMessage(const MessageBoxRequest& request);

// The caption a box of `kind` gets when it has none of its own.
QString DefaultCaption(MessageKind kind);
// The application title: the caption of plain boxes.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// A Windows message-box style word (buttons in bits 0-3, icon in bits 4-7,
// default button in bits 8-11) as kind, buttons and default button.
MessageBoxRequest RequestFromWindowsStyle(unsigned style);

}  // namespace platform::ui
