#!/usr/bin/env bash
# The bash completion of hobcalc-cli, driven as bash drives it: option names, gear types,
# the variants of the gear type on the line, formats, languages and batch files.
# Usage: completion_test.sh COMPLETION_FILE
set -u
source /usr/share/bash-completion/bash_completion || { echo "bash-completion is missing"; exit 1; }
source "$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" && touch gears.csv notes.txt picture.jpg

offered() {
  COMP_LINE="$*"
  read -ra COMP_WORDS <<< "$COMP_LINE"
  [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _hobcalc_cli hobcalc-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

failed=0
expect() {  # LINE WANT
  local got
  got=$(offered "$1")
  if [[ $got != "$2" ]]; then
    echo "'$1': offered '$got', want '$2'"
    failed=1
  fi
}

expect 'hobcalc-cli --ge' '--gear '
expect 'hobcalc-cli --s' '--servicing-allowance --setup-time --sharpening-cost --sharpenings --shift-length --show --spacer --starts --sweep '
expect 'hobcalc-cli --hob' '--hob-diameter --hob-gashes --hob-price --hob-speed '
expect 'hobcalc-cli --finishing-c' '--finishing-cutting-speed '
expect 'hobcalc-cli --finishing-feed ' ''
expect 'hobcalc-cli -g ' 'helical spur '
expect 'hobcalc-cli -g spur -v ' '1 11 2 22 3 33 4 44 '
expect 'hobcalc-cli --gear HELICAL --variant 5' '5 55 '
expect 'hobcalc-cli --format ' 'csv json text tsv '
expect 'hobcalc-cli --la' '--lang '
expect 'hobcalc-cli --lang ' 'en ru '
expect 'hobcalc-cli -g spur --lang r' 'ru '
expect 'hobcalc-cli --batch ' '- gears.csv notes.txt '
expect 'hobcalc-cli --teeth ' ''
expect 'hobcalc-cli --pa' '--part '
expect 'hobcalc-cli --al' '--all --all-parts '
exit $failed
