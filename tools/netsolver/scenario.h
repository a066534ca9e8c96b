#pragma once
// What the jobs of each command table do when a scenario is given: a list
// of steps per table, read from a text file:
//
//   # a comment
//   [COMMAND_ANALYSIS]
//   status ENGINE              the command's STATUS
//   message Reading sections   its MESSAGE (an import: its network row's)
//   engine-message Solving     its ENGINE_MESSAGE
//   network-status DONE        an import's network row STATUS
//   pause 1500                 milliseconds
//   log 3 Third\nline two      a log row: ERRORINDEX (else the next one) and
//                              TEXT, "\n" standing for a line end
//   errors 2                   its NBERRORS
//   sql seed.sql               runs a file named with --sql on the server
//   destination-sql copy.sql   a copy: runs such a file on the destination
//
// Jobs of a table without a section get the built-in behaviour.

#include <QtCore/QString>
#include <map>
#include <stdexcept>
#include <vector>

namespace netsolver {

struct Step {
  enum class Kind { Status, Message, EngineMessage, NetworkStatus, Pause, Log, Errors, Sql, DestinationSql };
  Kind kind = Kind::Status;
  QString text;
  int number = 0;  // pause, errors, log index (0: the next one)
};

using Scenario = std::map<QString, std::vector<Step>>;  // by command table

struct ScenarioError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws ScenarioError naming the line that cannot be read.
Scenario ParseScenario(const QString& text);

}  // namespace netsolver
