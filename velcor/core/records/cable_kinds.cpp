/*
 * Answers yes-or-no questions about a cable by comparing integer codes in its design. Every
 * question hands its test to one helper, which finds the design, runs the test and turns a missing
 * cable into false. With index -1 each question seeks the library again, so asking one can move
 * the library's current row.
 */
#include "velcor/core/records/cable_kinds.h"

#include "velcor/core/records/cable_item_source.h"
#include "velcor/core/records/cable_record.h"

namespace velcor::core {
namespace {

template <class Test>
bool AskCable(int index, const QVariantList& designs, const QString& cableId, Test test) {
  const std::optional<CableItemSource> cable = CableItemSource::ForQuestion(index, designs, cableId);
  // The && keeps the test from running on an empty optional, so a test may read items without
  // checking.
  return cable && test(*cable);
}

}  // namespace

bool IsThreeCoreCable(int index, const QVariantList& designs, const QString& cableId) {
  return AskCable(index, designs, cableId, [](const CableItemSource& c) { return c.Integer(design::NumbCon) == 3; });
}

bool IsThreeCoreScreenType2Cable(int index, const QVariantList& designs, const QString& cableId) {
  return AskCable(index, designs, cableId, [](const CableItemSource& c) {
    // NumbCon 3, Install 2, CondCon 1 and InsuShi 2 give true; changing Install to 1 or CondCon to
    // 6 gives false.
    return c.Integer(design::NumbCon) == 3 && c.Integer(design::Install) != 1 && c.Integer(design::CondCon) != 6 &&
           c.Integer(design::InsuShi) == 2;
  });
}

bool IsPipeTypeCable(int index, const QVariantList& designs, const QString& cableId) {
  return AskCable(index, designs, cableId, [](const CableItemSource& c) { return c.Integer(design::Install) == 1; });
}

bool IsTriangularPipeConfiguration(int index, const QVariantList& designs, const QString& cableId) {
  return AskCable(index, designs, cableId, [](const CableItemSource& c) { return c.Integer(design::PipConfi) == 1; });
}

bool IsSectorShapedConductor(int index, const QVariantList& designs, const QString& cableId) {
  return AskCable(index, designs, cableId, [](const CableItemSource& c) { return c.Integer(design::CondCon) == 6; });
}

bool HasMagneticArmour(int index, const QVariantList& designs, const QString& cableId) {
  return AskCable(index, designs, cableId, [](const CableItemSource& c) {
    // The codes do not form a range: 4, 0 and -1 fall to the default and answer false.
    switch (c.Integer(design::ArmRein)) {
      case 1: case 2: case 3: case 5: case -2: case -3: return true;
      default: return false;
    }
  });
}

}  // namespace velcor::core
