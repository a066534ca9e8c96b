# Reads a DBF with Debian's dbfread, an xBase reader of its own, and prints
# what it finds: field count and kinds, the asked fields of every record,
# and the number of records marked deleted.
import sys

import dbfread

table = dbfread.DBF(sys.argv[1], load=True)
names = sys.argv[2].split(",")
print(len(table.fields), "".join(field.type for field in table.fields), table.encoding)
for record in table.records:
    print("|".join(f"{name}={record[name]!r}" for name in names))
print("deleted", len(table.deleted))
