/*
 * Builds the two report dialogs in code, keeps their controls consistent with each other and turns
 * the user's choices into plain values. The preparation dialog stores nothing beside its widgets:
 * the getters read them directly, so they also work after the dialog has closed, as long as the
 * object lives. The configuration dialog is filled through its folder setters, checks the entries
 * on Ok and writes them to the registry before it accepts. Its folder arrays share one order,
 * design run, temperature run, transient run, and an index found in one is used in the others.
 */
#include "velcor/network/ui/report_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/os/registry.h"
#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/folders.h"
#include "velcor/navigator/browse_folder/browse_folder.h"
#include "velcor/network/section_report_preparation.h"

namespace velcor::network {
namespace {

// Equals the first entry of the contingency list, so a hidden list and an untouched one give the
// same number.
constexpr int kDefaultWorstContingencies = 500;
constexpr const char* kReportFoldersKey = "Software\\Quom\\Lumera";
// Read with the same index as the folders array in OkButtonClick; reordering one without the other
// would store a folder under another run's key.
const char* const kFolderKeys[kReportFolderCount] = {"Output directory to create report file for design run",
                                    "Output directory to create report file for temp run",
                                    "Output directory to create report file for transient run"};

// "&Ok" and "&Cancel" at the right of the dialog's last row.
void AddOkCancelRow(QDialog& dialog, QVBoxLayout& layout, QPushButton*& ok, QPushButton*& cancel) {
  auto* buttons = new QHBoxLayout();
  // The new buttons go back through the pointer references into the dialog's own fields;
  // connecting their clicks is left to each constructor, since the two dialogs act differently on
  // Ok.
  ok = new QPushButton(QStringLiteral("&Ok"), &dialog);
  cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
  ok->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout.addLayout(buttons);
}

}  // namespace

TPrepareReportForm::TPrepareReportForm(QWidget* parent)
    : QDialog(parent),
      PrepareSectionsRG(this, QStringLiteral("Prepare reports for"),
                        {QStringLiteral("All sections selected in the window"), QStringLiteral("All sections selected"),
                         QStringLiteral("All sections in the window"), QStringLiteral("All sections loaded")}) {
  setWindowTitle(QStringLiteral("Prepare Reports"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PrepareSectionsRG.Box);
  auto box = [this, layout](const char* text) {
    auto* check = new QCheckBox(QLatin1String(text), this);
    layout->addWidget(check);
    return check;
  };
  SSAnalysisDesignRunCB = box("Steady-State Analysis for the design run option");
  SSAnalysisTempRunCB = box("Steady-State Analysis for the temperature run option");
  SSAnalysisTempInitialRunCB = box("Steady-State Analysis for transient initiation run");
  TrAnalysisOpt1CB = box("Transient Analysis for option 1");
  TrAnalysisOpt6CB = box("Transient Analysis for option 6");
  AllAnalysisCB = box("All Analysis");

  MaximumContingenciesToReportLabel =
      new QLabel(QStringLiteral("Select maximum # of worst contingencies to report:"), this);
  MaximumContingenciesToReportLabel->setToolTip(QStringLiteral("Select maximum # of worst sections to report:"));
  MaxWorstContingenciesCB = new QComboBox(this);
  MaxWorstContingenciesCB->addItems({"500", "1000", "2500", "5000", "10000", "15000", "20000", "25000", "50000"});
  layout->addWidget(MaximumContingenciesToReportLabel);
  layout->addWidget(MaxWorstContingenciesCB);
  // Hiding these counts for more than looks: GetMaxWorstContingencies ignores the list for as long
  // as it is hidden.
  MaximumContingenciesToReportLabel->hide();
  MaxWorstContingenciesCB->hide();

  Opt1SimulationParametersFilterLabel =
      new QLabel(QStringLiteral("Filter for sections solved with simulation parameters:"), this);
  Opt1SimulationParametersFilterCB = new QComboBox(this);
  layout->addWidget(Opt1SimulationParametersFilterLabel);
  layout->addWidget(Opt1SimulationParametersFilterCB);
  // The filter starts empty as well as hidden. Until FillParameterFilter has run,
  // GetParameterFilterIndex returns -1.
  Opt1SimulationParametersFilterLabel->hide();
  Opt1SimulationParametersFilterCB->hide();

  TrOpt1FilterGroupBox = new QGroupBox(QStringLiteral("Tr. opt. 1-Filter for sections with NO SOLUTION FOUND"), this);
  auto* filters = new QVBoxLayout(TrOpt1FilterGroupBox);
  ViewSectionsNoSolutionFoundCB = new QCheckBox(QStringLiteral("Highlighted contingencies"), TrOpt1FilterGroupBox);
  ReportAllSectionsLoadedNoSolutionFoundCB = new QCheckBox(
      QStringLiteral("Global report for all sections solved with all\ncontingencies of all networks loaded"),
      TrOpt1FilterGroupBox);
  ReportAllSectionsNoSolutionFoundCB = new QCheckBox(
      QStringLiteral("Global report for all sections solved with all\ncontingencies of all networks of all boroughs"),
      TrOpt1FilterGroupBox);
  for (QCheckBox* check :
       {ViewSectionsNoSolutionFoundCB, ReportAllSectionsLoadedNoSolutionFoundCB, ReportAllSectionsNoSolutionFoundCB})
    filters->addWidget(check);
  layout->addWidget(TrOpt1FilterGroupBox);
  TrOpt1FilterGroupBox->hide();

  AddOkCancelRow(*this, *layout, OkButton, CancelButton);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  // The handlers below listen to clicked and activated, which Qt emits for user actions but not
  // for setChecked or setCurrentIndex. They can therefore change one another's controls without
  // starting a chain. Unchecking this box leaves the single analyses as they are.
  connect(AllAnalysisCB, &QCheckBox::clicked, this, [this](bool checked) {
    if (!checked) return;
    for (QCheckBox* check : AnalysisBoxes()) check->setChecked(true);
  });
  for (QCheckBox* check : AnalysisBoxes())
    connect(check, &QCheckBox::clicked, this, &TPrepareReportForm::AnalysisBoxClick);
  // Highlighted contingencies can be combined with either global report; checking it only puts the
  // parameter filter back to "All".
  connect(ViewSectionsNoSolutionFoundCB, &QCheckBox::clicked, this, [this](bool checked) {
    if (checked) Opt1SimulationParametersFilterCB->setCurrentIndex(0);
  });
  // The two global reports exclude each other, so checking one clears the other. Unchecking is
  // left alone, which allows neither to be chosen.
  connect(ReportAllSectionsLoadedNoSolutionFoundCB, &QCheckBox::clicked, this, [this](bool checked) {
    if (!checked) return;
    ReportAllSectionsNoSolutionFoundCB->setChecked(false);
    Opt1SimulationParametersFilterCB->setCurrentIndex(0);
  });
  connect(ReportAllSectionsNoSolutionFoundCB, &QCheckBox::clicked, this, [this](bool checked) {
    if (!checked) return;
    ReportAllSectionsLoadedNoSolutionFoundCB->setChecked(false);
    Opt1SimulationParametersFilterCB->setCurrentIndex(0);
  });
  // The opposite direction: a specific parameter set clears the three boxes, while "All" at index
  // 0 is compatible with them and changes nothing.
  connect(Opt1SimulationParametersFilterCB, &QComboBox::activated, this, [this](int index) {
    if (index <= 0) return;
    for (QCheckBox* check :
         {ViewSectionsNoSolutionFoundCB, ReportAllSectionsLoadedNoSolutionFoundCB, ReportAllSectionsNoSolutionFoundCB})
      check->setChecked(false);
  });
}

// The order matters, because GetAnalysisKinds pairs these boxes with its numbers by position.
QList<QCheckBox*> TPrepareReportForm::AnalysisBoxes() const {
  return {SSAnalysisDesignRunCB, SSAnalysisTempRunCB, SSAnalysisTempInitialRunCB, TrAnalysisOpt1CB, TrAnalysisOpt6CB};
}

// Recomputes the "All Analysis" box from the single ones after a user click: with four of the five
// checked it is cleared, with the fifth it is checked. Boxes set by code do not pass through here.
void TPrepareReportForm::AnalysisBoxClick() {
  bool all = true;
  for (QCheckBox* check : AnalysisBoxes()) all = all && check->isChecked();
  AllAnalysisCB->setChecked(all);
}

QVariantList TPrepareReportForm::GetAnalysisKinds() const {
  QVariantList kinds;
  // One number for each box of AnalysisBoxes, in the same order. With the design run and transient
  // option 1 checked the result is 1, 5, -1; with nothing checked it is just -1.
  const int values[] = {1, 2, 3, 5, 15};
  const QList<QCheckBox*> boxes = AnalysisBoxes();
  for (int i = 0; i < boxes.size(); ++i)
    if (boxes.at(i)->isChecked()) kinds << values[i];
  kinds << -1;
  return kinds;
}

int TPrepareReportForm::GetMaxWorstContingencies() const {
  // isHidden reports an explicit hide of the list itself, not that of its dialog, so a list that
  // was on show still counts after the dialog has closed.
  if (MaxWorstContingenciesCB->isHidden()) return kDefaultWorstContingencies;
  // The item text is the value, so each entry must stay a bare number; a text with a thousands
  // separator would convert to 0.
  return MaxWorstContingenciesCB->currentText().toInt();
}

int TPrepareReportForm::GetParameterFilterIndex() const { return Opt1SimulationParametersFilterCB->currentIndex(); }
bool TPrepareReportForm::IsHighlightedContingenciesChecked() const { return ViewSectionsNoSolutionFoundCB->isChecked(); }
bool TPrepareReportForm::IsLoadedNetworksReportChecked() const {
  return ReportAllSectionsLoadedNoSolutionFoundCB->isChecked();
}
bool TPrepareReportForm::IsAllNetworksReportChecked() const { return ReportAllSectionsNoSolutionFoundCB->isChecked(); }

void TPrepareReportForm::FillParameterFilter(const QStringList& parameterSets) {
  // Cleared first so that a second fill does not append to the old entries. As "All" takes index
  // 0, parameterSets[0] is found at index 1 and a caller must subtract one to get back to its set.
  Opt1SimulationParametersFilterCB->clear();
  Opt1SimulationParametersFilterCB->addItem(QStringLiteral("All"));
  Opt1SimulationParametersFilterCB->addItems(parameterSets);
  Opt1SimulationParametersFilterCB->setCurrentIndex(0);
}

TReportConfigurationForm::TReportConfigurationForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Report Configuration"));
  auto* layout = new QVBoxLayout(this);
  // Addresses of the member pointers, so the loop can create each line edit and store it in its
  // named field at once.
  QLineEdit** entries[kReportFolderCount] = {&SSReportPDFDesignRunCB, &SSReportPDFTempRunCB, &TRReportPDFTempRunCB};
  const char* labels[kReportFolderCount] = {"Design Run report folder:", "Temperature-Run report folder:",
                           "Transient-Run report folder:"};
  for (int i = 0; i < kReportFolderCount; ++i) {
    layout->addWidget(new QLabel(QLatin1String(labels[i]), this));
    auto* row = new QHBoxLayout();
    *entries[i] = new QLineEdit(this);
    (*entries[i])->setMinimumWidth(360);
    BrowseButtons[i] = new QPushButton(QStringLiteral("&Browse..."), this);
    row->addWidget(*entries[i]);
    row->addWidget(BrowseButtons[i]);
    layout->addLayout(row);
    // The click handler needs its own copy of the pointer, because the entries array is gone when
    // the constructor returns.
    QLineEdit* entry = *entries[i];
    connect(BrowseButtons[i], &QPushButton::clicked, this, [this, entry] { Browse(entry); });
  }
  AddOkCancelRow(*this, *layout, OkButton, CancelButton);
  connect(OkButton, &QPushButton::clicked, this, &TReportConfigurationForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  SSReportPDFDesignRunCB->setFocus();
}

void TReportConfigurationForm::SetDesignRunFolder(const QString& folder) { SSReportPDFDesignRunCB->setText(folder); }
void TReportConfigurationForm::SetTemperatureRunFolder(const QString& folder) { SSReportPDFTempRunCB->setText(folder); }
void TReportConfigurationForm::SetTransientRunFolder(const QString& folder) { TRReportPDFTempRunCB->setText(folder); }
QString TReportConfigurationForm::GetDesignRunFolder() const { return SSReportPDFDesignRunCB->text(); }
QString TReportConfigurationForm::GetTemperatureRunFolder() const { return SSReportPDFTempRunCB->text(); }
QString TReportConfigurationForm::GetTransientRunFolder() const { return TRReportPDFTempRunCB->text(); }

bool TReportConfigurationForm::CheckReportFolders(bool showMessages) {
  QLineEdit* entries[kReportFolderCount] = {SSReportPDFDesignRunCB, SSReportPDFTempRunCB, TRReportPDFTempRunCB};
  bool blank = false;
  // Gives the index of the first entry that fails, or a negative number when all pass. The list
  // must be in the order of the entries array, since the index picks the field to focus: 1 means
  // the temperature run folder.
  const int failed = CheckReportFolderEntries({GetDesignRunFolder(), GetTemperatureRunFolder(), GetTransientRunFolder()},
                                              blank);
  if (failed < 0) return true;
  if (showMessages) {
    // The blank flag separates an entry left empty, which has a fixed text, from a name that
    // cannot be created, which is quoted in the message.
    const QString text = blank ? platform::ui::StringTable::Text(1030)
                               : QStringLiteral("Error! Cannot create the new directory ") + entries[failed]->text() +
                                     QStringLiteral(" due to an invalid directory name! Correct please...");
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, text);
    entries[failed]->setFocus();
  }
  return false;
}

void TReportConfigurationForm::OkButtonClick() {
  // Nothing is written unless all three folders pass; on a failure the dialog stays open with the
  // user's entries.
  if (!CheckReportFolders(true)) return;
  platform::os::Registry registry;
  const QString folders[kReportFolderCount] = {GetDesignRunFolder(), GetTemperatureRunFolder(), GetTransientRunFolder()};
  // Each folder has its own path, made of the common key, a backslash and the description for that
  // run. The folder text is handed over as UTF-8.
  for (int i = 0; i < kReportFolderCount; ++i)
    registry.WriteString(std::string(kReportFoldersKey) + '\\' + kFolderKeys[i], "", folders[i].toStdString());
  accept();
}

void TReportConfigurationForm::Browse(QLineEdit* entry) {
  navigator::TBrowseFolder browser;
  browser.Title = QStringLiteral("Output directory where to create the report files:");
  browser.BFF_Options = navigator::bff_ReturnOnlyFSDirs | navigator::bff_Statustext;
  const QString current = entry->text();
  // The browser is started on the present entry only if that is an existing directory; otherwise
  // it opens without a preselection. The text is captured by value for the callback that runs once
  // the browser is initialized.
  if (QFileInfo(current).isDir())
    browser.OnInitialized = [current](navigator::TBrowseFolder& sender) { sender.SelectDirectory(current); };
  // A cancelled browse leaves the entry untouched.
  if (browser.Execute(this)) entry->setText(core::AddTrailingBackslash(browser.Directory));
}

}  // namespace velcor::network
