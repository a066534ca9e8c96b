#include "velcor/network/section_search.h"

namespace velcor::network {

int FindSectionLine(const QStringList& lines, int current, const TSectionSearch& search) {
  const int last = static_cast<int>(lines.size()) - 1;
  int from = 0;
  int to = last;
  int step = 1;
  if (search.FromCursor && !search.Backward) {
    // The current line itself when it is the last one.
    from = current < 0 ? 0 : (current >= last ? last : current + 1);
  } else if (search.FromCursor) {
    // Without a current line nothing lies before it.
    if (current < 0) return -1;
    from = current == 0 ? 0 : current - 1;
    to = 0;
    step = -1;
  }
  const Qt::CaseSensitivity sensitivity = search.CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int line = from; line >= 0 && line <= last && (step > 0 ? line <= to : line >= to); line += step)
    if (lines.at(line).contains(search.Text, sensitivity)) return line;
  return -1;
}

}  // namespace velcor::network
