#pragma once
// The program's version and edition. The network edition is an installation
// setting that the application data object reads at start; within it, marker
// files in the program folder choose the dynamic-rating editions.

#include <QtCore/QString>

namespace velcor::core {

bool IsNetworkEdition();
void SetNetworkEdition(bool networkEdition);

// Network edition and "TAVORO.OK" in the program folder.
bool IsTavoroEdition();
// Network edition and "TAVORO_PROTOTYPE.OK" in the program folder.
bool IsTavoroPrototypeEdition();
// Either dynamic-rating edition (the event-driven one or its prototype).
bool IsDynamicRatingEdition();

// "4.2 rev. 3"; in the network edition "2.25", in its dynamic-rating edition "2.0".
QString GetVersionString();
// 423; in the network edition 225, in its dynamic-rating edition 200.
int GetVersionNumber();
// The version written at the end of a file name: "x_423.out" gives "4.23".
QString VersionFromFileName(const QString& fileName);
// The text without its first ".".
QString RemoveDecimalPoint(const QString& text);

}  // namespace velcor::core
