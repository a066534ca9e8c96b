#pragma once
// Files of the deck and run folders in tests: written with CR LF as the
// connected-mode solve writes them, read back as the engines' readers do.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "velcor/core/text_files.h"

namespace velcor::historical::testing {

inline QStringList Lines(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return core::ReadReportLines(file);
}

inline void Write(const QString& path, const QStringList& lines) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  for (const QString& line : lines) file.write((line + "\r\n").toLatin1());
}

// A day of hourly readings rising by `step`.
inline QList<double> Hours(double first, double step, int count = 24) {
  QList<double> hours;
  for (int h = 0; h < count; ++h) hours << first + h * step;
  return hours;
}

}  // namespace velcor::historical::testing
