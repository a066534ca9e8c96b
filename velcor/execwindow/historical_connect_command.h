#pragma once
// The study tree's connect command ("Connect execution to Pexal system")
// carries 99 while an execution is being connected to the historical-load
// system: an execution window solved then writes the execution's run folder
// instead of running an engine, and the solve gives the value back. The
// navigator and a save of a connected execution set it; there is one for the
// program, as there is one study tree.

namespace velcor::execwindow {

class HistoricalConnectCommand {
 public:
  static constexpr int kConnecting = 99;
  static int Tag();
  static void SetTag(int tag);
  static bool IsConnecting() { return Tag() == kConnecting; }
};

// Sets the connect command for the time of a connection and gives it back
// even when the connection ends on an error.
class HistoricalConnection {
 public:
  HistoricalConnection() { HistoricalConnectCommand::SetTag(HistoricalConnectCommand::kConnecting); }
  ~HistoricalConnection() { HistoricalConnectCommand::SetTag(0); }
  HistoricalConnection(const HistoricalConnection&) = delete;
  HistoricalConnection& operator=(const HistoricalConnection&) = delete;
};

}  // namespace velcor::execwindow
