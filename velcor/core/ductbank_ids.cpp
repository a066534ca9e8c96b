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
  static void Hide(bool hide) { RecordNeighboursService()->SetHideDeleted(hide); }
};

}  // namespace

QString NextFreeDuctbankId() {
  RecordNeighbours& neighbours = *RecordNeighboursService();
  DeletedRecordsShown shown;
  for (int n = 1;; ++n) {
    const QString id = LeftJustify(QString::number(n), KeyWidth);
    if (!neighbours.LocateDuctbank(id)) return id;
  }
}

}  // namespace velcor::core
