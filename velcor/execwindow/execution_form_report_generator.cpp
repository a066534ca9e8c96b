// The "&Excel Report" button: the summary, the engines' XML reports kept
// since the run and a picture of the drawing go to the work folder, and the
// report generator is started there without waiting for it.
#include <QtCore/QFile>
#include <algorithm>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/user_folders.h"
#include "platform/ui/cursors.h"
#include "platform/ui/jpeg_image.h"
#include "platform/ui/message_service.h"
#include "velcor/core/text_files.h"
#include "velcor/core/units.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_form_solve.h"
#include "velcor/execwindow/report_generator_files.h"

namespace velcor::execwindow {

namespace {

QString InFolder(const QString& folder, const char* name) { return folder + QLatin1String(name); }

}  // namespace

void TExecutionForm::BuildXmlSummaryReport() {
  if (SolveNeighboursService()->IsServerDatabase()) return;
  const execution::DeckProgramState& settings = *execution::DeckProgramStateService();
  XMLSummaryListBox = XmlSummaryLines(toolTip(), GetExecutionTitle(), settings.SettingsFrequency(),
                                      settings.SettingsCableResistanceMethod());
}

void TExecutionForm::LoadXmlKestFile() {
  XMLSteadyStateReportListBox = LoadFileIntoList(InFolder(WorkFolder(), kXmlSteadyStateFile));
}

void TExecutionForm::LoadXmlLornFile() {
  XMLTransientReportListBox = LoadFileIntoList(InFolder(WorkFolder(), kXmlTransientFile));
}

void TExecutionForm::WriteXmlSummaryFile() { WriteListToFile(InFolder(WorkFolder(), kXmlSummaryFile), XMLSummaryListBox); }

void TExecutionForm::WriteXmlKestFile() {
  WriteListToFile(InFolder(WorkFolder(), kXmlSteadyStateFile), XMLSteadyStateReportListBox);
}

void TExecutionForm::WriteXmlLornFile() {
  WriteListToFile(InFolder(WorkFolder(), kXmlTransientFile), XMLTransientReportListBox);
}

// The drawing alone: the canvas between the ribbon and the bottom panel, which
// lie over its edges, without them or any other control, stretched to the
// height above the bottom panel (the picture the report generator expects).
QImage TExecutionForm::DrawingPicture() {
  const QImage canvas = DrawingArea->CanvasImage();
  const int top = Notebook1->isVisibleTo(DrawingArea) ? Notebook1->height() + 1 : 0;
  const int bottom = BottomPanel->isVisibleTo(DrawingArea) ? BottomPanel->height() : 0;
  const int height = std::max(1, canvas.height() - bottom);
  const QImage drawing = canvas.copy(0, top, canvas.width(), std::max(1, height - top));
  return drawing.scaled(canvas.width(), height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TExecutionForm::ExcelReportButtonClick() {
  const QString folder = WorkFolder();
  platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);
  try {
    if (!platform::ui::SaveJpegImage(DrawingPicture(), InFolder(folder, kStudyPictureFile)))
      throw core::FileIoError("Cannot write " + InFolder(folder, kStudyPictureFile).toStdString());
    for (const char* name : {kXmlSummaryFile, kXmlSteadyStateFile, kXmlTransientFile})
      platform::os::DeleteFile(InFolder(folder, name).toStdString());
    WriteXmlSummaryFile();
    WriteXmlKestFile();
    if (SB_Lorn->isEnabled()) WriteXmlLornFile();
  } catch (const core::FileIoError& error) {
    platform::ui::SetScreenCursor(platform::ui::CursorDefault);
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QString::fromUtf8(error.what()));
    return;
  }
  platform::ui::SetScreenCursor(platform::ui::CursorDefault);
  // Started and left to run; a generator that cannot be started is not reported.
  platform::os::Process generator;
  if (!generator.Start(ReportGeneratorCommandLine(folder, core::IsMetricUnits()))) return;
  // The workbook lands outside the program's folders, so the user is told where to look.
  std::string reports = platform::os::UserReportFolder();
  if (reports.empty()) reports = folder.toStdString();
  platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                QStringLiteral("The report generator writes StudyReport.xlsx and Study.jpg into %1")
                                    .arg(QString::fromStdString(reports)));
}

}  // namespace velcor::execwindow
