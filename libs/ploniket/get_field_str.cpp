/*
 * Splits a blank-separated definition text, fetched from the toolbox by number, into the parts of
 * a table field or an index tag. init clears the object, then fills its parts in the order of the
 * words; the getters that take a number read the text afresh and leave the object's stored parts
 * unchanged.
 */
#include "libs/ploniket/get_field_str.h"

#include <sstream>

#include "libs/vessomir/val.h"

namespace ploniket {
namespace {

constexpr int kDefinitionRoom = 80;

std::string ReadDefinition(unsigned short number) {
  char text[kDefinitionRoom] = {};
  vessomir::Val::getStringVa(number, text, kDefinitionRoom);
  return text;
}

std::string FirstWord(unsigned short number, std::size_t room) {
  std::istringstream words(ReadDefinition(number));
  std::string word;
  words >> word;
  if (word.size() > room) word.resize(room);
  return word;
}

}  // namespace

int GetFieldStr::init(unsigned short number, bool isIndex) {
  *this = GetFieldStr();
  definition_ = ReadDefinition(number);
  if (definition_.empty()) return 0;
  // A missing last number reads as 0.
  std::istringstream words(definition_ + " 0");
  if (isIndex) {
    // Extraction stops at blanks, so an expression or filter must hold none, or its rest would be
    // read as the next part.
    words >> tagName_ >> expression_ >> filter_ >> unique_ >> descending_;
    if (tagName_.size() > 11) tagName_.resize(11);
    if (filter_.empty()) filter_ = "0";
  } else {
    std::string type;
    words >> fieldName_ >> type >> length_ >> decimals_;
    if (fieldName_.size() > 10) fieldName_.resize(10);
    type_ = type.empty() ? ' ' : type[0];
  }
  return 1;
}

std::string GetFieldStr::getFldName(unsigned short number) { return FirstWord(number, 10); }
std::string GetFieldStr::getTagNameIndex(unsigned short number) { return FirstWord(number, 11); }

int GetFieldStr::getFldLength(unsigned short number) {
  GetFieldStr field(number, false);
  return field.getFldLength();
}

}  // namespace ploniket
