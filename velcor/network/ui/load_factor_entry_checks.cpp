#include "velcor/network/ui/load_factor_entry_checks.h"

#include <QLineEdit>
#include <QString>

#include "platform/ui/message_service.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/ui/numeric_key_filter.h"

namespace velcor::network {

bool LoadFactorAccepted(QLineEdit& edit) {
  double value = 0;
  if (!core::ReadEditNumber(edit, value)) return false;
  if (value > 0.0 && value <= 1.0) return true;
  platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1346);
  return false;
}

bool AlosAccepted(QLineEdit& edit) {
  double value = 0;
  if (!core::ReadEditNumber(edit, value)) return false;
  return core::CheckFloatRange(QStringLiteral(" "), value, 0.0, 1.0);
}

}  // namespace velcor::network
