#!/usr/bin/env bash
# Times the print of a merged label sheet as whole processes: the program printing a
# saved 3 x 10 label project with an address list to its "PDF" printer ("/p"), against
# glabels-3-batch printing the same addresses on the same sheet (Debian package glabels),
# in the same run. Reports the wall time and peak memory of each and their ratios; the
# goal is at most 0.3 x the time and 0.5 x the peak memory. Not run by the tests.
#
# Usage: bench/label_print.sh [build folder] [entries] [runs]
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
entries=${2:-3000}
runs=${3:-3}
app="$build/app"
maker="$build/bench/label_sheet_maker"

for tool in "$maker" "$app/Workbench"; do
  [ -x "$tool" ] || { echo "label_print: $tool is not built" >&2; exit 1; }
done
command -v glabels-3-batch >/dev/null || { echo "label_print: glabels-3-batch is not installed (Debian glabels)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "label_print: /usr/bin/time is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ZYL_DISPLAY=headless LSAN_OPTIONS="suppressions=$top/cmake/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

ZYL_USER_DATA="$work/maker" "$maker" "$app" "$work/Etichette.zyl" "$work/indirizzi.csv" "$entries"

# The same sheet for the label program: 3 x 10 labels of 2 5/8 x 1 inch on Letter, the
# name, street and town of each entry.
cat >"$work/etichette.glabels" <<'EOF'
<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Bench" part="3x10" size="US-Letter" description="3 x 10 address labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="189pt" height="72pt" round="0pt" x_waste="0pt" y_waste="0pt">
      <Markup-margin size="5pt"/>
      <Layout nx="3" ny="10" x0="13.5pt" y0="36pt" dx="198pt" dy="72pt"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-text x="6pt" y="6pt" w="177pt" h="60pt" justify="Left" valign="Top" auto_shrink="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="Sans" font_size="10" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="first"/> <Field name="last"/><NL/><Field name="street"/><NL/><Field name="zip"/> <Field name="city"/> <Field name="province"/></Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="indirizzi.csv"/>
</Glabels-document>
EOF

# "seconds kilobytes" of one timed command.
measure() {
  local out="$work/time.txt"
  /usr/bin/time -f "%e %M" -o "$out" "$@" >/dev/null 2>"$work/stderr.txt" || {
    cat "$work/stderr.txt" >&2
    echo "label_print: $1 failed" >&2
    exit 1
  }
  tail -n 1 "$out"
}

# The best of the runs: the least time and the least peak memory.
best() {
  sort -n -k"$1" | head -n 1 | cut -d' ' -f"$1"
}

ours=() theirs=()
for ((run = 1; run <= runs; run++)); do
  rm -rf "$work/documents" "$work/user" "$work/glabels.pdf"
  mkdir -p "$work/documents"
  ours+=("$(XDG_DOCUMENTS_DIR="$work/documents" ZYL_USER_DATA="$work/user" measure "$app/Workbench" /p "$work/Etichette.zyl")")
  pdf=$(find "$work/documents" -name '*.pdf' | head -n 1)
  [ -n "$pdf" ] || { echo "label_print: the program printed no PDF" >&2; exit 1; }
  theirs+=("$(cd "$work" && measure glabels-3-batch -o "$work/glabels.pdf" "$work/etichette.glabels")")
done

our_pages=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
their_pages=$(pdfinfo "$work/glabels.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
our_time=$(printf '%s\n' "${ours[@]}" | best 1)
our_memory=$(printf '%s\n' "${ours[@]}" | best 2)
their_time=$(printf '%s\n' "${theirs[@]}" | best 1)
their_memory=$(printf '%s\n' "${theirs[@]}" | best 2)

printf '%d entries, best of %d runs\n' "$entries" "$runs"
printf '  %-16s %8s s %10s KiB  %s pages\n' "program" "$our_time" "$our_memory" "${our_pages:-?}"
printf '  %-16s %8s s %10s KiB  %s pages\n' "glabels-3-batch" "$their_time" "$their_memory" "${their_pages:-?}"
awk -v a="$our_time" -v b="$their_time" -v m="$our_memory" -v n="$their_memory" 'BEGIN {
  t = b > 0 ? a / b : 0; r = n > 0 ? m / n : 0
  printf "  time ratio %.2f (goal at most 0.30): %s\n", t, t <= 0.3 ? "met" : "not met"
  printf "  memory ratio %.2f (goal at most 0.50): %s\n", r, r <= 0.5 ? "met" : "not met"
}'
