// The mouse-move handlers of the pages: moving over a page, its tree or its
// buttons looks for other users' changes of the page's table and
// resynchronises the page when there are any.

#include <QMouseEvent>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/message_service.h"
#include "velcor/navigator/ui/navigator_form.h"

namespace velcor::navigator {

void TNavigatorForm::WatchPageMouseMoves() {
  const auto watch = [this](QWidget* widget) {
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
  };
  for (QWidget* control : {TabSheets[kStudyPage], static_cast<QWidget*>(NewStudyButton),
                           static_cast<QWidget*>(EditStudyButton), static_cast<QWidget*>(DeleteStudyButton),
                           static_cast<QWidget*>(EditTagStudyButton), static_cast<QWidget*>(DeleteTagStudyButton)})
    watch(control);
  for (int page = kCablePage; page <= kShapePage; ++page) {
    const LibraryPage& library = Libraries[page];
    watch(library.tree);
    watch(library.tree->viewport());
    for (QPushButton* button : {library.newButton, library.editButton, library.deleteButton, library.deleteTaggedButton})
      watch(button);
    if (page != kDuctbankPage) watch(TabSheets[page]);
  }
  watch(FilterEditorCableButton);
  watch(ApplyFilterCableButton);
}

bool TNavigatorForm::PageOfMouseMove(QObject* watched, const QPoint& at, NavigatorPage& page,
                                     bool& statusText) const {
  for (int p = kCablePage; p <= kShapePage; ++p) {
    const LibraryPage& library = Libraries[p];
    bool mine = (library.tree && (watched == library.tree || watched == library.tree->viewport())) ||
                watched == library.newButton || watched == library.editButton || watched == library.deleteButton ||
                watched == library.deleteTaggedButton;
    if (p == kCablePage) mine = mine || watched == FilterEditorCableButton || watched == ApplyFilterCableButton;
    // A page hears only the moves over its bare area; its controls report their own.
    if (!mine && p != kDuctbankPage && watched == TabSheets[p]) mine = !TabSheets[p]->childAt(at);
    if (mine) {
      page = static_cast<NavigatorPage>(p);
      statusText = p == kHeatSourcePage || p == kLoadPage;
      return true;
    }
  }
  return false;
}

void TNavigatorForm::LibraryPageMouseMove(NavigatorPage page, bool statusText) {
  ResynchroniseIfChanged(page);
  if (statusText) SetStatusText(platform::ui::StringTable::Text(1227));
}

void TNavigatorForm::Panel2MouseMove() {
  Panel1MouseMove();
  ResynchroniseIfChanged(kStudyPage);
  SetStatusText(platform::ui::StringTable::Text(1227));
}

bool TNavigatorForm::eventFilter(QObject* watched, QEvent* event) {
  if (StudyCommandEvent(watched, event)) return true;
  const QEvent::Type type = event->type();
  const bool studyImage = watched == StudyImage || watched == StudyFullImage;
  if (studyImage && type == QEvent::MouseButtonDblClick) StudyImageDblClick();
  if ((watched == ImageLoad || watched == ImageHeatSource) && type == QEvent::MouseButtonPress)
    CurvePictureMouseDown(watched == ImageLoad, static_cast<QMouseEvent*>(event)->position().toPoint());
  if ((watched == ImageLoad || watched == ImageHeatSource) && type == QEvent::MouseButtonDblClick)
    CurvePictureDblClick(watched == ImageLoad);
  if (type == QEvent::MouseMove) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    NavigatorPage page = kStudyPage;
    bool statusText = false;
    if (watched == ImageLoad || watched == ImageHeatSource)
      CurvePictureMouseMove(watched == ImageLoad, at);
    else if (studyImage)
      StudyImageMouseMove(static_cast<platform::ui::CanvasWidget*>(watched));
    else if (watched == Panel1 || watched == PageControl1)
      Panel1MouseMove();
    else if (StudyTreeView && (watched == StudyTreeView || watched == StudyTreeView->viewport()))
      StudyTreeViewMouseMove();
    else if (watched == NewStudyButton || watched == EditStudyButton || watched == DeleteStudyButton ||
             watched == EditTagStudyButton || watched == DeleteTagStudyButton ||
             (watched == TabSheets[kStudyPage] && !TabSheets[kStudyPage]->childAt(at)))
      Panel2MouseMove();
    else if (PageOfMouseMove(watched, at, page, statusText))
      LibraryPageMouseMove(page, statusText);
  } else if (type == QEvent::KeyPress) {
    if (watched == StudyTreeView)
      ResynchroniseIfChanged(kStudyPage);
    else
      for (int page = kCablePage; page <= kShapePage; ++page)
        if (watched == Libraries[page].tree) ResynchroniseIfChanged(static_cast<NavigatorPage>(page));
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace velcor::navigator
