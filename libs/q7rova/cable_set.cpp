/*
 * Reads cable records from the STUDCAB.DBF table and turns them into answers about a cable's
 * construction, its layer diameters and the resistivity of its materials. Open and SetStudy must
 * both have run before FindCable can search; a match stays loaded in memory, and the predicates
 * and getters work from that row until another search or Close replaces it. The predicates decide
 * which layers exist, the diameter getters build on them, and the resistivity getters share one
 * table lookup that throws when a flag does not fit.
 */
#include "libs/q7rova/cable_set.h"

#include "libs/q7rova/number_text.h"
#include "libs/q7rova/text_exception.h"
#include "platform/os/paths.h"
#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace q7rova {

using namespace studcab;

namespace {
constexpr std::size_t kTextLimit = 255;
// Stands for "no study chosen"; FindCable refuses to search while it is set.
constexpr double kNoExecution = std::numeric_limits<double>::max();
const double kSqrt3 = std::sqrt(3.0);

// Accepts a number at the start of the text and ignores what follows it, so "12 A" gives 12. The
// plus sign is skipped because from_chars does not take one. Empty text, a leading blank or a
// value out of range gives no number, which is kept apart from 0.
std::optional<double> NumberOf(const std::string& text)
{
    double value = 0.0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || first == last)
        return std::nullopt;
    return value;
}
}  // namespace

CCableSet::CCableSet() : execuNo_(kNoExecution) {}

CCableSet::~CCableSet() = default;

void CCableSet::Open(const std::string& folder)
{
    Close();
    // Built in a local and moved into the member only after each column has been found. Since
    // Close has already run, a failure on the way leaves the set closed rather than half open.
    auto table = std::make_unique<platform::xbase::Table>();
    try {
        table->Open(platform::os::AddTrailingSeparator(folder) + "STUDCAB.DBF", platform::xbase::OpenMode::Shared,
                    true);
    } catch (const platform::xbase::XBaseError& error) {
        throw CDatabaseException(error.what());
    }
    for (int column = 0; column < kColumnCount; ++column) {
        fieldIndexes_[column] = table->FieldIndex(kColumnNames[column]);
        if (fieldIndexes_[column] < 0)
            throw CDatabaseException(std::string("STUDCAB.DBF has no column ") + kColumnNames[column]);
    }
    // Rows marked deleted are gone for a reader of the table.
    table->SetHideDeleted(true);
    table_ = std::move(table);
    ClearRow();
}

void CCableSet::Close()
{
    table_.reset();
    ClearRow();
}

bool CCableSet::IsOpen() const
{
    return table_ != nullptr;
}

void CCableSet::SetStudy(const std::string& idStudy, double execuNo)
{
    studyId_ = idStudy;
    execuNo_ = execuNo;
}

// Searches from the first row and stops at the first match, which stays loaded for the getters.
// Without a match the row is cleared, so no values of the last row read are left behind. An empty
// EXECUNO matches no study, because an empty optional is unequal to any number.
bool CCableSet::FindCable(const std::string& idCab)
{
    if (!IsOpen() || studyId_.empty() || execuNo_ == kNoExecution)
        return false;
    for (table_->First(); !table_->Eof(); table_->Skip()) {
        LoadRow();
        if (texts_[IDSTUDY] == studyId_ && values_[EXECUNO] == execuNo_ && texts_[IDCAB] == idCab)
            return true;
    }
    ClearRow();
    return false;
}

void CCableSet::LoadRow()
{
    for (int column = 0; column < kColumnCount; ++column) {
        std::string text = table_->GetFieldAsStringByIndex(fieldIndexes_[column]);
        switch (kColumnKinds[column]) {
        case Kind::Text:
            if (text.size() > kTextLimit)
                text.resize(kTextLimit);
            texts_[column] = std::move(text);
            values_[column].reset();
            break;
        case Kind::Logical:
            // Logical columns become 1 or 0, so that the predicates can treat them like number
            // columns; anything other than T or F counts as empty.
            values_[column] = text == "T" ? std::optional(1.0) : text == "F" ? std::optional(0.0) : std::nullopt;
            break;
        case Kind::Number:
            values_[column] = NumberOf(text);
            break;
        }
    }
    onRow_ = true;
}

void CCableSet::ClearRow()
{
    values_.fill(std::nullopt);
    for (std::string& text : texts_)
        text.clear();
    onRow_ = false;
}

// Record errors.

std::string CCableSet::ReportRecordError(const std::string& message) const
{
    return "\nERROR: record IDSTUDY=" + texts_[IDSTUDY] + ", EXECUNO=" +
           std::to_string(static_cast<int>(Value(EXECUNO))) + ", IDCAB=" + texts_[IDCAB] + "; " + message + "\n";
}

std::string CCableSet::ReportRecordError(Column column, int flag) const
{
    return ReportRecordError(std::string("problem: ") + kColumnNames[column] + "=" + std::to_string(flag));
}

std::string CCableSet::ReportRecordError(Column column, double value) const
{
    return ReportRecordError(std::string("problem: ") + kColumnNames[column] + "=" + FixedText(value));
}

// Construction.

bool CCableSet::IsSingleCore() const { return Is(NUMBCON, 1); }
// Three conductors with INSTALL 1 make a pipe cable, and that only when PIPCONFI is set; any other
// INSTALL makes a three-core cable. No row can therefore be both.
bool CCableSet::IsPipeType() const { return Is(NUMBCON, 3) && Is(INSTALL, 1) && IsColumnSet(PIPCONFI); }
bool CCableSet::IsThreeCore() const { return Is(NUMBCON, 3) && !Is(INSTALL, 1); }

bool CCableSet::HasHollowConductor() const
{
    return IsSingleCore() && Is(INSTALL, 2) && (Is(CONDCON, 4) || Is(CONDCON, 5)) && !IsNull(CONINDI) &&
           Value(CONINDI) > 0.0;
}

bool CCableSet::IsPipeGeometryValid() const
{
    // Three equal circles that touch one another need an enclosing circle of 1 + 2/√3, about
    // 2.155, times their diameter, and 2.16 stays just above that. Cores of 0.05 thus need a bore
    // of at least 0.108. The same limit keeps the arc cosine in PlacePipeCores within its range.
    return IsPipeType() && Value(DUPIINDI) >= 0.0 && Value(DUPIINDI) < Value(DUPIOTDI) &&
           !(2.16 * GetPipeCoreDiameter() > Value(DUPIINDI));
}

bool CCableSet::HasPipeConfiguration2() const { return IsPipeType() && Is(PIPCONFI, 2); }
bool CCableSet::HasSectorConductors() const { return IsThreeCore() && Is(CONDCON, 6); }
bool CCableSet::IsThreeCoreNotSector() const { return IsThreeCore() && !Is(CONDCON, 6); }

bool CCableSet::HasCoreMetalLayers() const
{
    return IsThreeCore() && !Is(CONDCON, 6) && (Is(SLCSHTH, 1) || Is(SLCCONC, 1));
}

bool CCableSet::IsRoundThreeCore() const
{
    return IsThreeCore() && !HasCoreMetalLayers() && !Is(CONDCON, 6) && Is(INSUSHI, 1);
}

bool CCableSet::IsLaidUpGapSmall(double a) const
{
    // Compares the laid-up diameter with that of the circle around three touching cores. With
    // CONSPAC 0.06 that circle measures 0.1293; a laid-up diameter of 0.131 leaves about 0.0017,
    // which is below 0.002 and so small for a equal to 0.01.
    return IsRoundThreeCore() &&
           static_cast<double>(0.2f) * a > GetLaidUpDiameter() - (1.0 + 2.0 / kSqrt3) * Value(CONSPAC);
}

bool CCableSet::HasSheath() const
{
    // In a three-core cable SLCSHTH 2 means one sheath around all cores and 1 a sheath on each, so
    // this and HasCoreSheaths are never both true. SLCCONC divides the concentric wires in the
    // same way.
    return !IsPipeType() && IsColumnSet(SHEAMAT) && (!IsThreeCore() || Is(SLCSHTH, 2));
}

bool CCableSet::HasCoreSheaths() const { return IsThreeCore() && IsColumnSet(SHEAMAT) && Is(SLCSHTH, 1); }
bool CCableSet::HasSheathReinforcement() const { return HasSheath() && IsColumnSet(TAPINPIP); }

bool CCableSet::HasConcentricWires() const
{
    return IsColumnSet(SKIDCON) && (!IsThreeCore() || Is(SLCCONC, 2));
}

bool CCableSet::HasCoreConcentricWires() const { return IsThreeCore() && IsColumnSet(SKIDCON) && Is(SLCCONC, 1); }
bool CCableSet::HasOversheath() const { return IsThreeCore() && IsColumnSet(OVERSHEATH); }
bool CCableSet::HasArmour() const { return IsColumnSet(ARMREIN) && !IsPipeType(); }
bool CCableSet::HasArmourBedding() const { return HasArmour() && IsColumnSet(ARMBED); }
bool CCableSet::HasArmourServing() const { return HasArmour() && IsColumnSet(ARMSERV); }
bool CCableSet::HasJacket() const { return !HasArmour() && IsColumnSet(JACKMAT); }
bool CCableSet::HasSkidWires() const { return IsPipeType() && IsColumnSet(SKIDCON); }
bool CCableSet::HasPipeTape() const { return IsPipeType() && IsColumnSet(TAPINPIP); }

// Diameters.

double CCableSet::GetOverallDiameter() const { return Value(OVERDIAM); }
double CCableSet::GetCoreSpacing() const { return Value(CONSPAC); }

double CCableSet::GetInsulationDiameter() const
{
    if (!onRow_)
        return 0.0;
    return IsColumnSet(INSUSHI) ? Value(INSHIDI) : Value(INSUDIA);
}

double CCableSet::GetDiameterOverInsulationScreen() const { return 2.0 * Value(INSSHTH) + Value(CONSHDI); }

double CCableSet::GetCoreScreenDiameter() const
{
    return HasCoreSheaths() ? Value(SHEATHDI) : GetDiameterOverInsulationScreen();
}

// The diameter of the circle around the cores. For round cores it adds the distance of a core's
// centre, CONSPAC / √3, half of CONSHDI and CINSSHTH: 0.06, 0.05 and 0.002 give 2 * (0.0346 +
// 0.025 + 0.002), about 0.123. In the last case the circle simply encloses cores of diameter
// CONSPAC.
double CCableSet::GetLaidUpDiameter() const
{
    if (IsRoundThreeCore())
        return 2.0 * (Value(CONSPAC) / kSqrt3 + Value(CONSHDI) / 2.0 + Value(CINSSHTH));
    if (HasSectorConductors())
        return 2.0 * (Value(CINSSHTH) + Value(RADCIRC));
    return (1.0 + 2.0 / kSqrt3) * Value(CONSPAC);
}

// The innermost link of a chain: each of the following getters returns its own layer's outer
// diameter, or the next one inwards if that layer is absent. A missing layer therefore has no
// thickness, and the mesh passes over it.
double CCableSet::GetDiameterOverInsulation() const
{
    if (!onRow_)
        return 0.0;
    return IsThreeCore() ? GetLaidUpDiameter() : GetInsulationDiameter();
}

double CCableSet::GetDiameterOverSheath() const
{
    if (!onRow_)
        return 0.0;
    if (!HasSheath())
        return GetDiameterOverInsulation();
    // Reinforcement is tested before the corrugation because it lies outside the sheath; when it
    // is present, its diameter is the outer one whatever CORRUG says.
    if (HasSheathReinforcement())
        return Value(TAPBIND);
    if (Is(CORRUG, 2))
        return 2.0 * Value(SHOUTRAD);
    if (Is(CORRUG, 3))
        return Value(DOVLCSHLD);
    return Value(SHEATHDI);
}

double CCableSet::GetDiameterOverConcentricWires() const
{
    if (!onRow_)
        return 0.0;
    return HasConcentricWires() ? Value(SKINEUDI) : GetDiameterOverSheath();
}

double CCableSet::GetDiameterOverOversheath() const
{
    if (!onRow_)
        return 0.0;
    return HasOversheath() ? Value(OVSHETDI) : GetDiameterOverConcentricWires();
}

double CCableSet::GetDiameterOverArmourBedding() const
{
    if (!onRow_)
        return 0.0;
    return HasArmourBedding() ? Value(JACKDIA) : GetDiameterOverOversheath();
}

double CCableSet::GetArmourSize() const
{
    if (!onRow_)
        return 0.0;
    // The codes fall into two groups, each with its own diameter column. Negative codes, for which
    // GetArmourResistivity reads a custom value, still choose a column here.
    switch (static_cast<int>(Value(ARMREIN))) {
    case 3: case 6: case -2: case -4:
        return Value(TAPARMDI);
    case 1: case 2: case 4: case 5: case -1: case -3:
        return Value(WIARMDIA);
    default:
        return 0.0;
    }
}

double CCableSet::GetPipeCoreDiameter() const
{
    if (!onRow_)
        return 0.0;
    return HasSkidWires() ? Value(SKINEUDI) : GetPipeCoreDiameterUnderSkidWires();
}

double CCableSet::GetPipeCoreDiameterUnderSkidWires() const
{
    if (!onRow_)
        return 0.0;
    return HasPipeTape() ? Value(TAPBIND) : GetInsulationDiameter();
}

double CCableSet::GetSpacingRadius() const
{
    // Without a row the result is 1.0 and not 0.0 as in the diameter getters.
    if (!onRow_)
        return 1.0;
    if (IsPipeType())
        return GetPipeCoreDiameter() / 2.0;
    if (HasSectorConductors())
        return GetLaidUpDiameter() / 2.0;
    if (IsThreeCore())
        return Value(CONSPAC) / 2.0;
    return Value(OVERDIAM) / 2.0;
}

// Resistivities of the layer materials.

namespace {
// A table value that depends on the voltage: 5.0 below 35 kV, else 6.0.
constexpr double kByVoltage = -1.0;
}  // namespace

// One material lookup as data: the flag column, the column for a custom value and the rows that
// give several flags the same resistivity. The getters fill it by position, so a new member in the
// middle would shift their arguments.
struct CCableSet::MaterialTable {
    Column flag;
    Column custom;
    std::vector<std::pair<std::vector<int>, double>> values;
    // The flags that select the custom value.
    int customFrom = -1;
    int customTo = -1;
    bool customMustBePositive = true;
    // Flag 0: this message; none makes 0 an illegal flag.
    const char* missingText = nullptr;
    // Any other flag: this message; none gives the integer form with the flag.
    const char* illegalText = nullptr;
    bool zeroPastLastRow = true;
};

// Tries the custom range first, then the rows, then the error texts. For armour, flag -3 returns
// RHA and throws if that is not positive, flag 5 returns 0.0667, flag 0 reports the missing layer
// and flag 7 is reported by its number.
double CCableSet::MaterialResistivity(const MaterialTable& table) const
{
    if (table.zeroPastLastRow && !onRow_)
        return 0.0;
    const int flag = static_cast<int>(Value(table.flag));
    if (flag >= table.customFrom && flag <= table.customTo) {
        const double custom = Value(table.custom);
        if (table.customMustBePositive && !(custom > 0.0))
            throw CTextException(ReportRecordError(table.custom, custom));
        return custom;
    }
    for (const auto& [flags, value] : table.values) {
        for (const int f : flags) {
            if (f == flag)
                return value == kByVoltage ? (Value(VOLTAGE) < 35000.0 ? 5.0 : 6.0) : value;
        }
    }
    // Reached only when no row lists the flag, so a table can still give 0 a value of its own, as
    // the one for the pipe does.
    if (flag == 0 && table.missingText)
        throw CTextException(ReportRecordError(table.missingText));
    if (table.illegalText)
        throw CTextException(ReportRecordError(table.illegalText));
    throw CTextException(ReportRecordError(table.flag, flag));
}

namespace {
// Oversheath and jacket share their materials.
const std::vector<std::pair<std::vector<int>, double>> kPolymerCoverings = {
    {{1, 2}, 6.0}, {{3}, 5.5}, {{4}, 3.5}, {{5}, kByVoltage}, {{6, 7}, 5.0}, {{8}, 4.5}};
const std::vector<std::pair<std::vector<int>, double>> kMetalWires = {
    {{1}, 0.0025}, {{2}, 0.0192}, {{3}, 0.0087}, {{4}, 0.0667}};
}  // namespace

double CCableSet::GetConductorResistivity() const
{
    static const MaterialTable table{CONDMAT, RHC, {{{1}, 0.0025}, {{2}, 0.0042}}, -1, -1, true, nullptr,
                                     "Illegal flag for conductor material"};
    return MaterialResistivity(table);
}

double CCableSet::GetInsulationResistivity() const
{
    // The one table that accepts a custom value without requiring it to be positive.
    static const MaterialTable table{
        INSTYP, RHI,
        {{{1, 7, 10}, 6.0}, {{2, 3, 4, 8, 9}, 5.0}, {{5}, 5.5}, {{6, 14}, 6.5}, {{11, 12, 13}, 3.5}},
        -1, -1, false, nullptr, "Illegal flag for insulation type"};
    return MaterialResistivity(table);
}

double CCableSet::GetSheathResistivity() const
{
    static const MaterialTable table{SHEAMAT, RHS, {{{1}, 0.0042}, {{2, 3}, 0.0283}, {{4}, 0.0025}}, -1, -1, true,
                                     "expected layer not found: Sheath", "Illegal flag for Sheath material"};
    return MaterialResistivity(table);
}

double CCableSet::GetSheathReinforcementResistivity() const
{
    static const MaterialTable table{TAPINPIP, RHT, {{{1}, 0.0025}, {{2}, 0.0192}, {{3}, 0.0087}, {{4, 5}, 0.0667}},
                                     -1, -1, true, "expected layer not found: SheathReinf.",
                                     "Illegal flag for SheathReinforcement material"};
    return MaterialResistivity(table);
}

double CCableSet::GetConcentricWiresResistivity() const
{
    static const MaterialTable table{SKIDCON, RHK, kMetalWires, -1, -1, true,
                                     "expected layer not found: ConcentricWires",
                                     "Illegal flag for conc. wires material"};
    return MaterialResistivity(table);
}

double CCableSet::GetOversheathResistivity() const
{
    static const MaterialTable table{OVERSHEATH, RHO, kPolymerCoverings, -1, -1, true,
                                     "expected layer not found: Oversheath", "Illegal flag for oversheath material"};
    return MaterialResistivity(table);
}

double CCableSet::GetArmourBeddingResistivity() const
{
    static const MaterialTable table{ARMBED, RHB, {{{1, 2}, 6.0}}, -1, -1, true,
                                     "expected layer not found: ArmourBedding",
                                     "Illegal flag for ArmourBedding material"};
    return MaterialResistivity(table);
}

double CCableSet::GetArmourResistivity() const
{
    // Four flags, -4 to -1, select the custom value here where the other tables have just -1, in
    // step with the negative codes in GetArmourSize.
    static const MaterialTable table{ARMREIN, RHA, {{{1, 2, 3, 5}, 0.0667}, {{4}, 0.0025}, {{6}, 0.0042}}, -4, -1,
                                     true, "expected layer not found: Armour", nullptr};
    return MaterialResistivity(table);
}

double CCableSet::GetArmourServingResistivity() const
{
    static const MaterialTable table{ARMSERV, RHAS, {{{1}, 6.0}}, -1, -1, true,
                                     "expected layer not found: Armour Serving", nullptr};
    return MaterialResistivity(table);
}

double CCableSet::GetJacketResistivity() const
{
    static const MaterialTable table{JACKMAT, RHJ, kPolymerCoverings, -1, -1, true,
                                     "expected layer not found: Jacket", nullptr};
    return MaterialResistivity(table);
}

double CCableSet::GetPipeResistivity() const
{
    static const MaterialTable table{PIPEMAT, RHD, {{{0}, 0.0}, {{1, 2, 3}, 0.0667}}, -1, -1, true, nullptr,
                                     "Illegal flag for pipe material", false};
    return MaterialResistivity(table);
}

double CCableSet::GetPipeFillResistivity() const
{
    if (!IsPipeType())
        return 1.0;
    const double d = GetPipeCoreDiameter();
    // The filling's thermal resistance t is turned into the resistivity of a plain annulus with
    // the same resistance, between a circle of 2.15 core diameters and the bore. A core of 0.05 in
    // a bore of 0.2 gives de 0.1075, t 0.0923 and a result of about 0.93. A bore that passed
    // IsPipeGeometryValid is larger than de, so the logarithm is positive.
    const double de = static_cast<double>(2.15f) * d;
    if (!(de > 0.0) || de > Value(DUPIINDI))
        return 1.0;
    const double t = static_cast<double>(0.26f) / (1.0 + static_cast<double>(36.34f) * d);
    return 2.0 * std::numbers::pi * t / std::log(Value(DUPIINDI) / de);
}

}  // namespace q7rova
