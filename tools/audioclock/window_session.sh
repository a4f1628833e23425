#!/usr/bin/env bash
# A Gym stage played in a real window (Xvfb, the real frame loop) with SDL's disk audio
# driver standing in for the sound card, then checked on what that device played.
#
#   tools/audioclock/window_session.sh SECONDS OUT [HITCH_EVERY]
#
# Five beats of cycles 1, 2 and 4, three of them with several clips, are dragged onto the
# stage; the main thread then stalls for 0.3 s and for 2 s (and, with HITCH_EVERY, again
# every that many seconds), and the app loses and regains focus once. passcheck.py reads the
# device's output and the game's log: every pass on the one step grid, no pass without its
# head, command lateness under a device latency and not growing, the recording equal to the
# device's output. Needs xvfb-run and python3; the game built in build/.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="$1"
out="$2"
every="${3:-0}"
game="${GAME:-build/app/beatmix}"
here=tools/audioclock
rm -rf "$out"
mkdir -p "$out/content" "$out/data"
python3 "$here/passcheck.py" clips "$out/content"

bar="CanvasGameplay/UIGameplay (1)/bar/ContentBeat"
slots="GameplayMgr/containSlots"
{
  echo "# the banner collapsed, the Gym stage, its tutorial closed"
  echo "at 2.5 tap 414 293"
  echo "at 3 click CanvasHome/UIHome (1)/modeList/viewport/containMode/Gym"
  echo "at 4.2 tap 414 293"
  echo "at 4.8 click CanvasPopupGameplay/PopupTutorial (1)/panel/bt_close"
  echo "# beats join at times that fall anywhere inside steps"
  echo "at 5.5 drag $bar/gym_01 -> $slots/row_1/p0"
  echo "at 6.9 drag $bar/gym_04 -> $slots/row_1/p1"
  echo "at 8.6 drag $bar/gym_10 -> $slots/row_1/p2"
  echo "at 10.4 drag $bar/gym_08 -> $slots/row_1/p3"
  echo "at 12.2 drag $bar/gym_07 -> $slots/row_0/p1"
  echo "# hitches of the main thread; the device plays on"
  echo "at 24.3 stall 0.3"
  echo "at 37.1 stall 2"
  if [ "$every" != 0 ]; then
    t=60
    while [ "$t" -lt "$seconds" ]; do
      echo "at $t.7 stall 0.3"
      echo "at $((t + every / 2)).3 stall 2"
      t=$((t + every))
    done
  fi
  echo "# the app goes to the background and comes back"
  echo "at 47.2 focus off"
  echo "at 48.9 focus on"
} > "$out/script.txt"

# The window draws with SDL's default renderer, the one a player's window takes (the
# software renderer in a window has a test of its own).
env -u SDL_RENDER_DRIVER BEATMIX_LOG=debug SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk \
  SDL_DISKAUDIOFILE="$out/device.raw" timeout $((seconds + 120)) xvfb-run -a -s "-screen 0 1280x1280x24" \
  "$game" --seconds "$seconds" --script "$out/script.txt" --content "$out/content" \
  --data-dir "$out/data" --offline --record-audio "$out/record.wav" > "$out/game.log" 2>&1 || {
    echo "window session: the game failed; the end of its log:" >&2
    tail -20 "$out/game.log" >&2
    exit 1
  }
python3 "$here/passcheck.py" check "$out/device.raw" "$out/game.log" --from 16 \
  --record "$out/record.wav"
