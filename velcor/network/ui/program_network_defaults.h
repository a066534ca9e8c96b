#pragma once
// The Defaults page of the running program's navigator: built on the
// navigator's Defaults sheet once the window and the job meters exist, and
// the network defaults given to the data dialogs, for as long as it lives.

#include <QtCore/QVariantList>

#include "velcor/dialogs/design_custom_data_form.h"

namespace velcor::navigator {
class TNavigatorForm;
}

namespace velcor::network {

class TNetworkDefaultsPage;

class ProgramNetworkDefaults : public dialogs::NetworkDefaultsSource {
 public:
  // Without a navigator window nothing is built.
  explicit ProgramNetworkDefaults(navigator::TNavigatorForm* navigator);
  ~ProgramNetworkDefaults() override;
  ProgramNetworkDefaults(const ProgramNetworkDefaults&) = delete;
  ProgramNetworkDefaults& operator=(const ProgramNetworkDefaults&) = delete;

  QVariantList NetworkDefaults() override;
  TNetworkDefaultsPage* Page() const { return page_; }

 private:
  navigator::TNavigatorForm* navigator_;
  TNetworkDefaultsPage* page_ = nullptr;
};

}  // namespace velcor::network
