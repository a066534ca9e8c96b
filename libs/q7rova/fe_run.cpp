/*
 * Carries one temperature computation from the cable database to the result file. The
 * cross-section is meshed once; then, for each cable to compute, the GRID file is written, the
 * solver program is run on it and the cable's temperature is averaged from the TEMPS file. The
 * node count kept from meshing tells the loader how many values to expect, so meshing has to come
 * first. A step that reports failure ends the run with a code, and the result file is written only
 * after every cable has its temperature.
 */
#include "libs/q7rova/fe_run.h"

#include "libs/q7rova/fe_model.h"
#include "libs/q7rova/installation.h"
#include "libs/q7rova/number_text.h"
#include "libs/q7rova/text_exception.h"
#include "platform/os/error.h"
#include "platform/os/error_text.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>

namespace q7rova {

namespace {

constexpr const char* kSolverProgram = "pelvora";
constexpr const char* kResultFileName = "Q7_OUT.DAT";

void Error(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

CFeRun::CFeRun(const std::string& executablePath) : programFolder_(platform::os::FolderPart(executablePath))
{
    // File names are appended directly to this folder, so it must end in a separator; a bare
    // program name without a folder part stands for the current one.
    programFolder_ = platform::os::AddTrailingSeparator(programFolder_.empty() ? "./" : programFolder_);
}

CFeRun::~CFeRun()
{
    // Run closes the log itself and sets the pointer to null, so this cannot close it twice.
    if (log_ != nullptr)
        std::fclose(log_);
}

void CFeRun::Log(const std::string& text)
{
    if (log_ == nullptr)
        return;
    // The progress log is a text file with CR LF line ends.
    for (char c : text) {
        // The log is opened in binary mode, so the carriage return is added by hand and the
        // library adds none of its own.
        if (c == '\n')
            std::fputc('\r', log_);
        std::fputc(c, log_);
    }
    // Flushed after each message, so the log shows the last step reached even if the process dies
    // in the next one.
    std::fflush(log_);
}

int CFeRun::Run()
{
    // A log that cannot be created costs only the diagnosis; the run goes on.
    log_ = std::fopen("q7rova.err", "wb");
    // Closes the database and the log on every return path. It is declared before the installation
    // and the model, so it is destroyed after them and the database stays open for as long as they
    // exist.
    struct CloseAtEnd {
        CFeRun& run;
        ~CloseAtEnd()
        {
            run.cables_.Close();
            if (run.log_ != nullptr)
                std::fclose(run.log_);
            run.log_ = nullptr;
        }
    } closeAtEnd{*this};

    Log("Opening cable database...   ");
    if (!OpenCableDatabase())
        return kCableDatabase;
    Log("OK\nCreating installation objects...   ");

    CInstallation installation(programFolder_);
    if (!installation.ReadDatFile(cables_))
        return kInstallation;
    Log("OK\nGenerating generic FE mesh...   ");

    // The model keeps references to the cables and the native soil, so the installation must
    // outlive it; the order of declaration ensures that.
    CFeModel model(cables_, *installation.NativeSoil(), programFolder_ + "GRID");
    unsigned nodes = 0;
    unsigned elements = 0;
    unsigned boundaries = 0;
    try {
        // A result of 0 means Generate has already shown its message, so only the exceptions
        // caught below are printed here.
        if (model.Generate(installation.CableInQuestion(), nodes, elements, boundaries) == 0)
            return kModel;
    } catch (const std::exception& e) {
        Error(e.what());
        return kModel;
    }
    nodeCount_ = int(nodes);
    Log(std::to_string(nodes) + " nodes and " + std::to_string(elements) + " elements generated OK\n");

    const std::vector<CCableObject*>& cables = installation.CablesToCompute();
    Log(cables.size() < 2 ? "Computing the cable temperature...\n"
                          : "Entering computational loop; iterating over all cables...\n");
    for (CCableObject* cable : cables) {
        const std::string number = std::to_string(cable->number);
        Log("\nPreparing GRID file for Cable " + number + "...   ");
        if (!model.WriteGridFile(*cable)) {
            Error("\nERROR: Cannot prepare GRID file\n");
            return kGridFile;
        }
        Log("OK\nCalling FE engine for Cable " + number + "...   ");
        if (!RunSolver())
            return kSolverStart;
        Log("\nEngine run completed OK\nLoading results...   ");
        if (!LoadSolverResults(*cable))
            return kSolverResults;
        Log("OK\n");
    }

    Log("\nTemperatures of all cables computed OK\nSaving results...   ");
    if (!WriteResults(cables))
        return kResultFile;

    // Reached only on success; a run that ended inside the loop leaves its scratch files in place.
    model.DeleteScratchFiles();
    for (const CCableObject* cable : cables)
        std::remove(CFeModel::CableHeatFile(cable->number).c_str());
    const std::string grid = programFolder_ + "Q7ROVA.grd";
    const std::string temps = programFolder_ + "Q7ROVA.tem";
    // The old copies go first because rename may refuse an existing target. GRID and TEMPS are
    // rewritten for each cable, so the kept files belong to the last one computed.
    std::remove(grid.c_str());
    std::remove(temps.c_str());
    std::rename((programFolder_ + "GRID").c_str(), grid.c_str());
    std::rename((programFolder_ + "TEMPS").c_str(), temps.c_str());
    Log("OK\n");
    return kDone;
}

bool CFeRun::OpenCableDatabase()
{
    // One attempt: inside a hidden engine nobody could answer a retry.
    try {
        cables_.Open(programFolder_);
    } catch (const CDatabaseException& e) {
        Error(std::string("\nERROR: Opening the cable DBF database failed:\n\n") + e.what() + "\n");
        return false;
    }
    return cables_.IsOpen();
}

bool CFeRun::RunSolver()
{
    std::error_code ignored;
    std::filesystem::current_path(programFolder_, ignored);
    // Output of the previous cable must not be read as this one's: if the solver writes no TEMPS,
    // loading then fails instead of picking up old values.
    std::remove((programFolder_ + "TEMPS").c_str());
    std::remove((programFolder_ + "CONTOUR").c_str());

    const std::string program = programFolder_ + kSolverProgram;
    platform::os::Process solver;
    platform::os::ProcessStart start;
    start.program = program;
    start.workingFolder = programFolder_;
    start.hidden = true;
    if (!solver.Start(start)) {
        Error("\nERROR: cannot load " + program + "\n" + platform::os::SystemErrorText(platform::os::LastError()));
        return false;
    }
    if (!solver.Wait(solverTimeOut_)) {
        solver.Stop();
        Error("\nERROR: the FE engine did not end within " + std::to_string(solverTimeOut_.count() / 1000) +
              " s and was stopped.\n");
    }
    return true;
}

// Reads one value per mesh node in node order and averages them over the cable's ring. The cable's
// temperature is set only when all values were read and the average succeeded.
bool CFeRun::LoadSolverResults(CCableObject& cable)
{
    std::ifstream file(programFolder_ + "TEMPS", std::ios::binary);
    if (!file) {
        Error("\nERROR: cannot open FE results file for reading.\n");
        return false;
    }
    // Node n's temperature at n; the solver writes single precision.
    std::vector<float> values(std::size_t(nodeCount_) + 1, 0.0f);
    std::string token;
    for (int n = 1; n <= nodeCount_; ++n) {
        float value = 0.0f;
        bool read = bool(file >> token);
        if (read) {
            // from_chars does not accept a leading plus sign, so "+45.2" is parsed from the 4. A
            // successful extraction never yields an empty token, so looking at its first character
            // is valid.
            const char* first = token.data() + (token[0] == '+' ? 1 : 0);
            read = std::from_chars(first, token.data() + token.size(), value).ec == std::errc();
        }
        if (!read) {
            Error("\nERROR while loading FE results (file too short?)\n");
            return false;
        }
        values[std::size_t(n)] = value;
    }
    const CNodeRing* ring = cable.MeshRing();
    double temperature = 0.0;
    if (ring == nullptr || !ring->AverageValue(values, temperature)) {
        Error("\nERROR while computing cable temperature.\n");
        return false;
    }
    cable.temperature = temperature;
    return true;
}

bool CFeRun::WriteResults(const std::vector<CCableObject*>& cables)
{
    std::FILE* file = std::fopen(kResultFileName, "wb");
    if (file == nullptr) {
        Error(std::string("\nERROR: cannot open ") + kResultFileName + " file!\n");
        return false;
    }
    for (const CCableObject* cable : cables) {
        const std::string line = std::to_string(cable->number) + " " + FixedText(cable->temperature, 6) + "\r\n";
        std::fwrite(line.data(), 1, line.size(), file);
    }
    // Buffered data may reach the disk only on closing, so the result of fclose decides whether
    // the file counts as written.
    return std::fclose(file) == 0;
}

}  // namespace q7rova
