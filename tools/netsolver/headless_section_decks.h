#pragma once
// The solver's deck writer: each section run opens its section as the
// execution window opens a stored network section, in a window that is
// never shown (the offscreen platform), over the server's tables read
// through the program's data modules and engine on the solver's own login,
// and writes the deck in network-study mode into the run's folder. Nothing
// is saved; a box the window would show is answered as unseen and its text
// kept for the run's error.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

#include "engine_section_runner.h"
#include "event_engine_runner.h"

namespace platform::sql {
class OracleSession;
}

namespace velcor::execwindow {
class TExecutionForm;
}

namespace netsolver {

class HeadlessSectionDecks {
 public:
  // `logOn` logs a session on as the solver's own; `userId` is written as
  // the decks' user.
  HeadlessSectionDecks(const std::function<void(platform::sql::OracleSession&)>& logOn, QString userId,
                       QString dataFolder);
  ~HeadlessSectionDecks();
  HeadlessSectionDecks(const HeadlessSectionDecks&) = delete;
  HeadlessSectionDecks& operator=(const HeadlessSectionDecks&) = delete;

  // The session the sections are read on.
  const platform::sql::OracleSession& ReaderSession() const;

  WrittenDeck Write(const SectionRun& run, const QString& folder);
  // An event run's deck, as the dynamic-rating editions write it from the
  // network page with the event loaded (case the event, the run's method):
  // the window's own deck (no network study), so that lornw prints each
  // cable's temperature curve and maximum.
  WrittenDeck WriteEvent(const EventSectionRun& run, const QString& folder);

  // Runs `work` on a stored section opened in its design view with the
  // network defaults of `caseId`, in a window never shown and active for
  // the deck writer; `boxes` holds the texts of the boxes it showed so far.
  void WithSection(const QString& studyId, int executionNumber, int caseId,
                   const std::function<void(velcor::execwindow::TExecutionForm& form, const QStringList& boxes)>& work);

 private:
  struct Services;
  struct DeckChoices;
  // What Write, WriteEvent and WithSection do; they fail it when one of its
  // reads waited out another login's lock.
  WrittenDeck WriteSection(const SectionRun& run, const QString& folder);
  WrittenDeck WriteEventSection(const EventSectionRun& run, const QString& folder);
  void OpenSection(const QString& studyId, int executionNumber, int caseId,
                   const std::function<void(velcor::execwindow::TExecutionForm& form, const QStringList& boxes)>& work);
  // The opened section's deck: checked, the library's limits, written.
  WrittenDeck WriteOpened(velcor::execwindow::TExecutionForm& form, const DeckChoices& choices, const QString& folder);
  std::unique_ptr<Services> services_;
};

}  // namespace netsolver
