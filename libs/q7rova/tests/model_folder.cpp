/*
 * Supplies the files and the surroundings for tests that run on a whole program folder. SetUp
 * makes the folder current, a test writes its cables, and ReadInstallation writes the installation
 * file and loads it.
 */
#include "model_folder.h"

#include <sstream>

namespace q7rova::testing_fixtures {

std::vector<std::string> FileLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string InstallationFile(int cables, int ducts, int backfills, const std::vector<std::string>& sections,
                             const std::string& extraGlobals)
{
    // The circle count is added only if extraGlobals does not name it, so the key stands once.
    // extraGlobals must end in CR LF when sections follow.
    std::string text = "[Globals]\r\nIDSTUDY=ST1\r\nEXECUNO=2\r\nNativeSoilThRes=1.0\r\nNoCables=" +
                       std::to_string(cables) + "\r\nNoDucts=" + std::to_string(ducts) +
                       "\r\nNoBackfills=" + std::to_string(backfills) + "\r\n" +
                       (extraGlobals.find("NoCircBoundaries") == std::string::npos ? "NoCircBoundaries=0\r\n" : "") +
                       extraGlobals;
    for (const std::string& section : sections)
        text += section + "\r\n";
    return text;
}

void ModelFolderTest::SetUp()
{
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
}

void ModelFolderTest::TearDown()
{
    // The installation goes before the cable set is closed, and the old directory is current again
    // before the folder member is destroyed.
    installation.reset();
    cables.Close();
    std::filesystem::current_path(previous_);
}

void ModelFolderTest::WriteCables(const std::vector<StudyCableRow>& rows)
{
    WriteStudyCables(folder.Path(), rows);
}

void ModelFolderTest::ReadInstallation(const std::string& contents)
{
    folder.Write("Q7ROVA.dat", contents);
    // The set is opened on the first call only, so WriteCables has to come before it.
    if (!cables.IsOpen())
        cables.Open(ProgramFolder());
    installation = std::make_unique<CInstallation>(ProgramFolder());
    ::testing::internal::CaptureStderr();
    const bool ok = installation->ReadDatFile(cables);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // ASSERT_TRUE leaves this function only; the test body goes on unless it checks
    // HasFatalFailure().
    ASSERT_TRUE(ok) << errors;
}

}  // namespace q7rova::testing_fixtures
