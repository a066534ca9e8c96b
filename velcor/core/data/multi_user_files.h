#pragma once
// What the small files of a shared data folder have in common: a file that
// another running program holds cannot be deleted, so "try to delete it and
// see whether it is still there" tells whether its owner is still running,
// and names built from data stay one plain file-name part.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "velcor/core/file_name_part.h"

namespace velcor::core {

// Tries to delete the file; true when it is still there afterwards (a
// running program holds it). A file that could be deleted belonged to a
// program that ended without closing it.
bool StillHeldAfterDeleteTry(const QString& path);

// A user id or table name usable as one file-name part: not empty, not "."
// or "..", without separators, wildcards or control characters.
bool IsPlainFileNamePart(const QString& text);

// The names of the files in a folder (with a trailing separator) that start
// with `prefix`, letter case ignored, and the rest of each name after it.
// Names are compared as texts, never as patterns.
struct NamedFile {
  QString name;
  QString rest;
};
QList<NamedFile> FilesStartingWith(const QString& folder, const QString& prefix);

}  // namespace velcor::core
