# Doxygen's input filter for our headers, which write their comments with // like the rest of
# the code: the opening block documents the file, a comment line documents what follows it,
# a comment after code on the same line documents that code, and "// ---" rulers are dropped.
# The comment that closes a namespace stays a plain comment: it documents nothing.
BEGIN { opening = 1 }
opening && /^\/\/( |$)/ { sub(/^\/\//, started ? "///" : "/// @file\n///"); started = 1; print; next }
{ opening = 0 }
/^[ \t]*\/\/ ---/ { print ""; next }
/^[ \t]*\/\/( |$)/ { sub(/\/\//, "///"); print; next }
/^}[ \t]+\/\/ namespace/ { print; next }
/[;,{}][ \t]+\/\/ / { sub(/[ \t]+\/\/ /, "  ///< "); print; next }
{ print }
