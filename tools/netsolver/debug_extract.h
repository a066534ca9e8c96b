#pragma once
// A debug job's output: the quality-assurance extract of a steady-state run
// (its deck and the engine's reports combined by the report batch, as the
// execution window writes it for a QA run), written under the job's file
// name into the section's QA folder, where the client's difference view of
// the input data files finds it.

#include <QtCore/QString>

namespace netsolver {

// Combines what the engine left in `runFolder` into `target` with the
// program folder's report batch: empty when written, else why not (a
// partial file is never left behind).
QString WriteDebugExtract(const QString& runFolder, const QString& target);

}  // namespace netsolver
