#pragma once
// The dialog-value operations that `Val` and `GMSG` both offer under the same
// names, each over its own dialog, module and language (Owner::valueSource()).

#include "libs/vessomir/dialog_values.h"

namespace vessomir {

template <class Owner>
class DialogValueFamily {
 public:
  static void setInt(unsigned short ctrlId, int value);
  static void setLong(unsigned short ctrlId, long value);
  static void setDouble(unsigned short ctrlId, double value, int decimals);
  static void setFloat(unsigned short ctrlId, float value, int decimals);
  static void setFormatDouble(unsigned short ctrlId, double value, unsigned short formatId);
  static void setFormatFloat(unsigned short ctrlId, float value, unsigned short formatId);

  // Each stores the control's number (not a number: 0), then checks it
  // against range resource `checkId` (0: none); 1 when accepted.
  static int getInt(unsigned short ctrlId, int& value, unsigned short checkId);
  static int getLong(unsigned short ctrlId, long& value, unsigned short checkId);
  static int getFloat(unsigned short ctrlId, float& value, unsigned short checkId);
  static int getDouble(unsigned short ctrlId, double& value, unsigned short checkId);
  static int getFloat(unsigned short ctrlId, char* buf, int len, unsigned short checkId);
  static int checkDouble(double& value, unsigned short checkId);

  // Text `id` of the owner's module, else of the main module; its length.
  static int loadString(unsigned short id, char* buf, int len);

  static char* ftoa(double value, int decimals, char* buf, int blankIfZero);
  static char* ntoa(long value, char* buf, int blankIfZero);
  static char* btoa(int flag, char* buf, int blank);
  static char* b2OnOff(int flag, char* buf, int blank);
  static char* b2ECHC(int flag, char* buf, int blank);
  static char* strip(char* text);
};

}  // namespace vessomir
