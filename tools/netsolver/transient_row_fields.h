#pragma once
// The fields of a row of the transient engine's network-study reports, told
// apart by what the engine writes rather than by counting commas: it writes
// its text columns as they stand, commas included. The case tags it echoes
// (USERID, IDSTUDY, CONTINGID) are the texts of the deck's "D8P.TXT"
// (columns 1 to 20, 21 to 30 and 31 to 60 of each case's tag record; a local
// deck writes "0,0,0" there, all of it the first text); PHASEID is the one
// text among the cable's columns.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

namespace netsolver {

struct TransientRowFields {
  QString code;       // ERRCODE
  QStringList cable;  // CABINDEX onwards, the phase one field
};

class TransientRowSplitter {
 public:
  // Reads the case tags of the deck in `folder`; without a deck the
  // contingency tag is taken to hold the row's commas beyond its count.
  explicit TransientRowSplitter(const QString& folder);

  // The row's code and cable columns (`cableColumns` of them); none when the
  // line is no row of the deck's cases.
  std::optional<TransientRowFields> Split(const QString& line, int cableColumns) const;

 private:
  struct CaseTags {
    QString user, section, contingency;
  };
  std::optional<TransientRowFields> SplitWith(const QStringList& fields, const CaseTags& tags, bool checkTexts,
                                              int cableColumns) const;
  std::vector<CaseTags> tags_;
};

}  // namespace netsolver
