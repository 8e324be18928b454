#!/usr/bin/env python3
"""Writes src/resources/vazo_resources.qrc listing every file of src/resources/files."""
import os

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "resources")
files = sorted(os.listdir(os.path.join(root, "files")))
with open(os.path.join(root, "vazo_resources.qrc"), "w") as out:
    out.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n')
    out.write("  <!-- The program's pictures, sounds and texts; read through resources.h.\n")
    out.write("       Written by tools/make_qrc.py. -->\n")
    out.write('  <qresource prefix="/Resources">\n')
    for name in files:
        out.write(f"    <file>files/{name}</file>\n")
    out.write("  </qresource>\n</RCC>\n")
print(f"{len(files)} files")
