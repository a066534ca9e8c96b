/*
 * Answers yes-or-no questions about a cable from the integer items of its record. Each public
 * function hands its test to AskCable, which looks the cable up and runs the test on it. A cable
 * that is not found gives false, so false does not prove that the cable exists.
 */
#include "velcor/core/cable_kinds.h"

#include "velcor/core/cable_item_source.h"
#include "velcor/core/cable_record.h"

namespace velcor::core {
namespace {

// The && keeps the test from touching an empty optional.
template <class Test>
bool AskCable(int index, const QVariantList& designs, const QString& cableId, Test test, bool padId = true) {
  const std::optional<CableItemSource> cable = CableItemSource::ForQuestion(index, designs, cableId, padId);
  return cable && test(*cable);
}

constexpr int kCondConItem = 5;

}  // namespace

bool IsThreeCoreCable(int index, const QVariantList& designs, const QString& cableId) {
  return AskCable(index, designs, cableId, [](const CableItemSource& c) { return c.Integer(kNumbConItem) == 3; });
}

// All four conditions must hold, so a cable that IsPipeTypeCable or IsSectorShapedConductor
// accepts is refused here.
bool IsThreeCoreScreenType2Cable(int index, const QVariantList& designs, const QString& cableId) {
  return AskCable(index, designs, cableId, [](const CableItemSource& c) {
    return c.Integer(kNumbConItem) == 3 && c.Integer(kInstallItem) != 1 && c.Integer(kCondConItem) != 6 &&
           c.Integer(kInsushiItem) == 2;
  });
}

bool IsPipeTypeCable(int index, const QVariantList& designs, const QString& cableId) {
  return AskCable(index, designs, cableId, [](const CableItemSource& c) { return c.Integer(kInstallItem) == 1; });
}

bool IsTriangularPipeConfiguration(int index, const QVariantList& designs, const QString& cableId) {
  return AskCable(index, designs, cableId, [](const CableItemSource& c) { return c.Integer(kPipConfiItem) == 1; });
}

bool IsSectorShapedConductor(int index, const QVariantList& designs, const QString& cableId) {
  return AskCable(index, designs, cableId, [](const CableItemSource& c) { return c.Integer(kCondConItem) == 6; });
}

// The one question asked with padId false, so ForQuestion gets a different flag here than for the
// other questions.
bool HasMagneticArmour(int index, const QVariantList& designs, const QString& cableId) {
  return AskCable(
      index, designs, cableId,
      [](const CableItemSource& c) {
        switch (c.Integer(kArmReinItem)) {
          // Negative codes count as well: -2 and -3 answer true, while 4, 0 and -1 fall to the
          // default.
          case 1: case 2: case 3: case 5: case -2: case -3: return true;
          default: return false;
        }
      },
      /*padId=*/false);
}

}  // namespace velcor::core
