/*
 * Declares the exchange and check functions a dialog calls for its controls, each with the
 * descriptor map as last argument. The overload is picked by the variable's type, and the
 * variable's address is then the key into the map, so a dialog must pass the very object it
 * registered, not a copy. Exchange functions move the value in the direction set in the
 * CDataExchange; check functions compare it with limits given in the call and, as in MFC, belong
 * directly after the exchange of the same control.
 */
#pragma once
// Validating dialog data exchange: the namesakes of the plain exchange with a
// last argument, the dialog's descriptor map (a variable's address to the id
// of the host descriptor that holds its rules). A mapped number is read by a
// QzNumber<T> of its descriptor, a mapped text by a QzString; everything
// else, and every variable not in the map, exchanges as the plain namesake.

#include "libs/vessomir/data_exchange.h"
#include "libs/vessomir/toolbox_strings.h"

namespace vessomir {

using QzDescriptorMap = CMap<void*, void*, UINT, UINT>;

// The numeric overloads take a non-const reference, so the variable must have exactly one of these
// types; a bool or unsigned short, for instance, binds to none of them. A mapped variable keeps
// its former value when its input is refused.
void QzDDX_Text(CDataExchange* pDX, int nIDC, unsigned char& value, const QzDescriptorMap& descriptors);
void QzDDX_Text(CDataExchange* pDX, int nIDC, short& value, const QzDescriptorMap& descriptors);
void QzDDX_Text(CDataExchange* pDX, int nIDC, int& value, const QzDescriptorMap& descriptors);
void QzDDX_Text(CDataExchange* pDX, int nIDC, unsigned int& value, const QzDescriptorMap& descriptors);
void QzDDX_Text(CDataExchange* pDX, int nIDC, long& value, const QzDescriptorMap& descriptors);
void QzDDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value, const QzDescriptorMap& descriptors);
void QzDDX_Text(CDataExchange* pDX, int nIDC, float& value, const QzDescriptorMap& descriptors);
void QzDDX_Text(CDataExchange* pDX, int nIDC, double& value, const QzDescriptorMap& descriptors);
// For the string classes, a mapped text is checked when saved and stripped of invalid characters
// when shown.
void QzDDX_Text(CDataExchange* pDX, int nIDC, CString& value, const QzDescriptorMap& descriptors);
void QzDDX_Text(CDataExchange* pDX, int nIDC, RWCString& value, const QzDescriptorMap& descriptors);
void QzDDX_Text(CDataExchange* pDX, int nIDC, RWCollectableString& value, const QzDescriptorMap& descriptors);
// For a plain buffer the map has no effect; maxLength is handed on to the plain exchange.
void QzDDX_Text(CDataExchange* pDX, int nIDC, char* buffer, int maxLength, const QzDescriptorMap& descriptors);
// This function and the exchanges after it do not consult the map, so registering their variables
// changes nothing.
void QzDDX_Check(CDataExchange* pDX, int nIDC, int& value, const QzDescriptorMap& descriptors);
void QzDDX_Radio(CDataExchange* pDX, int nIDC, int& value, const QzDescriptorMap& descriptors);
void QzDDX_LBString(CDataExchange* pDX, int nIDC, CString& value, const QzDescriptorMap& descriptors);
void QzDDX_CBString(CDataExchange* pDX, int nIDC, CString& value, const QzDescriptorMap& descriptors);
void QzDDX_LBIndex(CDataExchange* pDX, int nIDC, int& index, const QzDescriptorMap& descriptors);
void QzDDX_CBIndex(CDataExchange* pDX, int nIDC, int& index, const QzDescriptorMap& descriptors);
void QzDDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value, const QzDescriptorMap& descriptors);
void QzDDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value, const QzDescriptorMap& descriptors);
void QzDDX_Scroll(CDataExchange* pDX, int nIDC, int& value, const QzDescriptorMap& descriptors);
void QzDDX_Slider(CDataExchange* pDX, int nIDC, int& value, const QzDescriptorMap& descriptors);

// The limits are those of the call, even for a variable with a descriptor.
void QzDDV_MinMaxByte(CDataExchange* pDX, unsigned char& value, unsigned char minVal, unsigned char maxVal,
                      const QzDescriptorMap& descriptors);
void QzDDV_MinMaxShort(CDataExchange* pDX, short& value, short minVal, short maxVal,
                       const QzDescriptorMap& descriptors);
void QzDDV_MinMaxInt(CDataExchange* pDX, int& value, int minVal, int maxVal, const QzDescriptorMap& descriptors);
void QzDDV_MinMaxLong(CDataExchange* pDX, long& value, long minVal, long maxVal, const QzDescriptorMap& descriptors);
void QzDDV_MinMaxUInt(CDataExchange* pDX, unsigned int& value, unsigned int minVal, unsigned int maxVal,
                      const QzDescriptorMap& descriptors);
void QzDDV_MinMaxDWord(CDataExchange* pDX, unsigned long& value, unsigned long minVal, unsigned long maxVal,
                       const QzDescriptorMap& descriptors);
// The two floating-point checks take a const reference and so also accept a constant or a computed
// value.
void QzDDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal,
                       const QzDescriptorMap& descriptors);
void QzDDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal,
                        const QzDescriptorMap& descriptors);
// The value is an unsigned long, while QzDDX_Slider exchanges an int; an int variable cannot be
// passed here directly.
void QzDDV_MinMaxSlider(CDataExchange* pDX, unsigned long& value, unsigned long minVal, unsigned long maxVal,
                        const QzDescriptorMap& descriptors);
// The count is the caller's, whatever the map holds.
void QzDDV_MaxChars(CDataExchange* pDX, const CString& value, int count, const QzDescriptorMap& descriptors);

}  // namespace vessomir
