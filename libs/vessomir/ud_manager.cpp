// The keyword catalogue: class-wide dictionaries, registration, loading from
// and saving to the profile, lookups and formatted values.
#include <functional>
#include <memory>

#include "libs/vessomir/string_tokenizer.h"
#include "libs/vessomir/ud_manager.h"
#include "platform/os/ini_file.h"

namespace vessomir {
namespace {

constexpr const char* kProfileSection = "UDManager";
constexpr std::size_t kProfileValueRoom = 253;

template <class Dictionary>
void DeleteDictionary(Dictionary*& dictionary) {
  delete dictionary;
  dictionary = nullptr;
}

}  // namespace

UDManager::KeywordDictionary* UDManager::oListInitData = nullptr;
UDManager::KeywordDictionary* UDManager::oListData = nullptr;
UDManager::KeyStringDictionary* UDManager::oListDataIndexedByKeyStr = nullptr;
UDManager::GroupDictionary* UDManager::oGroups = nullptr;
int UDManager::bInit = 0;

std::size_t UDManager::KeyHash::operator()(const std::string& key) const { return std::hash<std::string>{}(key); }

void UDManager::initStaticVars() {
  destroyStaticVars();
  oListInitData = new KeywordDictionary;
  oListData = new KeywordDictionary;
  oListDataIndexedByKeyStr = new KeyStringDictionary;
  oGroups = new GroupDictionary;
}

void UDManager::destroyStaticVars() {
  DeleteDictionary(oListInitData);
  DeleteDictionary(oListData);
  DeleteDictionary(oListDataIndexedByKeyStr);
  DeleteDictionary(oGroups);
}

bool UDManager::KeywordIterator::next() {
  if (position_ >= ids_.size()) return false;
  ++position_;
  return true;
}

UDKeyData UDManager::KeywordIterator::value() const {
  const UDKeyData* entry = workingEntry(key());
  return entry ? *entry : UDKeyData();
}

UDManager::KeywordIterator UDManager::getKeywordIterator() {
  return KeywordIterator(oListData ? oListData->keys() : IdList());
}

const UDKeyData* UDManager::workingEntry(unsigned id) { return oListData ? oListData->find(id) : nullptr; }

bool UDManager::isGroup(unsigned id) { return oGroups && oGroups->contains(id); }

UDManager::UDManager() {
  selection.reserve(64);
  matching.reserve(64);
  resetMatching();
}

UDManager::UDManager(const UDManager& other)
    : selection(other.selection), cursor(other.cursor), matching(other.matching) {}

UDManager& UDManager::operator=(const UDManager& other) {
  selection = other.selection;
  cursor = other.cursor;
  matching = other.matching;
  return *this;
}

UDManager::~UDManager() {
  resetSelection();
  matching.clear();
  resetGroup();
}

std::string UDManager::getKeyUnits(unsigned) const { return std::string(); }

int UDManager::isInitialized() const { return bInit; }

int UDManager::addKey(unsigned id, UDKeyData& data) {
  if (bInit != 0 || !oListInitData || !oListDataIndexedByKeyStr) return 0;
  const FormatType* format = data.getFormat();
  if (!format->isReal() && !format->isNumber() && !format->isString()) return 0;
  if (oListInitData->contains(id) || oListDataIndexedByKeyStr->contains(data.getKeyStr())) return 0;
  oListInitData->insert(id, data);
  oListDataIndexedByKeyStr->insert(data.getKeyStr(), id);
  return 1;
}

unsigned UDManager::initUDApp() {
  if (bInit != 0 || !oListInitData || oListInitData->empty()) return 0;
  bInit = 1;
  unsigned restored = 0;
  for (unsigned id : oListInitData->keys()) restored += restoreKey(id) == 1 ? 1 : 0;
  resetMatching();
  return restored;
}

int UDManager::freeUDApp() {
  // Keywords registered but never initialised go too: a host that frees the
  // catalogue leaves nothing to refuse the next host's registrations.
  if (oListInitData) oListInitData->clear();
  if (oListData) oListData->clear();
  if (oListDataIndexedByKeyStr) oListDataIndexedByKeyStr->clear();
  const int wasInitialised = bInit == 1 ? 1 : 0;
  bInit = 0;
  return wasInitialised;
}

int UDManager::restoreKey(unsigned id) {
  const UDKeyData* registered = oListInitData ? oListInitData->find(id) : nullptr;
  UDKeyData working = registered ? *registered : UDKeyData();
  const UDKeyData backup = working;
  std::string saved = platform::os::ReadIniString(getProfileFileName(), kProfileSection, working.getKeyStr(), "");
  if (saved.size() > kProfileValueRoom) saved.resize(kProfileValueRoom);
  int result = 0;
  if (!saved.empty()) {
    if (working.restoreStringData(saved)) {
      result = 1;
    } else {
      working = backup;
    }
  }
  if (oListData) oListData->insert(id, working);
  return result;
}

int UDManager::saveKey(unsigned id) {
  UDKeyData* entry = oListData ? oListData->find(id) : nullptr;
  if (!entry) return 0;
  return platform::os::WriteIniString(getProfileFileName(), kProfileSection, entry->getKeyStr(),
                                      entry->saveStringData())
             ? 1
             : 0;
}

int UDManager::contains(unsigned id) const { return workingEntry(id) ? 1 : 0; }

UDKeyData UDManager::getKeyData(unsigned id) const {
  const UDKeyData* entry = workingEntry(id);
  return entry ? *entry : UDKeyData();
}

std::string UDManager::getKey(unsigned id) const {
  const UDKeyData* entry = workingEntry(id);
  return entry ? entry->getKeyStr() : std::string();
}

std::string UDManager::getKeyDesc(unsigned id) const {
  const UDKeyData* entry = workingEntry(id);
  return entry ? entry->getDescStr() : std::string();
}

std::string UDManager::getHeaderStr(unsigned id) const {
  const UDKeyData* entry = workingEntry(id);
  return entry ? entry->getHeaderStr() : std::string();
}

std::string UDManager::getUnitsStr(unsigned id) const {
  const UDKeyData* entry = workingEntry(id);
  if (!entry) return std::string();
  return entry->getUnitsStr() == "QZUNITS" ? getKeyUnits(id) : entry->getUnitsStr();
}

int UDManager::getKeyFormat(unsigned id, FormatType& f) const {
  const UDKeyData* entry = workingEntry(id);
  if (!entry) return 0;
  f.setFormat(*entry->getFormat());
  return 1;
}

UDKeyData UDManager::getKeyData(const std::string& key) const { return getKeyData(getId(key)); }
std::string UDManager::getKeyDesc(const std::string& key) const { return getKeyDesc(getId(key)); }
std::string UDManager::getHeaderStr(const std::string& key) const { return getHeaderStr(getId(key)); }
std::string UDManager::getUnitsStr(const std::string& key) const { return getUnitsStr(getId(key)); }
int UDManager::getKeyFormat(const std::string& key, FormatType& f) const { return getKeyFormat(getId(key), f); }

unsigned UDManager::getId(const std::string& key) const {
  if (bInit != 1 || !oListDataIndexedByKeyStr) return kNoId;
  const unsigned* id = oListDataIndexedByKeyStr->find(key);
  return id ? *id : kNoId;
}

int UDManager::setKeyDesc(unsigned id, const std::string& desc) {
  UDKeyData* entry = bInit == 1 && oListData ? oListData->find(id) : nullptr;
  if (!entry) return 0;
  entry->setDescStr(desc);
  return 1;
}

int UDManager::setKeyFormat(unsigned id, FormatType& f) {
  UDKeyData* entry = bInit == 1 && oListData ? oListData->find(id) : nullptr;
  if (!entry || std::string(f.getClassName()) != entry->getFormat()->getClassName()) return 0;
  entry->setFormat(f);
  return 1;
}

std::string UDManager::getFormatedString(unsigned id, int trim) {
  std::string result;
  if (bInit == 1) {
    const UDKeyData* entry = workingEntry(id);
    if (!entry) return std::string();
    const FormatType& format = *entry->getFormat();
    if (!entry->getKeyStr().empty()) {
      std::unique_ptr<FormatedValue> value;
      if (format.isReal()) {
        value = std::make_unique<RealFormatedValue>();
      } else if (format.isNumber()) {
        value = std::make_unique<NumberFormatedValue>();
      } else if (format.isString()) {
        value = std::make_unique<StringFormatedValue>();
      }
      if (value) {
        value->setFormat(format);
        if (getKeyValue(id, value.get()) == 1) result = value->getStringValue();
      }
    }
  }
  return trim != 0 ? StripBlanks(result) : result;
}

std::string UDManager::getFormatedString(unsigned id, FormatedValue& value, int trim) {
  std::string result;
  const UDKeyData* entry = bInit == 1 ? workingEntry(id) : nullptr;
  if (entry && value.isA(*entry->getFormat())) {
    if (!(*entry->getFormat() == value)) value.setFormat(*entry->getFormat());
    result = value.getStringValue();
  }
  return trim != 0 ? StripBlanks(result) : result;
}

}  // namespace vessomir
