#!/usr/bin/python3
"""Reads a workbook written by the tables export with openpyxl and compares it with the
tables the window showed: check_workbook.py BOOK.xlsx EXPECTED.json

EXPECTED.json: {"active": sheet name, "decimal": separator, "sheets": [{"name": ..., "rows": [[cell
text, ...], ...]}, ...]} with the sheets in tab order. A cell whose text is a number (written with
the decimal separator given, "." when none is) must hold that number, any other cell its text.
Exits 0 when everything matches, 1 with the differences listed otherwise."""

import json
import re
import sys

import openpyxl

NUMBER = re.compile(r"^\s*[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?\s*$")


def main(book_path, expected_path):
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    book = openpyxl.load_workbook(book_path)
    decimal = expected.get("decimal", ".")
    faults = []

    names = [s["name"] for s in expected["sheets"]]
    if book.sheetnames != names:
        faults.append(f"sheets {book.sheetnames} != {names}")
    if book.active.title != expected["active"]:
        faults.append(f"active sheet {book.active.title} != {expected['active']}")

    for sheet in expected["sheets"]:
        if sheet["name"] not in book.sheetnames:
            continue
        ws = book[sheet["name"]]
        rows = sheet["rows"]
        used = [row for row in ws.iter_rows(values_only=True) if any(v is not None for v in row)]
        if len(used) != len(rows):
            faults.append(f"{sheet['name']}: {len(used)} rows != {len(rows)}")
        for r, row in enumerate(rows, start=1):
            for c, text in enumerate(row, start=1):
                value = ws.cell(row=r, column=c).value
                number = text.replace(decimal, ".")
                if NUMBER.match(number):
                    ok = isinstance(value, (int, float)) and not isinstance(value, bool) and value == float(number)
                else:
                    ok = value == text
                if not ok:
                    faults.append(f"{sheet['name']}!R{r}C{c}: {value!r} != {text!r}")
            if ws.max_column > len(row) and ws.cell(row=r, column=len(row) + 1).value is not None:
                faults.append(f"{sheet['name']}: row {r} has more cells than the table")

    for fault in faults[:50]:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
