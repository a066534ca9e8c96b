#include "velcor/execwindow/historical_connect_command.h"

namespace velcor::execwindow {

namespace {
int connectTag = 0;
}

int HistoricalConnectCommand::Tag() { return connectTag; }

void HistoricalConnectCommand::SetTag(int tag) { connectTag = tag; }

}  // namespace velcor::execwindow
