// The recycle-bin record: before a study, cable, load, shape, duct bank or
// heat source is marked deleted in an xBase table, UNDELETE.DBF remembers its
// kind, title and key, so that the navigator can recall it until a pack.
#include <QtCore/QDateTime>

#include "velcor/core/short_date_format.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/tables/undelete_table.h"

namespace velcor::core {
namespace {

struct DeletedItemColumns {
  int tag;
  const char* title;
  const char* key;
};

constexpr DeletedItemColumns kDeletedItemColumns[] = {
    {0, "STUDYTITLE", "IDSTUDY"}, {2, "CABTITLE", "IDCAB"},     {3, "TITLE", "KEYLOAD"},
    {4, "TITLE", "KEYSHAPE"},     {5, "DUCTBANK", "DUCTBANKID"}, {6, "TITLE", "HEATSRC_ID"},
};

const DeletedItemColumns* ColumnsOfKind(int tag) {
  for (const DeletedItemColumns& columns : kDeletedItemColumns)
    if (columns.tag == tag) return &columns;
  return nullptr;
}

QString FieldText(const tables::ApolloTable& table, const char* field) {
  return QString::fromStdString(table.GetFieldAsString(field));
}

QString Now() {
  const QDateTime now = QDateTime::currentDateTime();
  return DateToStr(now.date()) + QLatin1Char(' ') + now.time().toString(QStringLiteral("hh:mm:ss"));
}

void AppendDeletedItem(tables::TDBBaseTableUndelete& log, const QString& kind, const QString& title,
                       const QString& key, const QString& key2) {
  log.Append();
  log.SetId(kind);
  log.SetTitle(title);
  log.SetKey(key);
  if (!key2.isNull()) log.SetKey2(key2);
  log.SetDate(Now());
  log.Post();
}

}  // namespace

void TVelcorData::TableBeforeDelete(tables::ApolloTable& dataSet) {
  // The kind comes from the component, not from its tag: a modified table
  // keeps the tag 99 until it is reopened, and a row of kind "99" could
  // never be recalled.
  const std::pair<const tables::ApolloTable*, int> kinds[] = {{&ApolloStudy, 0}, {&ApolloCable, 2},    {&ApolloLoad, 3},
                                                              {&ApolloShape, 4}, {&ApolloDuctbank, 5}, {&ApolloHeatSource, 6}};
  const DeletedItemColumns* columns = nullptr;
  for (const auto& [component, tag] : kinds)
    if (component == &dataSet) columns = ColumnsOfKind(tag);
  if (!columns) return;

  if (!undeleteLog_) {
    undeleteLog_ = std::make_unique<tables::TDBXBaseTableUndelete>();
    undeleteLog_->SetXBaseApolloTableConnect(&ApolloUndelete);
  }
  tables::TDBBaseTableUndelete& log = *undeleteLog_;
  if (!log.Active()) log.Open();

  const QString kind = QString::number(columns->tag);
  const bool study = columns->tag == 0;
  const QString key2 = study ? FieldText(dataSet, "EXECUNO") : QString();
  AppendDeletedItem(log, kind, FieldText(dataSet, columns->title), FieldText(dataSet, columns->key), key2);
  if (study)
    AppendDeletedItem(log, QStringLiteral("1"), FieldText(dataSet, "EXECUTITLE"), FieldText(dataSet, "IDSTUDY"), key2);
  log.Close();
  log.Open();
}

}  // namespace velcor::core
