#pragma once
// One field or index-tag definition of a table kept by another program: an
// entry of the host's string table, read through the toolbox.
//   field: "NAME TYPE LENGTH DECIMALS"
//   tag:   "TAG EXPRESSION FILTER UNIQUE DESCENDING" (filter "0" for none,
//          unique 20 for a tag whose keys must differ)

#include <string>

namespace ploniket {

inline constexpr int kUniqueTag = 20;

class GetFieldStr {
 public:
  GetFieldStr() = default;
  GetFieldStr(unsigned short number, bool isIndex) { init(number, isIndex); }

  // Reads the definition again; 0 when the host has no such text.
  int init(unsigned short number, bool isIndex);

  // Read only the first word of a definition (or the whole field definition).
  std::string getFldName(unsigned short number);
  std::string getTagNameIndex(unsigned short number);
  int getFldLength(unsigned short number);

  const std::string& getFldName() const { return fieldName_; }
  char getFldType() const { return type_; }
  int getFldLength() const { return length_; }
  int getFldDec() const { return decimals_; }
  const std::string& getTagNameIndex() const { return tagName_; }
  const std::string& getExprIndex() const { return expression_; }
  // Empty when the tag has no filter.
  std::string getFilterIndex() const { return filter_ == "0" ? std::string() : filter_; }
  int getDuplicateIndex() const { return unique_; }
  int getDescendingIndex() const { return descending_; }
  const std::string& getFldDefinition() const { return definition_; }

 private:
  std::string definition_;
  std::string fieldName_;
  char type_ = ' ';
  int length_ = 0;
  int decimals_ = 0;
  std::string tagName_;
  std::string expression_;
  std::string filter_;
  int unique_ = 0;
  int descending_ = 0;
};

}  // namespace ploniket
