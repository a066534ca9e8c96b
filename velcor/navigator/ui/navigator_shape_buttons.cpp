// The Shape page's New and Edit: both open the shape manager, New after
// asking whether the selected shape serves as the template.
#include <QPushButton>
#include <QTreeWidget>

#include "platform/ui/message_service.h"
#include "velcor/core/wired_service.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/shape_table.h"

namespace velcor::navigator {

// Turns clicks on the Shape page's two buttons into a ShapeEditRequest for the shapeEditor_
// callback. Each handler fills the request from the tree's current row and passes it to
// OpenShapeEditor. FollowShapeManager comes after that call, so the page shows the row again once
// the callback has returned.
void TNavigatorForm::ConnectShapeButtons() {
  const LibraryPage& page = Libraries[kShapePage];
  connect(page.newButton, &QPushButton::clicked, this, [this] { NewShapeButtonClick(); });
  connect(page.editButton, &QPushButton::clicked, this, [this] { EditShapeButtonClick(); });
}

void TNavigatorForm::OpenShapeEditor(const ShapeEditRequest& request) {
  // An unset callback ends here with an exception that names the service, and the handler's
  // FollowShapeManager call is then skipped.
  if (!shapeEditor_) throw core::ServiceNotWired("shape manager");
  shapeEditor_(request);
}

void TNavigatorForm::NewShapeButtonClick() {
  const LibraryPage& page = Libraries[kShapePage];
  if (!CheckButtonAccess(page.newButton, QStringLiteral("SHAPEWIN"), QStringLiteral("shapes"), 1261)) return;
  const int answer = platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Confirmation,
                                                       platform::ui::MessageButtons::YesNoCancel, 1226);
  if (answer == platform::ui::IdCancel) return;
  ShapeEditRequest request;
  request.newShape = true;
  // Yes gives true and No gives false, while newShape stays true for both; Cancel has already left
  // without opening anything.
  request.useTemplate = answer == platform::ui::IdYes;
  if (QTreeWidgetItem* node = page.tree->currentItem()) request.title = node->text(0);
  OpenShapeEditor(request);
  FollowShapeManager();
}

void TNavigatorForm::EditShapeButtonClick() {
  const LibraryPage& page = Libraries[kShapePage];
  ShapeEditRequest request;
  request.viewOnly = Tag(page.editButton) == 1;
  // The loop below climbs to the top-level row, whose text is the title; with nothing selected the
  // request keeps its default title.
  QTreeWidgetItem* node = page.tree->currentItem();
  while (node && node->parent()) node = node->parent();
  if (node) request.title = node->text(0);
  PassThrough = false;
  OpenShapeEditor(request);
  FollowShapeManager();
}

// The selection is shown again from its row, which the manager may have changed.
void TNavigatorForm::FollowShapeManager() {
  Libraries[kShapePage].tree->setFocus();
  tables::TDBBaseEngine* engine = NavigatorNeighboursService()->Engine();
  // Without an engine or an active shape table there is no row to read, so the page stays as it
  // was.
  if (engine && engine->ShapeWin && engine->ShapeWin->Active()) ShapeTreeViewChange();
}

}  // namespace velcor::navigator
