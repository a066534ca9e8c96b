#include "velcor/core/ductbank_record.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/record_neighbours.h"

namespace velcor::core {
namespace {

// Deleted records shown for the life of the search, hidden again after it.
class DeletedRecordsShown {
 public:
  DeletedRecordsShown() { Hide(false); }
  ~DeletedRecordsShown() { Hide(true); }
  DeletedRecordsShown(const DeletedRecordsShown&) = delete;
  DeletedRecordsShown& operator=(const DeletedRecordsShown&) = delete;

 private:
  static void Hide(bool hide) {
    const RecordNeighbours& neighbours = GetRecordNeighbours();
    if (neighbours.SetHideDeleted) neighbours.SetHideDeleted(hide);
  }
};

}  // namespace

QString NextFreeDuctbankId() {
  const RecordNeighbours& neighbours = GetRecordNeighbours();
  DeletedRecordsShown shown;
  for (int n = 1;; ++n) {
    const QString id = LeftJustify(QString::number(n), KeyWidth);
    if (!neighbours.LocateDuctbank || !neighbours.LocateDuctbank(id)) return id;
  }
}

}  // namespace velcor::core
