#include "platform/ui/message_service.h"

#include <cstdio>

#include <QCoreApplication>

namespace platform::ui {
namespace {

MessageService* gInstalledMessageService = nullptr;

QString& StoredApplicationTitle() {
  static QString title;
  return title;
}

}  // namespace

MessageService* InstallMessageService(MessageService* service) {
  MessageService* previous = gInstalledMessageService;
  gInstalledMessageService = service;
  return previous;
}

MessageService* CurrentMessageService() {
  return gInstalledMessageService;
}

int ShowMessageBox(const MessageBoxRequest& request) {
  if (gInstalledMessageService) return gInstalledMessageService->Show(request);
  const QString caption = request.caption.isEmpty() ? DefaultCaption(request.kind) : request.caption;
  std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(request.text));
  return AnswerUnseenMessage(request);
}

int ShowMessageText(MessageKind kind, MessageButtons buttons, const QString& text, const QString& caption) {
  MessageBoxRequest request;
  request.kind = kind;
  request.buttons = buttons;
  request.text = text;
  request.caption = caption;
  return ShowMessageBox(request);
}

int ShowInputBox(const QString& caption, const QString& prompt, QString& value) {
  QString typed = value;
  MessageBoxRequest request;
  request.buttons = MessageButtons::OkCancel;
  request.text = prompt;
  request.caption = caption;
  request.input = &typed;
  const int answer = ShowMessageBox(request);
  if (answer == IdOk) value = typed;
  return answer;
}

QList<int> ButtonResults(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return {IdOk};
    case MessageButtons::OkCancel: return {IdOk, IdCancel};
    case MessageButtons::AbortRetryIgnore: return {IdAbort, IdRetry, IdIgnore};
    case MessageButtons::YesNoCancel: return {IdYes, IdNo, IdCancel};
    case MessageButtons::YesNo: return {IdYes, IdNo};
    case MessageButtons::RetryCancel: return {IdRetry, IdCancel};
    case MessageButtons::YesNoCancelAll: return {IdYes, IdNo, IdCancel, IdAll};
  }
  return {IdOk};
}

int DefaultButtonResult(const MessageBoxRequest& request) {
  const QList<int> results = ButtonResults(request.buttons);
  return results.value(request.defaultButton, results.first());
}

int AnswerUnseenMessage(const MessageBoxRequest& request) {
  switch (request.buttons) {
    case MessageButtons::Ok: return IdOk;
    case MessageButtons::YesNo: return IdNo;
    case MessageButtons::AbortRetryIgnore: return IdAbort;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
    case MessageButtons::YesNoCancelAll:
    case MessageButtons::RetryCancel: return IdCancel;
  }
  return IdCancel;
}

QString DefaultCaption(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error: return QStringLiteral("Error");
    case MessageKind::Warning: return QStringLiteral("Warning");
    case MessageKind::Information: return QStringLiteral("Information");
    case MessageKind::Confirmation: return QStringLiteral("Confirm");
    case MessageKind::Plain: break;
  }
  return ApplicationTitle();
}

void SetApplicationTitle(const QString& title) {
  StoredApplicationTitle() = title;
}

QString ApplicationTitle() {
  if (!StoredApplicationTitle().isEmpty()) return StoredApplicationTitle();
  return QCoreApplication::applicationName();
}

MessageBoxRequest RequestFromWindowsStyle(unsigned style) {
  MessageBoxRequest request;
  switch (style & 0x0Fu) {
    case 1: request.buttons = MessageButtons::OkCancel; break;
    case 2: request.buttons = MessageButtons::AbortRetryIgnore; break;
    case 3: request.buttons = MessageButtons::YesNoCancel; break;
    case 4: request.buttons = MessageButtons::YesNo; break;
    case 5: request.buttons = MessageButtons::RetryCancel; break;
    default: request.buttons = MessageButtons::Ok; break;
  }
  switch (style & 0xF0u) {
    case 0x10: request.kind = MessageKind::Error; break;
    case 0x20: request.kind = MessageKind::Confirmation; break;
    case 0x30: request.kind = MessageKind::Warning; break;
    case 0x40: request.kind = MessageKind::Information; break;
    default: request.kind = MessageKind::Plain; break;
  }
  const int defaultButton = static_cast<int>((style & 0xF00u) >> 8);
  request.defaultButton = defaultButton < ButtonResults(request.buttons).size() ? defaultButton : 0;
  return request;
}

}  // namespace platform::ui
