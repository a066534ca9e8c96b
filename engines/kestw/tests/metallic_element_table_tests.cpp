/*
 * Checks how CHECK_METALLIC_ELEMENTS turns the installed cables, the layer data of their types and
 * the pipe counts of the circuits into one numbered list of metallic elements. Each test fills the
 * run through the fixture, calls the check and reads back the elements with the first-and-count
 * ranges kept per cable and per circuit. The layer data and cables must be in place before the
 * call, since the list is built from them. Counts that do not tally give return value 1 in a
 * network study and end the process otherwise.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engines/kestw/metallic_element_table.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/tests/network_case.h"

using namespace engines::kestw;

// Elements are numbered from 1, so e indexes the table directly. ExpectElement also ties the
// circuit of an element to that of its cable, and a pipe element carries a cable number too.
class ElementTableTest : public NetworkCaseTest {
 protected:
  const MetallicElement& Element(int e) { return run.METALLIC_ELEMENTS[static_cast<size_t>(e)]; }
  void ExpectElement(int e, ElementKind kind, int cable, double x, double y) {
    SCOPED_TRACE(testing::Message() << "element " << e);
    // Stops this helper before it reads past the filled part of the table; the calling test goes
    // on, because a fatal assertion only leaves the function it stands in.
    ASSERT_LE(e, run.ELEMENT_COUNT);
    EXPECT_EQ(ElementKindText(Element(e).kind), ElementKindText(kind));
    EXPECT_EQ(Element(e).cable, cable);
    EXPECT_EQ(Element(e).circuit, run.CCT_NO[cable]);
    EXPECT_NEAR(Element(e).x, x, 1e-12);
    EXPECT_NEAR(Element(e).y, y, 1e-12);
  }
};

TEST_F(ElementTableTest, ASingleCoreCableWithASheathIsAConductorAndACylinderAtItsCentre) {
  SingleCore(1, true);
  AddCable(1, 1, 0.3, 1.2);
  ASSERT_EQ(CHECK_METALLIC_ELEMENTS(run), 0);
  EXPECT_EQ(run.ELEMENT_COUNT, 2);
  ExpectElement(1, kConductorElement, 1, 0.3, 1.2);
  ExpectElement(2, kSheathElement, 1, 0.3, 1.2);
  EXPECT_EQ(ElementKindText(Element(2).kind), "cyl     ");
  EXPECT_EQ(run.CABLE_ELEMENTS[1].sheaths.first, 2);
  // A first index of 0 means that the cable has no element of that kind.
  EXPECT_EQ(run.CABLE_ELEMENTS[1].neutrals.first, 0);
  // The dimension is twice the sum of the elements and four per circuit: one circuit with two
  // elements gives 2 (2 + 4) = 12.
  EXPECT_EQ(NetworkDimension(run), 2 * (2 + 4));
}

TEST_F(ElementTableTest, TheCoresOfAThreeCoreCableLieTheCoreSpacingApart) {
  MetallicLayerData& m = Layers(1);
  m.coreCount = 3;
  m.coreSpacing = 0.03;
  m.sheathCount = 1;
  AddCable(1, 1, 1.0, 2.0, "ABC");
  ASSERT_EQ(CHECK_METALLIC_ELEMENTS(run), 0);
  ASSERT_EQ(run.ELEMENT_COUNT, 4);
  // The cores sit on the corners of an equilateral triangle, so the distance from centre to core
  // is 0.03 / sqrt(3) = 0.01732.
  const double r = 0.03 / std::sqrt(3.0);
  ExpectElement(1, kConductorElement, 1, 1.0, 2.0 + r);
  // The rounded 0.8660254 is part of the expectation: the full sqrt(3)/2 would move x by about
  // 7e-11, more than the 1e-12 that ExpectElement allows.
  ExpectElement(2, kConductorElement, 1, 1.0 - 0.8660254 * r, 2.0 - r / 2);
  ExpectElement(3, kConductorElement, 1, 1.0 + 0.8660254 * r, 2.0 - r / 2);
  ExpectElement(4, kSheathElement, 1, 1.0, 2.0);
  EXPECT_NEAR(std::hypot(Element(2).x - Element(3).x, Element(2).y - Element(3).y), 0.03, 1e-7);
  EXPECT_EQ(run.CABLE_ELEMENTS[1].conductors.count, 3);
}

TEST_F(ElementTableTest, KindsComeFirstThenCablesThenPipesByCircuit) {
  // Circuit 1: two single-core cables with wires, sheath, tape and armour;
  // circuit 2: three cables in one pipe each (pipe count 3); circuit 3: one pipe; circuit 4 none.
  MetallicLayerData& full = SingleCore(1, true);
  full.neutralCount = 1;
  full.tapeCount = 1;
  full.armour = true;
  SingleCore(2, false);
  AddCable(1, 1, 0.0, 1.0);
  AddCable(1, 1, 0.2, 1.0, "B  ");
  AddFlatCircuit(2, 2, 1.0, 1.5, 0.3);
  AddCable(2, 3, 3.0, 1.0);
  AddCable(2, 4, 4.0, 1.0);
  // A count of 3 puts a pipe round each of the three cables, while a count of 1 is a common pipe
  // and needs its own centre. That centre is set at 1.05, off the cable's 1.0, so the result shows
  // which of the two was used.
  run.PIPE_COUNT[2] = 3;
  run.PIPE_COUNT[3] = 1;
  run.PIPE_CENTRE[3] = {3.0, 1.05};
  ASSERT_EQ(CHECK_METALLIC_ELEMENTS(run), 0);
  // 7 conductors, 2 neutrals, 2 sheaths, 2 tapes, 2 armour, 3 + 1 pipes.
  ASSERT_EQ(run.ELEMENT_COUNT, 19);
  // First index of each kind, with 20 as the end of the last one. The loop uses the kinds as
  // subscripts, so it relies on their numbering from 0 in this order.
  const int firstOfKind[] = {1, 8, 10, 12, 14, 16, 20};
  for (int kind = kConductorElement; kind <= kPipeElement; ++kind)
    for (int e = firstOfKind[kind]; e < firstOfKind[kind + 1]; ++e) EXPECT_EQ(Element(e).kind, kind) << "element " << e;
  // Cable 2 is the second cable with every layer, so each of its ranges starts one past the start
  // of the kind: 2, 9, 11, 13, 15.
  const CableElements& second = run.CABLE_ELEMENTS[2];
  EXPECT_EQ(second.conductors.first, 2);
  EXPECT_EQ(second.neutrals.first, 9);
  EXPECT_EQ(second.sheaths.first, 11);
  EXPECT_EQ(second.tapes.first, 13);
  EXPECT_EQ(second.armour.first, 15);
  // Pipes of circuit 2 at its cables' centres in cable order; circuit 3's at its pipe centre.
  ExpectElement(16, kPipeElement, 3, 1.0, 1.5);
  ExpectElement(17, kPipeElement, 4, 1.3, 1.5);
  ExpectElement(18, kPipeElement, 5, 1.6, 1.5);
  ExpectElement(19, kPipeElement, 6, 3.0, 1.05);
  EXPECT_EQ(run.CIRCUIT_PIPE_ELEMENTS[2].first, 16);
  EXPECT_EQ(run.CIRCUIT_PIPE_ELEMENTS[2].count, 3);
  EXPECT_EQ(run.CIRCUIT_PIPE_ELEMENTS[3].first, 19);
  EXPECT_EQ(run.CIRCUIT_PIPE_ELEMENTS[4].count, 0) << "pipe count 0 adds nothing";
}

TEST_F(ElementTableTest, ARebuildStartsAfresh) {
  SingleCore(1, true);
  AddCable(1, 1, 0.0, 1.0);
  AddCable(1, 2, 1.0, 1.0);
  ASSERT_EQ(CHECK_METALLIC_ELEMENTS(run), 0);
  // The first build numbers the sheaths 3 and 4. After the second only the two conductors may
  // remain, and cable 2 must not keep its old index 4.
  Layers(1).sheathCount = 0;
  ASSERT_EQ(CHECK_METALLIC_ELEMENTS(run), 0);
  EXPECT_EQ(run.ELEMENT_COUNT, 2);
  EXPECT_EQ(run.CABLE_ELEMENTS[2].sheaths.first, 0);
}

TEST_F(ElementTableTest, ACountThatDoesNotTallyEndsTheCaseOfANetworkStudy) {
  struct {
    const char* name;
    void (*spoil)(NetworkCaseTest&, SteadyStateRun&);
  } cases[] = {
      {"neutral count 2", [](NetworkCaseTest&, SteadyStateRun& run) { run.METALLIC_LAYER_DATA[1].neutralCount = 2; }},
      {"core count 2", [](NetworkCaseTest&, SteadyStateRun& run) { run.METALLIC_LAYER_DATA[1].coreCount = 2; }},
      {"pipe count 2", [](NetworkCaseTest&, SteadyStateRun& run) { run.PIPE_COUNT[1] = 2; }},
      {"three pipes for one cable", [](NetworkCaseTest&, SteadyStateRun& run) { run.PIPE_COUNT[1] = 3; }},
      // 100 circuits of one three-core cable with three sheaths and neutrals:
      // 900 elements, but the system would be 2 (900 + 400) = 2600 wide.
      {"system beyond the capacity",
       [](NetworkCaseTest&, SteadyStateRun& run) {
         // Type 2 gets nine elements per cable, and the loop adds 99 cables to the one already
         // installed, each in its own circuit. The entries are written directly, so the cable
         // counts per circuit must be set here too.
         MetallicLayerData& m = run.METALLIC_LAYER_DATA[2];
         m.coreCount = m.sheathCount = m.neutralCount = 3;
         m.coreSpacing = 0.03;
         for (int c = 2; c <= 100; ++c) {
           const int k = ++run.CaseGeneralData.NCAB;
           run.CABLE_TYPE[k] = 2;
           run.CCT_NO[k] = c;
           run.XL[k] = c;
           run.YL[k] = 1.0;
           run.CIRCUIT_CABLE_COUNT[c] = 1;
         }
         run.NCIRC = 100;
         // Cable 1 was installed with type 1; without this change the total would be 2 + 99 * 9 =
         // 893 elements and not 900.
         run.CABLE_TYPE[1] = 2;
       }},
  };
  InNetworkStudy();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the previous case spoiled. The circuit count is cleared separately, and the
    // network study setting made before the loop has to survive these resets.
    ResetPart<InstallationState>();
    ResetPart<CaseRecordState>();
    ResetPart<MetallicLayerState>();
    run.NCIRC = 0;
    SingleCore(1, true);
    AddCable(1, 1, 0.0, 1.0);
    c.spoil(*this, run);
    OpenWarningFile();
    OpenRecreated(53, "SST_TEMP.DAT");
    EXPECT_EQ(CHECK_METALLIC_ELEMENTS(run), 1);
    EXPECT_NE(FileText("SST_TEMP.DAT").find("ERROR     ,  26006,"), std::string::npos);
    EXPECT_EQ(folder_.Read("SSTATE.WRN"), "26006\r\n");
    // The rejected case must not have grown the table past the capacity either; the extra entry is
    // the unused element 0.
    EXPECT_LE(run.METALLIC_ELEMENTS.size(), static_cast<size_t>(kNetworkCapacity) + 1);
  }
}

TEST_F(ElementTableTest, ACountThatDoesNotTallyEndsTheEngineOutsideANetworkStudy) {
  SingleCore(1, false).neutralCount = 2;
  AddCable(1, 1, 0.0, 1.0);
  // The check ends the process, so it runs in a child process. An exit status carries only the low
  // eight bits, here 26006 - 101 * 256 = 150. The warning file written by the child is then read
  // from the folder.
  EXPECT_EXIT(CHECK_METALLIC_ELEMENTS(run), ::testing::ExitedWithCode(26006 & 0xFF), "");
  EXPECT_EQ(folder_.Read("SSTATE.WRN"), "26006\r\n");
}
