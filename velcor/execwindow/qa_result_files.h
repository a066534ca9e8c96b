#pragma once
// Combined quality-assurance result files: the report extracts and the input
// deck of one run in one text file, each file after a header line
// "*[" + name + "]".

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::execwindow {

// The path to open for a path text, whatever the letter case of the stored name.
QString NativeFileName(const QString& path);

// The name a section is written under: its own name without a suffix;
// with one, "transdat"/"transtab" + suffix for the transient reports and
// otherwise the name without its dot and extension + suffix.
QString QaSectionFileName(const QString& sectionName, const QString& suffix);

// Writes every section of `fileName` into `folder` (replacing existing
// files) and answers the sections' names. A section name must be a plain
// file name, since combined files come from the shared data folder. Throws
// core::FileIoError, writing nothing, for a file without any section (a
// failed extract), a line before the first header or a name that is not
// plain; and when the file cannot be read or a section file cannot be written.
QStringList ExtractQaResultFile(const QString& fileName, const QString& suffix, const QString& folder);

}  // namespace velcor::execwindow
