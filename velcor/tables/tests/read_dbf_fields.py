# Reads a DBF with Debian's dbfread, a dBase reader of its own, and prints
# each field's name and kind on a line, then the asked fields of every record.
import sys

import dbfread

table = dbfread.DBF(sys.argv[1], load=True)
for field in table.fields:
    print(field.name, field.type)
names = sys.argv[2].split(",")
for record in table.records:
    print("|".join(f"{name}={record[name]!r}" for name in names))
