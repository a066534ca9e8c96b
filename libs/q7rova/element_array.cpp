/*
 * Stores mesh triangles at the index of their number and answers a number out of range with
 * element 1.
 */
#include "libs/q7rova/element_array.h"

#include "libs/q7rova/allocation_failure.h"

#include <algorithm>
#include <new>

namespace q7rova {

CElementArray::CElementArray(ElementNumber count) : count_(count)
{
    try {
        // A count of 5 gives 6 records and a count of 0 gives 2, so the fallback to element 1
        // stays within the vector.
        elements_.resize(std::max<std::size_t>(std::size_t(count) + 1, 2));
    } catch (const std::bad_alloc&) {
        EndOnAllocationFailure("ERROR: MeshGenerator (internal) - Allocation of CElementArray failed!\n");
    }
}

CMeshElement& CElementArray::GetElement(unsigned number)
{
    return elements_[number >= 1 && number <= count_ ? number : 1];
}

const CMeshElement& CElementArray::GetElement(unsigned number) const
{
    return elements_[number >= 1 && number <= count_ ? number : 1];
}

}  // namespace q7rova
