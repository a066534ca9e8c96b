/*
 * Turns three comma-separated result tables into one result list per cable, kept in the cable
 * table. Records are matched to cables by position alone, and neighbouring records with the same
 * offset form one cable's group: the first starts the list and the further ones are nested inside
 * it. The ampacity pass must come first, because it rebuilds the list, notes the hottest further
 * record of each group and may set the overflow flag, and both loss passes use all three. Lists
 * are changed as copies and stored again after each record.
 */
#include "velcor/execwindow/cable_results.h"

#include <QtCore/QFile>

#include "platform/os/paths.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/text_files.h"

namespace velcor::execwindow {

namespace {

constexpr int kLoadingModeEqual = 1;
constexpr int kLoadingModeUnequal = 2;
constexpr double kFixedAmpacityFraction = 9.0;
constexpr double kConvergenceMargin = 2.0;
constexpr int kFirstFurtherItem = 13;
constexpr int kLastFurtherItem = 17;

// The records of a comma-separated table, fields trimmed; false when it cannot be read.
bool ReadRecords(const QString& path, QList<QStringList>& records) {
  QFile file(QString::fromStdString(platform::os::NativePath(path.toStdString())));
  if (!file.open(QIODevice::ReadOnly)) return false;
  for (const QString& line : core::ReadReportLines(file)) {
    QStringList fields = line.split(',');
    for (QString& field : fields) field = field.trimmed();
    // Appends without clearing, so a caller that reuses the list must empty it between tables.
    records.append(fields);
  }
  return true;
}

// A record that is too short gives a null string, which later converts to 0.0.
QString Field(const QStringList& record, int index) { return index < record.size() ? record.at(index) : QString(); }

// Pads with null values and never shortens, so the item indexes written afterwards exist even when
// no earlier table built the list.
QVariantList Sized(QVariantList list, int size) {
  while (list.size() < size) list.append(QVariant());
  return list;
}

// Walks the records of one table with their deck records: `visit` gets the
// record, its cable's offset, and its place among the cable's records (0 first).
template <class Visit>
void WalkRecords(const QList<QStringList>& records, const DeckRecordPositions& positions, Visit visit) {
  int previousOffset = -1;
  int place = 0;
  for (int index = 0; index < records.size() && index < positions.offsets.size(); ++index) {
    const QStringList& record = records.at(index);
    // A blank first field ends the table, even if more records follow.
    if (Field(record, 0).isEmpty()) break;
    const int offset = positions.offsets.at(index).toInt();
    // Only neighbours form a group: offsets 0, 0, 40, 0 give places 0, 1, 0, 0.
    place = index > 0 && offset == previousOffset ? place + 1 : 0;
    previousOffset = offset;
    visit(index, record, offset, place);
  }
}

// Holds references to the table and the positions, so both must outlive it. One reader has to
// serve all tables of a run, since the work list and the overflow flag carry over from one to the
// next.
class CableResultsReader {
 public:
  CableResultsReader(QVariantList& table, const DeckRecordPositions& positions, int loadingMode)
      : table_(table), positions_(positions), loadingMode_(loadingMode) {}

  void ReadAmpacities(const QList<QStringList>& records) {
    int firstListPosition = -1;
    double largest = 0.0;
    double sum = 0.0;
    WalkRecords(records, positions_, [&](int index, const QStringList& record, int offset, int place) {
      const double ampacity = Number(Field(record, 1));
      const bool temperatureOverflow = Field(record, 2).contains('*');
      const double temperature = Number(Field(record, 2));
      if (!temperatureOverflow) CheckConvergence(offset, temperature);

      const bool onePerPhase = CableField(offset, cable::CablesPerPhase).toInt() == 1;
      QVariantList results = place == 0 ? QVariantList() : Sized(table_.value(offset + cable::Results.index).toList(), kResultItems);
      // One entry per record keeps list positions equal to record indexes, which the loss passes
      // rely on. -1 means that no further record is hotter than the first.
      workList_.append(-1);
      if (place == 0) {
        firstListPosition = static_cast<int>(workList_.size()) - 1;
        largest = temperature;
        sum = onePerPhase ? 0.0 : ampacity;
        results = {ampacity, temperature};
        // Items 2 to 10 wait for the losses, 11 and 12 hold the position, and 13 to 17 stay null
        // until a further record fills them; the closing zero makes 19 items.
        for (int item = 2; item <= 10; ++item) results.append(0.0);
        results << X(index) << Y(index);
        for (int item = kFirstFurtherItem; item <= kLastFurtherItem; ++item) results.append(QVariant());
        results.append(0.0);
      } else if (const int item = kFirstFurtherItem + place - 1; item <= kLastFurtherItem) {
        // Place 1 goes to item 13 and place 5 to item 17. From place 6 on a record is neither
        // stored nor summed, but its temperature still counts for the hottest one below.
        QVariantList further = {ampacity, temperature};
        for (int i = 2; i <= 10; ++i) further.append(0.0);
        further << X(index) << Y(index);
        results[item] = further;
        if (!onePerPhase) {
          sum += ampacity;
          // Temperatures 80, 85, 90 move the group's entry from -1 to 13 and then 14; an equal
          // temperature keeps the earlier choice.
          if (temperature > largest) {
            largest = temperature;
            workList_[firstListPosition] = item;
          }
        }
      }
      if (temperature > outcome_.hottestTemperature) outcome_.hottestTemperature = static_cast<float>(temperature);
      results[results::AmpacitySum.index] = sum;
      table_[offset + cable::Results.index] = results;
    });
  }

  // Values of "Report2.dat" (fields 0 to 4) or "Report3.dat" (fields 1 to 4)
  // into items `firstItem` on; the hottest further record's values also go
  // into the cable's main array.
  void ReadLosses(const QList<QStringList>& records, int firstField, int fieldCount, int firstItem) {
    int hottest = -1;
    WalkRecords(records, positions_, [&](int index, const QStringList& record, int offset, int place) {
      QVariantList results = Sized(table_.value(offset + cable::Results.index).toList(), kResultItems);
      const auto fill = [&](QVariantList& target) {
        for (int k = 0; k < fieldCount; ++k) target[firstItem + k] = LossNumber(Field(record, firstField + k));
      };
      if (place == 0) {
        // Without an ampacity pass the work list is empty, and the main array keeps the first
        // record's losses.
        hottest = index < workList_.size() ? workList_.at(index) : -1;
        fill(results);
      } else if (const int item = kFirstFurtherItem + place - 1; item <= kLastFurtherItem) {
        QVariantList further = Sized(results.at(item).toList(), kFurtherResultItems);
        fill(further);
        results[item] = further;
        // Replaces only the losses: ampacity and temperature in the main array remain those of the
        // first record.
        if (item == hottest) fill(results);
      }
      table_[offset + cable::Results.index] = results;
    });
  }

  const CableResultsOutcome& Outcome() const { return outcome_; }

 private:
  // A field marked "*" did not fit: 999.0, and from then on every loss value too.
  double Number(const QString& text) {
    if (text.contains('*')) {
      overflow_ = true;
      return kOverflowValue;
    }
    return text.toDouble();
  }
  // The flag is not reset between tables, so an overflow among the ampacities turns every loss of
  // both later tables into 999.0.
  double LossNumber(const QString& text) { return overflow_ ? kOverflowValue : Number(text); }

  void CheckConvergence(int offset, double temperature) {
    // An overflow in the ampacity field alone also ends the checks, for this record and all later
    // ones.
    if (overflow_ || (loadingMode_ != kLoadingModeEqual && loadingMode_ != kLoadingModeUnequal)) return;
    if (CableField(offset, cable::RefFrac).toDouble() == kFixedAmpacityFraction) return;
    // With a limit of 90, a temperature of 92 sets the flag and 91.9 does not.
    if (temperature - CableField(offset, cable::AmpTemp).toDouble() >= kConvergenceMargin)
      outcome_.notConverged = true;
  }

  template <class Item>
  QVariant CableField(int offset, Item field) const {
    return table_.value(offset + field.index);
  }
  double X(int index) const { return positions_.xs.value(index).toDouble(); }
  double Y(int index) const { return positions_.ys.value(index).toDouble(); }

  QVariantList& table_;
  const DeckRecordPositions& positions_;
  int loadingMode_;
  QList<int> workList_;
  CableResultsOutcome outcome_;
  bool overflow_ = false;
};

}  // namespace

CableResultsOutcome ReadCableResults(const QString& workFolder, QVariantList& cableTable,
                                     const DeckRecordPositions& positions, int loadingMode) {
  CableResultsReader reader(cableTable, positions, loadingMode);
  QList<QStringList> records;
  // The file name is appended directly, so the folder must end with a separator. The loss tables
  // then fill items 2 to 6 and 7 to 10.
  if (ReadRecords(workFolder + "Report1.dat", records)) reader.ReadAmpacities(records);
  records.clear();
  if (ReadRecords(workFolder + "Report2.dat", records)) reader.ReadLosses(records, 0, 5, 2);
  records.clear();
  if (ReadRecords(workFolder + "Report3.dat", records)) reader.ReadLosses(records, 1, 4, 7);
  return reader.Outcome();
}

}  // namespace velcor::execwindow
