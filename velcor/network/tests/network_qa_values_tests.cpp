// The network's values a QA comparison reads of a section, per kind.
#include <gtest/gtest.h>

#include "velcor/network/network_quality_assurance.h"
#include "velcor/network/section_records.h"
#include "velcor/network/tests/result_tables_fixture.h"

namespace velcor::network {
namespace {

QStringList QaValueTexts(const QVariantList& values) {
  QStringList texts;
  for (const QVariant& row : values) {
    QStringList items;
    for (const QVariant& item : row.toList()) items << QString::number(item.toDouble());
    texts << items.join(u'/');
  }
  return texts;
}

TEST_F(ResultTables, QaValuesOfEachKindKeepTheCaseTheLoadTypeAndZeroAnErrorRow) {
  // Each wanted row has neighbours that differ in one key only, such as load type 1, contingency
  // C2 or case 4. A query that forgot that condition would return an extra row and fail the
  // comparison.
  Seed({"INSERT INTO SS_RPT_AMPTEMP_FOR_AMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, CONDTEMP, "
        "AMPACITY) VALUES (3, 2, '[BASE-CASE]', 'N01', 1, 1, 90, 510), (3, 1, '[BASE-CASE]', 'N01', 1, 1, 70, 1)",
        "INSERT INTO SS_RPT_AMPTEMP_FOR_TEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, CONDTEMP, "
        "AMPACITY) VALUES (3, 2, 'C1', 'N01', 1, 1, 61.5, 300), (3, 2, 'C2', 'N01', 1, 1, 99, 1),"
        " (3, 0, 'C1', 'N01', 1, 1, 55, 280)",
        "INSERT INTO TR_RPT_AMP_GIVEN_TIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, SEGMENTNO, ITERNO, "
        "CIRCUITNO, CABINDEX, MAXFACT, AMPACITY, ATTAINEDTEMP, ERRMSG) VALUES "
        "(3, 1, 'C1', 'N01', 1, 1, 1, 1, 1, 1.2, 500, 88, NULL), (3, 1, 'C1', 'N01', 1, 1, 1, 2, 1, 1.3, 450, 91, "
        "'No valid solution!'), (4, 1, 'C1', 'N01', 1, 1, 1, 1, 1, 9, 9, 9, NULL)",
        "INSERT INTO TR_RPT_MAXTIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, MAXTIME, MAXTEMP) "
        "VALUES (3, 0, 'C1', 'N01', 1, 1, 12.5, 101)"});
  const TParvoSectionInfo section(QStringLiteral("N01"), 1, 101, QStringLiteral("Sec A"));
  const struct {
    int kind;
    int mode;
    QStringList expected;
  } cases[] = {{1, 0, {"90/510"}},
               {2, 0, {"61.5/300"}},
               {4, 0, {"55/280"}},
               {5, 1, {"1.2/500/88", "0/0/0"}},
               {16, 0, {"101/12.5"}}};
  // C1 is passed for each kind, yet kind 1 reads the base-case row. Kinds 1 and 2 find load type
  // 2, kinds 4 and 16 load type 0, and kind 5 load type 1. The row with an error text keeps its
  // place as 0/0/0 and not 1.3/450/91, so row positions still line up. Kind 16 gives the
  // temperature before the time, 101/12.5.
  for (const auto& c : cases)
    EXPECT_EQ(QaValueTexts(ReadNetworkQaValues(*engine, 3, c.kind, c.mode, section, QStringLiteral("C1"))), c.expected)
        << c.kind;
}

}  // namespace
}  // namespace velcor::network
