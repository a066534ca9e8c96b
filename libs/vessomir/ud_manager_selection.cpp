// The keyword catalogue's per-object selection and matching set, the
// class-wide groups, and the selected keyword's token on the clipboard.
#include <QString>
#include <algorithm>

#include "libs/vessomir/ud_manager.h"
#include "platform/ui/clipboard.h"

namespace vessomir {
namespace {

bool Holds(const UDManager::IdList& ids, unsigned id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// Appends id and makes it current. The push must come first, because setSelectionId looks id up in
// the list it has just joined. An id already in the list returns 0 and leaves the cursor where it
// was.
int UDManager::addSelectionId(unsigned id) {
  if (bInit != 1 || !contains(id) || Holds(selection, id)) return 0;
  selection.push_back(id);
  setSelectionId(id);
  return 1;
}

int UDManager::setSelection(const IdList& ids) {
  // The cursor is dropped before any check, so even a refused call leaves no current keyword.
  cursor = -1;
  if (bInit != 1 || ids.empty()) return 0;
  // All ids are checked before the assignment, so one unknown id leaves the old list in place.
  for (unsigned id : ids) {
    if (!contains(id)) return 0;
  }
  selection = ids;
  // A single id becomes current at once; with several, one has to be picked through
  // setFirstSelection, setNextSelection or setSelectionId.
  if (ids.size() == 1) cursor = 0;
  return 1;
}

int UDManager::setSelection(unsigned id) {
  if (bInit != 1) return 0;
  // The old list goes before id is checked, so an unknown id leaves the selection empty. A cursor
  // left from the old list then yields kNoId, because getSelectionId compares it with the size.
  selection.clear();
  return addSelectionId(id);
}

void UDManager::resetSelection() {
  selection.clear();
  cursor = -1;
}

int UDManager::setFirstSelection() {
  if (bInit != 1 || selection.empty()) return 0;
  cursor = 0;
  return 1;
}

int UDManager::setNextSelection() {
  if (bInit != 1 || selection.empty()) return 0;
  // The walk starts at the first entry and does not wrap: with three ids the cursor goes -1, 0, 1,
  // 2, then the call returns 0 and it stays at 2.
  if (cursor == -1) {
    cursor = 0;
    return 1;
  }
  if (static_cast<std::size_t>(cursor) + 1 < selection.size()) {
    ++cursor;
    return 1;
  }
  return 0;
}

unsigned UDManager::getSelectionId() const {
  if (bInit != 1 || cursor < 0 || static_cast<std::size_t>(cursor) >= selection.size()) return kNoId;
  return selection[static_cast<std::size_t>(cursor)];
}

int UDManager::setSelectionId(unsigned id) {
  if (bInit != 1) return 0;
  const auto found = std::find(selection.begin(), selection.end(), id);
  if (found == selection.end()) return 0;
  cursor = static_cast<int>(found - selection.begin());
  return 1;
}

int UDManager::setSelTokenToClip() {
  const unsigned id = getSelectionId();
  if (id == kNoId) return 0;
  // A key NAME is copied as $NAME$.
  std::string token = "$";
  token.append(getKey(id)).append("$");
  platform::ui::CopyTextToClipboard(QString::fromStdString(token));
  return 1;
}

int UDManager::isMatching(unsigned id) const { return Holds(matching, id) ? 1 : 0; }

int UDManager::setMatching(const IdList& ids) {
  if (bInit != 1 || ids.empty()) return 0;
  for (unsigned id : ids) {
    // Groups are accepted beside keywords. One id that is neither drops the request, and
    // resetMatching then refills the set from the list's keys instead of keeping the earlier
    // choice.
    if (!contains(id) && !isGroup(id)) {
      resetMatching();
      return 0;
    }
  }
  matching = ids;
  return 1;
}

int UDManager::addMatchingId(unsigned id) {
  if (bInit != 1 || (!contains(id) && !isGroup(id)) || Holds(matching, id)) return 0;
  matching.push_back(id);
  return 1;
}

int UDManager::removeMatchingId(unsigned id) {
  if (bInit != 1) return 0;
  const auto found = std::find(matching.begin(), matching.end(), id);
  if (found == matching.end()) return 0;
  matching.erase(found);
  return 1;
}

void UDManager::resetMatching() {
  if (bInit == 1 && oListData) matching = oListData->keys();
}

void UDManager::freeMatchingKey() {
  if (bInit == 1) matching.clear();
}

UDManager::IdList UDManager::getMatching() const {
  IdList keywords;
  if (bInit != 1) return keywords;
  // Group ids are dropped and a keyword reached twice is kept once: entries 9 (a group of 1 and 2)
  // and 2 give 1, 2.
  const auto take = [&keywords](unsigned id) {
    if (!Holds(keywords, id) && !isGroup(id)) keywords.push_back(id);
  };
  for (unsigned entry : matching) {
    for (unsigned child : getChildList(entry, 0)) take(child);
    take(entry);
  }
  return keywords;
}

int UDManager::createGroup(unsigned id) {
  // An id in oListInitData is refused, so a new group cannot take a keyword's id from that list.
  if (bInit != 1 || !oGroups || (oListInitData && oListInitData->contains(id)) || isGroup(id)) return 0;
  oGroups->insert(id, IdList());
  return 1;
}

int UDManager::deleteGroup(unsigned id) {
  if (bInit != 1 || !isGroup(id)) return 0;
  // The id leaves the member lists before its own entry goes, so no group keeps a member that no
  // longer exists. Its former members are not deleted.
  oGroups->forEach([id](unsigned, IdList& members) { std::erase(members, id); });
  oGroups->remove(id);
  return 1;
}

int UDManager::addIdToGroup(unsigned id, unsigned group) {
  if (bInit != 1 || (!isGroup(id) && !contains(id))) return 0;
  if (id == group) return 0;
  // Keeps the groups free of cycles, without which the recursion in getChildList would not end. If
  // 5 holds 6, adding 5 to 6 is refused because 6 is among the descendants of 5.
  if (isGroup(id) && Holds(getChildList(id, 1), group)) return 0;
  if (!isGroup(group) && !createGroup(group)) return 0;
  oGroups->find(group)->push_back(id);
  return 1;
}

int UDManager::deleteIdFromGroup(unsigned id, unsigned group) {
  if (bInit != 1 || !isGroup(group)) return 0;
  return std::erase(*oGroups->find(group), id) > 0 ? 1 : 0;
}

// Walks depth first, so a subgroup's descendants come before the subgroup itself. Subgroups are
// expanded in either mode; withGroups decides only whether their ids are listed. With 5 = {1, 6}
// and 6 = {2}, the result is 1, 2, 6 with groups and 1, 2 without.
UDManager::IdList UDManager::getChildList(unsigned group, int withGroups) const {
  IdList children;
  if (bInit != 1 || !isGroup(group)) return children;
  const auto take = [&children, withGroups](unsigned id) {
    if (!Holds(children, id) && (withGroups != 0 || !isGroup(id))) children.push_back(id);
  };
  // A copy: the member list is not changed here, but the walk must not depend on it.
  const IdList members = *oGroups->find(group);
  for (unsigned member : members) {
    if (isGroup(member)) {
      for (unsigned descendant : getChildList(member, 1)) take(descendant);
    }
    take(member);
  }
  return children;
}

int UDManager::contains(unsigned id, unsigned group) const { return Holds(getChildList(group, 1), id) ? 1 : 0; }

void UDManager::resetGroup() {
  if (!oGroups) return;
  oGroups->forEach([](unsigned, IdList& members) { members.clear(); });
  oGroups->clear();
}

}  // namespace vessomir
