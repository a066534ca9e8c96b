/*
 * Forwards each static operation of the family to the free function that does the work, with
 * Owner::valueSource() supplying the dialog, module and language. The template itself keeps no
 * state. Its member bodies are here and not in the header, so other source files link against the
 * two explicit instantiations at the end.
 */
#include "libs/vessomir/dialog_value_family.h"

#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/number_text.h"
#include "libs/vessomir/val.h"

namespace vessomir {

template <class Owner>
void DialogValueFamily<Owner>::setInt(unsigned short ctrlId, int value) {
  // The int widens to long, so setInt and setLong share one formatting path.
  SetIntValue(Owner::valueSource(), ctrlId, value);
}
template <class Owner>
void DialogValueFamily<Owner>::setLong(unsigned short ctrlId, long value) {
  SetIntValue(Owner::valueSource(), ctrlId, value);
}
template <class Owner>
void DialogValueFamily<Owner>::setDouble(unsigned short ctrlId, double value, int decimals) {
  SetDoubleValue(Owner::valueSource(), ctrlId, value, decimals);
}
template <class Owner>
void DialogValueFamily<Owner>::setFloat(unsigned short ctrlId, float value, int decimals) {
  // Widening to double is exact, so the decimals are taken from the stored float: 0.1f arrives as
  // about 0.1000000015.
  SetDoubleValue(Owner::valueSource(), ctrlId, value, decimals);
}
template <class Owner>
void DialogValueFamily<Owner>::setFormatDouble(unsigned short ctrlId, double value, unsigned short formatId) {
  // A `formatId` of 0, or a resource without a format field, makes the value appear with one
  // decimal.
  SetFormatDoubleValue(Owner::valueSource(), ctrlId, value, formatId);
}
template <class Owner>
void DialogValueFamily<Owner>::setFormatFloat(unsigned short ctrlId, float value, unsigned short formatId) {
  SetFormatDoubleValue(Owner::valueSource(), ctrlId, value, formatId);
}

template <class Owner>
int DialogValueFamily<Owner>::getInt(unsigned short ctrlId, int& value, unsigned short checkId) {
  // `value` is overwritten before the check, so after a result of 0 it holds the refused number.
  return GetIntValue(Owner::valueSource(), ctrlId, value, checkId);
}
template <class Owner>
int DialogValueFamily<Owner>::getLong(unsigned short ctrlId, long& value, unsigned short checkId) {
  return GetLongValue(Owner::valueSource(), ctrlId, value, checkId);
}
template <class Owner>
int DialogValueFamily<Owner>::getFloat(unsigned short ctrlId, float& value, unsigned short checkId) {
  return GetFloatValue(Owner::valueSource(), ctrlId, value, checkId);
}
template <class Owner>
int DialogValueFamily<Owner>::getDouble(unsigned short ctrlId, double& value, unsigned short checkId) {
  return GetDoubleValue(Owner::valueSource(), ctrlId, value, checkId);
}
template <class Owner>
int DialogValueFamily<Owner>::getFloat(unsigned short ctrlId, char* buf, int len, unsigned short checkId) {
  return GetFloatText(Owner::valueSource(), ctrlId, buf, len, checkId);
}
template <class Owner>
int DialogValueFamily<Owner>::checkDouble(double& value, unsigned short checkId) {
  // Checks a number the caller already has; no control is read and `value` stays unchanged despite
  // the reference.
  return CheckDoubleValue(Owner::valueSource(), value, checkId);
}

template <class Owner>
int DialogValueFamily<Owner>::loadString(unsigned short id, char* buf, int len) {
  return LoadStringWithFallback(Owner::valueSource().module, id, buf, len);
}

template <class Owner>
char* DialogValueFamily<Owner>::ftoa(double value, int decimals, char* buf, int blankIfZero) {
  // The vessomir:: qualifier is needed here and in the functions below: a plain ftoa would name
  // this member, which class scope finds first, and the call would recurse.
  return vessomir::ftoa(value, decimals, buf, blankIfZero);
}
template <class Owner>
char* DialogValueFamily<Owner>::ntoa(long value, char* buf, int blankIfZero) {
  return vessomir::ntoa(value, buf, blankIfZero);
}
template <class Owner>
char* DialogValueFamily<Owner>::btoa(int flag, char* buf, int blank) {
  return vessomir::btoa(flag, buf, blank);
}
template <class Owner>
char* DialogValueFamily<Owner>::b2OnOff(int flag, char* buf, int blank) {
  return vessomir::b2OnOff(flag, buf, blank);
}
template <class Owner>
char* DialogValueFamily<Owner>::b2ECHC(int flag, char* buf, int blank) {
  return vessomir::b2ECHC(flag, buf, blank);
}
template <class Owner>
char* DialogValueFamily<Owner>::strip(char* text) {
  return vessomir::strip(text);
}

// Compiles every member for this owner. Another owner needs its own line here, a complete type
// from its header and a valueSource(), or its calls fail to link.
template class DialogValueFamily<Val>;
template class DialogValueFamily<GMSG>;

}  // namespace vessomir
