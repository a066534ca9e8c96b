// Making load shapes from a file of measured currents: each day of readings
// becomes a new shape in per unit of the file's largest current, appended
// to the edited load as a portion of factor 1.

#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>

#include "platform/ui/message_service.h"
#include "velcor/core/fixed_width.h"
#include "velcor/loads/input_message_form.h"
#include "velcor/loads/load_manager.h"
#include "velcor/loads/load_manager_neighbours.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::loads {

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

constexpr int kLoadShapeType = 1;

// Returns an empty string when the dialog is cancelled or nothing is selected, which
// InputButtonClick takes as the sign to stop. ExistingFile mode limits the choice to one file that
// is already there.
QString AskLoadCurveFile(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("Load curve data (*.dat)"), QStringLiteral("All (*)")});
  dialog.selectFile(QStringLiteral("*.dat"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

}  // namespace

void TLoadManager::InputButtonClick() {
  const QString fileName = AskImportFileName ? AskImportFileName() : AskLoadCurveFile(this);
  if (fileName.isEmpty()) return;
  ImportFile(fileName, QDate::currentDate().year());
}

// Every test that can refuse the file comes before BuildDayShapes, so a false return means that no
// shape was stored and no portion added. ImportReadings is replaced as soon as the file has been
// read, even if a later test then refuses it.
bool TLoadManager::ImportFile(const QString& fileName, int year) {
  try {
    ImportReadings = ReadLoadCurveFile(fileName);
  } catch (const ImportFileError& error) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, QString::fromStdString(error.what()));
    return false;
  }
  // The check comes first, so a fault in the readings is shown even when the title is empty. An
  // empty title ends the import without a message.
  if (!CheckImportTable(year) || Edit_TitleOfLoad->text().isEmpty()) return false;
  NormalisingCurrent = GetLargestImportCurrent(ImportReadings);
  // Every value would be divided by this current.
  if (NormalisingCurrent <= 0.0) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("The file holds no current above 0. Nothing was imported."));
    return false;
  }
  // Checked whole before anything is stored.
  const std::vector<DayValues> days = BuildDayValues(ImportReadings, year);
  if (days.size() > kMostImportDays) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("The file gives %1 days of hourly values; the load curves of a transient "
                                                 "run hold %2 days at most. Nothing was imported.")
                                      .arg(days.size())
                                      .arg(kMostImportDays));
    return false;
  }
  ImportFileName = fileName;
  ImportStartDate = ImportReadings.front().date;
  BuildDayShapes(days);
  DrawCurve();
  {
    // The form is modal, so the load is marked as modified only once the report has been closed.
    TInputMessageForm report(*this);
    report.exec();
  }
  SetModified(true);
  return true;
}

bool TLoadManager::CheckImportTable(int year) {
  // The namespace is spelled out because this method has the same name as the free function and
  // would hide it.
  const ImportCheck check = loads::CheckImportTable(ImportReadings, year);
  if (check.Passed()) return true;
  platform::ui::MessageBoxRequest request;
  request.kind = MessageKind::Error;
  request.buttons = MessageButtons::Ok;
  request.number = check.message;
  request.text = platform::ui::StringTable::Text(check.message);
  if (check.message != 6008) request.text += QString::number(check.line);
  platform::ui::ShowMessageBox(request);
  return false;
}

// The order of the days sets both the shape numbers and the order of the new portions. The report
// is emptied first, so it lists the shapes of this import only.
void TLoadManager::BuildDayShapes(const std::vector<DayValues>& days) {
  ImportReport.clear();
  for (const DayValues& day : days) CreateDayShape(day);
}

// Scans the whole shape table for the largest numeric key and returns one more: keys 3, 12 and AB
// give 13, an empty table gives 1. Keys that are not integers are passed over.
int TLoadManager::NextShapeNumber() {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  tables::TDBBaseTableShapeWin& shapes = *neighbours.Engine().ShapeWin;
  const bool xbase = neighbours.Engine().GetKind() == tables::XBaseKind;
  int largest = 0;
  // Keys of rows marked deleted are taken too.
  neighbours.SetHideDeleted(false);
  if (xbase) {
    shapes.First();
  } else {
    shapes.SetSQL(QStringLiteral("Select KEYSHAPE from ") + shapes.GetTableName());
    shapes.ExecSQL();
  }
  for (; !shapes.Eof(); shapes.MoveBy(1)) {
    bool isNumber = false;
    const int key = shapes.GetKeyShape().trimmed().toInt(&isNumber);
    if (isNumber) largest = std::max(largest, key);
  }
  // Deleted rows are hidden again before the caller goes on to use the table.
  neighbours.SetHideDeleted(true);
  return largest + 1;
}

// The number is looked up afresh for each day, so the previous day's shape must already be posted
// for its key to be counted.
void TLoadManager::CreateDayShape(const DayValues& values) {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  tables::TDBBaseTableShapeWin& shapes = *neighbours.Engine().ShapeWin;
  // 1.
  const int number = NextShapeNumber();
  const QString title = QStringLiteral("NEWSHAPE-") + QString::number(number);
  float sum = 0.0f;
  shapes.Append();
  shapes.SetKeyShape(QString::number(number));
  shapes.SetTitle(title);
  shapes.SetShapeType(kLoadShapeType);
  for (int h = 0; h < kSteps; ++h) {
    // With a largest current of 300, a reading of 150 becomes 0.5. ImportFile has already refused
    // a largest current of 0 or less, so the division is defined.
    const double perUnit = values[h] / NormalisingCurrent;
    shapes.SetT(h, 1.0);
    shapes.SetI(h, perUnit);
    sum += static_cast<float>(perUnit);
  }
  // The load factor is the mean of the per-unit values: half the steps at 1.0 and half at 0.5 give
  // 0.75.
  shapes.SetLoadFact(sum / kSteps);
  // Throwing here, ahead of the tree and list updates, keeps them from naming a shape that is not
  // in the table.
  if (!shapes.Post()) throw std::runtime_error("The shape " + title.toStdString() + " was not stored");
  // 2.
  neighbours.AddShapeNode(title);
  // 3.
  const QString portion = PortionText(title, QStringLiteral("1"));
  // The factor and the portion row are both added at the end, so that they share the same
  // position.
  ScalingFactors << QStringLiteral("1");
  LB_ListOfShapeForLoad->addItem(portion);
  ImportReport << portion;
  LB_ListOfAllShapeInLoad->addItem(title);
}

}  // namespace velcor::loads
