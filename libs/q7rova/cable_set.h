#pragma once

#include "libs/q7rova/study_cable_columns.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace platform::xbase {
class Table;
}

namespace q7rova {

// The study-cable table as the library sees it: one row of "STUDCAB.DBF" found
// by study, execution and cable key, and the construction of that cable. Data
// errors of the row are thrown as CTextException with the record error text.
class CCableSet {
public:
    CCableSet();
    ~CCableSet();
    CCableSet(const CCableSet&) = delete;
    CCableSet& operator=(const CCableSet&) = delete;

    // Opens "STUDCAB.DBF" of the folder for reading, found whatever its letter
    // case. Throws CDatabaseException when the table cannot be read or lacks a
    // bound column.
    void Open(const std::string& folder);
    void Close();
    bool IsOpen() const;

    // The study whose cables FindCable looks for.
    void SetStudy(const std::string& idStudy, double execuNo);
    // Moves to the study's row of the cable; past the last row when there is none.
    bool FindCable(const std::string& idCab);
    // On a found row (not past the last row).
    bool IsOnRow() const { return onRow_; }

    bool IsNull(studcab::Column column) const { return !values_[column].has_value(); }
    // A null column reads as 0.
    double Value(studcab::Column column) const { return values_[column].value_or(0.0); }
    const std::string& Text(studcab::Column column) const { return texts_[column]; }
    bool IsColumnSet(studcab::Column column) const { return Value(column) != 0.0; }

    std::string ReportRecordError(studcab::Column column, int flag) const;
    std::string ReportRecordError(studcab::Column column, double value) const;
    std::string ReportRecordError(const std::string& message) const;

    // Construction.
    bool IsSingleCore() const;
    bool IsPipeType() const;
    bool IsThreeCore() const;
    bool HasHollowConductor() const;
    bool IsPipeGeometryValid() const;
    bool HasPipeConfiguration2() const;
    bool HasSectorConductors() const;
    bool IsThreeCoreNotSector() const;
    bool HasCoreMetalLayers() const;
    bool IsRoundThreeCore() const;
    bool IsLaidUpGapSmall(double a) const;
    bool HasSheath() const;
    bool HasCoreSheaths() const;
    bool HasSheathReinforcement() const;
    bool HasConcentricWires() const;
    bool HasCoreConcentricWires() const;
    bool HasOversheath() const;
    bool HasArmour() const;
    bool HasArmourBedding() const;
    bool HasArmourServing() const;
    bool HasJacket() const;
    bool HasSkidWires() const;
    bool HasPipeTape() const;

    // Diameters (m).
    double GetOverallDiameter() const;
    double GetCoreSpacing() const;
    double GetInsulationDiameter() const;
    double GetDiameterOverInsulationScreen() const;
    double GetCoreScreenDiameter() const;
    double GetLaidUpDiameter() const;
    double GetDiameterOverInsulation() const;
    double GetDiameterOverSheath() const;
    double GetDiameterOverConcentricWires() const;
    double GetDiameterOverOversheath() const;
    double GetDiameterOverArmourBedding() const;
    double GetArmourSize() const;
    double GetPipeCoreDiameter() const;
    double GetPipeCoreDiameterUnderSkidWires() const;
    double GetSpacingRadius() const;

    // Thermal resistivities of the layer materials (K·m/W).
    double GetConductorResistivity() const;
    double GetInsulationResistivity() const;
    double GetSheathResistivity() const;
    double GetSheathReinforcementResistivity() const;
    double GetConcentricWiresResistivity() const;
    double GetOversheathResistivity() const;
    double GetArmourBeddingResistivity() const;
    double GetArmourResistivity() const;
    double GetArmourServingResistivity() const;
    double GetJacketResistivity() const;
    double GetPipeResistivity() const;
    double GetBoreResistivity() const { return 7.4; }
    double GetPipeFillResistivity() const;

private:
    struct MaterialTable;
    double MaterialResistivity(const MaterialTable& table) const;
    bool Is(studcab::Column column, double value) const { return Value(column) == value; }
    void LoadRow();
    void ClearRow();

    std::unique_ptr<platform::xbase::Table> table_;
    std::array<int, studcab::kColumnCount> fieldIndexes_{};
    std::array<std::optional<double>, studcab::kColumnCount> values_{};
    std::array<std::string, studcab::kColumnCount> texts_{};
    bool onRow_ = false;
    std::string studyId_;
    double execuNo_;
};

}  // namespace q7rova
