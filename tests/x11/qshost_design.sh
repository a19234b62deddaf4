# The X11 suite's run of `qshost design`: a person places a slideshow on the
# page with the pointer, sizes it down past its minimum, opens its properties
# with a double click, adds an image, saves and quits. Sourced by
# tests/x11/run after qshost_edit.sh, whose helpers it uses.

case_ "qshost design: place with the pointer, resize to the minimum, properties by a double click, save"
new_project design
designs=$work/design.windows
log=$work/design.design.out
(cd "$edits" && exec env QS_WINDOW_LIST="$designs" "$qshost" design design.qsp >"$log" 2>"$work/design.design.err") &
design_pid=$!
pids+=("$design_pid")
frame=$(window 'Quillsite - design.qsp')
check "the design window found by its title" test -n "$frame"
# A window of the list by its class: the left, top, width and height.
list_rect() { # list_rect LIST CLASS
  awk -F'\t' -v cls="$2" '$2 == cls && $8 == 1 { print int($4), int($5), int($6), int($7); exit }' "$1"
}
timeout 10 bash -c "until grep -q \$'\tPage\$' '$designs' 2>/dev/null; do sleep 0.05; done" || fail "no page in the window list"
read -r bx by bw bh <<<"$(list_rect "$designs" ToolbarWindow32)"
read -r px py pw ph <<<"$(awk -F'\t' '$9 == "Page" && $8 == 1 { print int($4), int($5), int($6), int($7); exit }' "$designs")"
check "the toolbar and the page are shown" test -n "$bx" -a -n "$px"
# The page's own pixels start inside its sunken edge.
edge=2
page() { echo $((px + edge + $1)) $((py + edge + $2)); }
drag() { # drag X1 Y1 X2 Y2 (screen)
  xdotool mousemove "$1" "$2" mousedown 1 mousemove $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 )) mousemove "$3" "$4" mouseup 1
}
# The module's button, then a rectangle dragged out on the page.
click_at $((bx + 15)) $((by + 14))
read -r ax ay <<<"$(page 20 400)"
read -r zx zy <<<"$(page 300 600)"
drag "$ax" "$ay" "$zx" "$zy"
# Its bottom-right handle pulled past the top-left corner: it stops at 10 x 10.
read -r hx hy <<<"$(page 299 599)"
read -r ox oy <<<"$(page 0 0)"
drag "$hx" "$hy" "$ox" "$oy"
# The first slideshow's properties.
read -r dx dy <<<"$(page 100 100)"
xdotool mousemove "$dx" "$dy" click --repeat 2 --delay 60 1
sheet=$(window Lumireel)
check "a double click opens the slideshow's sheet" test -n "$sheet"
check "owned by the design window" grep -q "$(printf '0x%x' "$frame")" <<<"$(prop "$sheet" WM_TRANSIENT_FOR)"
windows=$designs
click_control Add...
check "Add... opens the Image dialog" test -n "$(window Image)"
xdotool type --delay 20 'sea.png'
xdotool key Return
click_control OK
check "the title shows the unsaved change" test -n "$(window 'Quillsite - design.qsp\*')"
xdotool key ctrl+s
check "Ctrl+S saves: the title loses its asterisk" test -n "$(window 'Quillsite - design.qsp')"
xdotool key ctrl+q
check "Ctrl+Q closes the window" wait_line "design window closed"
check "and qshost design ends with 0" stopped "$design_pid"
check "qshost show has the placed slideshow at its minimum size" \
  grep -q 'slideshow Lumireel2 at 20,400 10x10' <<<"$(shown design.qsp)"
check "and the image added in the first one's properties" grep -q 'sea.png' <<<"$(shown design.qsp)"

# What is checked here is that a click on a scrolled page takes what the view
# shows there; the wheel and the bar's arrow are driven on the way, and their
# steps are counted on the headless screen (host/design/page_view_test.cpp).
case_ "qshost design: a page larger than the window scrolls, and a click takes what the scrolled view shows"
new_project scroll
scrolls=$work/scroll.windows
log=$work/scroll.design.out
(cd "$edits" && exec env QS_WINDOW_LIST="$scrolls" "$qshost" design scroll.qsp >"$log" 2>"$work/scroll.design.err") &
scroll_pid=$!
pids+=("$scroll_pid")
check "the design window found by its title" test -n "$(window 'Quillsite - scroll.qsp')"
timeout 10 bash -c "until grep -q \$'\tPage\$' '$scrolls' 2>/dev/null; do sleep 0.05; done" || fail "no page in the window list"
read -r px py pw ph <<<"$(awk -F'\t' '$9 == "Page" && $8 == 1 { print int($4), int($5), int($6), int($7); exit }' "$scrolls")"
# The view's own pixels, inside the sunken edge; the upright bar along its right.
view() { echo $((px + 2 + $1)) $((py + 2 + $2)); }
# Lumireel1 (0,0, 480 x 360) selected and moved 600 down with the keys: the page scrolls after it.
read -r sx sy <<<"$(view 100 100)"
click_at "$sx" "$sy"
xdotool key --repeat 60 --delay 15 shift+Down
# Back to the page's top with the wheel, then 25 lines (500 pixels) down with the bar's arrow.
xdotool mousemove "$sx" "$sy" click --repeat 12 --delay 40 4
read -r ax ay <<<"$(view $((pw - 4 - 8)) $((ph - 4 - 8)))"
xdotool mousemove "$ax" "$ay" click --repeat 25 --delay 80 1
# The page is 1,000 high (the slideshow's bottom at 960, and the margin), so
# the bar stops where its end shows; 50 into the slideshow a click takes it,
# where the unscrolled page has nothing. Delete removes it.
scrolled=$((1000 - (ph - 4)))
[[ $scrolled -gt 500 ]] && scrolled=500
read -r tx ty <<<"$(view 100 $((600 - scrolled + 50)))"
click_at "$tx" "$ty"
xdotool key Delete ctrl+s ctrl+q
check "the window closes" wait_line "design window closed"
check "and qshost design ends with 0" stopped "$scroll_pid"
check "the slideshow taken where the scrolled page showed it is gone" grep -q 'scroll.qsp: 0 objects' <<<"$(shown scroll.qsp)"

case_ "qshost design --dpi with a display is a usage error: the display has its own resolution"
dpi_status=0
(cd "$edits" && "$qshost" design scroll.qsp --dpi 144 >"$work/dpi.out" 2>"$work/dpi.stderr") || dpi_status=$?
check "exit status 2" test "$dpi_status" -eq 2
check "the message names --dpi" grep -q -- "'--dpi': is for the headless screen" "$work/dpi.stderr"
