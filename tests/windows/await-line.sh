# The wait of the Wine checks, sourced by them: await REGEX waits up to 20 s for a line of the
# program's output in the file named by $out that matches the extended regular expression,
# and prints the last such line; it fails when none comes.
await() {
  tries=0
  while [ "$tries" -lt 200 ]; do
    line=$(tr -d '\r' <"$out" | grep -E "$1" | tail -n 1)
    if [ -n "$line" ]; then
      printf '%s\n' "$line"
      return 0
    fi
    sleep 0.1
    tries=$((tries + 1))
  done
  return 1
}
