#pragma once
// A field of an engine's result record as a column value: NULL when it is
// no number (blank, or asterisks where the value overflowed its width); and
// the lines of an engine's file.

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include "velcor/execwindow/qa_result_files.h"

namespace netsolver {

inline QVariant NumberField(const QString& field) {
  bool ok = false;
  const double value = field.trimmed().toDouble(&ok);
  return ok ? QVariant(value) : QVariant();
}

inline QVariant IntegerField(const QString& field) {
  bool ok = false;
  const int value = field.trimmed().toInt(&ok);
  return ok ? QVariant(value) : QVariant();
}

// An engine file's lines, without line ends; none when it is missing.
inline QStringList EngineFileLines(const QString& path) {
  QFile file(velcor::execwindow::NativeFileName(path));
  QStringList lines;
  if (!file.open(QIODevice::ReadOnly)) return lines;
  for (const QByteArray& line : file.readAll().split('\n')) lines << QString::fromLatin1(line).remove(QLatin1Char('\r'));
  return lines;
}

}  // namespace netsolver
