// The finite-element installation file Q7ROVA.DAT: its cable entries, the
// globals, ducts and layer rectangles, and the alignment of backfill edges.

#include <gtest/gtest.h>

#include "velcor/core/record_layout.h"
#include "velcor/execution/backfill_edge_alignment.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/tests/deck_window_test.h"

using namespace velcor::execution;
using namespace velcor::execution::testing;
namespace layer = velcor::layer;

namespace {

BackfillEntry Rect(const char* left, const char* right, const char* top, const char* bottom, bool backfill = true) {
  return {left, right, top, bottom, "1.0", backfill};
}

// A layer entry: number, type, rectangle and resistivity.
QVariantList Layer(int number, int type, double x, double y, double width, double height, double resistivity) {
  QVariantList entry(velcor::kLayerItemCount);
  entry[layer::Number] = number;
  entry[layer::Type] = type;
  entry[layer::XLeft] = x;
  entry[layer::YTop] = y;
  entry[layer::Width] = width;
  entry[layer::Height] = height;
  entry[layer::Resistivity] = resistivity;
  return entry;
}

}  // namespace

TEST(BackfillEdgeAlignment, CloseFacingEdgesTakeOneCoordinateText) {
  struct {
    const char* name;
    QList<BackfillEntry> entries;
    QList<BackfillEntry> aligned;
  } cases[] = {
      {"0.015 apart", {Rect("0.0", "1.0", "0.5", "1.5"), Rect("1.015", "2.0", "0.5", "1.5")},
       {Rect("0.0", "1.0", "0.5", "1.5"), Rect("1.0", "2.0", "0.5", "1.5")}},
      {"0.03 apart", {Rect("0.0", "1.0", "0.5", "1.5"), Rect("1.03", "2.0", "0.5", "1.5")},
       {Rect("0.0", "1.0", "0.5", "1.5"), Rect("1.03", "2.0", "0.5", "1.5")}},
      {"no backfill in the pair",
       {Rect("0.0", "1.0", "0.5", "1.5", false), Rect("1.015", "2.0", "0.5", "1.5", false)},
       {Rect("0.0", "1.0", "0.5", "1.5", false), Rect("1.015", "2.0", "0.5", "1.5", false)}},
      {"a duct bank beside a backfill", {Rect("0.0", "1.0", "0.5", "1.5", false), Rect("1.015", "2.0", "0.5", "1.5")},
       {Rect("0.0", "1.0", "0.5", "1.5", false), Rect("1.0", "2.0", "0.5", "1.5")}},
      {"below", {Rect("0.0", "1.0", "0.5", "1.5"), Rect("0.2", "0.8", "1.51", "2.0")},
       {Rect("0.0", "1.0", "0.5", "1.5"), Rect("0.2", "0.8", "1.5", "2.0")}},
      // A snapped coordinate also takes the near edges of rectangles that face no one.
      {"snapped elsewhere",
       {Rect("0.0", "1.0", "0.5", "1.5"), Rect("1.015", "2.0", "0.5", "1.5"), Rect("1.012", "2.0", "3.0", "4.0")},
       {Rect("0.0", "1.0", "0.5", "1.5"), Rect("1.0", "2.0", "0.5", "1.5"), Rect("1.0", "2.0", "3.0", "4.0")}},
  };
  for (auto& c : cases) {
    AlignBackfillEdges(c.entries);
    EXPECT_EQ(c.entries, c.aligned) << c.name;
  }
}

class FiniteElementFileTest : public DeckWindowTest {
 protected:
  void SetUp() override {
    DeckWindowTest::SetUp();
    simulation_.Window = &window_;
    simulation_.Program = &program_;
    simulation_.OpenDeckFile(DeckFileId::Q7Rova, "Q7ROVA.DAT");
  }

  std::string Written() {
    simulation_.CloseDeckFile(DeckFileId::Q7Rova);
    return Deck("Q7ROVA.DAT");
  }

  TSimulation simulation_;
};

TEST_F(FiniteElementFileTest, CableEntriesInSoilAndInDucts) {
  window_.AddDesign(Design("XLPE1"), Specific("XLPE1"));
  window_.SetCables({CableRow(1, "A", "XLPE1", 0.5, 1.2, 400.0)});
  int duct = 3;
  simulation_.WriteFiniteElementCable(duct, 1, false, 1, false, 1.2, 0.5, 0);
  simulation_.WriteFiniteElementCable(duct, 2, true, 1, false, 0.0, 0.5, 0);
  EXPECT_EQ(duct, 4);
  // Cables sharing a duct keep the counter, and give their place when it is known.
  simulation_.WriteFiniteElementCable(duct, 3, true, 2, false, 1.2, 0.498, 0);
  simulation_.WriteFiniteElementCable(duct, 4, true, 1, true, 0.0, 0.5, 0);
  EXPECT_EQ(duct, 4);
  simulation_.WriteFiniteElementCable(duct, 5, true, 3, false, 0.0, 0.5, 0);
  EXPECT_EQ(duct, 5);
  EXPECT_EQ(Written(),
            "IDCAB1 = XLPE1\r\nCable1 = 0.5,1.2,0\r\n"
            "IDCAB2 = XLPE1\r\nCable2 = 0.0,0.0,3.1\r\n"
            "IDCAB3 = XLPE1\r\nCable3 = 0.0,0.0,4.1,0.498,1.2\r\n"
            "IDCAB4 = XLPE1\r\nCable4 = 0.0,0.0,4.1\r\n"
            "IDCAB5 = XLPE1\r\nCable5 = 0.0,0.0,4.3\r\n");
}

TEST_F(FiniteElementFileTest, GlobalsDuctsAndLayers) {
  QVariantList ductConstruction2 = Specific("XLPE2");
  ductConstruction2[5] = 2;
  ductConstruction2[18] = 0.15;
  ductConstruction2[19] = 0.17;
  QVariantList ownDuct = Specific("XLPE3");
  ownDuct[5] = 5;
  ownDuct[18] = 0.1;
  ownDuct[19] = 0.12;
  QVariantList pipe = Design("PIPE1");
  pipe[3] = 1;  // pipe-type
  window_.AddDesign(Design("XLPE1"), Specific("XLPE1"));
  window_.AddDesign(Design("XLPE2"), ductConstruction2);
  window_.AddDesign(Design("XLPE3"), ownDuct);
  window_.AddDesign(pipe, Specific("PIPE1"));

  QVariantList standard = Layer(1, layer::StandardDuctbank, -0.5, 0.8, 1.0, 0.6, 0.9);
  standard[layer::DuctbankCode] = 13;
  QVariantList bank(velcor::kDuctbankRecordSize);
  bank[velcor::ductbank::DuctInsideDiameter] = 0.1;
  bank[velcor::ductbank::DuctOutsideDiameter] = 0.12;
  standard[layer::DuctbankRecord] = bank;
  // The backfill's left edge lies 0.015 from the duct bank's right edge.
  window_.General()[velcor::general::LayerTable] =
      QVariantList{standard, Layer(2, layer::Backfill, 0.515, 0.8, 1.0, 0.6, 1.2),
                   Layer(3, layer::NonStandardDuctbank, 2.0, 0.7, 0.5, 0.5, 1.0)};
  window_.record.SetLayerCount(3);
  window_.General()[velcor::general::Rhos] = 1.0;

  auto row = [](const char* id, double x, double y, const char* layout, int layerIndex) {
    QVariantList r = CableRow(1, "A", id, x, y, 400.0, -1.0, 1.0, layout);
    r[velcor::cable::LayerIndex] = layerIndex;
    return r;
  };
  window_.SetCables({row("XLPE1", -0.2, 1.0, "s", 0), row("XLPE2", 2.1, 1.0, "d", 2), row("XLPE1", 0.2, 1.0, "c", 0),
                     row("PIPE1", 0.8, 1.0, "s", 1), row("XLPE3", 1.0, 1.05, "s", 1)});
  QStringList positions = {"1.1", "0.9,2.2"};
  simulation_.DuctPositionList = &positions;
  simulation_.DeckStatus = 5;

  simulation_.WriteFiniteElementFile();
  simulation_.DuctPositionList = nullptr;
  EXPECT_EQ(Written(),
            "\r\n[Globals]\r\nIDSTUDY=ST1\r\nEXECUNO=3\r\nNoCables=5\r\nNoDucts=4\r\nNoBackfills=3\r\n"
            "NoCircBoundaries=0\r\nCableInQuestion=0\r\nNativeSoilThRes=1.0\r\nNativeSoilNodeSpac=0.1\r\n\r\n"
            "\r\n[Ducts]\r\n"
            "Duct1 = -0.2,1.1,0.1,0.12,6.0\r\n"
            "Duct2 = 2.2,0.9,0.15,0.17,\r\n"
            "Duct3 = 1.0,1.05,0.1,0.12,2.0\r\n"
            "\r\n[Backfills]\r\n"
            "Backfill1 = -0.5,0.5,0.8,1.4,0.9\r\n"
            "Backfill2 = 0.5,1.515,0.8,1.4,1.2\r\n"
            "Backfill3 = 2.0,2.5,0.7,1.2,1.0\r\n\r\n");
  // The duct's place in the list keeps its depth only.
  EXPECT_EQ(positions, (QStringList{"1.1", "0.9"}));
}

TEST_F(FiniteElementFileTest, DeckHandsEveryCableLineToTheFile) {
  simulation_.CloseDeckFile(DeckFileId::Q7Rova);
  QVariantList bank(velcor::kDuctbankRecordSize);
  bank[velcor::ductbank::DuctInsideDiameter] = 0.15;
  bank[velcor::ductbank::DuctOutsideDiameter] = 0.17;
  QVariantList standard = Layer(1, layer::StandardDuctbank, -0.5, 0.8, 1.0, 1.0, 1.0);
  standard[layer::DuctbankCode] = 5;
  standard[layer::DuctPositions] = QVariantList{QVariant(QVariantList{0.0, 1.3, 1.0, 1})};
  standard[layer::DuctbankRecord] = bank;
  window_.General()[velcor::general::LayerTable] =
      QVariantList{standard, Layer(2, layer::Backfill, 1.5, 0.5, 1.0, 1.0, 1.2),
                   Layer(3, layer::NonStandardDuctbank, 0.0, 0.5, 1.0, 1.0, 1.0)};
  window_.record.SetLayerCount(3);
  for (const char* id : {"STD", "SOIL", "PAIR"}) {
    QVariantList specific = Specific(id);
    specific[5] = QString(id) == "SOIL" ? 99 : 5;
    specific[18] = 0.1;
    specific[19] = 0.12;
    window_.AddDesign(Design(id), specific);
  }
  auto row = [](int circuit, const char* id, double x, double y, int layerIndex) {
    QVariantList r = CableRow(circuit, "A", id, x, y, 400.0, -1.0, 1.0, "s", 0);
    r[velcor::cable::LayerIndex] = layerIndex;
    return r;
  };
  window_.SetCables({row(1, "STD", 0.0, 1.0, 0), row(2, "SOIL", 2.0, 1.0, 1), row(3, "PAIR", 0.6, 1.0, 2)});
  window_.SetCableField(2, velcor::cable::CablesPerPhase, 2);
  window_.SetCableField(2, velcor::cable::PhasePositions, "0.5,1.0|0.7,1.0");
  window_.button = TestExecutionWindow::Button::MultipleDuctbanks;

  TSimulation deck;
  deck.SetParameterSetIndex(-1);
  deck.WriteInputDeck(6, {});
  const std::string file = Deck("Q7ROVA.DAT");
  // In a duct the cable gives its duct, and its place when it shares the duct.
  EXPECT_EQ(file.substr(0, file.find("\r\n\r\n[Globals]")),
            "[Cables]\r\n"
            "IDCAB1 = STD\r\nCable1 = 0.0,0.0,1.1\r\n"
            "IDCAB2 = SOIL\r\nCable2 = 2.0,1.0,0\r\n"
            "IDCAB3 = PAIR\r\nCable3 = 0.0,0.0,2.1,0.7,0.998\r\n"
            "IDCAB4 = PAIR\r\nCable4 = 0.0,0.0,2.1,0.498,0.998");
  EXPECT_NE(file.find("NoCables=4\r\n"), std::string::npos) << file;
}
