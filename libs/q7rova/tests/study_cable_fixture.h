#pragma once
// STUDCAB.DBF for the library's tests, written by the table layer as the main
// program writes it, with three designs of the study "ST1", execution 2.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace q7rova::testing_fixtures {

struct StudyCableRow {
    std::string idStudy = "ST1";
    int execuNo = 2;
    std::string idCab;
    // Numeric columns; every other number stays blank.
    std::map<std::string, double> numbers;

    StudyCableRow With(const std::map<std::string, double>& changes) const;
};

// 1x240 Al XLPE 15 kV with a lead sheath and a PE jacket, 30 mm over all.
StudyCableRow SingleCoreDesign();
// 3x150 Cu XLPE 11 kV, belted round cores, armoured.
StudyCableRow ThreeCoreDesign();
// 3-core pipe type with skid wires (cores 50 mm) in a steel pipe.
StudyCableRow PipeTypeDesign();

void WriteStudyCables(const std::filesystem::path& folder, const std::vector<StudyCableRow>& rows);

}  // namespace q7rova::testing_fixtures
