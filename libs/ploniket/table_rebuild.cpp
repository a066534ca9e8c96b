// The first two steps of a DBF table's rebuild: the empty temporary table of
// the new structure, and every record of the old table copied into it, its
// values converted to the new field types and the added fields filled.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "libs/ploniket/access_table_rebuild.h"
#include "libs/ploniket/dbf_result_codes.h"
#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/run_messages.h"
#include "libs/ploniket/upd_dbf_engine.h"
#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/quom_meter.h"
#include "libs/vessomir/val.h"
#include "platform/os/files.h"
#include "platform/xbase/field.h"
#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"

namespace ploniket {
namespace {

using platform::xbase::FieldDef;
using platform::xbase::Table;

// "name,type,length,decimals" (an added field has one more comma); any
// other description (a deleted field) gives nothing.
bool FieldOfDescription(const std::string& description, FieldDef& field) {
  std::string spaced = description;
  int commas = 0;
  for (char& c : spaced)
    if (c == ',') {
      c = ' ';
      ++commas;
    }
  if (commas != 3 && commas != 4) return false;
  std::istringstream fields(spaced);
  std::string type;
  if (!(fields >> field.name >> type >> field.length >> field.decimals)) return false;
  field.type = type.empty() ? ' ' : type[0];
  return true;
}

// A number in a field of type N: with decimals as a double, else as a whole
// number; a source text with a minus sign keeps its sign when the written
// value lost it. Nothing when the value does not fit the field.
std::string NumberText(const std::string& source, const FieldDef& target) {
  double value = std::strtod(source.c_str(), nullptr);
  const auto format = [&target](double number) {
    char text[64];
    if (target.decimals > 0)
      std::snprintf(text, sizeof text, "%*.*f", target.length, target.decimals, number);
    else
      std::snprintf(text, sizeof text, "%*ld", target.length, static_cast<long>(number));
    return std::string(text);
  };
  std::string written = format(value);
  if (source.find('-') != std::string::npos && written.find('-') == std::string::npos) written = format(-value);
  if (static_cast<int>(written.size()) > target.length) return {};
  return written;
}

// A field's value as the text that another field type takes: dates as
// YYYYMMDD, memos as their text.
std::string SourceText(const Table& table, int index) {
  const FieldDef& field = table.Fields()[static_cast<std::size_t>(index)];
  if (field.type == 'D') return table.GetFieldAsDate(field.name);
  return table.GetFieldAsStringByIndex(index);
}

// The value assigned to a field of the new record. A value that the field
// cannot hold (a date that is none, a number too wide) leaves it blank.
void Assign(Table& target, int index, const std::string& text) {
  const FieldDef& field = target.Fields()[static_cast<std::size_t>(index)];
  try {
    if (field.type == 'N' || field.type == 'F') {
      const std::string number = NumberText(text, field);
      if (!number.empty()) target.SetFieldAsStringByIndex(index, number);
    } else {
      target.SetFieldAsStringByIndex(index, text);
    }
  } catch (const platform::xbase::FieldError&) {
  }
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int UpdDbfEngine::createNewStructure(const std::string& path, const std::string&, const std::string& folder) {
  if (accessTableOpen()) return access_->createNewStructure(descriptions_);
  oldTable_.Close();
  try {
    oldTable_.Open(path, platform::xbase::OpenMode::Exclusive, false);
  } catch (const platform::xbase::XBaseError& failure) {
    ShowRunMessage(kOpenFailedWithCode, kRunCaption, vessomir::MB_ICONHAND, path.c_str(),
                   DbfResultOf(failure, DbfStep::Open));
    return 0;
  }
  oldFields_ = oldTable_.Fields();
  newFields_.clear();
  for (const std::string& description : descriptions_) {
    FieldDef field;
    if (FieldOfDescription(description, field)) newFields_.push_back(field);
  }
  temporaryTablePath_ = WithSeparator(folder) + kTemporaryTableName;
  // A memo file left by an earlier run would be taken for the new table's.
  const std::string base = temporaryTablePath_.substr(0, temporaryTablePath_.size() - 4);
  for (const char* extension : {".DBT", ".FPT"})
    if (platform::os::FileExists(base + extension)) platform::os::DeleteFile(base + extension);
  try {
    Table::Create(temporaryTablePath_, newFields_);
    newTable_.Open(temporaryTablePath_, platform::xbase::OpenMode::Exclusive, false);
  } catch (const platform::xbase::XBaseError&) {
    return 0;
  }
  return 1;
}

int UpdDbfEngine::copyData(const std::string& path) {
  if (accessTableOpen()) return access_->copyData(descriptions_, lines_);
  fieldIndexes_.clear();
  for (std::size_t at = 0; at < descriptions_.size(); ++at)
    fieldIndexes_[descriptions_[at].substr(0, descriptions_[at].find(','))] = static_cast<int>(at);

  const long records = static_cast<long>(oldTable_.RecCount());
  if (!meter_) {
    meter_ = std::make_unique<vessomir::QuomMeter>();
    vessomir::QuomMeter::setInstance(vessomir::Val::getValInstance());
    meter_->setParentWindow(vessomir::Val::getValHandle());
    meter_->createMeter(LoadText(kMeterTitle).c_str(), 0);
    meter_->setMeterVisibility(1);
  }
  meter_->setMeterString(0, FileNameOf(path).c_str());
  meter_->setPartsInJob(static_cast<unsigned>(records));

  // Old field -> new field (-1: none), once per table.
  std::vector<int> targets;
  for (const FieldDef& field : oldTable_.Fields()) {
    const std::string name = UpperCase(field.name);
    int target = -1;
    if (const auto found = fieldIndexes_.find(name); found != fieldIndexes_.end()) {
      const std::string& description = descriptions_[static_cast<std::size_t>(found->second)];
      target = newTable_.FieldIndex(description.substr(0, description.find(',')));
    } else {
      for (const ModifDb* line : lines_)
        if (line->fieldName == name) {
          target = newTable_.FieldIndex(line->newName);
          break;
        }
    }
    targets.push_back(target);
  }

  try {
    for (oldTable_.First(); !oldTable_.Eof(); oldTable_.Skip()) {
      newTable_.AppendBlank();
      for (std::size_t from = 0; from < targets.size(); ++from)
        if (targets[from] >= 0) Assign(newTable_, targets[from], SourceText(oldTable_, static_cast<int>(from)));
      for (const ModifDb* line : lines_) {
        if (line->operation != '+' || line->defaultValue.empty()) continue;
        if (oldTable_.FieldIndex(line->fieldName) >= 0) continue;
        const int target = newTable_.FieldIndex(line->fieldName);
        if (target < 0) continue;
        if (line->defaultValue[0] != '@') {
          Assign(newTable_, target, line->defaultValue);
          continue;
        }
        const std::string source = line->defaultValue.substr(1);
        if (const int old = oldTable_.FieldIndex(source); old >= 0)
          Assign(newTable_, target, SourceText(oldTable_, old));
        else if (const int other = newTable_.FieldIndex(source); other >= 0)
          Assign(newTable_, target, SourceText(newTable_, other));
        else
          Assign(newTable_, target, newTable_.Fields()[static_cast<std::size_t>(target)].type == 'N' ? "0" : "");
      }
      if (oldTable_.IsDeleted())
        newTable_.Delete();
      else
        newTable_.Post();
      std::string line;
      vessomir::GMSG::getString(kMeterRecordLine, line, static_cast<long>(newTable_.RecNo()), records);
      meter_->setMeterString(1, line.c_str());
      meter_->setPartsComplete(newTable_.RecNo());
    }
  } catch (const platform::xbase::XBaseError& failure) {
    const int code = DbfResultOf(failure, DbfStep::Write);
    if (code == kDbfWriteFailed)
      ShowRunMessage(kDiskFull, kRunCaption, vessomir::MB_ICONEXCLAMATION);
    else
      ShowRunMessage(kConversionError, kRunCaption, vessomir::MB_ICONEXCLAMATION, code);
    return 0;
  }
  return 1;
}

}  // namespace ploniket
