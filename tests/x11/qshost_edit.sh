# The X11 suite's runs of `qshost edit`: a person at the display edits a
# slideshow in its property sheet. Sourced by tests/x11/run, whose helpers it
# uses; each run is made again headless by a script of the same steps, and the
# screenshots and the saved documents of both must agree.

qshost=$build/bin/qshost
edits=$work/edits
mkdir -p "$edits"

# A new project, and a twin of it of the same name for the headless run (the
# host's caption shows the name).
mkdir -p "$edits/headless"
new_project() { # new_project NAME
  (cd "$edits" && "$qshost" new "$1.qsp" >/dev/null && cp "$1.qsp" "headless/$1.qsp")
}
# The same steps on the headless screen, its screenshots as NAME.headless.png.
headless_edit() { # headless_edit PROJECT SCRIPT
  local out=$work/headless-$1
  mkdir -p "$out"
  printf '%s\n' "$2" >"$work/$1.steps"
  if ! (cd "$edits/headless" && "$qshost" edit "$1.qsp" --script "$work/$1.steps" --screenshots "$out" \
          >"$work/$1.headless.out" 2>&1); then
    sed 's/^/    /' "$work/$1.headless.out"
    return 1
  fi
  local picture
  for picture in "$out"/*.png; do cp "$picture" "$shots/$(basename "$picture" .png).headless.png"; done
}
start_edit() { # start_edit PROJECT
  log=$work/$1.edit.out
  windows=$work/$1.windows
  (cd "$edits" && exec env QS_WINDOW_LIST="$windows" "$qshost" edit "$1.qsp" >"$log" 2>"$work/$1.edit.err") &
  edit_pid=$!
  pids+=("$edit_pid")
}
# The first shown window of the list with that class and id; a class
# ":KIND" is a part of that kind of any window ("SysTabControl32:tab").
where_id() { # where_id LIST CLASS ID
  awk -F'\t' -v cls="$2" -v id="$3" '($2 == cls || (substr(cls, 1, 1) == ":" && substr($2, length($2) - length(cls) + 1) == cls)) &&
                                       $3 == id && $8 == 1 { print int($4 + $6 / 2), int($5 + $7 / 2); exit }' "$1"
}
find_id() { # find_id LIST CLASS ID (bounded wait)
  local deadline=$((SECONDS + 10)) at
  while :; do
    at=$(where_id "$@")
    [[ -n $at ]] && { echo "$at"; return 0; }
    [[ $SECONDS -lt $deadline ]] || break
    sleep 0.05
  done
  echo "    no $2 #$3 in the window list" >&2
  return 1
}
# The centre of the part of that kind and index, as its window says.
find_part() { find_id "$1" ":$2" "$3"; } # find_part LIST KIND INDEX
click_control() { click_at $(find_control "$windows" "$1"); }
click_id() { click_at $(find_id "$windows" "$@"); }
# The saved document as `qshost show` tells it.
shown() { (cd "$edits" && "$qshost" show "$1"); }
same_document() { # same_document PROJECT: the display's run saved what the headless one did
  cmp -s "$edits/$1.qsp" "$edits/headless/$1.qsp" && return 0
  diff <(shown "$1.qsp") <(shown "headless/$1.qsp") | sed 's/^/    /'
  return 1
}

case_ "qshost edit: the sheet on the display; add an image and set the interval with the pointer and the keys"
new_project add
check "the same steps headless" headless_edit add 'screenshot sheet-images-empty
click Add...
type "beach.png"
click #286
type "Sea view"
screenshot image-dialog
key Return
screenshot sheet-images
tab Style
double-click #148
type "5000"
screenshot sheet-style
key Return'
start_edit add
sheet=$(window Lumireel)
check "the sheet found by its title" test -n "$sheet"
check "transient for the host's window" grep -q "$(printf '0x%x' "$(window 'Quillsite - add.qsp')")" \
  <<<"$(prop "$sheet" WM_TRANSIENT_FOR)"
check "the Images page is the headless one" same_picture "$sheet" sheet-images-empty
click_control Add...
image=$(window Image)
check "Add... opens the Image dialog" test -n "$image"
xdotool type --delay 20 'beach.png'
click_id Edit 286
xdotool type --delay 20 'Sea view'
check "the Image dialog is the headless one" same_picture "$image" image-dialog
xdotool key Return
check "the new row on the Images page" same_picture "$sheet" sheet-images
click_at $(find_part "$windows" tab 1)
read -r ix iy <<<"$(find_id "$windows" Edit 148)"
xdotool mousemove "$ix" "$iy" click --repeat 2 --delay 60 1
xdotool type --delay 20 '5000'
check "the Style page is the headless one" same_picture "$sheet" sheet-style
xdotool key Return
check "OK saves" wait_line "saved the changes to Lumireel1"
check "and qshost edit ends with 0" stopped "$edit_pid"
check "qshost show has the image" grep -q 'beach.png' <<<"$(shown add.qsp)"
check "its title" grep -q 'Sea view' <<<"$(shown add.qsp)"
check "and the interval" grep -Eq 'interval +5000' <<<"$(shown add.qsp)"
check "the same document as headless" same_document add

case_ "qshost edit: Escape leaves the document byte for byte"
new_project escape
cp "$edits/escape.qsp" "$work/escape.before"
start_edit escape
sheet=$(window Lumireel)
click_control Add...
window Image >/dev/null
xdotool type --delay 20 'gone.png'
xdotool key Return
click_at $(find_part "$windows" tab 1)
read -r ix iy <<<"$(find_id "$windows" Edit 148)"
xdotool mousemove "$ix" "$iy" click --repeat 2 --delay 60 1
xdotool type --delay 20 '9000'
xdotool key Escape
check "qshost edit says nothing changed" wait_line "no change to Lumireel1"
check "and ends with 0" stopped "$edit_pid"
check "the document byte for byte" cmp -s "$edits/escape.qsp" "$work/escape.before"

case_ "qshost edit: a colour popup on a picker, a cell picked with the pointer"
new_project colour
check "the same steps headless" headless_edit colour 'tab Style
click #157
screenshot popup screen
pick-cell 30
screenshot style-picked
click OK'
start_edit colour
sheet=$(window Lumireel)
click_at $(find_part "$windows" tab 1)
click_id Button 157
# The popup: the new top-level window without a caption, 14 cells a row.
popup_line() { awk -F'\t' '$1 == 0 && $9 == "" && $2 != "tooltips_class32" { print $4, $5, $6, $7; exit }' "$windows"; }
timeout 10 bash -c "until [[ -n \$(awk -F'\t' '\$1 == 0 && \$9 == \"\" && \$2 != \"tooltips_class32\"' '$windows') ]]; do sleep 0.05; done" ||
  fail "no popup in the window list"
read -r px py pw ph <<<"$(popup_line)"
check "the screen is the headless one" same_screen popup
# (Over the popup the pointer lights a cell up: looked at after the picture.)
eval "$(xdotool mousemove $((px + 4)) $((py + 4)) getmouselocation --shell)"
check "an override-redirect window" grep -q 'Override Redirect State: yes' <<<"$(xwininfo -id "$WINDOW")"
# Cell 30 where the popup says it is (its parts in the window list).
click_at $(find_part "$windows" cell 30)
check "the picker shows the colour picked" same_picture "$sheet" style-picked
click_control OK
check "OK saves" wait_line "saved the changes to Lumireel1"
check "and ends with 0" stopped "$edit_pid"
check "the same document as headless" same_document colour
(cd "$edits" && "$qshost" new before.qsp >/dev/null)
check "which is not the one before" test "$(shown colour.qsp | tail -n +2)" != "$(shown before.qsp | tail -n +2)"

case_ "qshost edit: More Colors... opens the colour dialog in front of its popup, and the pointer picks what it shows"
new_project more
check "the same steps headless" headless_edit more 'tab Style
click #157
key Down
key Return
screenshot more-colours screen
key Escape
click Cancel'
start_edit more
sheet=$(window Lumireel)
click_at $(find_part "$windows" tab 1)
click_id Button 157
timeout 10 bash -c "until [[ -n \$(awk -F'\t' '\$1 == 0 && \$9 == \"\" && \$2 != \"tooltips_class32\"' '$windows') ]]; do sleep 0.05; done" ||
  fail "no popup in the window list"
# Where popup cell 44 is, as the popup says (read while it takes input).
read -r cx cy <<<"$(find_part "$windows" cell 44)"
xdotool key Down Return
check "the colour dialog opens" test -n "$(window Color)"
check "in front of the popup: the screen is the headless one" same_screen more-colours
# Where popup cell 44 lies, the person sees the dialog (a basic colour
# there): a click picks what is seen, and OK takes it.
import -window root "$shots/more-colours-seen.x11.png"
seen=$(pixel "$shots/more-colours-seen.x11.png" "$cx" "$cy")
click_at "$cx" "$cy"
xdotool key Return
check "the dialog closes" timeout 10 bash -c "while xdotool search --onlyvisible --name '^Color\$' >/dev/null; do sleep 0.05; done"
click_control OK
check "OK saves" wait_line "saved the changes to Lumireel1"
check "and ends with 0" stopped "$edit_pid"
check "the colour picked is the one the pointer was on ($seen)" grep -Eq "navigation-color +$seen" <<<"$(shown more.qsp)"
