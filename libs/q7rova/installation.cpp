/*
 * Reads "Q7ROVA.dat" from the program folder and builds the tree of buried objects under one
 * native soil object. ReadDatFile takes the globals first, then backfills, circular boundaries,
 * ducts and cables, in that order because a cable may name a duct that must already exist. An
 * object placed directly in the soil first widens the soil, is then tested for collisions and is
 * only then handed over to the tree. Cables to be computed are noted as plain pointers into that
 * tree. The first error is written to the error stream and ends the reading with false, leaving a
 * partly built tree.
 */
#include "libs/q7rova/installation.h"

#include "libs/q7rova/cable_set.h"
#include "libs/q7rova/number_text.h"
#include "platform/os/paths.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <type_traits>

namespace q7rova {

namespace {
const char kGlobals[] = "Globals";

void ReportReadFailure(const std::string& key)
{
    std::cerr << "\nERROR while reading parameters of " << key << " from .DAT file.\n";
}

void ReportIllegal(const std::string& key)
{
    std::cerr << "\nERROR: illegal parameters of " << key << "\n";
}

// Exactly count numbers, else the read failure of the key.
bool ReadNumbers(const CInstallationFile& file, const char* section, const std::string& key, std::size_t count,
                 std::vector<double>& numbers)
{
    std::string value;
    file.ReadText(section, key, value);
    const std::vector<std::string> entries = SplitValue(value);
    numbers.assign(entries.size(), 0.0);
    // The count is compared before any scanning, and scanning stops at the first entry that is not
    // a number, so numbers is complete only when the result is true.
    bool ok = entries.size() == count;
    for (std::size_t i = 0; ok && i < entries.size(); ++i)
        ok = ScanNumber(entries[i], numbers[i]);
    if (!ok)
        ReportReadFailure(key);
    return ok;
}
}  // namespace

// The file path is built from programFolder_, so that member has to be declared before file_:
// members are initialised in order of declaration.
CInstallation::CInstallation(const std::string& programFolder)
    : programFolder_(platform::os::AddTrailingSeparator(programFolder)), file_(programFolder_ + "Q7ROVA.dat")
{
}

bool CInstallation::ReadDatFile(CCableSet& cables)
{
    std::string idStudy;
    double execuNo = 0.0;
    double soilResistivity = 0.0;
    bool ok = file_.ReadText(kGlobals, "IDSTUDY", idStudy) && file_.ReadNumber(kGlobals, "EXECUNO", execuNo);
    if (ok) {
        noCables_ = file_.ReadInteger(kGlobals, "NoCables");
        noDucts_ = file_.ReadInteger(kGlobals, "NoDucts");
        noBackfills_ = file_.ReadInteger(kGlobals, "NoBackfills");
        noCircBoundaries_ = file_.ReadInteger(kGlobals, "NoCircBoundaries");
        // A missing count is an error, while a count of zero is accepted and simply skips its loop
        // below.
        for (const int count : {noCables_, noDucts_, noBackfills_, noCircBoundaries_})
            ok = ok && count != CInstallationFile::kMissingInteger;
        ok = ok && file_.ReadNumber(kGlobals, "NativeSoilThRes", soilResistivity);
    }
    if (!ok) {
        std::cerr << "\nERROR in section \"Globals\" in .DAT file.\n";
        return false;
    }
    cables.SetStudy(idStudy, execuNo);

    double soilSpacing = 0.5;
    // The spacing is optional, and 0.5 is set again in case the failed read has changed the
    // variable.
    if (!file_.ReadNumber(kGlobals, "NativeSoilNodeSpac", soilSpacing))
        soilSpacing = 0.5;
    cableInQuestion_ = file_.ReadInteger(kGlobals, "CableInQuestion");
    // With 3 cables, both 0 and 4 become -1, which NoteCableToCompute takes as a request for every
    // cable.
    if (cableInQuestion_ < 1 || cableInQuestion_ > noCables_)
        cableInQuestion_ = -1;

    // A new tree replaces that of an earlier read. The noted cables are cleared along with it,
    // because their pointers lead into the old tree.
    nativeSoil_ = std::make_unique<CNativeSoilObject>(soilResistivity, soilSpacing);
    cablesToCompute_.clear();

    for (int n = 1; n <= noBackfills_; ++n) {
        if (!ReadBackfills(n))
            return false;
    }
    for (int n = 1; n <= noCircBoundaries_; ++n) {
        if (!ReadCircularBoundaries(n))
            return false;
    }
    for (int n = 1; n <= noDucts_; ++n) {
        if (!ReadDucts(n))
            return false;
    }
    for (int n = 1; n <= noCables_; ++n) {
        if (!ReadCables(n, cables))
            return false;
    }
    // The ducts are checked only after the last cable is read, since several cables may share one
    // duct.
    for (int n = 1; n <= noDucts_; ++n) {
        const CDuctObject* duct = nativeSoil_->FindDuct(n);
        if (duct && !duct->CheckCables())
            return false;
    }
    return true;
}

// A null object means the place is free. Otherwise the collision is reported here and the caller
// only has to give up.
bool CInstallation::Collides(const std::string& key, const CInstallationObject* with) const
{
    if (!with)
        return false;
    std::cerr << "\nERROR while adding " << key << "; collision with:\n" << with->Describe() << "\n";
    return true;
}

namespace {
// These two overloads let Place hand over a boundary or a duct by its type alone.
void AddToTree(CNativeSoilObject& soil, std::unique_ptr<CCircularBoundaryObject> object)
{
    soil.AddCircularBoundary(std::move(object));
}

void AddToTree(CNativeSoilObject& soil, std::unique_ptr<CDuctObject> object)
{
    soil.AddDuct(std::move(object));
}
}  // namespace

// Shared last step for circles standing directly in the soil. On a collision the object is
// destroyed with its pointer, but the widening of the soil stays.
template <class Circle>
bool CInstallation::Place(const std::string& key, std::unique_ptr<Circle> object)
{
    const CGeoCircle& circle = *object;
    nativeSoil_->Grow(circle.centre.x - circle.radius, circle.centre.x + circle.radius,
                      circle.centre.y + circle.radius);
    if (Collides(key, nativeSoil_->FindCollision(circle)))
        return false;
    // Cables take their own branch because the reference returned by AddCable, to the object now
    // in the tree, is needed for the list of cables to compute.
    if constexpr (std::is_same_v<Circle, CCableObject>)
        NoteCableToCompute(nativeSoil_->AddCable(std::move(object)));
    else
        AddToTree(*nativeSoil_, std::move(object));
    return true;
}

bool CInstallation::ReadBackfills(int number)
{
    const std::string key = "Backfill" + std::to_string(number);
    std::vector<double> v;
    if (!ReadNumbers(file_, "Backfills", key, 5, v))
        return false;
    const double x1 = v[0], x2 = v[1], y1 = v[2], y2 = v[3];
    // Reversed or equal limits must be refused here, as CGeoRect would silently swap them. The
    // negated form also refuses values that are not numbers.
    if (!(x1 < x2 && y1 < y2)) {
        std::cerr << "\nERROR: illegal geometric parameters of " << key << "\n";
        return false;
    }
    double spacing = 0.1;
    // The node spacing is never larger than either side: a backfill 0.5 wide and 0.06 high gets
    // 0.06 instead of 0.1.
    spacing = std::min(spacing, x2 - x1);
    spacing = std::min(spacing, y2 - y1);
    nativeSoil_->Grow(x1, x2, y2);
    auto backfill = std::make_unique<CBackfillObject>(CGeoRect(x1, y1, x2, y2), v[4], spacing);
    if (Collides(key, nativeSoil_->FindCollision(static_cast<const CGeoRect&>(*backfill))))
        return false;
    nativeSoil_->AddBackfill(std::move(backfill));
    return true;
}

bool CInstallation::ReadCircularBoundaries(int number)
{
    const std::string key = "CirBnd" + std::to_string(number);
    std::string value;
    file_.ReadText("CircularBoundaries", key, value);
    const std::vector<std::string> entries = SplitValue(value);
    double x = 0, y = 0, diameter = 0, conditionValue = 0;
    int kind = 0;
    // ReadNumbers does not fit here, because the fourth entry has to be an integer.
    if (entries.size() != 5 || !ScanNumber(entries[0], x) || !ScanNumber(entries[1], y) ||
        !ScanNumber(entries[2], diameter) || !ScanInteger(entries[3], kind) ||
        !ScanNumber(entries[4], conditionValue)) {
        ReportReadFailure(key);
        return false;
    }
    const double radius = diameter / 2.0;
    // The circle may touch y = 0 but not pass it. A diameter of 0.6 at y = 1 is accepted with
    // radius 0.3 and spacing 0.1.
    if (radius < 0.0 || y - radius < 0.0 || (kind != 1 && kind != 2)) {
        ReportIllegal(key);
        return false;
    }
    return Place(key, std::make_unique<CCircularBoundaryObject>(CGeoCircle(x, y, radius), radius / 3.0, kind,
                                                                conditionValue));
}

bool CInstallation::ReadDucts(int number)
{
    const std::string key = "Duct" + std::to_string(number);
    std::vector<double> v;
    if (!ReadNumbers(file_, "Ducts", key, 5, v))
        return false;
    const double x = v[0], y = v[1], inner = v[2], outer = v[3], resistivity = v[4];
    const double radius = outer / 2.0;
    // Both widths in the file are diameters, and the inner one may equal the outer one. As with
    // backfills, the negated form refuses values that are not numbers.
    if (!(inner >= 0.0 && outer >= inner && y - radius >= 0.0 && resistivity > 0.0)) {
        ReportIllegal(key);
        return false;
    }
    return Place(key, std::make_unique<CDuctObject>(CGeoCircle(x, y, radius), number, inner / 2.0, radius / 3.0,
                                                    resistivity));
}

bool CInstallation::ReadCables(int number, CCableSet& cables)
{
    const std::string idKey = "IDCAB" + std::to_string(number);
    std::string cableKey;
    if (!file_.ReadText("Cables", idKey, cableKey)) {
        std::cerr << "\nERROR while reading value of " << idKey << " from .DAT file.\n";
        return false;
    }
    // The lookup also selects the cable whose diameters and type are asked for below, so it has to
    // come before those calls.
    if (!cables.FindCable(cableKey)) {
        std::cerr << "\nERROR: IDCAB=" << cableKey << " not found in DBF database.\n";
        return false;
    }
    const std::string key = "Cable" + std::to_string(number);
    std::string value;
    file_.ReadText("Cables", key, value);
    const std::vector<std::string> entries = SplitValue(value);
    double x = 0, y = 0, d = 0;
    if (entries.size() < 3 || !ScanNumber(entries[0], x) || !ScanNumber(entries[1], y) ||
        !ScanNumber(entries[2], d)) {
        ReportReadFailure(key);
        return false;
    }
    // A third entry of 0 puts the cable directly in the soil at x, y; any other value names a duct
    // and its configuration.
    if (d != 0.0)
        return ParseCablePosition(number, entries, cableKey, cables.GetOverallDiameter());

    const double r = cables.GetOverallDiameter() / 2.0;
    // For a pipe type the spacing follows the smaller of the two meanings of size, the core
    // instead of the whole pipe: a core diameter of 0.06 gives 0.01.
    const double s = cables.IsPipeType() ? cables.GetPipeCoreDiameter() / 2.0 : r;
    return Place(key, std::make_unique<CCableObject>(CGeoCircle(x, y, r), s / 3.0, cableKey, 1.0, number));
}

// The pointer stays valid only while the tree owns the cable, so this is called after the cable
// has been handed over.
void CInstallation::NoteCableToCompute(CCableObject& cable)
{
    if (cableInQuestion_ == -1 || cableInQuestion_ == cable.number)
        cablesToCompute_.push_back(&cable);
}

// Places a cable inside a duct, either at positions worked out from the duct or at the X,Y pairs
// that follow the third entry. It bypasses Place, so no FindCollision call is made for it.
bool CInstallation::ParseCablePosition(int number, const std::vector<std::string>& entries,
                                       const std::string& cableKey, double overallDiameter)
{
    double d = 0.0;
    ScanNumber(entries[2], d);
    const int ductNumber = static_cast<int>(d);
    // The whole part is the duct and the first decimal the number of cores: 2.3 gives duct 2 and
    // int(23.4) % 10 = 3. Adding 0.4 keeps a product such as 22.999 from dropping to 2. A plain 2
    // gives 0, which then becomes 1.
    int configuration = static_cast<int>(d * 10.0 + 0.4) % 10;
    if (configuration == 0)
        configuration = 1;
    if (ductNumber < 1 || ductNumber > noDucts_) {
        std::cerr << "\nERROR: illegal duct number of Cable" << number << " in .DAT file.\n";
        return false;
    }
    CDuctObject* duct = nativeSoil_->FindDuct(ductNumber);
    if (!duct) {
        std::cerr << "\nERROR: cannot find Duct" << ductNumber << " in the installation.\n";
        return false;
    }

    const double r = overallDiameter / 2.0;
    // The duct takes the finest spacing needed by any of its cables.
    duct->spacing = std::min(duct->spacing, r / 3.0);
    // The cable's own circle stays at the origin, since the cores carry the real positions.
    auto cable = std::make_unique<CCableObject>(CGeoCircle(0.0, 0.0, r), r / 3.0, cableKey, 1.0 / configuration,
                                                number);
    cable->duct = duct;
    // The parent is the object around the duct, not the duct itself, which is kept in its own
    // field.
    cable->parent = duct->parent;

    // Three fixed entries plus two for each pair make an odd total, so 7 entries mean 2 pairs.
    if (entries.size() % 2 == 0) {
        std::cerr << "\nERROR in Duct" << ductNumber
                  << ": odd number of parameters when list of X,Y pairs expected.\n";
        return false;
    }
    const std::size_t pairs = (entries.size() - 3) / 2;
    const double sqrt3 = std::sqrt(3.0);
    auto addCore = [&](double cx, double cy) { cable->cores.emplace_back(cx, cy, r); };
    if (pairs == 0) {
        const double cx = duct->centre.x;
        const double cy = duct->centre.y;
        const double big = duct->innerRadius;
        if (configuration == 1) {
            // A single core rests against the inner wall on the side of larger y.
            addCore(cx, cy + (big - r));
        } else if (configuration == 3) {
            // Puts the two upper cores against the wall, with their centres big - r from the duct
            // centre. With big = 9 and r = 4, h is 3, and 3 and 4 give a distance of 5. The third
            // core touches both, sqrt3 * r back towards smaller y.
            const double h = std::sqrt(big * (big - 2.0 * r));
            addCore(cx - r, cy + h);
            addCore(cx + r, cy + h);
            addCore(cx, cy + h - sqrt3 * r);
        } else {
            std::cerr << "\nERROR: illegal duct configuration of Cable" << number << "\n";
            return false;
        }
    } else if (std::size_t(configuration) == pairs || std::size_t(configuration) == 3 * pairs) {
        // With configuration 3, three pairs place single cores and one pair places a whole
        // trefoil; configuration 6 with two pairs means two trefoils.
        const bool trefoils = std::size_t(configuration) == 3 * pairs;
        // The distance from the middle of a trefoil to each core centre, for three cores of radius
        // r touching one another.
        const double t = 2.0 * r / sqrt3;
        for (std::size_t p = 0; p < pairs; ++p) {
            double px = 0, py = 0;
            if (!ScanNumber(entries[3 + 2 * p], px) || !ScanNumber(entries[4 + 2 * p], py)) {
                std::cerr << "\nERROR: illegal coordinates in Cable" << number << "\n";
                return false;
            }
            if (trefoils) {
                addCore(px, py - t);
                addCore(px - r, py + t / 2.0);
                addCore(px + r, py + t / 2.0);
            } else {
                addCore(px, py);
            }
        }
    } else {
        std::cerr << "\nERROR: cannot interprete coordinates in Cable" << number << "\n";
        return false;
    }
    // Ownership passes to the duct only here, so a failure above discards the cable and its cores.
    NoteCableToCompute(duct->cables.AddTail(std::move(cable)));
    return true;
}

}  // namespace q7rova
