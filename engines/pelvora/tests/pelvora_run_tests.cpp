#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engines/pelvora/tests/test_mesh.h"
#include "testing/program_run.h"

using namespace velcor::testing;
using pelvora_test::Fixed;
using pelvora_test::HoldCorners;
using pelvora_test::LeftEdgeElement;
using pelvora_test::Rectangle;
using pelvora_test::RightEdgeElement;
using pelvora_test::TestMesh;

namespace {

const char kQuietFlags[] = "0 0 0 0\r\n0\r\n";

ProgramResult Pelvora(std::map<std::string, std::string> files) {
  ProgramRequest request;
  request.program = "pelvora";
  request.inputFiles = std::move(files);
  request.timeout = std::chrono::seconds(20);
  return RunProgram(request);
}

std::string Banner(bool isotherms = false) {
  const std::string stars = std::string(10, ' ') + std::string(70, '*') + "\r\n";
  const std::string empty = std::string(10, ' ') + "**" + std::string(66, ' ') + "**\r\n";
  auto boxed = [](int before, const std::string& text, int after) {
    return std::string(10, ' ') + "**" + std::string(static_cast<size_t>(before), ' ') + text +
           std::string(static_cast<size_t>(after), ' ') + "**\r\n";
  };
  return "1\r\n\r\n\r\n" + stars + stars + empty + boxed(25, "EXECUTION OF THE", 25) + empty +
         (isotherms ? boxed(23, "ISOTHERMAL CONTOURS", 24) : boxed(21, "FINITE ELEMENT ANALYSIS", 22)) + empty + boxed(29, "PACKAGE", 30) + empty + stars + stars +
         "\r\n\r\n";
}

std::string Steps(std::initializer_list<const char*> texts) {
  std::string log;
  for (const char* text : texts) log += std::string("     ") + text + "\r\n\r\n";
  return log;
}

const std::string kAllSteps =
    Steps({"READ NODE AND ELEMENT DATA", "WRITE NODE AND ELEMENT DATA", "PROCESS CONNECTION ARRAY",
           "THIS IS NODE REORDERING", "WRITE REORDERED ARRAYS", "RECORD RESTRUCTURED ARRAYS", "FORM CONDUCTANCE MATRIX",
           "INSERT HEAT SOURCES", "INSERT BOUNDARY CONDITIONS", "FACTORIZE CONDUCTANCE MATRIX",
           "SOLVE FACTORIZED EQUATIONS", "WRITE FINAL RESULTS"});

std::vector<double> TempsValues(const std::string& temps) {
  std::vector<double> values;
  std::istringstream in(temps);
  double value;
  while (in >> value) values.push_back(value);
  return values;
}

// The unit square of two triangles, 0 °C on its left edge and 100 °C on its right.
TestMesh HeldSquare() {
  TestMesh mesh = Rectangle(1, 1, 1.0, 1.0, 1.0);
  mesh.boundaries = {Fixed(LeftEdgeElement(1, 0), 2, 0.0), Fixed(RightEdgeElement(1, 0), 3, 100.0)};
  return mesh;
}

}  // namespace

TEST(PelvoraRun, QuietRunLogsBannerAndStepsAndWritesTheResultFiles) {
  auto run = Pelvora({{"FLAGS", kQuietFlags}, {"GRID", HeldSquare().GridText()}, {"NODTEM", "earlier"}});
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(run.File("RUN.TXT"), Banner() + kAllSteps);
  EXPECT_EQ(run.File("TEMPS"), "      0.00    100.00      0.00    100.00\r\n");
  const std::string plotHead = "rova\r\nisothermal contours\r\nsteady-state temperature\r\n0.,0.,0.,0.,     4\r\n";
  EXPECT_EQ(run.File("rova.grd").substr(0, plotHead.size()), plotHead);
  EXPECT_EQ(run.File("CONTOUR"), "");
  EXPECT_EQ(run.File("STRUCT"), "");
  EXPECT_EQ(run.File("NODTEM"), "earlier");
}

TEST(PelvoraRun, ShippedFlagsRunQuietly) {
  ProgramRequest request;
  request.program = "pelvora";
  request.copyFiles = {ProgramPath("FLAGS")};
  request.inputFiles = {{"GRID", HeldSquare().GridText()}};
  auto run = RunProgram(request);
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(run.File("RUN.TXT"), Banner() + kAllSteps);
}

TEST(PelvoraRun, RectangleWithLinearExactFieldsIsSolvedAtEveryNode) {
  // Heat flows along x only: every case has an exact linear solution, which
  // linear triangles reproduce at the nodes.
  const int nx = 10, ny = 6;
  const double width = 2.0, k = 1.5;
  struct Case {
    const char* name;
    engines::pelvora::BoundaryRecord right;
    double rightTemperature;
  };
  const double h = 4.0, ambient = 10.0;
  const double convected = (k * 100.0 / width + h * ambient) / (k / width + h);
  const Case cases[] = {
      {"0 and 100", Fixed(0, 3, 0.0), 0.0},
      {"convection", pelvora_test::Convection(0, 3, 0.0, h, ambient), convected},
      {"flux", pelvora_test::Convection(0, 3, 30.0, 0.0, 0.0), 100.0 + 30.0 * width / k},
  };
  for (const Case& c : cases) {
    for (int numbering : {0, 2}) {
      TestMesh mesh = Rectangle(nx, ny, width, 1.2, k);
      for (int row = 0; row < ny; ++row) {
        mesh.boundaries.push_back(Fixed(LeftEdgeElement(nx, row), 2, 100.0));
        auto right = c.right;
        right.element = RightEdgeElement(nx, row);
        mesh.boundaries.push_back(right);
      }
      auto run = Pelvora({{"FLAGS", "0 0 0 0\r\n" + std::to_string(numbering) + "\r\n"}, {"GRID", mesh.GridText()}});
      ASSERT_EQ(run.exitStatus, 0) << run.standardError;
      const std::vector<double> temps = TempsValues(run.File("TEMPS"));
      ASSERT_EQ(temps.size(), mesh.nodes.size()) << c.name;
      for (size_t n = 0; n < temps.size(); ++n) {
        const double x = mesh.nodes[n][0];
        EXPECT_NEAR(temps[n], 100.0 + (c.rightTemperature - 100.0) * x / width, 0.01)
            << c.name << ", numbering " << numbering << ", node " << n + 1;
      }
    }
  }
}

TEST(PelvoraRun, SavedNumberingIsReusedWithoutTheNumberingSteps) {
  TestMesh mesh = Rectangle(4, 3, 1.0, 1.0, 1.0);
  mesh.boundaries = {Fixed(LeftEdgeElement(4, 1), 2, 10.0)};
  mesh.heatSources = {{7, 50.0}, {12, 20.0}};
  auto saving = Pelvora({{"FLAGS", "0 0 2 0\r\n0\r\n"}, {"GRID", mesh.GridText()}});
  ASSERT_EQ(saving.exitStatus, 0) << saving.standardError;
  ASSERT_NE(saving.File("STRUCT"), "");

  auto reusing = Pelvora({{"FLAGS", "0 0 1 0\r\n0\r\n"}, {"GRID", mesh.GridText()}, {"STRUCT", saving.File("STRUCT")}});
  ASSERT_EQ(reusing.exitStatus, 0) << reusing.standardError;
  EXPECT_EQ(reusing.File("TEMPS"), saving.File("TEMPS"));
  EXPECT_EQ(reusing.File("RUN.TXT"),
            Banner() + Steps({"READ NODE AND ELEMENT DATA", "WRITE NODE AND ELEMENT DATA", "FORM CONDUCTANCE MATRIX",
                              "INSERT HEAT SOURCES", "INSERT BOUNDARY CONDITIONS", "FACTORIZE CONDUCTANCE MATRIX",
                              "SOLVE FACTORIZED EQUATIONS", "WRITE FINAL RESULTS"}));
  EXPECT_EQ(reusing.File("STRUCT"), saving.File("STRUCT"));

  // A saved numbering of another mesh is refused, not followed out of the profile.
  auto other = Pelvora({{"FLAGS", "0 0 1 0\r\n0\r\n"},
                        {"GRID", Rectangle(4, 3, 1.0, 1.0, 1.0).GridText()},
                        {"STRUCT", " 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\r\n"
                                   " 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21\r\n"}});
  EXPECT_EQ(other.exitStatus, 2);
  EXPECT_NE(other.standardError.find("STRUCT"), std::string::npos) << other.standardError;
}

TEST(PelvoraRun, FullDetailEchoesTheModelAndPrintsEveryStage) {
  TestMesh mesh = HeldSquare();
  mesh.heatSources = {{1, 3.0}};
  auto run = Pelvora({{"FLAGS", "4 5 0 0\r\n0\r\n"}, {"GRID", mesh.GridText()}});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  const std::string& out = run.standardOutput;
  for (const char* line :
       {"1\r\n          GENERAL INPUT DATA\r\n          ------------------\r\n",
        "          MAXIMUM NUMBER OF NODES,NNX =    4\r\n", "          INDEX FOR PRINTING OUTPUT RESULTS, IRSL =   5\r\n",
        "          TOTAL NUMBER OF NODES,NN =    4\r\n", "              4           1.000          1.000\r\n",
        "                2           1    4    3              1.000\r\n",
        "                2          1        1   0.100E+03 0.100E+03 0.000E+00     3\r\n",
        "                1          1          1.000             3.000\r\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;

  const std::string& log = run.File("RUN.TXT");
  size_t at = 0;
  for (const char* text :
       {"NODE RE-ORDERING AND MESH CONNECTION ARRAYS", "*** RESULTS AFTER FORMULATING CONDUCTANCE MATRIX",
        "***RESULTS AFTER ADDING HEAT SOURCES", "***RESULTS BEFORE SOLVING STEADY STATE HEAT EQUATIONS",
        "***RESULTS AFTER FACTORIZATION OF STEADY STATE HEAT EQUATIONS",
        "***RESULTS AFTER SOLVING STEADY STATE EQUATIONS", "FINAL STEADY STATE TEMPERATURE DISTRIBUTION"}) {
    at = log.find(text, at);
    ASSERT_NE(at, std::string::npos) << text << "\n" << log;
  }
  // Node 4, the highest, is placed last; solved, its vector entry is 100 °C.
  EXPECT_NE(log.find("\r\n            4      4     0.100E+03    "), std::string::npos) << log;
  EXPECT_NE(log.find("\r\n            4        1.000          1.000        100.000\r\n"), std::string::npos) << log;
}

TEST(PelvoraRun, GridReadingByTheFirstColumn) {
  // A blank first column is a node record; kind 5 with no isotherm levels is
  // the kind alone; kind 7 ends the model and what follows is not read.
  std::string grid = HeldSquare().GridText();
  grid.replace(grid.find("0 4 "), 4, " 0 4 ");
  grid.replace(grid.find("9\r\n"), 3, "5\r\n7\r\n0 5 9.0 9.0\r\nnot a record\r\n");
  auto run = Pelvora({{"FLAGS", kQuietFlags}, {"GRID", grid}});
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.File("TEMPS"), "      0.00    100.00      0.00    100.00\r\n");
}

TEST(PelvoraRun, RecordsBeyondTheHeaderStopOnStandardOutput) {
  struct Case {
    std::string header;
    std::string message;
  };
  const Case cases[] = {
      {"4, 2, 5, 0, 0, 0",
       "\r\n\r\n   ERROR***NO OF BOUNDARY ELEMENTS EXCEEDS LRX, LR=     2 LRX=     1\r\n\r\n\r\n"},
      {"3, 2, 5, 2, 0, 0", "\r\n\r\n\r\n   ERROR***NUMBER OF NODES EXCEEDS NNX, NN=     4  NNX=     3\r\n\r\n\r\n"},
      {"4, 1, 5, 2, 0, 0",
       "\r\n\r\n\r\n   ERROR***NUMBER OF ELEMENTS EXCEEDS NLX, NL=     2  NLX=     1\r\n\r\n\r\n"},
      {"4, 2, 5, 2, 1, 0",
       "\r\n\r\n\r\n   ERROR***NO OF HEAT SOURCE ELEMENTS EXCEEDS LHX LH=     2 LHX=     1\r\n\r\n\r\n"},
  };
  TestMesh mesh = HeldSquare();
  mesh.heatSources = {{1, 1.0}, {2, 1.0}};
  for (const Case& c : cases) {
    std::string text = mesh.GridText();
    text.replace(0, text.find("\r\n"), c.header);
    auto run = Pelvora({{"FLAGS", kQuietFlags}, {"GRID", text}, {"TEMPS", ""}});
    EXPECT_EQ(run.exitStatus, 1) << "no temperatures: a failure" << run.standardError;
    EXPECT_EQ(run.standardOutput, c.message);
    EXPECT_EQ(run.File("RUN.TXT"), Banner() + Steps({"READ NODE AND ELEMENT DATA"}));
    EXPECT_EQ(run.File("TEMPS"), "");
  }
}

TEST(PelvoraRun, NonPositivePivotLeavesTheResultFilesAlone) {
  struct Case {
    const char* what;
    TestMesh mesh;
    const char* numbering;
    std::string tail;
  };
  // Node 5 belongs to no element: kept in user order, its equation is 0 = 0.
  TestMesh isolated = HeldSquare();
  isolated.nodes.push_back({3.0, 3.0});
  // A convection that takes heat in as it warms makes the matrix indefinite;
  // the message names the equation in the numbering's order.
  TestMesh indefinite = Rectangle(4, 3, 1.0, 1.0, 1.0);
  indefinite.boundaries = {Fixed(LeftEdgeElement(4, 0), 2, 10.0),
                           pelvora_test::Convection(RightEdgeElement(4, 1), 3, 0.0, -40.0, 20.0)};
  // A conductivity of 0 gives the free nodes' equations a zero diagonal.
  TestMesh insulating = Rectangle(4, 3, 1.0, 1.0, 0.0);
  insulating.boundaries = {Fixed(LeftEdgeElement(4, 0), 2, 10.0)};
  const Case cases[] = {
      {"zero pivot", isolated, "2", " NONPOSITIVE PIVOT FOR EQUATION    5\r\n\r\n PIVOT =    0.000000000000E+00\r\n"},
      {"conductivity 0", insulating, "0", " PIVOT =    0.000000000000E+00\r\n"},
      {"negative pivot", indefinite, "0",
       " NONPOSITIVE PIVOT FOR EQUATION   13\r\n\r\n PIVOT =   -0.253676949022E+01\r\n"},
  };
  for (const Case& c : cases) {
    auto run = Pelvora({{"FLAGS", std::string("0 0 0 0\r\n") + c.numbering + "\r\n"},
                        {"GRID", c.mesh.GridText()},
                        {"TEMPS", ""},
                        {"rova.grd", "earlier plot"},
                        {"NODTEM", "earlier points"}});
    // The factorisation failed: that is no success, whatever the caller reads.
    EXPECT_EQ(run.exitStatus, 1) << c.what << run.standardError;
    const std::string& log = run.File("RUN.TXT");
    ASSERT_GE(log.size(), c.tail.size()) << c.what;
    EXPECT_EQ(log.substr(log.size() - c.tail.size()), c.tail) << c.what;
    EXPECT_NE(log.find("     FACTORIZE CONDUCTANCE MATRIX\r\n\r\n\r\n\r\n"
                       " STOP - CONDUCTANCE MATRIX NOT POSITIVE DEFINITE  \r\n"),
              std::string::npos)
        << c.what;
    EXPECT_EQ(run.File("TEMPS"), "") << c.what;
    EXPECT_EQ(run.File("rova.grd"), "earlier plot") << c.what;
    EXPECT_EQ(run.File("NODTEM"), "earlier points") << c.what;
  }
}

// A convection out of all range (1e308 W/m2K over sides 1e200 m long) fills
// the matrix with infinities and its pivot with NaN: the run ends with a
// failure status, never as a success.
TEST(PelvoraRun, APivotThatIsNoNumberEndsWithAFailureStatus) {
  TestMesh mesh = HeldSquare();
  mesh.boundaries.push_back(pelvora_test::Convection(LeftEdgeElement(1, 0), 1, 0.0, 7777.0, 20.0));
  std::string grid = mesh.GridText();
  for (const auto& [from, to] : {std::pair{"1.000000", "1E200"}, std::pair{"7777.0000", "1E308"}})
    for (size_t at = grid.find(from); at != std::string::npos; at = grid.find(from, at))
      grid.replace(at, std::string(from).size(), to);
  auto run = Pelvora({{"FLAGS", kQuietFlags}, {"GRID", grid}, {"TEMPS", ""}});
  EXPECT_EQ(run.exitStatus, 2) << run.File("RUN.TXT");
  EXPECT_NE(run.File("RUN.TXT").find(" PIVOT =  " + std::string(17, ' ') + "NaN\r\n"), std::string::npos)
      << run.File("RUN.TXT");
  EXPECT_NE(run.standardError.find("not a number"), std::string::npos) << run.standardError;
  EXPECT_EQ(run.File("TEMPS"), "");
}

TEST(PelvoraRun, FilesThatCannotBeReadOrUsedEndWithAFailureStatus) {
  struct Case {
    const char* name;
    std::string flags;
    std::string grid;
    std::string stderrText;
  };
  std::string unended = HeldSquare().GridText();
  unended.erase(unended.find("9\r\n"));
  std::string textForNumber = HeldSquare().GridText();
  textForNumber.replace(textForNumber.find("0 3 0.000000"), 12, "0 3 zero");
  std::string badCorner = HeldSquare().GridText();
  badCorner.replace(badCorner.find("1 2 1 4 3"), 9, "1 2 1 4 7");
  TestMesh pieces = HeldSquare();
  pieces.nodes.push_back({5, 5});
  pieces.nodes.push_back({6, 5});
  pieces.nodes.push_back({5, 6});
  pieces.elements.push_back({{5, 6, 7}, 1.0});
  pieces.edges = 8;
  // A record of no kind ends the grid, here before its first node.
  std::string noNodes = HeldSquare().GridText();
  noNodes.replace(noNodes.find("\r\n0 1 ") + 2, 1, "8");
  std::string hugeHeader = HeldSquare().GridText();
  hugeHeader.replace(0, hugeHeader.find("\r\n"), "2000000000, 2, 5, 2, 0, 0");
  std::string manyLevels = HeldSquare().GridText();
  manyLevels.replace(0, manyLevels.find("\r\n"), "4, 2, 5, 2, 0, 2000000000");
  const Case cases[] = {
      {"header of more nodes than lines", kQuietFlags, hugeHeader, "node count 2000000000 is more than its file"},
      {"header of more levels than bytes", kQuietFlags, manyLevels, "isotherm level count 2000000000"},
      {"GRID without end record", kQuietFlags, unended, "end of file during read"},
      {"text for a number", kQuietFlags, textForNumber, "invalid value during read"},
      {"short FLAGS", "0 0 0\r\n", HeldSquare().GridText(), "end of file during read"},
      {"corner outside the nodes", kQuietFlags, badCorner, "element 2 names node 7"},
      {"GRID without nodes", kQuietFlags, noNodes, "no node record"},
      {"mesh in pieces", kQuietFlags, pieces.GridText(), "not joined"},
      {"numbering option 1", "0 0 0 0\r\n1\r\n", HeldSquare().GridText(), "numbering option 1"},
      {"21 points", "0 0 0 21\r\n0\r\n", HeldSquare().GridText(), "point count 21"},
  };
  for (const Case& c : cases) {
    auto run = Pelvora({{"FLAGS", c.flags}, {"GRID", c.grid}});
    EXPECT_NE(run.exitStatus, 0) << c.name;
    if (std::string(c.name).rfind("header", 0) == 0) {
      EXPECT_EQ(run.exitStatus, 2) << c.name;
    }
    EXPECT_NE(run.standardError.find(c.stderrText), std::string::npos) << c.name << ": " << run.standardError;
    EXPECT_EQ(run.File("TEMPS"), "") << c.name;
  }
}

// Boundary temperatures below absolute zero were solved as given (nodes at
// -489.67 degC), as were those far above any installation's (1e5 degC gave
// nodes at 50 490 degC), and a held 1e308 left asterisks in TEMPS, which the
// library cannot read back, in runs that ended with status 0.
TEST(PelvoraRun, BoundaryValuesThatGiveNoTemperatureEndWithAFailureStatus) {
  struct Case {
    const char* name;
    engines::pelvora::BoundaryRecord record;  // 7777 stands for the value
    std::string value;
    std::string stderrText;
  };
  const int left = LeftEdgeElement(1, 0);
  const Case cases[] = {
      {"held at -1000 degC", Fixed(left, 2, 7777.0), "-1000",
       "GRID: boundary record 1 holds a temperature of -1000 degC, below absolute zero"},
      {"held at -1e30 degC", Fixed(left, 2, 7777.0), "-1E30", "holds a temperature of -1e+30 degC, below absolute zero"},
      {"convection to -300 degC", pelvora_test::Convection(left, 2, 0.0, 10.0, 7777.0), "-300",
       "holds an ambient temperature of -300 degC, below absolute zero"},
      {"held at 1e5 degC", Fixed(left, 2, 7777.0), "1E5",
       "GRID: boundary record 1 holds a temperature of 1e+05 degC, above 10000 degC"},
      {"held at 1e308 degC", Fixed(left, 2, 7777.0), "1E308", "holds a temperature of 1e+308 degC, above 10000 degC"},
      {"convection to 2e4 degC", pelvora_test::Convection(left, 2, 0.0, 10.0, 7777.0), "2E4",
       "holds an ambient temperature of 20000 degC, above 10000 degC"},
  };
  for (const Case& c : cases) {
    TestMesh mesh = HeldSquare();
    mesh.boundaries.front() = c.record;
    std::string grid = mesh.GridText();
    for (size_t at = grid.find("7777.0000"); at != std::string::npos; at = grid.find("7777.0000", at))
      grid.replace(at, 9, c.value);
    auto run = Pelvora({{"FLAGS", kQuietFlags}, {"GRID", grid}, {"TEMPS", ""}});
    EXPECT_EQ(run.exitStatus, 2) << c.name << ": " << run.standardError;
    EXPECT_NE(run.standardError.find(c.stderrText), std::string::npos) << c.name << ": " << run.standardError;
    EXPECT_EQ(run.File("TEMPS"), "") << c.name;
  }
  // Absolute zero and 10 000 degC themselves are temperatures.
  for (const double held : {-273.15, 10000.0}) {
    TestMesh edge = HeldSquare();
    edge.boundaries.front() = Fixed(left, 2, held);
    auto run = Pelvora({{"FLAGS", kQuietFlags}, {"GRID", edge.GridText()}});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(TempsValues(run.File("TEMPS")), (std::vector<double>{held, 100.0, held, 100.0}));
  }
}

TEST(PelvoraRun, PointsOfInterestGoToNodtemAndOnesOutsideTheMeshAreMarked) {
  // 0 degC on the left edge and 100 on the right: 100 x inside the square.
  auto run = Pelvora({{"FLAGS", "0 0 0 3\r\n0\r\n1.0, 1.0, 0.25 0.5\r\n2.0 -0.5\r\n"},
                      {"GRID", HeldSquare().GridText()},
                      {"NODTEM", std::string(400, 'x')}});
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  const std::string entry = "\r\n          TEMPERATURE AT POINT X =";
  EXPECT_EQ(run.File("NODTEM"), entry + "   1.000   Y =   1.000  IS  100.000\r\n" + entry +
                                    "   0.250   Y =   0.500  IS   25.000\r\n" + entry +
                                    "   2.000   Y =  -0.500  IS ********\r\n");
  EXPECT_EQ(run.File("RUN.TXT"),
            Banner() + kAllSteps + "\r\n\r\n***ERROR:THE POINT OF THE SPECIFIED COORDINATES IS NOT IN THE GRID\r\n");
  EXPECT_EQ(run.File("TEMPS"), "      0.00    100.00      0.00    100.00\r\n");
}

namespace {

using Segment = std::array<double, 5>;  // level, first end x and y, second end x and y

// CONTOUR's lines as numbers; each line is a blank and five fields of 15 columns.
std::vector<Segment> ContourSegments(const std::string& contour) {
  std::vector<Segment> segments;
  std::istringstream lines(contour);
  std::string line;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.size(), 77u) << line;  // with the CR of the CR LF
    EXPECT_EQ(line[0], ' ');
    Segment segment{};
    std::istringstream values(line);
    for (double& value : segment) values >> value;
    segments.push_back(segment);
  }
  return segments;
}

TestMesh Triangle(std::array<std::array<double, 2>, 3> corners, std::array<double, 3> temperatures,
                  std::vector<double> levels) {
  TestMesh mesh;
  mesh.nodes = {corners[0], corners[1], corners[2]};
  mesh.elements = {{{1, 2, 3}, 1.0}};
  mesh.edges = 3;
  HoldCorners(mesh, 1, temperatures);
  mesh.levelCount = static_cast<int>(levels.size());
  mesh.levels = std::move(levels);
  return mesh;
}

// The unit square of two triangles, (1, 2, 4) and (1, 4, 3), each node held.
TestMesh HeldCornersSquare(std::array<double, 4> t, double level) {
  TestMesh mesh = Rectangle(1, 1, 1.0, 1.0, 1.0);
  HoldCorners(mesh, 1, {t[0], t[1], t[3]});
  HoldCorners(mesh, 2, {t[0], t[3], t[2]});
  mesh.levelCount = 1;
  mesh.levels = {level};
  return mesh;
}

}  // namespace

TEST(PelvoraRun, IsothermSegmentsFollowTheRulesForCornersAndEdgesOnTheLevel) {
  const std::array<std::array<double, 2>, 3> unit{{{0, 0}, {1, 0}, {0, 1}}};
  struct Case {
    const char* name;
    TestMesh mesh;
    std::vector<Segment> segments;
  };
  const Case cases[] = {
      {"10 20 30: crossing, corner 2, point at corner 3, corner 1 alone",
       Triangle(unit, {10, 20, 30}, {15, 20, 30, 10}),
       {{15, 0.5, 0, 0, 0.25}, {20, 1, 0, 0, 0.5}, {30, 0, 1, 0, 1}}},
      {"10 30 20: from corner 3", Triangle(unit, {10, 30, 20}, {20}), {{20, 0, 1, 0.5, 0}}},
      {"30 20 25: point at corner 2", Triangle(unit, {30, 20, 25}, {20}), {{20, 1, 0, 1, 0}}},
      {"crossing an upright edge 2-3", Triangle({{{0, 0}, {1, 0}, {1, 1}}}, {10, 20, 40}, {30}),
       {{30, 2.0 / 3.0, 2.0 / 3.0, 1, 0.5}}},
      {"beside a flat element", HeldCornersSquare({20, 10, 20, 20}, 20), {{20, 0, 0, 1, 1}}},
      {"edge shared by two elements", HeldCornersSquare({20, 10, 30, 20}, 20), {{20, 0, 0, 1, 1}, {20, 0, 0, 1, 1}}},
  };
  for (const Case& c : cases) {
    auto run = Pelvora({{"FLAGS", "0 0 0 0\r\n0\r\n0 0\r\n"}, {"GRID", c.mesh.GridText()}, {"CONTOUR", "earlier"}});
    ASSERT_EQ(run.exitStatus, 0) << c.name << ": " << run.standardError;
    const std::vector<Segment> segments = ContourSegments(run.File("CONTOUR"));
    ASSERT_EQ(segments.size(), c.segments.size()) << c.name << "\n" << run.File("CONTOUR");
    for (size_t s = 0; s < segments.size(); ++s)
      for (size_t v = 0; v < 5; ++v) EXPECT_NEAR(segments[s][v], c.segments[s][v], 1e-6) << c.name << ", line " << s + 1;
    EXPECT_EQ(run.File("RUN.TXT"), Banner() + kAllSteps + Banner(true)) << c.name;
  }

  // A level that touches nothing leaves CONTOUR as it was.
  auto untouched = Pelvora({{"FLAGS", "0 0 0 0\r\n0\r\n0 0\r\n"},
                            {"GRID", Triangle(unit, {10, 20, 30}, {10, 5}).GridText()},
                            {"CONTOUR", "earlier"}});
  EXPECT_EQ(untouched.exitStatus, 0) << untouched.standardError;
  EXPECT_EQ(untouched.File("CONTOUR"), "earlier");
}

TEST(PelvoraRun, IsothermStepWithoutLevelsPrintsItsInputAndTracesNothing) {
  TestMesh mesh = HeldSquare();
  mesh.levelCount = -1;
  auto run = Pelvora({{"FLAGS", "0 0 0 0\r\n0\r\n3 7\r\n"}, {"GRID", mesh.GridText()}, {"CONTOUR", "earlier"}});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.File("CONTOUR"), "earlier");
  const std::string in = std::string(10, ' ');
  const std::string general = "1\r\n\r\n" + in + "GENERAL INPUT DATA FOR TEMPERATURE CONTOURS\r\n\r\n" + in +
                              std::string(43, '-') + "\r\n\r\n" + in + "NUMBER OF CONTOURS,NC = -1\r\n" + in +
                              "INDEX FOR PRINTING INPUT DATA,IDTA =  3\r\n" + in +
                              "INDEX FOR PRINTING OUTPUT RESULTS,IRSL =  7\r\n\r\n";
  const std::string nodes = "1\r\n\r\n\r\n" + in + "INPUT NODE DATA\r\n" + in + std::string(15, '-') + "\r\n\r\n";
  const std::string prefix = Banner() + kAllSteps + Banner(true) + general + nodes;
  const std::string& log = run.File("RUN.TXT");
  ASSERT_EQ(log.substr(0, prefix.size()), prefix) << log;
  for (const std::string& line :
       {"\r\n\r\n" + in + "I=   4  X(I)=   1.000   Y(I)=   1.000   T(I)= 100.000\r\n" + in + "I=\r\n1\r\n",
        "\r\n" + in + "INPUT ELEMENT DATA\r\n" + in + std::string(18, '-') + "\r\n",
        "\r\n\r\n" + in + "I=  2   MM(1-3,I)=     1     4     3   AL(I)=   0.500000\r\n" + in + "I=\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_EQ(log.substr(log.size() - 16), "\r\n" + in + "I=\r\n");

  // The print levels must be there once the header announces the step.
  auto unread = Pelvora({{"FLAGS", kQuietFlags}, {"GRID", mesh.GridText()}});
  EXPECT_NE(unread.exitStatus, 0);
  EXPECT_NE(unread.standardError.find("end of file during read"), std::string::npos) << unread.standardError;
}
