"""Fails when the README's "Where things are" names a file or folder that is not there."""
import glob
import os
import re
import sys

root = sys.argv[1]
text = open(os.path.join(root, "README.md"), encoding="utf-8").read()
match = re.search(r"^## Where things are\n(.*?)(?=^## )", text, re.S | re.M)
if not match:
    sys.exit('README.md has no section "Where things are"')
# A table cell, or a paragraph, is one unit: a folder in it sets where the plain file
# names after it are.
units = []
paragraph = []
for line in match.group(1).splitlines():
    if line.startswith("|"):
        units.extend(line.split("|"))
    elif line.strip():
        paragraph.append(line)
    else:
        units.append(" ".join(paragraph))
        paragraph = []
units.append(" ".join(paragraph))
missing = []
for unit in units:
    folder = ""
    for token in re.findall(r"`([^`]+)`", unit):
        if "<" in token:
            continue
        if token.startswith(("src/", "resources/", "tests/", "bench/")):
            path = token
            folder = token if token.endswith("/") else os.path.dirname(token) + "/"
        elif re.fullmatch(r"[\w*]+\.[\w*]+", token) and folder:
            path = folder + token
        else:
            continue
        if not glob.glob(os.path.join(root, path)):
            missing.append(path)
if missing:
    sys.exit("README.md names what is not there: " + ", ".join(missing))
