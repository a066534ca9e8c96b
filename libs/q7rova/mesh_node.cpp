/*
 * Steps a node's boundary state along 255, 1, 2, 3, 6 as boundaries are met, with 6 unchanged by a
 * further plain step.
 */
#include "libs/q7rova/mesh_node.h"

namespace q7rova {

void CMeshNode::AdvanceBoundaryState(bool corner)
{
    if (corner) {
        boundaryState = 3;
        return;
    }
    switch (boundaryState) {
    case kStateNotCounted: boundaryState = 1; break;
    case 1: boundaryState = 2; break;
    case 2: boundaryState = 3; break;
    case 3: boundaryState = 6; break;
    default: break;
    }
}

void CMeshNode::AdvanceBoundaryStateTwice()
{
    switch (boundaryState) {
    case kStateNotCounted: boundaryState = 2; break;
    case 1: boundaryState = 3; break;
    case 2: boundaryState = 6; break;
    default: break;
    }
}

void CMeshNode::EnsureBoundaryState()
{
    // Only a node that no boundary has reached yet gets 2; a state already stepped is kept.
    if (boundaryState == kStateNotCounted)
        boundaryState = 2;
}

}  // namespace q7rova
