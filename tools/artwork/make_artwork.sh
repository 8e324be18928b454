#!/bin/sh
# Redraws every picture of src/resources/files, and its "@2x" twin at twice
# the size for HiDPI screens.  Run from anywhere; then tools/make_qrc.py.
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$(mktemp -d)/make_artwork
g++ -std=c++20 -O1 -fPIC -o "$bin" "$here/make_artwork.cpp" $(pkg-config --cflags --libs Qt6Gui)
"$bin" "$root/src/resources/files"
"$bin" "$root/src/resources/files" --2x
rm -rf "$(dirname "$bin")"
