#pragma once
// The user's choices for the two transient options offered by the server's
// solver, option 1 (the rating reached after a time) and option 6 (the
// temperatures over a range of times), kept in the current user's registry
// under "Software\Quom\Lumera\Transient Data", and the parameter texts an
// analysis command carries for them.

#include <QtCore/QString>

namespace velcor::network {

// The two transient options as a job carries them: the parameter text the
// server stores per section and the option's force-to-solve flag.
struct TTransientJobOptions {
  QString Option1InputParam;
  bool Option1ForceSolve = false;
  QString Option6InputParam;
  bool Option6ForceSolve = false;
};

class TTransientDataForLumera {
 public:
  // Every setting of both options; a missing or unreadable one takes its
  // default. Creates the keys that are missing.
  void LoadFromRegistry();
  void SaveToRegistry() const;

  bool GetOption1Checked() const { return Option1Checked; }
  void SetOption1Checked(bool v) { Option1Checked = v; }
  int GetOption1ComponentType() const { return Option1ComponentType; }
  void SetOption1ComponentType(int v) { Option1ComponentType = v; }
  double GetOption1TimeRequired() const { return Option1TimeRequired; }
  void SetOption1TimeRequired(double v) { Option1TimeRequired = v; }
  bool GetOption1ForceSolve() const { return Option1ForceSolve; }
  void SetOption1ForceSolve(bool v) { Option1ForceSolve = v; }

  bool GetOption6Checked() const { return Option6Checked; }
  void SetOption6Checked(bool v) { Option6Checked = v; }
  int GetOption6ComponentType() const { return Option6ComponentType; }
  void SetOption6ComponentType(int v) { Option6ComponentType = v; }
  double GetOption6RangeTimeFrom() const { return Option6RangeTimeFrom; }
  void SetOption6RangeTimeFrom(double v) { Option6RangeTimeFrom = v; }
  double GetOption6RangeTimeTo() const { return Option6RangeTimeTo; }
  void SetOption6RangeTimeTo(double v) { Option6RangeTimeTo = v; }
  double GetOption6ResolutionHours() const { return Option6ResolutionHours; }
  void SetOption6ResolutionHours(double v) { Option6ResolutionHours = v; }
  bool GetOption6ForceSolve() const { return Option6ForceSolve; }
  void SetOption6ForceSolve(bool v) { Option6ForceSolve = v; }

  // "component,time", e.g. "1,1.0".
  void GetOption1InputParam(QString& text) const;
  // "component,from,to,resolution", e.g. "2,1.0,5.5,0.25".
  void GetOption6InputParam(QString& text) const;
  // What an analysis job carries of these choices.
  TTransientJobOptions JobOptions() const;

 private:
  bool Option1Checked = false;
  int Option1ComponentType = 0;
  double Option1TimeRequired = 0.0;
  bool Option1ForceSolve = false;
  bool Option6Checked = false;
  int Option6ComponentType = 0;
  double Option6RangeTimeFrom = 0.0;
  double Option6RangeTimeTo = 0.0;
  double Option6ResolutionHours = 0.0;
  bool Option6ForceSolve = false;
};

}  // namespace velcor::network
