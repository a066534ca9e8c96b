#include "libs/vessomir/tool_property_page.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLayout>
#include <QTabWidget>

#include "libs/vessomir/class_library_resources.h"
#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/window_messages.h"
#include "libs/vessomir/window_module.h"

namespace vessomir {
namespace {

constexpr int kDataTipDelay = 800;
constexpr int kDataTipOffset = 10;
constexpr int kCaptionRoom = 256;

}  // namespace

CToolPropertyPage::CToolPropertyPage(unsigned templateId, unsigned captionId)
    : templateName_("#" + std::to_string(templateId & 0xFFFFu)), captionId_(captionId) {}

CToolPropertyPage::CToolPropertyPage(const char* templateName, unsigned captionId)
    : templateName_(templateName ? templateName : ""), captionId_(captionId) {}

CToolPropertyPage::~CToolPropertyPage() { delete page_.data(); }

QWidget* CToolPropertyPage::GetDlgItem(unsigned id) const { return FindControl(page_, id); }

QDialog* CToolPropertyPage::build(QWidget* owner) {
  const bool renew = dropToolTip();
  QDialog* page = BuildTemplateDialog(AfxGetResourceHandle(), templateName_, owner);
  if (!page) return nullptr;
  delete page_.data();
  page_ = page;
  if (page->layout()) page->layout()->activate();
  if (renew) createToolTip();
  relayEventsOf(page);
  return page;
}

int CToolPropertyPage::Create(QTabWidget* sheet) {
  if (!sheet) return 0;
  QDialog* page = build(nullptr);
  if (!page) return 0;
  page->setWindowFlags(Qt::Widget);
  const std::string caption = captionId_ ? LoadWindowModuleString(page, captionId_, kCaptionRoom) : std::string();
  sheet->addTab(page, QString::fromStdString(caption));
  OnInitDialog();
  return 1;
}

int CToolPropertyPage::DoModal() {
  QDialog* page = build(nullptr);
  if (!page) return -1;
  RouteDialogMessages(page, [this](unsigned message, unsigned wParam, long) -> long {
    if (message == WM_CLOSE) EndDialog(page_, 2);
    if (message == WM_COMMAND && ((wParam & 0xFFFFu) == 1 || (wParam & 0xFFFFu) == 2)) {
      EndDialog(page_, static_cast<int>(wParam & 0xFFFFu));
    }
    return 0;
  });
  OnInitDialog();
  const int result = RunModal(page);
  delete page;
  return result;
}

void CToolPropertyPage::createToolTip() {
  if (toolTipCtrl()) return;
  ToolTipHost::createToolTip();
  savedAutoHide_ = 0;
  savedInitialDelay_ = toolTipCtrl()->GetDelayTime(3);
  savedCheckInterval_ = toolTipCtrl()->GetCheckIntervaleTime();
}

void CToolPropertyPage::prepareTip(WidgetType kind) {
  COXToolTipCtrl* tip = toolTipCtrl();
  if (!tip) return;
  if (kind == ListBoxData) {
    savedAutoHide_ = tip->SetAutoHide(1);
    savedInitialDelay_ = static_cast<int>(tip->SetDelayTime(static_cast<unsigned>(kDataTipDelay)));
    savedCheckInterval_ = static_cast<int>(tip->SetCheckIntervalTime(kDataTipDelay));
  } else if (kind >= Static && kind <= ComboBox) {
    tip->SetAutoHide(savedAutoHide_);
    tip->SetDelayTime(static_cast<unsigned>(savedInitialDelay_));
    tip->SetCheckIntervalTime(static_cast<unsigned>(savedCheckInterval_));
  }
}

QPoint CToolPropertyPage::dataTipPosition(QWidget* list, QPoint itemCorner, QPoint cursor,
                                          const std::string& text) const {
  const int height = QFontMetrics(list->font()).boundingRect(QString::fromStdString(text)).height();
  return QPoint(cursor.x() + kDataTipOffset, itemCorner.y() + height);
}

}  // namespace vessomir
