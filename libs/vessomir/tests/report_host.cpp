#include "libs/vessomir/tests/report_host.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>

#include "libs/vessomir/tests/dialog_host.h"

namespace vessomir::testing {
namespace {

// Two radio buttons that exclude each other only.
void AddRadioPair(QDialog* dialog, unsigned first, const char* a, const char* b) {
  auto* group = new QButtonGroup(dialog);
  group->addButton(AddTemplateControl<QRadioButton>(dialog, first, a));
  group->addButton(AddTemplateControl<QRadioButton>(dialog, first + 1, b));
}

QDialog* PageSetupTemplate(QWidget* owner) {
  QDialog* dialog = NewHostDialog(owner);
  for (unsigned id = 101; id <= 104; ++id) AddTemplateControl<QLineEdit>(dialog, id);
  AddRadioPair(dialog, 105, "Millimetres", "Inches");
  AddRadioPair(dialog, 107, "Black and white", "Colour");
  AddTemplateControl<QCheckBox>(dialog, 1005, "Scale to fit");
  AddTemplateControl<QLineEdit>(dialog, 1007);
  AddTemplateControl<QLineEdit>(dialog, 1009);
  AddTemplateControl<QCheckBox>(dialog, 1010, "Default origin");
  AddTemplateControl<QLineEdit>(dialog, 1012);
  AddTemplateControl<QLineEdit>(dialog, 1013);
  AddOkCancel(dialog);
  return dialog;
}

QDialog* FindTemplate(QWidget* owner) {
  QDialog* dialog = NewHostDialog(owner);
  AddTemplateControl<QLineEdit>(dialog, 1000);
  AddTemplateControl<QCheckBox>(dialog, 1001, "Whole word");
  AddTemplateControl<QCheckBox>(dialog, 1002, "Match case");
  AddOkCancel(dialog);
  return dialog;
}

}  // namespace

void AddReportHostResources(ResourceModule& host) {
  host.SetDialogTemplate("D_PRT_PAGESETUP", PageSetupTemplate);
  host.SetDialogTemplate("#1001", FindTemplate);
  QPixmap icon(16, 16);
  icon.fill(Qt::darkCyan);
  host.SetIcon(12001, QIcon(icon));
  const std::pair<unsigned, const char*> texts[] = {
      {1080, "The report has %s characters, too many to show. Save it to a file?"},
      {1081, "Report"},
      {1082, "Save the report"},
      {1083, "The file %s cannot be written."},
      {1084, "Report"},
      {1085, "The report was saved."},
      {1086, "Report"},
      {1087, "The report is closed."},
      {1088, "\"%s\" was not found."},
  };
  for (const auto& [id, text] : texts) host.SetString(id, text);
}

}  // namespace vessomir::testing
