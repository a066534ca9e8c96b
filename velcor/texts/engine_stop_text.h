#pragma once
// Why a steady-state engine run stopped, in the program's words: for the
// execution window that solved or optimised, and for the optimiser's log.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::texts {

// 26007 to 26012: the element pair the engine could not identify, whose two
// numbers follow the code in "SState.wrn".
bool IsElementIdentificationCode(int code);

// From the lines of a run's "SState.wrn": the text of the last code other than
// 0 with its number, "<text> (steady-state engine code 21001)" (an element
// error takes its two numbers from the line after the code; a code without a
// text reads "Steady-state engine code 21002"); empty when the run left none.
QString SteadyStateStopText(const QStringList& statusLines);

}  // namespace velcor::texts
