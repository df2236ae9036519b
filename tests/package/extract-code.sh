#!/bin/sh
# Writes the code blocks of a Markdown page that are marked for the tests into files: a line
# "<!-- file: NAME -->" puts the fenced block after it into DIR/NAME. Fails when the page
# marks no block, so that a page that loses its markers is noticed.
#   usage: extract-code.sh PAGE DIR
set -eu
page=$1
dir=$2
mkdir -p "$dir"
awk -v dir="$dir" '
  /^<!-- file: [^ ]+ -->$/ { name = $3; next }
  name != "" && !inside && /^```/ { inside = 1; out = dir "/" name; printf "" > out; next }
  inside && /^```$/ { inside = 0; close(out); name = ""; count++; next }
  inside { print >> out }
  END { if (count == 0) { print "extract-code.sh: no marked code block in " FILENAME > "/dev/stderr"; exit 1 } }
' "$page"
