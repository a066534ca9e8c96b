#pragma once
// A program folder for the model and the run: STUDCAB.DBF and Q7ROVA.dat in a
// fresh folder that is current while the test runs, as the engine's is.

#include "libs/q7rova/cable_set.h"
#include "libs/q7rova/installation.h"
#include "testing/temp_folder.h"

#include "study_cable_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace q7rova::testing_fixtures {

// The lines of a file, without their CR LF ends.
std::vector<std::string> FileLines(const std::string& text);

// "Q7ROVA.dat" of study ST1, execution 2: the globals with the object counts, then
// the sections given (each a "[Name]" line and its keys, lines joined by CR LF).
std::string InstallationFile(int cables, int ducts, int backfills, const std::vector<std::string>& sections,
                             const std::string& extraGlobals = "");

class ModelFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void WriteCables(const std::vector<StudyCableRow>& rows);
    // Writes the file, opens the cables and reads the installation; fails the test otherwise.
    void ReadInstallation(const std::string& contents);

    std::string ProgramFolder() const { return folder.Path().string() + "/"; }
    std::string Read(const std::string& name) const { return folder.Read(name); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder / name); }

    velcor::testing::TempFolder folder{"q7rova-model"};
    CCableSet cables;
    std::unique_ptr<CInstallation> installation;

private:
    std::filesystem::path previous_;
};

}  // namespace q7rova::testing_fixtures
