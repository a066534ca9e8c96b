#pragma once

#include "libs/q7rova/installation_file.h"
#include "libs/q7rova/installation_objects.h"

#include <memory>
#include <string>
#include <vector>

namespace q7rova {

class CCableSet;

// The installation of "Q7ROVA.dat" in the program folder as a tree of objects:
// the native soil at the root, backfills nested in it, and the cables, ducts and
// circular boundaries in the innermost rectangle that holds them. The first
// faulty or colliding object ends the reading with its message on standard error.
class CInstallation {
public:
    explicit CInstallation(const std::string& programFolder);
    CInstallation(const CInstallation&) = delete;
    CInstallation& operator=(const CInstallation&) = delete;

    // Reads the whole file; the cable records are looked up in the cable set.
    bool ReadDatFile(CCableSet& cables);
    bool ReadBackfills(int number);
    bool ReadCircularBoundaries(int number);
    bool ReadDucts(int number);
    bool ReadCables(int number, CCableSet& cables);
    // Places the cable's cores in its duct from the entries of its "Cable%d" value.
    bool ParseCablePosition(int number, const std::vector<std::string>& entries, const std::string& cableKey,
                            double overallDiameter);

    CNativeSoilObject* NativeSoil() const { return nativeSoil_.get(); }
    // In the order of their keys.
    const std::vector<CCableObject*>& CablesToCompute() const { return cablesToCompute_; }
    int CableCount() const { return noCables_; }
    int DuctCount() const { return noDucts_; }
    int BackfillCount() const { return noBackfills_; }
    int CircularBoundaryCount() const { return noCircBoundaries_; }
    // -1 for all cables.
    int CableInQuestion() const { return cableInQuestion_; }

private:
    // Writes the collision message when the object meets one already placed.
    bool Collides(const std::string& key, const CInstallationObject* with) const;
    void NoteCableToCompute(CCableObject& cable);
    // Widens the native soil for the circle and adds it to the tree unless it collides.
    template <class Circle>
    bool Place(const std::string& key, std::unique_ptr<Circle> object);

    std::string programFolder_;
    CInstallationFile file_;
    std::unique_ptr<CNativeSoilObject> nativeSoil_;
    std::vector<CCableObject*> cablesToCompute_;
    int noCables_ = 0;
    int noBackfills_ = 0;
    int noDucts_ = 0;
    int noCircBoundaries_ = 0;
    int cableInQuestion_ = -1;
};

}  // namespace q7rova
