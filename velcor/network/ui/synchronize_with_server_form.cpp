/*
 * Drives a modal dialog that compares the ticked network sections between a local and a server
 * database, then copies the groups that differ from local to server. Selecting a row, ticking a
 * box or changing the data kind leads to ShowSectionDifferences, which locates the section on both
 * sides and runs the comparisons. The same comparisons run again during synchronization, where
 * their counts decide what is copied; their text goes through WriteLine, to the memo or, while
 * report_ is set, to a report file. FormShow must run before any comparison, since it fetches the
 * engine and the default values. LocateServerSection must then position the study rows before the
 * study columns are compared. Ticks live in the shared section objects, not just in the list
 * widget.
 */
#include "velcor/network/ui/synchronize_with_server_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "platform/ui/message_service.h"
#include "velcor/core/data/study_defaults.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/server_time.h"
#include "velcor/core/program_folder.h"
#include "platform/sql/sql_error.h"
#include "velcor/network/network_factors_table.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_tables.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::network {

namespace {

using tables::ColumnType;

// The short rule separates single differences and closes empty results; the long one appears only
// in the report file, around groups and sections.
const QString kShortRule = QString(60, u'-');
const QString kLongRule = QString(107, u'-');

// A column read on both sides: texts trimmed, numbers as numbers, the
// positions rounded to 2 decimals as they are drawn.
bool SameValue(const tables::TDBBaseTable& local, const tables::TDBBaseTable& server, const QString& column,
               bool twoDecimals) {
  // The local catalogue decides the type for both sides, and a column it doesn't know is compared
  // as text. Null variants convert to 0, false or empty text, so a null integer and a stored 0
  // count as equal here.
  const QVariant a = local.GetColumnValue(column);
  const QVariant b = server.GetColumnValue(column);
  const tables::Column* definition = local.Catalogue() ? local.Catalogue()->Find(column) : nullptr;
  const ColumnType type = definition ? definition->type : ColumnType::Text;
  switch (type) {
    case ColumnType::Integer: return a.toInt() == b.toInt();
    case ColumnType::Flag: return a.toBool() == b.toBool();
    case ColumnType::Real:
      // Scaling before rounding compares whole hundredths: 12.344 and 12.341 both give 1234 and
      // are equal, while 12.346 gives 1235 and differs. Without the flag, reals must match
      // exactly.
      if (twoDecimals) return std::round(a.toDouble() * 100.0) == std::round(b.toDouble() * 100.0);
      return a.toDouble() == b.toDouble();
    default: return a.toString().trimmed() == b.toString().trimmed();
  }
}

// One row of a comparison table: the column to test and the member function that words its value.
// The describe pointer is called on both the local and the server object, so one entry yields both
// lines of a difference.
template <class Table>
struct ColumnCheck {
  const char* column;
  QString (Table::*describe)() const;
  bool twoDecimals = false;
};

// Fills the side name into the first "%1" of a description; text without that marker comes back
// unchanged. It replaces by position rather than with QString::arg, so later markers stay as they
// are.
QString WithSide(QString text, const QString& side) {
  const int at = text.indexOf(QLatin1String("%1"));
  if (at >= 0) text.replace(at, 2, side);
  return text;
}

// Three decimals and a trailing comma after each number, so 1.5 and 2 become "1.500,2.000,".
QString Spacing(double als, double ss) {
  return QString::number(als, 'f', 3) + u',' + QString::number(ss, 'f', 3) + u',';
}

}  // namespace

// Builds the dialog's surroundings from the program's global modules. A module that isn't there
// leaves its names unset instead of failing, but FormShow later refuses a null engine.
TSynchronizeServer ProgramSynchronizeServer() {
  TSynchronizeServer server;
  server.Engine = core::VelcorData ? core::VelcorData->CurrentEngine : nullptr;
  if (oracle::OracleDataModule) {
    server.LocalDatabase = oracle::OracleDataModule->MainSession.LogonDatabase();
    server.LocalUser = oracle::OracleDataModule->MainSession.LogonUserName();
  }
  if (oracle::SynchronizeOracleDataModule) {
    server.ServerDatabase = oracle::SynchronizeOracleDataModule->MainSessionToSynchronizeWith.LogonDatabase();
    server.ServerUser = oracle::SynchronizeOracleDataModule->MainSessionToSynchronizeWith.LogonUserName();
  }
  // The lambdas below capture this raw pointer by value, so the engine has to outlive each copy of
  // the returned structure.
  tables::TDBBaseEngine* engine = server.Engine;
  server.LoadDefaults = [engine](int caseId) {
    QVariantList record;
    // Without both default tables the record stays empty and is filled with null values below, so
    // callers can index up to kStudyDefaultsItems either way.
    if (engine && engine->StudyHedDefault && engine->SpecDataDefault)
      core::LoadStudyDefaults(*engine->StudyHedDefault, *engine->SpecDataDefault, caseId, 1, record);
    while (record.size() < core::kStudyDefaultsItems) record.append(QVariant());
    return record;
  };
  server.DeleteServerResults = [engine](const QString& idStudy, int execuNo) {
    // Results on the server can be deleted only through the synchronise module, so a missing
    // module or engine raises an error rather than skipping the deletion silently.
    if (!oracle::SynchronizeOracleDataModule || !engine)
      throw std::logic_error("the master's results are deleted through the synchronise module");
    oracle::SynchronizeOracleDataModule->DeleteSectionSteadyStateResults(*engine,
                                                                         TParvoSectionInfo(idStudy, execuNo, 0, {}));
  };
  server.ReportFolder = core::ProgramFolder();
  return server;
}

// Creates the controls at fixed positions and connects them last, so nothing done while building
// them reaches the handlers. No data is read here; that waits for FormShow.
TSynchronizeWithServerForm::TSynchronizeWithServerForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SynchronizeWithServerForm"));
  setWindowTitle(QStringLiteral("Synchronize local changes with server"));
  resize(820, 560);
  auto* networkLabel = new QLabel(QStringLiteral("Network:"), this);
  networkLabel->setGeometry(8, 10, 60, 22);
  NetworkCB = new QComboBox(this);
  NetworkCB->setObjectName(QStringLiteral("NetworkCB"));
  NetworkCB->setGeometry(70, 8, 190, 24);
  SectionsCheckListBox = new QListWidget(this);
  SectionsCheckListBox->setObjectName(QStringLiteral("SectionsCheckListBox"));
  SectionsCheckListBox->setGeometry(8, 40, 252, 440);
  SelectAllButton = new QPushButton(QStringLiteral("Select All"), this);
  SelectAllButton->setObjectName(QStringLiteral("SelectAllButton"));
  SelectAllButton->setGeometry(8, 488, 120, 26);
  UnselectAllButton = new QPushButton(QStringLiteral("Unselect All"), this);
  UnselectAllButton->setObjectName(QStringLiteral("UnselectAllButton"));
  UnselectAllButton->setGeometry(140, 488, 120, 26);
  HeaderMemo = new QPlainTextEdit(this);
  HeaderMemo->setObjectName(QStringLiteral("HeaderMemo"));
  HeaderMemo->setReadOnly(true);
  HeaderMemo->setGeometry(268, 8, 544, 76);
  DataTypeRG = new QGroupBox(QStringLiteral("Show only data that are different between local and server databases"), this);
  DataTypeRG->setObjectName(QStringLiteral("DataTypeRG"));
  DataTypeRG->setGeometry(268, 88, 544, 76);
  auto* grid = new QGridLayout(DataTypeRG);
  dataTypes_ = new QButtonGroup(this);
  const QStringList kinds = {"All Data", "General Data", "Heat source Data", "Specific installation Data",
                             "Installation Data"};
  for (int i = 0; i < kinds.size(); ++i) {
    auto* button = new QRadioButton(kinds[i], DataTypeRG);
    // Row is i % 2 and column is i / 2: the five buttons land at (0,0), (1,0), (0,1), (1,1) and
    // (0,2). The button id added below is the same index, and CompareAllData switches on it.
    grid->addWidget(button, i % 2, i / 2);  // three columns, filled down
    dataTypes_->addButton(button, i);
  }
  SetDataTypeIndex(1);
  DataMemo = new QPlainTextEdit(this);
  DataMemo->setObjectName(QStringLiteral("DataMemo"));
  DataMemo->setReadOnly(true);
  DataMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  DataMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  DataMemo->setFont(QFont(QStringLiteral("Courier New"), 9));
  DataMemo->setGeometry(268, 170, 544, 344);
  SynchronizeButton = new QPushButton(QStringLiteral("&Synchronize"), this);
  SynchronizeButton->setObjectName(QStringLiteral("SynchronizeButton"));
  SynchronizeButton->setGeometry(600, 524, 100, 28);
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setGeometry(712, 524, 100, 28);

  // The activated signal comes only from a user's choice, so FillLists can set the current index
  // without triggering a refill.
  connect(NetworkCB, &QComboBox::activated, this, [this] { NetworkCBChange(); });
  connect(SectionsCheckListBox, &QListWidget::currentRowChanged, this, [this] { SectionsCheckListBoxClick(); });
  // itemChanged also fires when code sets a check state, so methods that fill or tick the list
  // block its signals first.
  connect(SectionsCheckListBox, &QListWidget::itemChanged, this,
          [this](QListWidgetItem* item) { SectionsCheckListBoxClickCheck(SectionsCheckListBox->row(item)); });
  // idClicked is not emitted by setChecked, so SetDataTypeIndex changes the choice without
  // redrawing the differences.
  connect(dataTypes_, &QButtonGroup::idClicked, this, [this] { DataTypeRGClick(); });
  connect(SelectAllButton, &QPushButton::clicked, this, [this] { SelectAllButtonClick(); });
  connect(UnselectAllButton, &QPushButton::clicked, this, [this] { UnselectAllButtonClick(); });
  connect(SynchronizeButton, &QPushButton::clicked, this, [this] { SynchronizeButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
}

// The destructor still reaches into the section list to clear its ticks, so that list must outlive
// the form unless FormDestroy has already run.
TSynchronizeWithServerForm::~TSynchronizeWithServerForm() { FormDestroy(); }

// Gives -1 when no button is checked, which CompareAllData answers with zero differences.
int TSynchronizeWithServerForm::DataTypeIndex() const { return dataTypes_->checkedId(); }

void TSynchronizeWithServerForm::SetDataTypeIndex(int index) {
  if (QAbstractButton* button = dataTypes_->button(index)) button->setChecked(true);
}

// Prepares the data before the event loop starts and gives back 2 however the dialog was closed,
// the same code that CloseButtonClick passes to done.
int TSynchronizeWithServerForm::ShowModal() {
  FormShow();
  exec();
  return 2;
}

// Sets up state in a required order: section list and engine are checked first, defaults are
// loaded and handed to the tables next, and the lists are filled last because filling them already
// runs a comparison.
void TSynchronizeWithServerForm::FormShow() {
  if (!sections_) throw std::logic_error("the synchronisation needs its list of sections");
  server_ = Server();
  if (!server_.Engine || !server_.Engine->StudySync)
    throw std::logic_error("the synchronisation needs an engine with its synchronise copies");
  // Must be set before RefillSectionList, since ShowSectionDifferences writes nothing while it is
  // false.
  shown_ = true;
  // A null report sends WriteLine to the memo on screen.
  report_ = nullptr;
  defaults_ = server_.LoadDefaults(caseId_);
  otherDefaults_ = UnassignedItems(core::kStudyDefaultsItems);
  HandDefaults();
  FillLists();
  RefillSectionList();
}

// NULL columns on either side read as the network's defaults.
void TSynchronizeWithServerForm::HandDefaults() {
  // Local and server tables get identical records, so a column that is empty on both sides is
  // described with the same value.
  tables::TDBBaseEngine& e = *server_.Engine;
  e.Study->SetDefaultValues(defaults_, otherDefaults_);
  e.StudySync->SetDefaultValues(defaults_, otherDefaults_);
  e.StudCab->SetDefaultValues(defaults_, otherDefaults_);
  e.StudCabSync->SetDefaultValues(defaults_, otherDefaults_);
  e.CablesInstallation->SetDefaultValues(defaults_);
  e.CablesInstallationSync->SetDefaultValues(defaults_);
}

// Clears the ticks because they are stored in the shared section objects and would otherwise still
// be set the next time the list is shown. Setting sections_ to null makes a second call do
// nothing.
void TSynchronizeWithServerForm::FormDestroy() {
  if (!sections_) return;
  for (int i = 0; i < sections_->Count(); ++i) sections_->GetItem(i)->SetSyncChecked(false);
  sections_ = nullptr;
}

// Collects each network name once, in the order of the sections. The section rows themselves come
// from RefillSectionList, which callers run afterwards.
void TSynchronizeWithServerForm::FillLists() {
  NetworkCB->clear();
  SectionsCheckListBox->clear();
  for (int i = 0; i < sections_->Count(); ++i) {
    const QString name = sections_->GetItem(i)->GetNetworkName();
    if (NetworkCB->findText(name, Qt::MatchExactly) < 0) NetworkCB->addItem(name);
  }
  // "All" is offered only when there is a choice: networks A and B give All, A, B, while a single
  // network A gives just A. RefillSectionList relies on this when it treats a count of one or less
  // as no filter.
  if (NetworkCB->count() > 1) NetworkCB->insertItem(0, QStringLiteral("All"));
  NetworkCB->setCurrentIndex(NetworkCB->count() > 0 ? 0 : -1);
}

void TSynchronizeWithServerForm::NetworkCBChange() { RefillSectionList(); }

void TSynchronizeWithServerForm::RefillSectionList() {
  // Clearing, adding and selecting rows would each emit signals and start a comparison against
  // both databases. With them blocked, the single call at the end does the work once.
  const QSignalBlocker blocker(SectionsCheckListBox);
  SectionsCheckListBox->clear();
  const bool every = NetworkCB->count() <= 1 || NetworkCB->currentText() == QLatin1String("All");
  for (int i = 0; i < sections_->Count(); ++i) {
    const TParvoSectionInfo& section = *sections_->GetItem(i);
    if (!every && section.GetNetworkName() != NetworkCB->currentText()) continue;
    auto* item = new QListWidgetItem(section.GetTitle(), SectionsCheckListBox);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The tick is restored from the section, so it survives switching to another network and back.
    item->setCheckState(section.GetSyncChecked() ? Qt::Checked : Qt::Unchecked);
  }
  if (SectionsCheckListBox->count() > 0) SectionsCheckListBox->setCurrentRow(0);
  ShowSectionDifferences();
}

void TSynchronizeWithServerForm::SectionsCheckListBoxClick() { ShowSectionDifferences(); }

void TSynchronizeWithServerForm::SectionsCheckListBoxClickCheck(int row) {
  QListWidgetItem* item = SectionsCheckListBox->item(row);
  if (!item) return;
  // The row's title is the only link from the list back to its section, so the item text must stay
  // exactly what GetTitle returned.
  if (TParvoSectionInfo* section = sections_->FindByTitle(item->text()))
    section->SetSyncChecked(item->checkState() == Qt::Checked);
  // Ticking a box need not select its row. The row is made current with signals blocked, so the
  // differences shown belong to the ticked section and are computed once.
  if (SectionsCheckListBox->currentRow() != row) {
    const QSignalBlocker blocker(SectionsCheckListBox);
    SectionsCheckListBox->setCurrentRow(row);
  }
  ShowSectionDifferences();
}

void TSynchronizeWithServerForm::DataTypeRGClick() { ShowSectionDifferences(); }

void TSynchronizeWithServerForm::SelectAllButtonClick() { SetEveryCheck(true); }

void TSynchronizeWithServerForm::UnselectAllButtonClick() { SetEveryCheck(false); }

// Changes only the rows now listed; sections hidden by the network filter keep their ticks and
// still take part in a synchronization, which walks the whole section list.
void TSynchronizeWithServerForm::SetEveryCheck(bool checked) {
  {
    const QSignalBlocker blocker(SectionsCheckListBox);
    for (int row = 0; row < SectionsCheckListBox->count(); ++row) {
      QListWidgetItem* item = SectionsCheckListBox->item(row);
      item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
      // With the list's signals blocked, the itemChanged handler doesn't run, so the tick has to
      // be stored in the section here.
      if (TParvoSectionInfo* section = sections_->FindByTitle(item->text())) section->SetSyncChecked(checked);
    }
  }
  ShowSectionDifferences();
}

void TSynchronizeWithServerForm::CloseButtonClick() { done(2); }

// Rebuilds both memos for the current row. The memos are cleared before the early returns, so text
// from a previous section never stays when nothing is selected.
void TSynchronizeWithServerForm::ShowSectionDifferences() {
  HeaderMemo->clear();
  DataMemo->clear();
  if (!shown_ || SectionsCheckListBox->count() == 0) return;
  QListWidgetItem* item = SectionsCheckListBox->currentItem();
  if (!item) return;
  const TParvoSectionInfo* section = sections_->FindByTitle(item->text());
  if (!section) return;
  HeaderMemo->appendPlainText(QStringLiteral("Section to synchronize: ") + section->GetTitle() + QStringLiteral("( ") +
                              section->GetBoroughName() + QStringLiteral(" )"));
  HeaderMemo->appendPlainText(QString());
  HeaderMemo->appendPlainText(QStringLiteral("Selected for synchronization: ") +
                              (item->checkState() == Qt::Checked ? QStringLiteral("YES") : QStringLiteral("NO")));
  HeaderMemo->appendPlainText(QStringLiteral("Local database (") + server_.LocalDatabase +
                              QStringLiteral(") vs Server database(") + server_.ServerDatabase + u')');
  int total = 0;
  ServerKeys keys;
  // The comparisons depend on the rows and keys that this lookup leaves behind, so they run only
  // when it succeeds.
  if (LocateServerSection(*section, keys)) total = CompareAllData(*section, keys);
  WriteLine(QString());
  WriteLine(QString());
  WriteLine(QString::number(total) + QStringLiteral(" difference(s) found through all data"));
  WriteLine(QString());
  // Appending text leaves the view at the bottom; moving the cursor brings the first difference
  // into sight.
  DataMemo->moveCursor(QTextCursor::Start);
}

// Finds the server's counterpart of a local section. The ids are not assumed equal: the local
// section gives its two ends, the ends give the server's section id, and that id gives the
// server's study and execution number. On success the local and server study rows are both
// positioned and keys is filled; on failure keys may be partly filled and must not be used.
bool TSynchronizeWithServerForm::LocateServerSection(const TParvoSectionInfo& section, ServerKeys& keys) {
  tables::TDBBaseEngine& e = *server_.Engine;
  if (!e.Study->Locate(section.GetIdStudy(), section.GetExecuNo())) return false;
  if (!e.Section->FindSection(section.GetSectionId())) return false;
  const QString fromId = e.Section->GetFromId();
  const QString toId = e.Section->GetToId();
  // The second lookup uses the section id found by the first, so the short-circuit order matters.
  if (!e.SectionSync->GetSectionIdByEnds(fromId, toId) || !e.SectionIntSync->FindSection(e.SectionSync->GetSectionId())) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("Section ") + section.GetTitle() +
                                      QStringLiteral(" not found from ORACLE Server Database!"));
    return false;
  }
  keys.IdStudy = e.SectionIntSync->GetIdStudy();
  keys.ExecuNo = e.SectionIntSync->GetExecuNo();
  if (!e.StudySync->Locate(keys.IdStudy, keys.ExecuNo)) return false;
  e.StudySync->SetDefaultValues(defaults_, otherDefaults_);
  return true;
}

// Runs the comparison for the chosen data kind and returns its number of differences; kind 0 adds
// up all four groups. SynchronizeButtonClick bypasses this method, so a synchronization covers
// each group whatever kind is selected.
int TSynchronizeWithServerForm::CompareAllData(const TParvoSectionInfo& section, const ServerKeys& keys) {
  switch (DataTypeIndex()) {
    case 0:
      return CompareGeneralData() + CompareHeatSourceData() + CompareSpecificInstallationData(section, keys) +
             CompareInstallationData(section, keys);
    case 1: return CompareGeneralData();
    case 2: return CompareHeatSourceData();
    case 3: return CompareSpecificInstallationData(section, keys);
    case 4: return CompareInstallationData(section, keys);
    default: return 0;
  }
}

// Single outlet for comparison text. Switching report_ is enough to make the same comparison code
// produce either the screen view or the report.
void TSynchronizeWithServerForm::WriteLine(const QString& text) {
  if (report_)
    *report_ << text << '\n';
  else
    DataMemo->appendPlainText(text);
}

void TSynchronizeWithServerForm::WriteGroupHeading(const QString& heading, bool separated) {
  if (separated) {
    if (report_) WriteLine(kLongRule);
    WriteLine(QString());
  }
  WriteLine(heading);
  // Counts the heading's blanks so that the dashes start under its first letter: a 10-character
  // heading with 4 leading blanks gets 4 blanks and 6 dashes. Trailing blanks would be counted
  // too, so headings must have none.
  const int blanks = static_cast<int>(heading.size() - QString(heading).trimmed().size());
  WriteLine(QString(blanks, u' ') + QString(heading.size() - blanks, u'-'));
  WriteLine(QString());
}

void TSynchronizeWithServerForm::WriteNoDifference(int emptyLinesBefore) {
  for (int i = 0; i < emptyLinesBefore; ++i) WriteLine(QString());
  WriteLine(QStringLiteral("No difference found"));
  WriteLine(QString());
  if (!report_) WriteLine(kShortRule);
}

// Increments the caller's counter and uses it for layout: the rule is written before the second
// and later differences, not before the first. A caller that starts a new counter, as is done per
// cable, therefore starts without a rule.
void TSynchronizeWithServerForm::WriteDifference(const QString& localText, const QString& serverText, int& counter) {
  ++counter;
  if (counter > 1) WriteLine(kShortRule);
  WriteLine(QString());
  WriteLine(WithSide(localText, QStringLiteral("LOCAL ")));
  WriteLine(WithSide(serverText, QStringLiteral("SERVER")));
  WriteLine(QString());
}

namespace {

// Tests the columns in the order given and describes only those that differ, always local first.
// Both tables must already stand on the rows to compare, and the write callback is what increments
// the counter.
template <class Table, class Write>
void CompareColumns(Table& local, Table& server, std::initializer_list<ColumnCheck<Table>> checks, int& counter,
                    Write write) {
  for (const ColumnCheck<Table>& check : checks) {
    if (SameValue(local, server, QLatin1String(check.column), check.twoDecimals)) continue;
    write((local.*check.describe)(), (server.*check.describe)(), counter);
  }
}

}  // namespace

// Compares the study row of both sides column by column, using the rows that LocateServerSection
// left current. The returned count also tells the synchronization whether the study record must be
// copied.
int TSynchronizeWithServerForm::CompareGeneralData() {
  using S = tables::TDBBaseTableStudy;
  WriteGroupHeading(QStringLiteral("                     Show differences found for GENERAL DATA"), false);
  int counter = 0;
  CompareColumns<S>(*server_.Engine->Study, *server_.Engine->StudySync,
                    {{"AMBIENT", &S::DescribeAmbient},
                     {"RHOS", &S::DescribeRhos},
                     {"AXB", &S::DescribeAxb},
                     {"ALB", &S::DescribeAlb},
                     {"RHOB", &S::DescribeRhob},
                     {"TEMTOL", &S::DescribeTemTol},
                     {"AMPTOL", &S::DescribeAmpTol},
                     {"MAXNIT", &S::DescribeMaxNit},
                     {"DUCT", &S::DescribeDuct},
                     {"DUCTBANK", &S::DescribeDuctbank},
                     {"RHD", &S::DescribeRhd},
                     {"DUCTBANKID", &S::DescribeDuctbankId},
                     {"DUCTYPOS", &S::DescribeDuctYPos},
                     {"OPTICALC", &S::DescribeOptiCalc},
                     {"UPDUCTFLAG", &S::DescribeUpDuctFlag}},
                    counter, [this](const QString& a, const QString& b, int& c) { WriteDifference(a, b, c); });
  if (counter == 0) WriteNoDifference(1);
  return counter;
}

// Works on the same two study rows as the general comparison. The results are added together
// during synchronization because both groups are covered by one copy of the study record.
int TSynchronizeWithServerForm::CompareHeatSourceData() {
  using S = tables::TDBBaseTableStudy;
  WriteGroupHeading(QStringLiteral("                  Show differences found for HEAT SOURCE DATA"), true);
  int counter = 0;
  CompareColumns<S>(*server_.Engine->Study, *server_.Engine->StudySync,
                    {{"EXTHEAT", &S::DescribeExtHeat},
                     {"HEATEMP", &S::DescribeHeatemp},
                     {"XLHEAT", &S::DescribeXlHeat},
                     {"YLHEAT", &S::DescribeYlHeat},
                     {"DIAHEAT", &S::DescribeDiaHeat},
                     {"TR_HEATSRC", &S::DescribeTrHeatSrc},
                     {"HEATSRC_ID", &S::DescribeHeatSrcId},
                     {"HEATSRC_SF", &S::DescribeHeatSrcSf}},
                    counter, [this](const QString& a, const QString& b, int& c) { WriteDifference(a, b, c); });
  if (counter == 0) WriteNoDifference(1);
  return counter;
}

// Walks the local cables and looks up each one on the server by its id, so the two sides need not
// be in the same order. The result adds the differences per cable: two in the first, a second
// cable missing on the server and none in the third give 2 + 1 + 0 = 3.
int TSynchronizeWithServerForm::CompareSpecificInstallationData(const TParvoSectionInfo& section,
                                                                const ServerKeys& keys) {
  using C = tables::TDBBaseTableCables;
  tables::TDBBaseEngine& e = *server_.Engine;
  C& local = *e.StudCab;
  C& server = *e.StudCabSync;
  WriteGroupHeading(QStringLiteral("             Show differences found for SPECIFIC INSTALLATION DATA"), true);
  // Reset on each call, because the synchronization reads it straight afterwards to decide whether
  // the spacing table is copied as well.
  spacingsDiffer_ = false;
  int group = 0;
  const auto write = [this](const QString& a, const QString& b, int& c) { WriteDifference(a, b, c); };
  if (local.SelectExecution(section.GetIdStudy(), section.GetExecuNo())) {
    for (; !local.Eof(); local.MoveBy(1)) {
      const QString idCab = local.GetIdCab();
      if (!server.SelectStudyCable(keys.IdStudy, keys.ExecuNo, idCab)) {
        ++group;  // a cable the master lacks: the whole set is copied
        continue;
      }
      int cable = 0;
      WriteLine(QStringLiteral("Show differences of cable:"));
      WriteLine(QString());
      WriteLine(QStringLiteral("   Cable ID: ") + idCab);
      const bool inLibrary = e.Cables && e.Cables->Locate(idCab);
      if (inLibrary) WriteLine(QStringLiteral("   Cable Title: ") + e.Cables->GetCabTitle());
      // The limit is strict: a voltage of 1000 is not primary, 13000 is. A cable absent from the
      // library counts as neither primary nor three-core.
      const bool primary = inLibrary && e.Cables->GetVoltage() > 1000.0;
      const bool threeCore = inLibrary && e.Cables->GetNumbCon() == 3;
      // Both sides get the choice derived from the local cable library, so empty columns are
      // filled in by the same rule.
      local.SetDefaultsChoice(primary);
      server.SetDefaultsChoice(primary);
      if (Read(defaults_, network_default::UsePrimLossFactor) == 0) {
        QString networkId = e.CablesInstallation->GetNetworkIdOfCable(section.GetIdStudy(), section.GetExecuNo(), idCab);
        // With no network recorded for the cable, the study id serves as the key for the factor
        // lookup.
        if (networkId.trimmed().isEmpty()) networkId = section.GetIdStudy();
        double loadFactor = 0.0;
        double lossFactor = 0.0;
        if (e.NetworkFactors && e.NetworkFactors->FindNetworkFactors(networkId.trimmed(), loadFactor, lossFactor)) {
          Write(defaults_, network_default::NetworkLoadFactor, loadFactor);
          Write(defaults_, network_default::NetworkLossFactor, lossFactor);
          // The tables are given the record again after it changes, so that the descriptions below
          // work from the network's own factors.
          local.SetDefaultValues(defaults_, otherDefaults_);
          server.SetDefaultValues(defaults_, otherDefaults_);
        }
      }
      WriteLine(QString());
      WriteLine(QString());
      CompareColumns<C>(local, server, {{"INSTSPEC", &C::DescribeInstSpec}}, cable, write);
      // Set before BONDING is described, because its default depends on whether the cable has
      // three cores.
      local.SetDefaultBondingFlag(threeCore);
      server.SetDefaultBondingFlag(threeCore);
      CompareColumns<C>(local, server,
                        {{"BONDING", &C::DescribeBonding},
                         {"LOSFACT", &C::DescribeLosFact},
                         {"TRANSPO", &C::DescribeTranspo},
                         {"MINSECLE", &C::DescribeMinSecLe},
                         {"SECSPAC", &C::DescribeSecSpac}},
                        cable, write);
      // Only when both sides hold -1, the mark for user-defined spacing, are the separate spacing
      // tables compared. If just one side holds it, the SECSPAC check above has already reported
      // the difference.
      if (local.GetSecSpac() == -1 && server.GetSecSpac() == -1) {
        tables::TDBBaseTableAlsss& localSpacings = *e.Alsss;
        tables::TDBBaseTableAlsss& serverSpacings = *e.AlsssSync;
        const bool localFound = localSpacings.Locate(section.GetIdStudy(), section.GetExecuNo(), idCab);
        const bool serverFound = serverSpacings.Locate(keys.IdStudy, keys.ExecuNo, idCab);
        for (int pair = 1; pair <= tables::kSpacingPairs; ++pair) {
          // A missing spacing row reads as zeros, so it equals a stored row whose values are all
          // zero.
          const double localAls = localFound ? localSpacings.GetAls(pair) : 0.0;
          const double localSs = localFound ? localSpacings.GetSs(pair) : 0.0;
          const double serverAls = serverFound ? serverSpacings.GetAls(pair) : 0.0;
          const double serverSs = serverFound ? serverSpacings.GetSs(pair) : 0.0;
          if (localAls == serverAls && localSs == serverSs) continue;
          spacingsDiffer_ = true;
          WriteDifference(
              QStringLiteral("User defined ALS and SS for section spacing (LOCAL): ") + Spacing(localAls, localSs),
              QStringLiteral("User defined ALS and SS for section spacing (SERVER): ") + Spacing(serverAls, serverSs),
              cable);
          // The first differing pair is enough: the spacing adds at most one difference per cable,
          // even if pairs 2 and 5 both differ, and the whole row is shown to need copying.
          break;
        }
      }
      CompareColumns<C>(local, server, {{"ALOS", &C::DescribeAlos}, {"AM", &C::DescribeAm}, {"AN", &C::DescribeAn}},
                        cable, write);
      if (cable == 0) {
        WriteLine(QString());
        WriteLine(QStringLiteral("   No difference found"));
        WriteLine(QString());
        WriteLine(kShortRule);
      }
      // The cable's own count joins the total only here, so the layout of each cable starts from
      // zero.
      group += cable;
    }
  }
  if (group == 0) WriteNoDifference(2);
  return group;
}

// Compares the installed cables row by row after selecting both executions by circuit. Load factor
// defaults depend on the cable of each row, so they are set inside the loop, before LOADFACTOR is
// compared.
int TSynchronizeWithServerForm::CompareInstallationData(const TParvoSectionInfo& section, const ServerKeys& keys) {
  using I = tables::TDBBaseTableCablesInstallation;
  tables::TDBBaseEngine& e = *server_.Engine;
  I& local = *e.CablesInstallation;
  I& server = *e.CablesInstallationSync;
  WriteGroupHeading(QStringLiteral("                  Show differences found for INSTALLATION DATA"), true);
  int counter = 0;
  const auto write = [this](const QString& a, const QString& b, int& c) { WriteDifference(a, b, c); };
  // These stay at zero for a side that has no calculation row, and are then used as that side's
  // load defaults.
  double localPrim = 0.0, localSec = 0.0, serverPrim = 0.0, serverSec = 0.0;
  if (e.Calctype->Locate(section.GetIdStudy(), section.GetExecuNo())) {
    localPrim = e.Calctype->GetPrimLoad();
    localSec = e.Calctype->GetSecLoad();
  }
  if (e.CalctypeSync->Locate(keys.IdStudy, keys.ExecuNo)) {
    serverPrim = e.CalctypeSync->GetPrimLoad();
    serverSec = e.CalctypeSync->GetSecLoad();
  }
  const bool localRows = local.SelectExecutionByCircuit(section.GetIdStudy(), section.GetExecuNo());
  const bool serverRows = server.SelectExecutionByCircuit(keys.IdStudy, keys.ExecuNo);
  // Rows are paired by position, first with first, not by key. That is why identifying columns
  // such as FEEDERID, CIRCUIT and IDCAB are among those compared.
  for (; localRows && serverRows && !local.Eof() && !server.Eof(); local.MoveBy(1), server.MoveBy(1)) {
    CompareColumns<I>(local, server,
                      {{"FEEDERID", &I::DescribeFeederId},
                       {"CIRCUIT", &I::DescribeCircuit},
                       {"PHASEID", &I::DescribePhaseId},
                       {"IDCAB", &I::DescribeIdCab},
                       {"XL", &I::DescribeXl, true},
                       {"YL", &I::DescribeYl, true},
                       {"REFFRAC", &I::DescribeRefFrac}},
                      counter, write);
    const QString idCab = local.GetIdCab();
    const bool localPrimary = e.Cables && e.Cables->Locate(idCab) && e.Cables->GetVoltage() > 1000.0;
    // The server row is classified through the server's own cable library, using the local row's
    // cable id.
    const bool serverPrimary = e.CablesSync && e.CablesSync->Locate(idCab) && e.CablesSync->GetVoltage() > 1000.0;
    local.SetLoadFactorDefaults(localPrimary, localPrim, localSec);
    server.SetLoadFactorDefaults(serverPrimary, serverPrim, serverSec);
    double loadFactor = 0.0;
    double lossFactor = 0.0;
    if (localPrimary && e.NetworkFactors &&
        e.NetworkFactors->FindNetworkFactors(local.GetNetworkId().trimmed(), loadFactor, lossFactor)) {
      Write(defaults_, network_default::NetworkLoadFactor, loadFactor);
      local.SetDefaultValues(defaults_);
      server.SetDefaultValues(defaults_);
    }
    CompareColumns<I>(local, server,
                      {{"LOADFACTOR", &I::DescribeLoadFactor},
                       {"LAYOUT", &I::DescribeLayout},
                       {"DUCTNO", &I::DescribeDuctNo},
                       {"POSITIONS", &I::DescribePositions}},
                      counter, write);
  }
  if (counter == 0) WriteNoDifference(1);
  return counter;
}

// Copies the ticked sections to the server and writes a report on the way. For each section it
// locates the counterpart, compares group by group, copies the groups with differences, takes the
// section off the list and deletes the server's results. A database error ends the run but keeps
// the report written so far.
void TSynchronizeWithServerForm::SynchronizeButtonClick() {
  tables::TDBBaseEngine& e = *server_.Engine;
  const QString name = QStringLiteral("SyncReport") +
                       QString::number(core::DateTimeToServerTime(QDateTime::currentDateTime())) +
                       QStringLiteral(".txt");
  const QString path = QDir(server_.ReportFolder).filePath(name);
  QFile file(path);
  // Declared after the file so that it is destroyed first. Nothing may be written to it until the
  // file is opened below.
  QTextStream stream(&file);
  int count = 0;
  const auto blank = [this](int n) {
    for (int i = 0; i < n; ++i) WriteLine(QString());
  };
  try {
  // Runs backwards because finished sections are removed from the list: removing index 3 shifts
  // only entries above it, which have already been visited.
  for (int index = sections_->Count() - 1; index >= 0; --index) {
    TParvoSectionInfo* section = sections_->GetItem(index);
    if (!section->GetSyncChecked()) continue;
    ServerKeys keys;
    if (!LocateServerSection(*section, keys)) continue;
    // The file is opened at the first section that can be located, so a run with nothing to do
    // leaves no empty report behind.
    if (count == 0) {
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                      QStringLiteral("Cannot create the file \"") + path + u'"');
        return;
      }
      // From here on the comparisons write to the file. The pointer refers to a local stream, so
      // it must be cleared before this method returns.
      report_ = &stream;
      const QDateTime now = QDateTime::currentDateTime();
      blank(1);
      WriteLine(QString(52, u' ') + QStringLiteral("SYNCHRONIZATION REPORT"));
      blank(2);
      WriteLine(QStringLiteral("Date: ") + QLocale().toString(now.date(), QLocale::ShortFormat));
      WriteLine(QStringLiteral("Time: ") + QLocale().toString(now.time(), QLocale::LongFormat));
      blank(2);
      WriteLine(QStringLiteral("Local database: ") + server_.LocalDatabase);
      WriteLine(QStringLiteral("Local user ID:  ") + server_.LocalUser);
      blank(1);
      WriteLine(QStringLiteral("Server database :") + server_.ServerDatabase);
      WriteLine(QStringLiteral("Server user ID  :") + server_.ServerUser);
      blank(3);
      WriteLine(QStringLiteral("List of section(s) synchronized: "));
      blank(1);
      for (int listed = sections_->Count() - 1; listed >= 0; --listed)
        if (sections_->GetItem(listed)->GetSyncChecked())
          WriteLine(QString(31, u' ') + sections_->GetItem(listed)->GetTitle());
      blank(2);
    }
    ++count;
    WriteLine(kLongRule);
    WriteLine(QStringLiteral("Synchronize section: ") + section->GetTitle() + QStringLiteral("( ") +
              section->GetBoroughName() + QStringLiteral(") "));
    blank(2);
    const QString localId = section->GetIdStudy();
    const int localExecuNo = section->GetExecuNo();
    // The comparisons move the local study row: copy from the section's own.
    const int header = CompareGeneralData() + CompareHeatSourceData();
    // Locating the local row again also guards the copy: if it isn't found, the study record is
    // left alone.
    if (header > 0 && e.Study->Locate(localId, localExecuNo)) e.StudySync->CopyExecution(e.Study, keys.IdStudy, keys.ExecuNo);
    if (CompareSpecificInstallationData(*section, keys) > 0) {
      // One difference in one cable is enough to copy the cables of the whole execution. The
      // server table does the copying, taking the local table as its source.
      e.StudCabSync->CopyExecution(e.StudCab, localId, keys.IdStudy, localExecuNo, keys.ExecuNo);
      if (spacingsDiffer_) e.AlsssSync->CopyExecution(e.Alsss, localId, keys.IdStudy, localExecuNo, keys.ExecuNo);
    }
    if (CompareInstallationData(*section, keys) > 0) {
      // The load factors belong to the calculation row but serve as defaults for the installation
      // rows, so they are copied together with them.
      e.CalctypeSync->CopyLoadFactors(e.Calctype, localId, keys.IdStudy, localExecuNo, keys.ExecuNo);
      e.CablesInstallationSync->CopyExecution(e.CablesInstallation, localId, keys.IdStudy, localExecuNo, keys.ExecuNo);
    }
    section->SetSyncChecked(false);
    section->SetModified(false);
    sections_->Remove(section);
    // Runs for each located section, even one without differences. It uses only the server keys,
    // so it doesn't depend on the section that was just removed.
    server_.DeleteServerResults(keys.IdStudy, keys.ExecuNo);
  }
  } catch (const platform::sql::SqlError& error) {
    // The report keeps what was written so far.
    stream.flush();
    file.close();
    report_ = nullptr;
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, error.Message());
    // Sections finished before the error have already left the list, so the widgets are filled
    // again to match it.
    FillLists();
    RefillSectionList();
    return;
  }
  // Reached without a report file, whether nothing was ticked or no ticked section could be
  // located.
  if (count == 0) {
    platform::ui::ShowMessageText(
        platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
        QStringLiteral("No section to synchronize. Please select at least one section before doing the "
                       "synchronization..."));
    return;
  }
  blank(2);
  WriteLine(kLongRule);
  blank(1);
  WriteLine(QStringLiteral("Synchronization done successfuly!"));
  blank(1);
  WriteLine(QStringLiteral("Total of sections synchronize: ") + QString::number(count));
  blank(1);
  // The text stream buffers its output, so it is flushed before the file is closed. Clearing
  // report_ afterwards returns WriteLine to the memo, which the refill below needs.
  stream.flush();
  file.close();
  report_ = nullptr;
  // Recorded only after a complete run; the error path leaves the previous value in place.
  reportFile_ = path;
  platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                QStringLiteral("Synchronization done successfuly! Synchronize report \"") + name +
                                    QStringLiteral("\" has been created."));
  FillLists();
  RefillSectionList();
}

}  // namespace velcor::network
