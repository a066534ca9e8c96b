/*
 * Finds the first " (view" or, failing that, the first " (locked" in a caption and cuts there,
 * leaving prefix and title.
 */
#include "velcor/execwindow/execution_caption.h"

namespace velcor::execwindow {

int StatusSuffixStart(const QString& caption) {
  const int view = caption.indexOf(QStringLiteral(" (view"));
  return view >= 0 ? view : caption.indexOf(QStringLiteral(" (locked"));
}

QString CaptionWithoutStatusSuffix(const QString& caption) {
  const int suffix = StatusSuffixStart(caption);
  return suffix >= 0 ? caption.left(suffix) : caption;
}

}  // namespace velcor::execwindow
