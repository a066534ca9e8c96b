#pragma once
// The checks of the load-factor and loss-factor entries that the Defaults
// page and the Modify Selected dialog share; each shows its own message.

class QLineEdit;

namespace velcor::network {

// Above 0 and at most 1, else message 1346.
bool LoadFactorAccepted(QLineEdit& edit);
// A loss factor constant from 0 to 1.
bool AlosAccepted(QLineEdit& edit);

}  // namespace velcor::network
