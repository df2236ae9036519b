#!/bin/sh
# Runs COMMAND as on a machine that lacks LIBRARIES (file names separated by colons): the
# preload HIDELIB goes beside what is preloaded already (the sanitizer run's Mesa driver), and
# to COMMAND alone, not to the tools that start it.
#   usage: with-hidden-libraries.sh HIDELIB LIBRARIES COMMAND [ARGUMENT...]
set -u
if [ $# -lt 3 ]; then
  echo "usage: with-hidden-libraries.sh HIDELIB LIBRARIES COMMAND [ARGUMENT...]" >&2
  exit 2
fi
hidelib=$1
hidden=$2
shift 2
LD_PRELOAD="$hidelib${LD_PRELOAD:+:$LD_PRELOAD}" OGL_TEST_HIDDEN_LIBRARIES=$hidden exec "$@"
