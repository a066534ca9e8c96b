#include "velcor/network/section_records.h"

#include "velcor/network/network_lists.h"

namespace velcor::network {

TParvoSectionTag* TParvoSectionTagList::Add(std::unique_ptr<TParvoSectionTag> tag) {
  tags_.push_back(std::move(tag));
  return tags_.back().get();
}

TParvoSectionTag* TParvoSectionTagList::Find(const QString& idStudy, int execuNo) const {
  for (const auto& tag : tags_)
    if (tag->GetIdStudy() == idStudy && tag->GetExecuNo() == execuNo) return tag.get();
  return nullptr;
}

int TParvoSectionTagList::CountTagged() const {
  int count = 0;
  for (const auto& tag : tags_)
    if (tag->GetTagged()) ++count;
  return count;
}

TParvoSectionTag* TParvoSectionTagList::FirstTagged() const {
  for (const auto& tag : tags_)
    if (tag->GetTagged()) return tag.get();
  return nullptr;
}

QString TParvoSectionInfo::GetNetworkName(const TNetworkLists& lists) const { return lists.GetNetworkName(IdStudy); }

QString TParvoSectionInfo::GetBoroughName(const TNetworkLists& lists) const {
  return lists.GetBoroughNameOfNetwork(IdStudy);
}

TParvoSectionInfo* TParvoSectionInfoList::Find(const QString& idStudy, int execuNo) const {
  for (TParvoSectionInfo* section : sections_)
    if (section->GetIdStudy() == idStudy && section->GetExecuNo() == execuNo) return section;
  return nullptr;
}

TParvoSectionInfo* TParvoSectionInfoList::FindByTitle(const QString& title) const {
  for (TParvoSectionInfo* section : sections_)
    if (section->GetTitle().compare(title, Qt::CaseInsensitive) == 0) return section;
  return nullptr;
}

void TParvoSectionInfoList::Clear() {
  if (owns_)
    for (auto it = sections_.rbegin(); it != sections_.rend(); ++it) delete *it;
  sections_.clear();
}

void TParvoSectionInfoList::CountBoroughSections(const TNetworkLists& lists, const QString& boroughName, int& total,
                                                 int& optimised) const {
  for (const TParvoSectionInfo* section : sections_)
    if (section->GetBoroughName(lists) == boroughName) {
      ++total;
      if (section->IsOptimised()) ++optimised;
    }
}

int TParvoSectionInfoList::CountOptimised() const {
  int count = 0;
  for (const TParvoSectionInfo* section : sections_)
    if (section->IsOptimised()) ++count;
  return count;
}

}  // namespace velcor::network
