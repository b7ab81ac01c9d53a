#!/usr/bin/env bash
# Lists the marked bodies of the game: stand-ins for later work and bodies empty by design.
#
#   scripts/not-built.sh              every "// Not built yet: <what>; <which work>" with file and line
#   scripts/not-built.sh --by-work    how many stand-ins each piece of work will replace
#   scripts/not-built.sh --no-effect  every "// No effect on this device: <why>"
#   scripts/not-built.sh --unmarked   bodies in src/ that do nothing and carry no comment (exit 1 if any)
#
# A marker stands on the line above the body (or the class) it speaks for, or at the end of its line.
# Each listed line is FILE:LINE: <the marked code> -- <the marker's text>.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-list}
case "$mode" in
  list | --list) mode=list ;;
  --by-work | --no-effect | --unmarked) ;;
  -h | --help)
    sed -n '2,10s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
  *)
    echo "not-built.sh: unknown option $mode (try --help)" >&2
    exit 2
    ;;
esac

. scripts/cpp-sources.sh

# Prints FILE:LINE: CODE -- TEXT for every marker starting with the prefix given as $1.
list_markers() {
  local prefix=$1
  shift
  cpp_sources "$@" | while read -r f; do
    awk -v prefix="$prefix" -v file="$f" '
      function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
      {
        at = index($0, "// " prefix)
        isComment = $0 ~ /^[ \t]*\/\//
      }
      # A marker on its own line runs on over the comment lines below it; the code after them is marked.
      pending != "" && at == 0 && isComment {
        line = $0; sub(/^[ \t]*\/\/[ \t]*/, "", line); pending = pending " " line; next
      }
      pending != "" && at == 0 && trim($0) != "" {
        print file ":" pendingLine ": " trim($0) " -- " pending
        pending = ""
      }
      at > 0 {
        text = trim(substr($0, at + 3 + length(prefix)))
        code = trim(substr($0, 1, at - 1))
        if (code == "") { pending = text; pendingLine = FNR }
        else print file ":" FNR ": " code " -- " text
      }
    ' "$f"
  done
}

case "$mode" in
  list)
    list_markers "Not built yet:" src host tools
    ;;
  --by-work)
    # The work is what follows the last "; " of the marker.
    list_markers "Not built yet:" src host tools |
      sed -E 's/.* -- //; s/.*; *//; s/\.$//' | sort | uniq -c | sort -rn
    ;;
  --no-effect)
    list_markers "No effect on this device:" src host tools
    ;;
  --unmarked)
    # One-line bodies that only return a constant, cast their arguments away or are empty, without a
    # comment on their line or the line above. Constructors and destructors are not bodies that do
    # nothing; markers above a class cover its members.
    found=$(cpp_sources src | while read -r f; do
      awk -v file="$f" '
        function report(code, at, head, n, words, name) {
          head = code; sub(/\(.*/, "", head); sub(/^[ \t]+/, "", head); sub(/[ \t]+$/, "", head)
          n = split(head, words, /[ \t]+/)
          name = words[n]; sub(/.*::/, "", name)
          if (n == 1 || (n == 2 && (words[1] == "explicit" || words[1] == "virtual")) || name ~ /^~/) return
          sub(/^[ \t]+/, "", code)
          print file ":" at ": " code
        }
        BEGIN {
          nothing = "((\\(void\\)[^;]*;[ \t]*)*(return[ \t]+(-?[0-9][0-9a-fA-FxuUlL]*|true|false|nullptr|NULL)[ \t]*;)?)"
          opener = "\\)[ \t]*(const[ \t]*)?(override[ \t]*)?\\{[ \t]*"
        }
        # Inside a body opened on its own line: it does nothing while its lines do nothing.
        open {
          if ($0 ~ /^[ \t]*\}[ \t]*$/) {
            if (!openCovered) report(openCode, openLine)
            covered = openCovered; open = 0; comment = 0; marked = 0
            next
          }
          if ($0 ~ ("^[ \t]*" nothing "[ \t]*$")) next
          open = 0; covered = 0
        }
        /^[ \t]*\/\// {
          comment = 1
          if ($0 ~ /\/\/ (Not built yet|No effect on this device):/) marked = 1
          next
        }
        /^(class|struct) .*\{$/ { classMarked = marked }
        /^};/ { classMarked = 0 }
        # A comment speaks for the run of empty one-line bodies right below it.
        # (Constructor initialiser lines are not bodies that do nothing.)
        /^[ \t]*[:,]/ { covered = 0; comment = 0; marked = 0; next }
        # A branch of an if, a loop or a switch opens a block, not a body.
        /^[ \t]*(\}[ \t]*)?(else|if|for|while|switch|do)([ \t(]|$)/ { covered = 0; comment = 0; marked = 0; next }
        {
          if ($0 ~ (opener nothing "[ \t]*\\}[ \t]*$")) {
            if (comment || covered || classMarked) covered = 1
            else report($0, FNR)
          } else if ($0 ~ (opener "$")) {
            open = 1; openCode = $0; openLine = FNR; openCovered = comment || covered || classMarked
          } else {
            covered = 0
          }
          comment = 0
          marked = 0
        }
      ' "$f"
    done)
    if [[ -n $found ]]; then
      echo "$found"
      echo "These bodies do nothing and say nothing: mark them (// Not built yet: ...; ... or" >&2
      echo "// No effect on this device: ...) or say in a comment why they are empty." >&2
      exit 1
    fi
    ;;
esac
