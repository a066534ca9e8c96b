#pragma once
// Change notices of a shared xBase data folder: after changing a table a
// user leaves "SYNC_<table>.<user>" holding ",none,"; every other user who
// has seen it adds ",<id>" so that his windows reload the table once. A
// notice whose writer has left the folder is deleted.

#include <QtCore/QString>
#include <functional>

#include "velcor/core/data/velcor_data_services.h"

namespace velcor::core {

class ChangeNoticeFiles : public ChangeNoticeService {
 public:
  // `userId` answers the user reading the notices (also while his logon
  // completes); `dataFolder` the folder the notices are in.
  ChangeNoticeFiles(std::function<QString()> userId, std::function<QString()> dataFolder)
      : userId_(std::move(userId)), dataFolder_(std::move(dataFolder)) {}

  void WriteNoneNotice(const QString& noticeFile) override;
  bool MarkChangeNoticesSeen(const QString& tableFile, bool markSeen) override;
  // Whether the notice is unseen by the user; with `markSeen` he is added to it.
  bool CheckChangeNotice(const QString& noticeFile, bool markSeen);

 private:
  std::function<QString()> userId_;
  std::function<QString()> dataFolder_;
};

}  // namespace velcor::core
