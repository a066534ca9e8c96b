/*
 * Turns the Qt events and signals of a dialog into window messages for one procedure, and runs and
 * ends that dialog. BuildTemplateDialog makes it, RouteDialogMessages attaches a filter object as
 * its child and connects its buttons and lists, and RunModal starts the loop that EndDialog
 * leaves. The route and an early result are kept as properties on the dialog, so the functions
 * share them through the dialog alone.
 */
#include "libs/vessomir/window_messages.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/window_module.h"

namespace vessomir {
namespace {

constexpr const char* kDialogRouteProperty = "vessomirDialogRoute";

// Deleted as the dialog's child, after QDialog's own destructor has run, so a procedure answering
// the WM_NCDESTROY sent then must not use the dialog as a QDialog.
class DialogEventRoute : public QObject {
 public:
  DialogEventRoute(QDialog* dialog, DialogProcedure procedure, bool endsWithNcDestroy)
      : QObject(dialog), procedure_(std::move(procedure)), endsWithNcDestroy_(endsWithNcDestroy) {
    dialog->setProperty(kDialogRouteProperty, QVariant::fromValue(static_cast<void*>(this)));
  }
  ~DialogEventRoute() override { End(); }

  static DialogEventRoute* Of(QDialog* dialog) {
    return static_cast<DialogEventRoute*>(dialog->property(kDialogRouteProperty).value<void*>());
  }

  void Send(unsigned message, unsigned wParam, long lParam) {
    if (!ended_) procedure_(message, wParam, lParam);
  }

  void End() {
    // Sent before ended_ is set, because Send drops everything afterwards; a later End, such as
    // the destructor's after EndDialogRoute, therefore sends nothing.
    if (endsWithNcDestroy_) Send(WM_NCDESTROY, 0, 0);
    ended_ = true;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent() || ended_) return false;
    if (event->type() == QEvent::Close) {
      // The dialog decides: only EndDialog closes it.
      event->ignore();
      Send(WM_CLOSE, 0, 0);
      return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      Send(WM_COMMAND, MakeCommand(IDCANCEL_COMMAND, BN_CLICKED), 0);
      // Stops Qt's own handling, which would reject the dialog without asking the procedure.
      return true;
    }
    return false;
  }

 private:
  static constexpr unsigned IDCANCEL_COMMAND = 2;
  DialogProcedure procedure_;
  bool endsWithNcDestroy_;
  bool ended_ = false;
};

}  // namespace

QDialog* BuildTemplateDialog(const ResourceModule* module, const std::string& name, QWidget* owner) {
  const ResourceModule::DialogTemplate* factory = module ? module->FindDialogTemplate(name) : nullptr;
  if (!factory) return nullptr;
  QDialog* dialog = (*factory)(owner);
  if (dialog) SetWindowModule(dialog, module);
  return dialog;
}

void RouteDialogMessages(QDialog* dialog, DialogProcedure procedure, bool endsWithNcDestroy) {
  auto* route = new DialogEventRoute(dialog, std::move(procedure), endsWithNcDestroy);
  dialog->installEventFilter(route);
  for (QWidget* control : dialog->findChildren<QWidget*>()) {
    const unsigned id = GetControlId(control);
    // Controls with id 0 stay unrouted. For the others the id fills the low word: a double-click
    // in list 5 arrives as 5 | (2 << 16) = 0x20005.
    if (id == 0) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      QObject::connect(button, &QAbstractButton::clicked, route,
                       [route, id] { route->Send(WM_COMMAND, MakeCommand(id, BN_CLICKED), 0); });
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
      QObject::connect(list, &QListWidget::currentRowChanged, route,
                       [route, id] { route->Send(WM_COMMAND, MakeCommand(id, LBN_SELCHANGE), 0); });
      QObject::connect(list, &QListWidget::itemDoubleClicked, route,
                       [route, id] { route->Send(WM_COMMAND, MakeCommand(id, LBN_DBLCLK), 0); });
    }
  }
}

void EndDialogRoute(QDialog* dialog) {
  if (DialogEventRoute* route = dialog ? DialogEventRoute::Of(dialog) : nullptr) route->End();
}

namespace {
constexpr const char* kEndedProperty = "vessomirDialogEnded";
}

void EndDialog(QWidget* dialog, int result) {
  auto* modal = qobject_cast<QDialog*>(dialog);
  if (!modal) return;
  // Ended while it is being set up: the run that follows must not start.
  if (!modal->isVisible() || !modal->isModal()) modal->setProperty(kEndedProperty, result);
  modal->done(result);
}

int RunModal(QDialog* dialog) {
  // exec resets the dialog's result, so one given during setup is read from the property:
  // EndDialog(dialog, 7) before the run makes this return 7 at once.
  const QVariant ended = dialog->property(kEndedProperty);
  if (ended.isValid()) return ended.toInt();
  return dialog->exec();
}

}  // namespace vessomir
