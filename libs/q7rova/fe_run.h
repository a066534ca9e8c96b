#pragma once

#include "libs/q7rova/cable_set.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace q7rova {

class CCableObject;

// One whole finite-element run: the cable table and the installation of the
// program folder, one mesh, then for each cable to be computed a GRID file, the
// solver and the cable's temperature, and at the end "Q7_OUT.DAT".
class CFeRun {
public:
    // Stage codes of Run.
    enum Stage : int {
        kDone = 0,
        kCableDatabase = 2,
        kInstallation = 3,
        kModel = 4,
        kGridFile = 5,
        kSolverStart = 6,
        kSolverResults = 7,
        kResultFile = 8,
    };

    // The program folder is the folder of the executable file given.
    explicit CFeRun(const std::string& executablePath);
    virtual ~CFeRun();
    CFeRun(const CFeRun&) = delete;
    CFeRun& operator=(const CFeRun&) = delete;

    int Run();

    bool OpenCableDatabase();
    bool RunSolver();
    bool LoadSolverResults(CCableObject& cable);
    bool WriteResults(const std::vector<CCableObject*>& cables);

    const std::string& ProgramFolder() const { return programFolder_; }
    // A solver still running after this long is stopped; its results are then missing.
    void SetSolverTimeOut(std::chrono::milliseconds timeOut) { solverTimeOut_ = timeOut; }

private:
    void Log(const std::string& text);

    std::string programFolder_;
    CCableSet cables_;
    int nodeCount_ = 0;
    std::FILE* log_ = nullptr;
    std::chrono::milliseconds solverTimeOut_ = std::chrono::hours(2);
};

}  // namespace q7rova
