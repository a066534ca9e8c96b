#pragma once
// A record of four cables in three circuits for the transient data tests:
// circuits 1 and 3 on design "HOT" (emergency temperature 105), circuit 2 on
// design "COLD" (emergency temperature 0, which counts as 110).

#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"

namespace velcor::loads::testing {

class TransientRecord {
 public:
  TransientRecord() {
    using execution::testing::CableRow;
    window.SetCables({CableRow(1, "A", "HOT", 0, 1, 500), CableRow(1, "B", "HOT", 0.2, 1, 500),
                      CableRow(2, "A", "COLD", 0.4, 1, 500), CableRow(3, "A", "HOT", 0.6, 1, 500)});
    QVariantList cold = execution::testing::Design("COLD");
    cold[design::TrTemp] = 0;
    window.AddDesign(execution::testing::Design("HOT"), execution::testing::Specific("HOT"));
    window.AddDesign(cold, execution::testing::Specific("COLD"));
    SetLoadFactors({1.0, 0.8, 1.25, 0.0});
  }

  // The load scaling factor of each cable, in table order.
  void SetLoadFactors(const QList<double>& factors) {
    for (int i = 0; i < factors.size(); ++i)
      window.SetCableField(i, cable::LoadAssignment, QVariantList{QStringLiteral("L1"), 1, factors.at(i), 0.0});
  }
  // Adds a cable of a new circuit 4 (design "COLD", factor 0.5) before the end of the table.
  void AddFourthCircuit() {
    QVariantList table = Record().GeneralData.at(general::CableTable).toList();
    QVariantList row = execution::testing::CableRow(4, "A", "COLD", 0.8, 1, 500);
    row[cable::LoadAssignment] = QVariantList{QStringLiteral("L1"), 1, 0.5, 0.0};
    const int end = 4 * kCableFieldCount;
    for (int i = 0; i < kCableFieldCount; ++i) table.insert(end + i, row.at(i));
    Record().GeneralData[general::CableTable] = table;
  }
  // Ends the table after the first two circuits.
  void RemoveThirdCircuit() { window.SetCableField(3, cable::Circuit, 0); }
  // Circuits numbered 1 and 3: the "COLD" cable joins circuit 1, and circuit
  // 3's cable (emergency 105) gets the factor 0.6.
  void NumberCircuitsOneAndThree() {
    window.SetCableField(2, cable::Circuit, 1);
    SetLoadFactors({1.0, 0.8, 1.25, 0.6});
  }

  execution::TExecutionRecord& Record() { return window.record; }
  QVariantList Option(int option) const {
    return window.record.GeneralData.at(general::TransientOptionData(option)).toList();
  }
  QString Text(int option, TextItem item) const { return Option(option).at(item).toString(); }

  execution::testing::TestExecutionWindow window;
};

}  // namespace velcor::loads::testing
