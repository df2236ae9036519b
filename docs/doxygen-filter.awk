# Doxygen's input filter for our headers, which write their comments with // like the rest of
# the code: the opening block documents the file, a comment line documents what follows it,
# a comment after code on the same line documents that code, and "// ---" rulers are dropped.
# A ruler's paragraph that runs on to a blank line tells what its section holds and goes with
# it: kept, it would become the first sentence of the next member's documentation. A comment
# that follows a one-line ruler and runs into code documents that code.
# The comment that closes a namespace stays a plain comment: it documents nothing. A key's
# label in quotes ('`~', '\|') is shown as written, not read as Markdown.
BEGIN { opening = 1 }
opening && /^\/\/( |$)/ { sub(/^\/\//, started ? "///" : "/// @file\n///"); started = 1; print; next }
{ opening = 0 }
/^[ \t]*\/\/ ---/ { print ""; ruler = 1; held = 0; next }
ruler && /^[ \t]*\/\/( |$)/ { hold[++held] = $0; next }
ruler { ruler = 0; for (i = 1; i <= held; i++) print(($0 ~ /^[ \t]*$/) ? "" : ToDoc(hold[i])) }
/^[ \t]*\/\/( |$)/ { print ToDoc($0); next }
/^}[ \t]+\/\/ namespace/ { print; next }
/[;,{}][ \t]+\/\/ / { at = match($0, /[ \t]+\/\/ /); print substr($0, 1, at - 1) "  ///< " Labels(substr($0, at + RLENGTH)); next }
{ print }
function ToDoc(line) { sub(/\/\//, "///", line); return Labels(line) }
function Labels(line, done, label) {
  while (match(line, /'[^' ][^' ]?[^' ]?'/)) {
    label = substr(line, RSTART, RLENGTH)
    gsub(/[\\`]/, "\\\\&", label)
    done = done substr(line, 1, RSTART - 1) label
    line = substr(line, RSTART + RLENGTH)
  }
  return done line
}
