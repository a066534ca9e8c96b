#pragma once
// The main program stops a running optimiser by ending its process. Before
// the main program's D2PC.TXT is set aside that simply ends the run; while
// it is aside, the request is remembered so that the engine is stopped and
// the deck put back before the run ends.

namespace rovalin {

void InstallStopHandler();
// Whether the deck is aside: a stop request then waits for the run.
void SetDeckAside(bool aside);
bool StopRequested();

}  // namespace rovalin
