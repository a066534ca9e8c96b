// Times a whole finite-element case by stage, by hand (not a test): a duct bank
// of 12 ducts (3 rows of 4) in a backfill, one single-core cable in trefoil in each
// duct, in a fresh program folder. Prints the model's size and the seconds of
// reading, meshing, one GRID file and, when the solver is given, one solver run.
//
//   q7rova_model_benchmark [path of pelvora]
#include "libs/q7rova/cable_set.h"
#include "libs/q7rova/fe_model.h"
#include "libs/q7rova/installation.h"
#include "platform/os/process.h"
#include "testing/temp_folder.h"

#include "libs/q7rova/benchmark/duct_bank_deck.h"
#include "libs/q7rova/tests/study_cable_fixture.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const fs::path solverPath = argc > 1 ? fs::absolute(argv[1]) : fs::path();
    velcor::testing::TempFolder folder("q7rova-benchmark");
    q7rova::testing_fixtures::WriteStudyCables(folder.Path(), {q7rova::testing_fixtures::SingleCoreDesign()});
    folder.Write("Q7ROVA.dat", q7rova::benchmark::DuctBankDeck(3, 4, "-0.6,0.8,0.6,1.7,0.8", ""));
    const fs::path previous = fs::current_path();
    fs::current_path(folder.Path());
    const std::string programFolder = folder.Path().string() + "/";

    auto start = Clock::now();
    q7rova::CCableSet cables;
    cables.Open(programFolder);
    q7rova::CInstallation installation(programFolder);
    if (!installation.ReadDatFile(cables))
        return 1;
    const double reading = Seconds(start);

    start = Clock::now();
    q7rova::CFeModel model(cables, *installation.NativeSoil(), programFolder + "GRID");
    unsigned nodes = 0, elements = 0, boundaries = 0;
    if (model.Generate(installation.CableInQuestion(), nodes, elements, boundaries) != 1)
        return 1;
    const double meshing = Seconds(start);

    start = Clock::now();
    if (!model.WriteGridFile(*installation.CablesToCompute().front()))
        return 1;
    const double grid = Seconds(start);

    std::printf("%u nodes, %u elements, %u boundary records\n", nodes, elements, boundaries);
    std::printf("reading   %.3f s\nmeshing   %.3f s\nGRID file %.3f s\n", reading, meshing, grid);
    if (!solverPath.empty()) {
        fs::copy_file(solverPath.parent_path() / "FLAGS", folder / "FLAGS");
        platform::os::Process solver;
        platform::os::ProcessStart run;
        run.program = solverPath.string();
        run.workingFolder = folder.Path().string();
        start = Clock::now();
        if (!solver.Start(run) || !solver.Wait(std::chrono::minutes(10)))
            return 1;
        std::printf("solver    %.3f s\n", Seconds(start));
    }
    fs::current_path(previous);
    return 0;
}
