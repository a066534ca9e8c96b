#pragma once
// The walks over an execution record that the execution window and the
// record itself share: cables 1 to 45 in table order up to the first circuit
// 0, layers up to the layer count or the first layer number 0, distinct
// lists, and lookups of an entry by its key.

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace velcor::execution {

// The cable table held in GeneralData item 89 (empty when it is not an array).
QVariantList CableTableOf(const QVariantList& generalData);
// The layer table held in GeneralData item 90.
QVariantList LayerTableOf(const QVariantList& generalData);

// The record offsets of the cables, in table order: cables 1 to 45, up to
// the first cable whose circuit is 0 (or unassigned) or the end of the array.
QList<int> CableOffsets(const QVariantList& cableTable);
int CableCountOf(const QVariantList& cableTable);
// The record offsets in the order the engines number the cables (D2PC.TXT,
// and so kestw's hand-over to lornw): table order, but an unequally loaded
// installation (GeneralData item 1 = 2) lists the cables left out of its
// calculation (reference fraction 9.0) last.
QList<int> EngineCableOrder(const QVariantList& generalData, const QVariantList& cableTable);
// The distinct circuit numbers of the cables, ascending: the k-th is the
// circuit that the transient data's per-circuit lists and the transient
// deck call circuit k, so that circuits numbered 1 and 3 are its 1 and 2.
QList<int> CircuitNumbersOf(const QVariantList& cableTable);
// A field of the cable at a record offset; unassigned past the array.
QVariant CableFieldAt(const QVariantList& cableTable, int offset, int field);
// The cable's layout letter, lower-cased.
QString CableLayoutAt(const QVariantList& cableTable, int offset);

// The layer indexes a layer walk visits: 0 to count - 1, up to the first
// entry whose layer number is 0.
QList<int> LayerIndexes(const QVariantList& layerTable, int layerCount);
// An item of a layer entry; unassigned for an index or item out of bounds.
QVariant LayerItemAt(const QVariantList& layerTable, int index, int item);

// Appends a text unless the list holds it already, letter case ignored.
void AppendDistinct(QStringList& list, const QString& text);
// The distinct cable ids (field 2) in first-use order, appended to the list.
void AppendCableIds(const QVariantList& cableTable, QStringList& ids);
// The first cable whose id equals the given one: true and its offset; else
// false and -1.
bool FindCableIn(const QVariantList& cableTable, const QString& id, int& offset);
// The first entry whose item 0 equals the key exactly, or -1.
int FindEntryByKey(const QVariantList& entries, const QString& key);
// The one-entry array of an empty list, and whether a list's entry 0 is it
// (its item 0 is "?"); the first entry added replaces it.
QVariantList PlaceholderEntries();
bool StartsWithPlaceholder(const QVariantList& entries);
// An item of an entry of an array of arrays; unassigned out of bounds.
QVariant EntryItem(const QVariantList& entries, int index, int item);

// A duct bank from the library or with a name, in a duct-bank installation,
// and standard (items 44/32, 14 and 43).
bool HasStandardDuctbank(const QVariantList& generalData);

}  // namespace velcor::execution
