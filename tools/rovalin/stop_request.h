#pragma once
// The main program stops a running optimiser by ending its process, and the
// person by the Stop of its progress window. Before the main program's
// D2PC.TXT is set aside the signal simply ends the run; while it is aside,
// the request is remembered so that the engine is stopped and the deck put
// back before the run ends. The window's request is always remembered.

namespace rovalin {

void InstallStopHandler();
// Whether the deck is aside: a stop request then waits for the run.
void SetDeckAside(bool aside);
bool StopRequested();
void RequestStop();

}  // namespace rovalin
