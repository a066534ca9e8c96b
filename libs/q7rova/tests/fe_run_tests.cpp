// Whole runs in a program folder of the test's own: stand-in solver scripts for
// the stages, the real solver for the temperature of a buried cable.
#include "libs/q7rova/fe_run.h"

#include "platform/os/process.h"
#include "testing/program_run.h"

#include "model_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <sstream>
#include <numbers>

namespace q7rova {
namespace {

using namespace testing_fixtures;
namespace fs = std::filesystem;

// The solver's stand-in: writes `count` temperatures, the GRID header's node
// count plus `extra`, to TEMPS.
std::string TempsWriter(int extra)
{
    return "#!/bin/sh\nawk -F, 'NR == 1 { for (i = 0; i < $1 + (" + std::to_string(extra) +
           "); i++) print \"42.0\"; exit }' GRID > TEMPS\n";
}

const std::string kOneCable = InstallationFile(1, 0, 0, {"[Cables]\r\nIDCAB1=SC1\r\nCable1=0,1,0"});

class FeRunTest : public ModelFolderTest {
protected:
    void SetSolver(const std::string& script)
    {
        folder.Write("pelvora", script);
        ::chmod((folder / "pelvora").c_str(), 0755);
    }

    int Run(const std::string& installationFile, std::chrono::milliseconds timeOut = std::chrono::seconds(60))
    {
        folder.Write("Q7ROVA.dat", installationFile);
        CFeRun run(ProgramFolder() + "kestw");
        run.SetSolverTimeOut(timeOut);
        ::testing::internal::CaptureStderr();
        const int stage = run.Run();
        errors = ::testing::internal::GetCapturedStderr();
        return stage;
    }

    bool AnyScratchFile() const
    {
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path().extension() == ".f4w")
                return true;
        }
        return false;
    }

    std::string errors;
};

TEST_F(FeRunTest, EveryCableToComputeGetsItsLineInTheResultFile)
{
    WriteCables({SingleCoreDesign()});
    SetSolver(TempsWriter(0));
    const std::string three = "[Cables]\r\nIDCAB1=SC1\r\nCable1=0,1,0\r\nIDCAB2=SC1\r\nCable2=0.5,1,0\r\n"
                              "IDCAB3=SC1\r\nCable3=1,1,0";
    struct {
        const char* name;
        std::string file;
        const char* loop;
        std::string result;
    } cases[] = {
        {"one cable", kOneCable, "Computing the cable temperature...\r\n", "1 42.000000\r\n"},
        {"two cables",
         InstallationFile(2, 0, 0, {"[Cables]\r\nIDCAB1=SC1\r\nCable1=0,1,0\r\nIDCAB2=SC1\r\nCable2=0.5,1,0"}),
         "Entering computational loop; iterating over all cables...\r\n", "1 42.000000\r\n2 42.000000\r\n"},
        {"cable 2 of 3", InstallationFile(3, 0, 0, {three}, "CableInQuestion=2\r\n"),
         "Computing the cable temperature...\r\n", "2 42.000000\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run(c.file), CFeRun::kDone) << errors;
        EXPECT_EQ(Read("Q7_OUT.DAT"), c.result);
        EXPECT_TRUE(Exists("Q7ROVA.grd"));
        EXPECT_TRUE(Exists("Q7ROVA.tem"));
        EXPECT_FALSE(Exists("GRID"));
        EXPECT_FALSE(Exists("TEMPS"));
        EXPECT_FALSE(AnyScratchFile());
        const std::string log = Read("q7rova.err");
        EXPECT_EQ(log.rfind("Opening cable database...   OK\r\nCreating installation objects...   OK\r\n"
                            "Generating generic FE mesh...   ", 0),
                  0u)
            << log;
        EXPECT_NE(log.find(" elements generated OK\r\n" + std::string(c.loop)), std::string::npos) << log;
        const std::string end = "OK\r\n\r\nTemperatures of all cables computed OK\r\nSaving results...   OK\r\n";
        EXPECT_EQ(log.substr(log.size() - std::min(log.size(), end.size())), end);
    }
}

TEST_F(FeRunTest, AFailedStageEndsTheRunWithItsNumber)
{
    struct {
        const char* name;
        bool cables;
        std::string solver;  // empty: none
        std::string file;
        std::chrono::milliseconds timeOut;
        int stage;
        std::string error;
        std::string blocked = "";  // a folder in the way of this file
    } cases[] = {
        {"no STUDCAB.DBF", false, TempsWriter(0), kOneCable, std::chrono::seconds(60), CFeRun::kCableDatabase,
         "\nERROR: Opening the cable DBF database failed:\n\n"},
        {"a faulty installation", true, TempsWriter(0),
         InstallationFile(1, 0, 0, {"[Cables]\r\nIDCAB1=XX9\r\nCable1=0,1,0"}), std::chrono::seconds(60),
         CFeRun::kInstallation, "XX9"},
        {"a duct filled by its cable", true, TempsWriter(0),
         InstallationFile(1, 1, 0, {"[Ducts]\r\nDuct1=0,1,0.03,0.04,6", "[Cables]\r\nIDCAB1=SC1\r\nCable1=0,0,1.1"}),
         std::chrono::seconds(60), CFeRun::kModel, "duct too small for cables?"},
        {"no solver", true, "", kOneCable, std::chrono::seconds(60), CFeRun::kSolverStart, "\nERROR: cannot load "},
        {"TEMPS too short", true, TempsWriter(-1), kOneCable, std::chrono::seconds(60), CFeRun::kSolverResults,
         "\nERROR while loading FE results (file too short?)\n"},
        {"a solver that never ends", true, "#!/bin/sh\nexec sleep 600\n", kOneCable, std::chrono::milliseconds(300),
         CFeRun::kSolverResults, "\nERROR: cannot open FE results file for reading.\n"},
        {"no GRID file", true, TempsWriter(0), kOneCable, std::chrono::seconds(60), CFeRun::kGridFile,
         "\nERROR: Cannot prepare GRID file\n", "GRID"},
        {"no result file", true, TempsWriter(0), kOneCable, std::chrono::seconds(60), CFeRun::kResultFile,
         "\nERROR: cannot open Q7_OUT.DAT file!\n", "Q7_OUT.DAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        installation.reset();
        cables.Close();
        fs::remove(folder / "STUDCAB.DBF");
        fs::remove(folder / "pelvora");
        if (c.cables)
            WriteCables({SingleCoreDesign()});
        if (!c.solver.empty())
            SetSolver(c.solver);
        if (!c.blocked.empty()) {
            fs::remove_all(folder / c.blocked);
            folder.Write(c.blocked + "/held", "");
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Run(c.file, c.timeOut), c.stage) << errors;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        EXPECT_FALSE(fs::is_regular_file(folder / "Q7_OUT.DAT"));
        if (!c.blocked.empty())
            fs::remove_all(folder / c.blocked);
    }
}

// The temperature rise per W/m of a line source of radius r at (x0, y0) in a
// rectangle whose top (y = 0) is held and whose other sides are adiabatic, as
// the mean over the source's circle. The images repeat every 4 depths down and
// every 2 widths across; each column of them is summed in closed form.
double LineSourceRise(double resistivity, double x0, double y0, double r, double x1, double x2, double y2)
{
    const double width = x2 - x1;
    const double period = 4.0 * y2;
    // ln|2 sin(pi (dy + i dx) / period)|: one column of images, every period.
    auto column = [period](double dy, double dx) {
        const double a = std::numbers::pi * dy / period;
        const double b = std::numbers::pi * dx / period;
        return 0.5 * std::log(4.0 * (std::sin(a) * std::sin(a) + std::sinh(b) * std::sinh(b)));
    };
    double sum = 0.0;
    for (int k = -8; k <= 8; ++k) {
        for (double x : {x0 + 2.0 * k * width, 2.0 * x1 - x0 + 2.0 * k * width}) {
            const double rows[4][2] = {{y0, 1.0}, {2.0 * y2 - y0, 1.0}, {-y0, -1.0}, {y0 - 2.0 * y2, -1.0}};
            for (const auto& [y, sign] : rows) {
                const bool self = k == 0 && x == x0 && y == y0;
                sum -= sign * (self ? std::log(2.0 * std::numbers::pi * r / period) : column(y0 - y, x0 - x));
            }
        }
    }
    return resistivity / (2.0 * std::numbers::pi) * sum;
}

// Runs the library's entry from a statically linked caller, as the engine does,
// in a program folder with the real solver and the installation file given.
void RunThroughTheEntry(platform::os::Process& caller, velcor::testing::TempFolder& folder,
                        const std::string& installationFile)
{
    for (const char* name : {"pelvora", "libq7rova.so", "FLAGS"})
        fs::copy_file(velcor::testing::ProgramPath(name), folder / name);
    fs::copy_file(fs::path(Q7ROVA_RUN_CALLER), folder / "kestw");
    WriteStudyCables(folder.Path(), {SingleCoreDesign()});
    folder.Write("Q7ROVA.dat", installationFile);
    platform::os::ProcessStart start;
    start.program = (folder / "kestw").string();
    start.workingFolder = folder.Path().string();
    EXPECT_TRUE(caller.Start(start));
    EXPECT_TRUE(caller.Wait(std::chrono::seconds(60)));
}

// The rise the program's own solver gives for one cable of 15 mm radius buried
// at the depth, with the soil meshed at the spacing (m).
double BuriedCableRise(double depth, const std::string& spacing)
{
    velcor::testing::TempFolder folder("q7rova-run");
    std::ostringstream position;
    position << "Cable1=0," << depth << ",0";
    platform::os::Process caller;
    RunThroughTheEntry(caller, folder,
                       InstallationFile(1, 0, 0, {"[Cables]\r\nIDCAB1=SC1\r\n" + position.str()},
                                        "NativeSoilNodeSpac=" + spacing + "\r\n"));
    EXPECT_EQ(caller.ExitCode(), std::optional<int>(0)) << folder.Read("q7rova.err");
    const std::vector<std::string> lines = FileLines(folder.Read("Q7_OUT.DAT"));
    EXPECT_EQ(lines.size(), 1u);
    if (lines.size() != 1 || lines[0].substr(0, 2) != "1 ") return 0.0;
    return std::stod(lines[0].substr(2));
}

TEST(FeRunProgram, ABuriedCableMatchesTheLineSourceWithItsImages)
{
    // Soil nodes every 0.2 m; at the default 0.5 m the rise comes out about 5 % low.
    const double value = BuriedCableRise(1.0, "0.2");
    const double r = 0.015;
    const double expected = LineSourceRise(1.0, 0.0, 1.0, r, -3.0 - r, 3.0 + r, 4.0 + r);
    EXPECT_NEAR(value, expected, 0.02 * expected);
}

// A failure inside the library is thrown and caught there; loaded by a
// statically linked program, every throw had ended that program by a signal.
TEST(FeRunProgram, AFailedModelGivesItsStageToTheStaticCaller)
{
    velcor::testing::TempFolder folder("q7rova-run");
    platform::os::Process caller;
    RunThroughTheEntry(caller, folder,
                       InstallationFile(1, 1, 0, {"[Ducts]\r\nDuct1=0,1,0.03,0.04,6",
                                                  "[Cables]\r\nIDCAB1=SC1\r\nCable1=0,0,1.1"}));
    EXPECT_EQ(caller.EndSignal(), 0);
    EXPECT_EQ(caller.ExitCode(), std::optional<int>(CFeRun::kModel)) << folder.Read("q7rova.err");
    EXPECT_FALSE(fs::exists(folder / "Q7_OUT.DAT"));
}

// The spacing the program writes into the installation file: a mesh twice as
// fine changes the rise by less than 1 %, where the library's default of 0.5 m
// is some per cent low (and 0.2 m still 1.1 % at 0.6 m depth).
TEST(FeRunProgram, TheProgramsSoilSpacingAgreesWithATwiceFinerMesh)
{
    for (double depth : {0.6, 1.0}) {
        const double written = BuriedCableRise(depth, "0.1");
        const double finer = BuriedCableRise(depth, "0.05");
        ASSERT_GT(finer, 0.0);
        EXPECT_NEAR(written, finer, 0.01 * finer) << "depth " << depth;
        EXPECT_LT(BuriedCableRise(depth, "0.5"), 0.98 * finer) << "depth " << depth;
    }
}

}  // namespace
}  // namespace q7rova
