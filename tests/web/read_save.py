#!/usr/bin/env python3
"""Reads the saved game out of a store file the way the game stores it, for the browser tests:
the "PlayerData" row is Base64 of UTF-16LE of the data-pack text "PDPS,<key>,<value>,<kind>,...".
Prints JSON: whether the record is complete (header rows, the text decodes, every entry has a
kind, the last entry of the record is there), the credit, the round state and the number of
entries.

    python3 tests/web/read_save.py STORE.sqlite
"""
import base64
import json
import sqlite3
import sys

LAST_ENTRY = "daycountdown"


def main():
    path = sys.argv[1]
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    rows = {key: value for key, _kind, value in db.execute("SELECT key, kind, value FROM prefs")}
    db.close()
    result = {"complete": False, "credit": None, "state": None, "entries": 0,
              "version": rows.get("SaveDataVersion"), "date": rows.get("SaveDataDate")}
    record = rows.get("PlayerData")
    if record is None or rows.get("SDG_GamePlay") != "on":
        print(json.dumps(result))
        return
    try:
        text = base64.b64decode(record, validate=True).decode("utf-16-le")
    except ValueError:
        print(json.dumps(result))
        return
    fields = text.split(",")
    if fields[0] != "PDPS" or (len(fields) - 1) % 3 != 0:
        print(json.dumps(result))
        return
    entries = [fields[i:i + 3] for i in range(1, len(fields), 3)]
    kinds_ok = all(kind in ("i", "f", "s", "b") for _key, _value, kind in entries)
    values = {}
    for key, value, kind in entries:
        values.setdefault(key, (value, kind))
    result["entries"] = len(entries)
    if "credit" in values:
        result["credit"] = int(values["credit"][0])
    if "state" in values:
        result["state"] = int(values["state"][0])
    version = rows.get("SaveDataVersion")
    result["complete"] = bool(kinds_ok and entries and entries[-1][0] == LAST_ENTRY
                              and isinstance(version, float) and abs(version - 0.3) < 1e-6)
    print(json.dumps(result))


if __name__ == "__main__":
    main()
