// The "Copy Tag" dialog and its run: the target tables opened through the
// engine's second objects, the highest keys of the target, the six passes and
// the close.
#include "velcor/navigator/ui/copy_tagged_form.h"
#include "velcor/navigator/ui/unfinished_copy.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <exception>
#include <initializer_list>
#include <utility>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/folders.h"
#include "velcor/navigator/ui/copy_tag_report_msg_form.h"
#include "velcor/navigator/ui/copy_tagged_neighbours.h"
#include "velcor/navigator/ui/copy_tagged_rows.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/multiple_layer_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"
#include "velcor/tables/transien_table.h"

namespace velcor::navigator {


namespace copy_tagged_form_detail {

bool TreeHasTag(QTreeWidget* tree) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if (TNavigatorForm::StateIndex(*it) == kTaggedImage) return true;
  return false;
}

// The temporary index files a run may leave in the target.
const QStringList kTemporaryIndexes = {"TEMPSt.NTX", "TEMPC.NTX", "TEMPDB.NTX", "TEMPDB2.NTX",
                                       "TEMPL.NTX",  "TEMPD.NTX", "TEMPH.NTX",  "TEMPS.NTX"};

}  // namespace copy_tagged_form_detail


TCopyTagfrm::TCopyTagfrm(const QString& targetFolder, TNavigatorForm& navigator)
    : QDialog(&navigator), TargetFolder(core::AddTrailingBackslash(targetFolder)), Navigator(navigator) {
  setObjectName(QStringLiteral("CopyTagfrm"));
  setWindowTitle(QStringLiteral("Copy Tag"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(420, 120);
  Label1 = new QLabel(QStringLiteral("Copy tag items to:"), this);
  Label1->setGeometry(12, 12, 396, 20);
  LabelTagPath = new QLabel(this);
  LabelTagPath->setObjectName(QStringLiteral("LabelTagPath"));
  LabelTagPath->setGeometry(12, 36, 396, 20);
  BitBtn3 = new QPushButton(QStringLiteral("&Ok"), this);
  BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
  BitBtn3->setGeometry(120, 76, 88, 28);
  BitBtn3->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("&Cancel"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(216, 76, 88, 28);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

TCopyTagfrm::~TCopyTagfrm() { FormClose(); }

void TCopyTagfrm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TCopyTagfrm::closeEvent(QCloseEvent* event) {
  FormClose();
  QDialog::closeEvent(event);
}

void TCopyTagfrm::FormActivate() { LabelTagPath->setText(TargetFolder); }

void TCopyTagfrm::BitBtn2Click() {
  FormClose();
  reject();
}

void TCopyTagfrm::BitBtn3Click() {
  try {
    CopyTagged();
  } catch (const std::exception& error) {
    // An error of the file or table layer ends the run; rows written stay.
    FormClose();
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QString::fromUtf8(error.what()));
    accept();
    return;
  }
  FormClose();
  if (core::FileExists(TargetFolder + QStringLiteral("dir.lok")) &&
      CopyTaggedNeighboursService()->IsStandaloneAdministrator()) {
    TCopyTagReportMsgForm messages(this);
    messages.SetTargetFolder(TargetFolder);
    messages.exec();
  }
  accept();
}

bool TCopyTagfrm::IsXBase() const { return Engine().GetKind() == tables::XBaseKind; }
tables::TDBBaseEngine& TCopyTagfrm::Engine() const { return *NavigatorNeighboursService()->Engine(); }

bool TCopyTagfrm::AnythingTagged(const TNavigatorForm& navigator) {
  for (QTreeWidget* tree : {navigator.StudyTreeView, navigator.Libraries[kCablePage].tree,
                            navigator.Libraries[kDuctbankPage].tree, navigator.Libraries[kHeatSourcePage].tree,
                            navigator.Libraries[kLoadPage].tree, navigator.Libraries[kShapePage].tree})
    if (copy_tagged_form_detail::TreeHasTag(tree)) return true;
  return false;
}

void TCopyTagfrm::CopyTagged() {
  StudiesTagged = copy_tagged_form_detail::TreeHasTag(Navigator.StudyTreeView);
  CablesTagged = copy_tagged_form_detail::TreeHasTag(Navigator.Libraries[kCablePage].tree);
  DuctbanksTagged = copy_tagged_form_detail::TreeHasTag(Navigator.Libraries[kDuctbankPage].tree);
  HeatSourcesTagged = copy_tagged_form_detail::TreeHasTag(Navigator.Libraries[kHeatSourcePage].tree);
  LoadsTagged = copy_tagged_form_detail::TreeHasTag(Navigator.Libraries[kLoadPage].tree);
  ShapesTagged = copy_tagged_form_detail::TreeHasTag(Navigator.Libraries[kShapePage].tree);
  CopyAnswer = platform::ui::IdYes;
  OpenTargetTables(StudiesTagged, CablesTagged, HeatSourcesTagged, DuctbanksTagged, ShapesTagged, LoadsTagged);
  tables::TDBBaseEngine& engine = Engine();
  if (StudiesTagged) CopyTaggedStudies();
  if (CablesTagged) CopyTaggedLibrary(*engine.Cables, ItemKind::Cable);
  if (DuctbanksTagged) CopyTaggedLibrary(*engine.Ductbank, ItemKind::Ductbank);
  if (LoadsTagged || StudiesTagged) CopyTaggedLibrary(*engine.LoadWin, ItemKind::Load);
  if (HeatSourcesTagged || StudiesTagged) CopyTaggedLibrary(*engine.HeatSource, ItemKind::HeatSource);
  if (ShapesTagged) CopyTaggedLibrary(*engine.ShapeWin, ItemKind::Shape);
  CopyDone = true;
}

void TCopyTagfrm::CopyTaggedStudies() {
  tables::TDBBaseTableStudy& study = *Engine().Study;
  if (IsXBase())
    study.First();
  else
    study.SelectAllById();
  for (study.First(); !study.Eof(); study.MoveBy(1)) {
    if (study.GetTag()) {
      QString id = study.GetIdStudy();
      CopyStudyExecution(id);
      FolderWriteStep();
    }
    if (CopyAnswer == platform::ui::IdCancel) break;
  }
}

void TCopyTagfrm::CopyTaggedLibrary(tables::TDBBaseTable& source, ItemKind kind) {
  if (CopyAnswer == platform::ui::IdCancel) return;
  copy_tagged_detail::ShowAllRows(source);
  for (; !source.Eof(); source.MoveBy(1)) {
    if (source.GetColumnValue(QStringLiteral("TAG")).toBool()) {
      const int row = source.RecNo();
      QString key;
      CopyItem(kind, true, key);
      FolderWriteStep();
      // A copy may have read the table again (SQL): back to the row in hand.
      if (!IsXBase() && source.RecNo() != row) {
        copy_tagged_detail::ShowAllRows(source);
        source.MoveBy(row - source.RecNo());
      }
    }
    if (CopyAnswer == platform::ui::IdCancel) break;
  }
}

// --- Target tables.

void TCopyTagfrm::OpenTarget(tables::TDBBaseTable* second, tables::TDBBaseTable* current) {
  if (IsXBase()) {
    auto component = std::make_unique<tables::ApolloTable>();
    const tables::ApolloTable* used = current->GetXBaseApolloTableConnect();
    component->DatabaseName = TargetFolder;
    component->TableName = used ? used->TableName : current->GetTableName();
    component->TableType = used ? used->TableType : QStringLiteral("NTX");
    component->Exclusive = true;
    second->SetXBaseApolloTableConnect(component.get());
    TargetTables.push_back({second, std::move(component)});
  } else {
    TargetTables.push_back({second, nullptr});
  }
  second->Open();
  if (IsXBase()) second->GetXBaseTable()->SetHideDeleted(true);
}

void TCopyTagfrm::OpenTargetTables(bool studies, bool cables, bool heatSources, bool ductbanks, bool shapes,
                                   bool loads) {
  platform::ui::HourglassCursor hourglass;
  tables::TDBBaseEngine& engine = Engine();
  if (!IsXBase()) {
    engine.Study2->SetDataPath(TargetFolder);
    for (auto [second, current] : std::initializer_list<std::pair<tables::TDBBaseTable*, tables::TDBBaseTable*>>{
             {engine.Study2, engine.Study},
             {engine.Calctype2, engine.Calctype},
             {engine.CablesInstallation2, engine.CablesInstallation},
             {engine.Transien2, engine.Transien},
             {engine.MultipleLayerInstallation2, engine.MultipleLayerInstallation},
             {engine.StudCab2, engine.StudCab},
             {engine.Alsss2, engine.Alsss},
             {engine.Cables2, engine.Cables},
             {engine.Ductbank2, engine.Ductbank},
             {engine.HeatSource2, engine.HeatSource},
             {engine.LoadWin2, engine.LoadWin},
             {engine.DayWin2, engine.DayWin},
             {engine.ShapeWin2, engine.ShapeWin}})
      OpenTarget(second, current);
  } else {
    const auto indexed = [this](tables::TDBBaseTable& table, const char* file, const char* key) {
      if (core::FileExists(TargetFolder + QLatin1String(file)))
        table.OpenIndex(QLatin1String(file));
      else
        table.CreateIndex(QLatin1String(file), QLatin1String(key), QString(), false, 0);
    };
    if (studies) {
      OpenTarget(engine.Study2, engine.Study);
      OpenTarget(engine.Calctype2, engine.Calctype);
      indexed(*engine.Calctype2, "CALCTYPE.NTX", "IDSTUDY+STR(EXECUNO)");
      OpenTarget(engine.Transien2, engine.Transien);
      indexed(*engine.Transien2, "TRANSIEN.NTX", "IDSTUDY+STR(EXECUNO)");
      OpenTarget(engine.StudCab2, engine.StudCab);
      // Both study-cable indexes follow the rows appended.
      if (core::FileExists(TargetFolder + QStringLiteral("STUDCAB.NTX")) &&
          core::FileExists(TargetFolder + QStringLiteral("STUDCAB2.NTX"))) {
        engine.StudCab2->OpenIndex(QStringLiteral("STUDCAB.NTX"));
        engine.StudCab2->OpenIndex(QStringLiteral("STUDCAB2.NTX"));
      } else {
        engine.StudCab2->CreateIndex(QStringLiteral("STUDCAB.NTX"), QStringLiteral("IDSTUDY+STR(EXECUNO)+IDCAB"),
                                     QString(), false, 0);
        engine.StudCab2->CreateIndex(QStringLiteral("STUDCAB2.NTX"), QStringLiteral("IDCAB"), QString(), false, 0);
      }
      OpenTarget(engine.Alsss2, engine.Alsss);
      indexed(*engine.Alsss2, "ALSSS.NTX", "IDSTUDY+STR(EXECUNO)+IDCAB");
    }
    if (studies || cables) OpenTarget(engine.Cables2, engine.Cables);
    if (studies || ductbanks) OpenTarget(engine.Ductbank2, engine.Ductbank);
    if (studies || heatSources) OpenTarget(engine.HeatSource2, engine.HeatSource);
    if (studies || loads || heatSources) OpenTarget(engine.DayWin2, engine.DayWin);
    if (studies || loads) OpenTarget(engine.LoadWin2, engine.LoadWin);
    if (studies || loads || heatSources || shapes) OpenTarget(engine.ShapeWin2, engine.ShapeWin);
  }
  if (studies || heatSources) TargetMaxHeatSourceKey = MaxKey(ItemKind::HeatSource);
  if (studies || loads) TargetMaxLoadKey = MaxKey(ItemKind::Load);
  if (studies || loads || heatSources || shapes) TargetMaxShapeKey = MaxKey(ItemKind::Shape);
  if (!IsXBase() && NewDatabase) EmptyTargetDatabase();
}

QString TCopyTagfrm::MaxKey(ItemKind kind) {
  tables::TDBBaseEngine& engine = Engine();
  switch (kind) {
    case ItemKind::Load: return copy_tagged_detail::HighestKeyNumber(*engine.LoadWin2, QStringLiteral("KEYLOAD"));
    case ItemKind::Shape: return copy_tagged_detail::HighestKeyNumber(*engine.ShapeWin2, QStringLiteral("KEYSHAPE"));
    case ItemKind::HeatSource:
      return copy_tagged_detail::HighestKeyNumber(*engine.HeatSource2, QStringLiteral("HEATSRC_ID"),
                                                  QStringLiteral("H"));
    default: return QStringLiteral("0");
  }
}

QString TCopyTagfrm::NextFreeKey(ItemKind kind) {
  tables::TDBBaseEngine& engine = Engine();
  // Day portions are keyed by load and heat-source keys alike: a portion
  // left under a key must not join the new item.
  const bool curve = kind == ItemKind::Load || kind == ItemKind::HeatSource;
  tables::TDBBaseTable& target = kind == ItemKind::Load ? static_cast<tables::TDBBaseTable&>(*engine.LoadWin2)
                                 : curve                ? static_cast<tables::TDBBaseTable&>(*engine.HeatSource2)
                                                        : static_cast<tables::TDBBaseTable&>(*engine.ShapeWin2);
  const QString column = kind == ItemKind::Load ? QStringLiteral("KEYLOAD")
                         : curve                ? QStringLiteral("HEATSRC_ID")
                                                : QStringLiteral("KEYSHAPE");
  const QString prefix = kind == ItemKind::HeatSource ? QStringLiteral("H") : QString();
  QString& highest = kind == ItemKind::Load ? TargetMaxLoadKey : curve ? TargetMaxHeatSourceKey : TargetMaxShapeKey;
  long long n = highest.toLongLong();
  QString key;
  do {
    key = prefix + QString::number(++n);
  } while (copy_tagged_detail::KeyInUse(target, column, key) ||
           (curve && copy_tagged_detail::KeyInUse(*engine.DayWin2, QStringLiteral("KEYLOAD"), key)));
  highest = QString::number(n);
  return key;
}

void TCopyTagfrm::EmptyTargetDatabase() {
  tables::TDBBaseEngine& engine = Engine();
  for (tables::TDBBaseTable* table : std::initializer_list<tables::TDBBaseTable*>{
           engine.Cables2, engine.LoadWin2, engine.ShapeWin2, engine.DayWin2, engine.HeatSource2, engine.Study2,
           engine.StudCab2, engine.Calctype2, engine.CablesInstallation2, engine.Alsss2, engine.Transien2,
           engine.Ductbank2, engine.MultipleLayerInstallation2})
    copy_tagged_detail::DeleteSqlRows(*table);
}

void TCopyTagfrm::TemporaryIndex(tables::TDBBaseTable& target, const char* file, const char* key) {
  if (!IsXBase()) return;
  target.CloseIndexes();
  target.CreateIndex(QLatin1String(file), QLatin1String(key), QString(), false, 0);
}

void TCopyTagfrm::DeleteTargetFiles(const QStringList& names) const {
  if (!IsXBase()) return;
  for (const QString& name : names)
    if (core::FileExists(TargetFolder + name))
      platform::os::DeleteFile(platform::os::NativePath((TargetFolder + name).toStdString()));
}

void TCopyTagfrm::CloseTargetTables() {
  for (TargetBinding& binding : TargetTables) {
    binding.table->Close();
    if (binding.component) binding.table->SetXBaseApolloTableConnect(nullptr);
  }
  TargetTables.clear();
}

void TCopyTagfrm::FormClose() {
  if (Closed) return;
  Closed = true;
  CloseTargetTables();
  DeleteTargetFiles(copy_tagged_form_detail::kTemporaryIndexes);
}

}  // namespace velcor::navigator
