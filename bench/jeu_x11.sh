#!/usr/bin/env bash
# What korval32 costs as a user plays it, on X servers of the script's own
# (Xvfb, no window manager):
#   - start-up, side by side with GNOME Aisleriot (/usr/games/sol, the card
#     game a Debian desktop has; left out when it is not installed), in two
#     starts: in a window without sound on a 1280x1024 screen, and the default
#     start, in full screen, on a 1920x1080 screen whose output also offers
#     1280x720, the mode of its proportions that the game switches into. On
#     each screen the two programs are started in turn, pair after pair, each
#     timed from its start to its mapped window and to its first painted frame
#     (a grid of 32 x 32 points spread over the window shows at least 4
#     colours: one rule for both programs); for korval32 in a window also to
#     its button bar and to the start page's picture. Then the medians, and
#     the median of the pair-by-pair ratio korval32 / Aisleriot. The first
#     start of each has a new settings (and browser profile) folder;
#   - processor time, read from /proc/<pid>/stat, as a share of one core: idle
#     (the table shown in a window, nobody playing) and over clicked play
#     ("Nouvelle Partie", then every dialog answered with Escape and the hand's
#     cards clicked in turn, as the whole-program test plays), with the busiest
#     second. The game's own process includes the browser's in-process GPU
#     threads; the browser's other processes are given apart.
# Usage: bash bench/jeu_x11.sh [seconds of play, default 40] [pairs of starts, default 5]
# KORVAL_BUILD names the build folder (default build/); the game gets the
# caller's environment (QTWEBENGINE_CHROMIUM_FLAGS, ...). With
# KORVAL_ETAPES=1 the medians of the game's own start-up marks are shown for
# each start (game/chronodemarrage.h). KORVAL_STARTS=window or fullscreen
# times only that start (default: both).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVAL_BUILD:-$root/build}
jeu=$build/game/korval32
chrono=$build/bench/chrono_fenetre
ajoutemode=$build/bench/ajoutemode
code=$(sed -n 's/^KORVAL_LAUNCH_CODE:STRING=//p' "$build/CMakeCache.txt")
duree=${1:-40}
paires=${2:-5}
departs=${KORVAL_STARTS:-window fullscreen}
hz=$(getconf CLK_TCK)
sol=/usr/games/sol
[ -x "$sol" ] || sol=""

tmp=$(mktemp -d)
serveurs=()
pid=""
autre=""
# Ends a program as a request to end does (the game closes as "Quitter" would,
# and puts a switched display back).
arrete() {
  kill -TERM "$1" 2>/dev/null || return 0
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null || true
}
fin() {
  if [ -n "$pid" ]; then arrete "$pid"; fi
  if [ -n "$autre" ]; then arrete "$autre"; fi
  for x in "${serveurs[@]}"; do kill "$x" 2>/dev/null || true; wait "$x" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap fin EXIT

# An X server of WxH `$1` on a free display, whose name (":N") goes into the
# variable `$2`; its root is black. It never resets, so that a mode added to
# it stays once the program that added it has gone.
serveur() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset -br 3>"$tmp/$2" 2>/dev/null &
  serveurs+=($!)
  for _ in $(seq 100); do [ -s "$tmp/$2" ] && break; sleep 0.1; done
  printf -v "$2" ':%s' "$(tr -d '[:space:]' <"$tmp/$2")"
}
serveur 1280x1024 ecranfenetre
serveur 1920x1080 ecranplein
"$ajoutemode" "$ecranplein" 1280 720
export DISPLAY=$ecranfenetre

export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_CACHE_HOME=$tmp/cache
export XDG_RUNTIME_DIR=$tmp/run KORVAL_TRACE=$tmp/trace.txt
mkdir -p "$XDG_CONFIG_HOME/VESPANE" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Processor ticks of a process, and of its descendants (pid ticks per line).
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
descendants() {
  local p
  for p in $(pgrep -P "$1"); do
    echo "$p $(ticks "$p")"
    descendants "$p"
  done
}
# Ticks of the descendants between two lists (a process gone since counts its first reading).
ecart() { awk 'NR == FNR { a[$1] = $2; next } { s += $2 - ($1 in a ? a[$1] : 0) } END { print s + 0 }' "$1" "$2"; }
pourcent() { awk -v t="$1" -v s="$2" -v hz="$hz" 'BEGIN { printf "%.1f", 100 * t / hz / s }'; }
horloge() { date +%s.%N; }

# A value of a chrono_fenetre output ("name ms"), -1 when missing.
valeur() { awk -v n="$2" '$1 == n { v = $2 } END { print (v == "" ? -1 : v) }' "$1"; }
mediane() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Starts the game on the display `$1`, in a window without sound ("window")
# or with the default settings, in full screen ("fullscreen"), and times it;
# it keeps running (its pid in $pid).
demarre() {
  local debut
  if [ "$2" = window ]; then
    # The bubbles stay on. (A close saves the options window's full-screen
    # box, checked by default.)
    printf '[Options]\nSound=0\nfullscreen=0\n' >"$XDG_CONFIG_HOME/VESPANE/KORVAL 2.ini"
  else
    # As the game saves its default settings.
    printf '[Options]\nfullscreen=1\n' >"$XDG_CONFIG_HOME/VESPANE/KORVAL 2.ini"
  fi
  debut=$(date +%s%N)
  DISPLAY=$1 KORVAL_CHRONO_DEMARRAGE=$debut "$jeu" "$code" >"$tmp/sortie.txt" 2>&1 &
  pid=$!
  disown "$pid"
  # The button bar and the start page are looked for where the window shows them.
  "$chrono" "$1" "$debut" "$pid" ${3:+korval} >"$tmp/chrono.txt" || true
}

# Starts Aisleriot on the display `$1`, times it and ends it.
demarresol() {
  local debut
  debut=$(date +%s%N)
  DISPLAY=$1 "$sol" >"$tmp/sortie_sol.txt" 2>&1 &
  autre=$!
  disown "$autre"
  "$chrono" "$1" "$debut" "$autre" >"$tmp/chrono_sol.txt" || true
  arrete "$autre"
  autre=""
}

# One pair on the display `$1` for the start `$2`: Aisleriot, then korval32,
# which keeps running. The figures go to $tmp/paires_$2, the game's marks to
# $tmp/etapes_$2.
paire() {
  local ligne=" " ks=-1 ki=-1 f i
  if [ -n "$sol" ]; then
    demarresol "$1"
    ks=$(valeur "$tmp/chrono_sol.txt" fenetre) ki=$(valeur "$tmp/chrono_sol.txt" image)
    ligne="$ligne sol window $ks ms, frame $ki ms;"
  fi
  demarre "$1" "$2" ${3:-}
  grep '^demarrage ' "$tmp/sortie.txt" >>"$tmp/etapes_$2" || true
  f=$(valeur "$tmp/chrono.txt" fenetre) i=$(valeur "$tmp/chrono.txt" image)
  ligne="$ligne korval32 window $f ms, frame $i ms"
  [ -n "${3:-}" ] && ligne="$ligne (bar $(valeur "$tmp/chrono.txt" barre) ms, start page $(valeur "$tmp/chrono.txt" page) ms)"
  echo "$f $i $ks $ki" >>"$tmp/paires_$2"
  echo "$ligne"
}

echo "korval32${sol:+ and Aisleriot} on Xvfb, QTWEBENGINE_CHROMIUM_FLAGS='${QTWEBENGINE_CHROMIUM_FLAGS:-}'"
for d in $departs; do : >"$tmp/paires_$d"; : >"$tmp/etapes_$d"; done
fenetre_id=""
for n in $(seq "$paires"); do
  # Nothing else of the game runs while one starts: the game in a window of
  # the pair before ends first, and the full-screen one comes before the
  # game in a window, which stays for the idle and play figures.
  if [ -n "$pid" ]; then arrete "$pid"; pid=""; fi
  case " $departs " in *" fullscreen "*)
    echo "pair $n, default start in full screen (1920x1080, switched to 1280x720):"
    paire "$ecranplein" fullscreen
    arrete "$pid"
    pid=""
    ;;
  esac
  case " $departs " in *" window "*)
    echo "pair $n, in a window without sound (1280x1024):"
    paire "$ecranfenetre" window korval
    read -r _ fenetre_id < <(grep '^id' "$tmp/chrono.txt") || true
    ;;
  esac
done
# Medians over the pairs; a ratio only where both programs got there.
med() { awk -v c="$2" '$c >= 0 { print $c }' "$tmp/paires_$1" | mediane; }
rapport() { awk -v a="$2" -v b="$3" '$a > 0 && $b > 0 { printf "%.3f\n", $a / $b }' "$tmp/paires_$1" | mediane; }
for d in $departs; do
  if [ "$d" = window ]; then echo "in a window, without sound:"; else echo "default start, full screen:"; fi
  printf '  %-12s %15s %15s\n' median "mapped window" "first frame"
  printf '  %-12s %12s ms %12s ms\n' korval32 "$(med "$d" 1)" "$(med "$d" 2)"
  if [ -n "$sol" ]; then
    printf '  %-12s %12s ms %12s ms\n' Aisleriot "$(med "$d" 3)" "$(med "$d" 4)"
    printf '  %-12s %15s %15s\n' "pair ratio" "$(rapport "$d" 1 3)" "$(rapport "$d" 2 4)"
  fi
  if [ "${KORVAL_ETAPES:-}" = 1 ] && [ -s "$tmp/etapes_$d" ]; then
    echo "  korval32's own start-up marks, median ms since its start:"
    # "demarrage <ms> <step in words>" as "<step>\t<ms>", then each step in its first order.
    awk '{ e = $3; for (i = 4; i <= NF; ++i) e = e " " $i; print e "\t" $2 }' "$tmp/etapes_$d" >"$tmp/etapes2"
    awk -F '\t' '!($1 in vu) { vu[$1] = 1; print $1 }' "$tmp/etapes2" |
      while IFS= read -r e; do
        printf '    %-24s %8s\n' "$e" "$(awk -F '\t' -v e="$e" '$1 == e { print $2 }' "$tmp/etapes2" | mediane)"
      done
  fi
done
# The idle and play figures: the last game started in a window, still running.
[ -n "$fenetre_id" ] || exit 0
w=$fenetre_id

# Idle: the start page gives way after 3 s; then nobody plays.
sleep 5
descendants "$pid" >"$tmp/d0"
t0=$(ticks "$pid") h0=$(horloge)
sleep 10
t1=$(ticks "$pid") h1=$(horloge)
descendants "$pid" >"$tmp/d1"
s=$(awk -v a="$h0" -v b="$h1" 'BEGIN { print b - a }')
echo "idle $(printf %.0f "$s") s: $(pourcent $((t1 - t0)) "$s") % of a core;" \
  "browser processes $(pourcent "$(ecart "$tmp/d0" "$tmp/d1")" "$s") %"

# Play: one reading a second on the side, for the busiest second.
(
  while kill -0 "$pid" 2>/dev/null; do
    echo "$(horloge) $(ticks "$pid")"
    sleep 1
  done
) >"$tmp/secondes" &
echantillons=$!
descendants "$pid" >"$tmp/d0"
t0=$(ticks "$pid") h0=$(horloge)
xdotool mousemove --window "$w" 48 709 click 1 # "Nouvelle Partie"
slot=0
limite=$(($(date +%s) + duree))
while [ "$(date +%s)" -lt "$limite" ]; do
  focus=$(xdotool getwindowfocus 2>/dev/null || true)
  if [ -n "$focus" ] && [ "$focus" != "$w" ] && [ -n "$(xdotool getwindowname "$focus" 2>/dev/null)" ]; then
    xdotool key Escape
  else
    xdotool mousemove --window "$w" $((244 + 60 * slot + 30)) 612 click 1
    slot=$(((slot + 1) % 8))
  fi
  sleep 0.15
done
t1=$(ticks "$pid") h1=$(horloge)
descendants "$pid" >"$tmp/d1"
kill "$echantillons" 2>/dev/null || true
wait "$echantillons" 2>/dev/null || true
s=$(awk -v a="$h0" -v b="$h1" 'BEGIN { print b - a }')
cartes=$(grep -c ' a jou' "$tmp/trace.txt" || true)
pic=$(awk -v hz="$hz" 'NR > 1 && $1 > h { d = ($2 - t) / hz / ($1 - h); if (d > m) m = d } { h = $1; t = $2 } END { printf "%.0f", 100 * m }' "$tmp/secondes")
echo "play $(printf %.0f "$s") s ($cartes cards played): $(pourcent $((t1 - t0)) "$s") % of a core," \
  "busiest second $pic %; browser processes $(pourcent "$(ecart "$tmp/d0" "$tmp/d1")" "$s") %"
