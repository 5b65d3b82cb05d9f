#!/usr/bin/env bash
# The number checks (scripts/check-command-ids, which runs scripts/check-string-ids)
# on a small tree that names every number: it passes, and each bare number planted in
# a resource script or a source file makes it fail. Argument: the top of the tree.
set -euo pipefail
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/scripts" "$work/tree/shared/include" "$work/tree/resource" "$work/tree/src"
  cp "$top/scripts/check-command-ids" "$top/scripts/check-string-ids" "$work/tree/scripts/"
  cp "$top/shared/include/CommandIds.h" "$top/shared/include/StringIds.h" "$work/tree/shared/include/"
  cat > "$work/tree/resource/menus.rc" <<'RC'
#include "CommandIds.h"
200 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Nuovo...\tCtrl+N", kCmdFileNew
        MENUITEM "90%", kCmdBarTintFirst + 8
    END
END
200 ACCELERATORS
BEGIN
    "N", kCmdFileNew, VIRTKEY, CONTROL, NOINVERT
END
RC
  cat > "$work/tree/resource/strings.rc" <<'RC'
#include "StringIds.h"
STRINGTABLE
BEGIN
    kStrUndoMove "&Annulla Sposta\tCtrl+Z"
    7 "a string no code names"
END
RC
  cat > "$work/tree/src/actions.cpp" <<'CPP'
#include "CommandIds.h"
#include "StringIds.h"
constexpr YStringID kUndoMoveStringId = kStrUndoMove;
// A dialog template that shares the string's number is no string id.
constexpr UINT kTemplateId = 5900;
constexpr UINT kPresetChosenMessage = 1134;
CPP
  git -C "$work/tree" init -q
  git -C "$work/tree" add -A
}

run_check() { (cd "$work/tree" && scripts/check-command-ids >/dev/null 2>&1); }

make_tree
if ! run_check; then
  (cd "$work/tree" && scripts/check-command-ids) || true
  echo "FAIL: the tree that names every number does not pass" >&2
  exit 1
fi

# file | line added at the end, or the line after which it goes (a number inside a
# block) | what the line is
plants=(
  "resource/menus.rc|        MENUITEM \"&Apri File...\", 8001|MENUITEM \"&Nuovo|a menu item's command as a number"
  "resource/menus.rc|    \"O\", 8001, VIRTKEY, CONTROL, NOINVERT|\"N\", kCmdFileNew|an accelerator's command as a number"
  "resource/strings.rc|    5902 \"&Annulla Ridimensiona\\tCtrl+Z\"|kStrUndoMove|a listed string id as a number in a string table"
  "src/actions.cpp|constexpr YStringID kUndoResizeStringId = 5902;||a string id given a number"
  "src/actions.cpp|#define kUndoMoveAgainString 5900||a listed string id under a second name"
  "src/actions.cpp|constexpr UINT kCmdFileNewAgain = 8000;||a command number outside its list"
)
failed=0
for plant in "${plants[@]}"; do
  IFS='|' read -r file line after what <<<"$plant"
  make_tree
  if [ -n "$after" ]; then
    awk -v after="$after" -v line="$line" '{ print } index($0, after) && !done { print line; done = 1 }' \
      "$work/tree/$file" > "$work/planted" && mv "$work/planted" "$work/tree/$file"
  else
    printf '%s\n' "$line" >> "$work/tree/$file"
  fi
  git -C "$work/tree" add -A
  if run_check; then
    echo "FAIL: the check passes $what ($file)" >&2
    failed=1
  fi
done
exit $failed
