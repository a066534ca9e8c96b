#pragma once
// The keyword catalogue: named values ("keywords") that a host publishes for
// tables and for "$KEY$" tokens in texts. The catalogue and the groups of ids
// are class-wide, one per process: the host registers every keyword with
// addKey, then initUDApp loads it once, overlaying each definition with the
// description and format saved in the section "UDManager" of the host's
// profile file. Each object adds its own selection (with a cursor) and the set
// of keywords or groups that are active for it.
//
// The host derives from UDManager and gives the profile file and the current
// value of a keyword. Ids are chosen by the host; 0xFFFFFFFF means none.
// Destroying any UDManager empties the groups of the whole process.

#include <string>
#include <vector>

#include "libs/vessomir/bucket_dictionary.h"
#include "libs/vessomir/formated_values.h"
#include "libs/vessomir/ud_key_data.h"

namespace vessomir {

class UDManager {
 public:
  static constexpr unsigned kNoId = 0xFFFFFFFFu;
  using IdList = std::vector<unsigned int>;

  struct IdHash {
    unsigned operator()(unsigned id) const { return hashUINT(id); }
  };
  struct KeyHash {
    std::size_t operator()(const std::string& key) const;
  };
  using KeywordDictionary = BucketDictionary<unsigned, UDKeyData, IdHash>;
  using KeyStringDictionary = BucketDictionary<std::string, unsigned, KeyHash>;
  using GroupDictionary = BucketDictionary<unsigned, IdList, IdHash>;

  // The working catalogue's keywords in iteration order; next() moves to the
  // first, then to each following one, and gives false past the last.
  class KeywordIterator {
   public:
    bool next();
    unsigned key() const { return ids_[position_ - 1]; }
    UDKeyData value() const;

   private:
    friend class UDManager;
    explicit KeywordIterator(IdList ids) : ids_(std::move(ids)) {}
    IdList ids_;
    std::size_t position_ = 0;
  };

  // Class-wide set-up, called by the library entry only.
  static void initStaticVars();
  static void destroyStaticVars();
  static unsigned hashUINT(const unsigned& id) { return id; }
  static KeywordIterator getKeywordIterator();

  // Group id -> member ids (keywords or groups).
  static GroupDictionary* oGroups;

  UDManager();
  UDManager(const UDManager& other);
  UDManager& operator=(const UDManager& other);
  virtual ~UDManager();

  virtual int isUDManager() { return 1; }
  virtual int isTokenizeUDManager() { return 0; }
  // The profile file that holds the section "UDManager".
  virtual std::string getProfileFileName() const = 0;
  // Stores the current value of keyword `id` into `value` (of the keyword's
  // kind, carrying its format); 1 when there is a value.
  virtual int getKeyValue(unsigned id, FormatedValue* value) = 0;
  // Units of a keyword whose units text is "QZUNITS".
  virtual std::string getKeyUnits(unsigned id) const;

  int isInitialized() const;
  // Registers a keyword of a real, number or string format; only before
  // initialisation, with an id and a key string not yet registered.
  int addKey(unsigned id, UDKeyData& data);
  // Builds the working catalogue; how many keywords took a saved profile value.
  unsigned initUDApp();
  // Drops every definition, registered or working, and returns to the
  // uninitialised state; 1 when the catalogue was initialised. Groups stay.
  int freeUDApp();
  // Writes the keyword's stored form into the profile.
  int saveKey(unsigned id);

  int contains(unsigned id) const;
  UDKeyData getKeyData(unsigned id) const;
  UDKeyData getKeyData(const std::string& key) const;
  std::string getKey(unsigned id) const;
  std::string getKeyDesc(unsigned id) const;
  std::string getKeyDesc(const std::string& key) const;
  std::string getHeaderStr(unsigned id) const;
  std::string getHeaderStr(const std::string& key) const;
  std::string getUnitsStr(unsigned id) const;
  std::string getUnitsStr(const std::string& key) const;
  int getKeyFormat(unsigned id, FormatType& f) const;
  int getKeyFormat(const std::string& key, FormatType& f) const;
  unsigned getId(const std::string& key) const;
  // Edits of the working catalogue; saveKey writes them.
  int setKeyDesc(unsigned id, const std::string& desc);
  // Only a format of the keyword's own class is taken.
  int setKeyFormat(unsigned id, FormatType& f);
  // The keyword's current value from the host, rendered with its format;
  // with `trim`, without blanks at both ends.
  std::string getFormatedString(unsigned id, int trim);
  std::string getFormatedString(unsigned id, FormatedValue& value, int trim);

  // Selection: ids of selected keywords in order, with a cursor (-1: none).
  const IdList& getSelection() const { return selection; }
  int addSelectionId(unsigned id);
  int setSelection(const IdList& ids);
  int setSelection(unsigned id);
  void resetSelection();
  int setFirstSelection();
  int setNextSelection();
  unsigned getSelectionId() const;
  int setSelectionId(unsigned id);
  // Puts "$KEY$" of the current selected keyword on the clipboard as plain text.
  int setSelTokenToClip();

  // Matching: keywords or groups active for this object.
  int isMatching(unsigned id) const;
  int setMatching(const IdList& ids);
  int addMatchingId(unsigned id);
  int removeMatchingId(unsigned id);
  void resetMatching();
  void freeMatchingKey();
  // The keywords the matching set covers, each once, no group.
  IdList getMatching() const;

  // Groups of ids, which may nest but never contain themselves.
  int createGroup(unsigned id);
  int deleteGroup(unsigned id);
  int addIdToGroup(unsigned id, unsigned group);
  int deleteIdFromGroup(unsigned id, unsigned group);
  // Every id below `group`, a subgroup after its own descendants; groups
  // themselves only with `withGroups`.
  IdList getChildList(unsigned group, int withGroups) const;
  int contains(unsigned id, unsigned group) const;
  void resetGroup();

 private:
  int restoreKey(unsigned id);
  static const UDKeyData* workingEntry(unsigned id);
  static bool isGroup(unsigned id);

  static KeywordDictionary* oListInitData;
  static KeywordDictionary* oListData;
  static KeyStringDictionary* oListDataIndexedByKeyStr;
  static int bInit;

  IdList selection;
  int cursor = -1;
  IdList matching;
};

}  // namespace vessomir
