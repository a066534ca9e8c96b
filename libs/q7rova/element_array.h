#pragma once

#include "libs/q7rova/mesh_element.h"

#include <vector>

namespace q7rova {

// The triangles of a finished mesh, numbered 1 to count.
class CElementArray {
public:
    explicit CElementArray(ElementNumber count);
    CElementArray(const CElementArray&) = delete;
    CElementArray& operator=(const CElementArray&) = delete;

    ElementNumber Count() const { return count_; }
    // Element 1 for a number outside 1..count.
    CMeshElement& GetElement(unsigned number);
    const CMeshElement& GetElement(unsigned number) const;

private:
    // Record 0 is never used; record 1 exists even for an empty array.
    std::vector<CMeshElement> elements_;
    ElementNumber count_ = 0;
};

}  // namespace q7rova
