// The model's text records, appended to the scratch files of the current folder
// and joined into "GRID". Lines end in CR LF; the solver reads the fields by position.
#include "libs/q7rova/fe_model.h"

#include "libs/q7rova/cable_set.h"
#include "libs/q7rova/element_array.h"
#include "libs/q7rova/mesh_element.h"
#include "libs/q7rova/number_text.h"
#include "libs/q7rova/text_exception.h"

#include <cstdio>
#include <memory>

namespace q7rova {

namespace {

// Closes the file whenever a File goes out of scope, also when an exception leaves the function.
// unique_ptr does not call its deleter for a null pointer, so a failed fopen needs no special
// case.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A scratch file that cannot take its records would leave the GRID files out of
// step with their headers, so the model fails instead.
File OpenForAppending(const char* name)
{
    // Append mode creates a missing file and otherwise writes behind what is there, so records
    // pile up over many calls until the file is deleted or renamed.
    File file(std::fopen(name, "ab"));
    if (!file)
        throw CTextException(std::string("\nERROR: cannot append to the model file ") + name + "\n");
    return file;
}

void Put(std::FILE* file, const std::string& line)
{
    const std::string text = line + "\r\n";
    std::fwrite(text.data(), 1, text.size(), file);
}

// Copies the named file in blocks to the end of the target. An empty source adds nothing and still
// succeeds, which a cable without heat records relies on.
bool AppendFile(std::FILE* target, const std::string& name)
{
    File source(std::fopen(name.c_str(), "rb"));
    if (!source)
        return false;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, source.get())) > 0)
        std::fwrite(buffer, 1, n, target);
    return true;
}

std::string ElementRecord(unsigned number, unsigned a, unsigned b, unsigned c, double conductivity)
{
    return "1  " + IntegerField(number, 4) + "  " + IntegerField(a, 4) + "  " + IntegerField(b, 4) + "  " +
           IntegerField(c, 4) + "  " + FixedField(conductivity, 7, 4);
}

std::string BoundaryRecord(unsigned element, int type, double v1, double v2, int side)
{
    return "2  " + IntegerField(element, 4) + "  " + IntegerField(type, 1) + "  " + FixedField(v1, 7, 4) + "  " +
           FixedField(v2, 7, 4) + "  " + FixedField(0.0, 7, 4) + "  " + std::to_string(side);
}

}  // namespace

// Callers add the count so far and the new records in 64 bits, so the sum cannot wrap before it is
// compared. Reaching the limit exactly is allowed.
void CFeModel::RefuseIfBeyond(std::uint64_t needed, std::uint64_t limit, const char* what)
{
    if (needed <= limit)
        return;
    // Files of a model the solver cannot read are of no use, and may be large.
    DeleteModelFiles();
    throw CTextException("\nERROR: the model needs more than " + std::to_string(limit) + " " + what +
                         ", more than the solver's GRID file can hold.\nSet higher node spacing parameters.\n");
}

std::string CFeModel::CableHeatFile(int cableNumber)
{
    return "HS_Cab" + std::to_string(cableNumber) + ".f4w";
}

void CFeModel::WriteNodeRecord(const CNodeArray& nodes, unsigned first)
{
    // The test also keeps the unsigned subtraction below from wrapping: 4 nodes with first = 6
    // would give a count of 4294967295.
    if (first > nodes.Count())
        return;
    const unsigned count = nodes.Count() - first + 1;
    RefuseIfBeyond(std::uint64_t(nodesWritten_) + count, limits_.records, "nodes");
    File file = OpenForAppending(kNodesFile);
    for (unsigned k = 0; k < count; ++k) {
        const CMeshNode& node = nodes.GetNode(first + k);
        // Numbering continues from the old total, which grows only after the loop: with 120 nodes
        // written, the first one here becomes 121.
        Put(file.get(), "0 " + IntegerField(nodesWritten_ + k + 1, 4) + " " + FixedField(node.x, 9, 6) + " " +
                            FixedField(node.y, 9, 6));
    }
    nodesWritten_ += count;
}

// Must run before WriteNodeRecord appends the new nodes of the same mesh, because their model
// numbers are worked out from nodesWritten_ as it stands. With 11 entries in numbers (10 known
// nodes) and 200 nodes written, local node 13 becomes 203. Entry 0 has to exist, or known would
// wrap around.
void CFeModel::WriteElementRecords(const CElementArray& elements, const CNodeArray& nodes,
                                   const std::vector<NodeNumber>& numbers, const CEdgeValueMap* regionEdges,
                                   double resistivity, double heatDensity)
{
    RefuseIfBeyond(std::uint64_t(elementsWritten_) + elements.Count(), limits_.records, "elements");
    File elementFile = OpenForAppending(kElementsFile);
    File boundaryFile = OpenForAppending(kBoundaryFile);
    File heatFile = OpenForAppending(kHeatFile);

    // A resistivity of zero or below cannot be inverted, so the element gets a fixed conductivity
    // that still fits the seven-character field.
    const double conductivity = resistivity > 0.0 ? 1.0 / resistivity : double(99.9999f);
    const unsigned known = unsigned(numbers.size()) - 1;
    auto global = [&](unsigned local) { return local <= known ? unsigned(numbers[local]) : nodesWritten_ + local - known; };

    for (unsigned i = 1; i <= elements.Count(); ++i) {
        const CMeshElement& element = elements.GetElement(i);
        const unsigned number = elementsWritten_ + i;
        const unsigned a = global(element.node1);
        const unsigned b = global(element.node2);
        const unsigned c = global(element.node3);
        Put(elementFile.get(), ElementRecord(number, a, b, c, conductivity));
        if (regionEdges != nullptr) {
            // Both edge maps are searched by model numbers, not local ones. The third entry is the
            // side number put in the record: a-b is 1, a-c is 2 and b-c is 3.
            const std::array<std::array<unsigned, 3>, 3> edges = {{{a, b, 1}, {b, c, 3}, {a, c, 2}}};
            for (const auto& [from, to, side] : edges) {
                std::uint16_t value = 0;
                int kind = 0;
                double v = 0.0;
                if (sideEdges_.Lookup(from, to, value)) {
                    // Sides are stored counting down from 65535, so 65535 means sides[0] and 65533
                    // means sides[2]. They are tried before the region's edges, whose values are
                    // plain indices into circularBoundaries_.
                    const CSideCondition& condition = nativeSoil_.sides[65535 - value];
                    kind = condition.kind;
                    v = condition.values.empty() ? 0.0 : condition.values.front();
                } else if (regionEdges->Lookup(from, to, value)) {
                    kind = circularBoundaries_[value]->conditionKind;
                    v = circularBoundaries_[value]->conditionValue;
                } else {
                    continue;
                }
                RefuseIfBeyond(std::uint64_t(boundaryRecords_) + 1, limits_.records, "boundary records");
                // Kind 1 carries its value in both fields; any other kind is written as type 2
                // with the second field zero.
                Put(boundaryFile.get(), kind == 1 ? BoundaryRecord(number, 1, v, v, int(side))
                                                  : BoundaryRecord(number, 2, v, 0.0, int(side)));
                ++boundaryRecords_;
            }
        }
        if (heatDensity > 0.0) {
            // The area comes from the local nodes, so elements and nodes must belong to the same
            // mesh. A density of 50 over an area of 0.002 gives a source of 0.1.
            Put(heatFile.get(), "3  " + std::to_string(number) + "  " + FixedField(heatDensity * element.Area(nodes), 7, 4));
            ++heatSourceRecords_;
        }
    }
    elementsWritten_ += elements.Count();
}

// Can be called once per cable for the same mesh: the header's heat source count and the heat file
// are the only parts taken from the cable, so CommitCableHeatSources must have run for it.
bool CFeModel::WriteGridFile(const CCableObject& cable)
{
    File grid(std::fopen(gridPath_.c_str(), "wb"));
    if (!grid)
        return false;
    Put(grid.get(), std::to_string(nodesWritten_) + ", " + std::to_string(elementsWritten_) + ", " +
                        std::to_string(MeshEdgeCount()) + ", " + std::to_string(boundaryRecords_) + ", " +
                        std::to_string(cable.heatSourceCount) + ", " + std::to_string(extraItems_.size()));
    for (const std::string& name : {std::string(kNodesFile), std::string(kElementsFile), std::string(kBoundaryFile),
                                    CableHeatFile(cable.number)}) {
        if (!AppendFile(grid.get(), name))
            return false;
    }
    if (!extraItems_.empty())
        return false;
    Put(grid.get(), "9");
    // The deleter ignores what fclose returns, so flushing here is what lets a failed write of
    // buffered data reach the caller.
    return std::fflush(grid.get()) == 0;
}

// Call after a cable's interior is written and before the next one starts, since all interiors
// append to the same heat file. Moving or deleting that file and clearing the counter keeps one
// cable's sources out of the next one's. With cableInQuestion_ at -1 each cable keeps its records;
// otherwise only the matching cable does.
void CFeModel::CommitCableHeatSources(CCableObject& cable)
{
    if (cableInQuestion_ == -1 || cableInQuestion_ == cable.number) {
        cable.heatSourceCount = int(heatSourceRecords_);
        const std::string name = CableHeatFile(cable.number);
        // On some platforms rename fails when the target exists, so a file left by an earlier run
        // goes first.
        std::remove(name.c_str());
        // A cable whose interior wrote no record still gets its (empty) file.
        if (std::rename(kHeatFile, name.c_str()) != 0)
            File(std::fopen(name.c_str(), "wb"));
    } else {
        std::remove(kHeatFile);
    }
    heatSourceRecords_ = 0;
}

// The heat files already renamed for single cables are not touched here; whoever used them deletes
// them by CableHeatFile.
void CFeModel::DeleteScratchFiles()
{
    for (const char* name : {kNodesFile, kElementsFile, kBoundaryFile, kHeatFile})
        std::remove(name);
}

void CFeModel::DeleteModelFiles()
{
    std::remove(gridPath_.c_str());
    DeleteScratchFiles();
}

}  // namespace q7rova
