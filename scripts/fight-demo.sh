#!/usr/bin/env bash
# Plays two free fights with the headless player, from a new hero in the
# town to the end of the fight, and prints the message of every step: one
# fight the hero wins, one in which the hero dies. Key random draws are
# scripted (the player's `rnd` command), so both end the same way each run.
#   scripts/fight-demo.sh [BUILD_DIR]     (default: build/plain)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/plain}"
player="$build/ostrel-play"
if [[ ! -x "$player" ]]; then
  echo "fight-demo: no headless player at $player" >&2
  echo "  build it first: cmake --build $build --target ostrel-play" >&2
  exit 1
fi

seed=3
hero="ユウ"

# Sends one command and then `pages`; collects the command's answer lines in
# $reply and the visible pages in $pages.
ask() {
  printf '%s\npages\n' "$1" >&"${PLAY[1]}"
  reply=""
  local line
  while IFS= read -r line <&"${PLAY[0]}"; do
    if [[ $line == \[* ]]; then
      pages=$line
      return 0
    fi
    reply+="$line"$'\n'
  done
  echo "fight-demo: the player stopped" >&2
  exit 1
}

# A caption as plain text in $text: each line break starts a new, indented
# line.
caption() {
  ask "get $1"
  text=${reply%$'\n'}
  text=${text#\"}
  text=${text%\"}
  text=${text//\\r/$'\n'             }
  text=${text//\\\"/\"}
}

visible() {
  ask "get $1 visible"
  [[ $reply == true* ]]
}

fail_on_error() {
  if [[ $reply == *'"error"'* || $reply == *'"msgbox"'* ]]; then
    printf 'fight-demo: unexpected answer: %s' "$reply" >&2
    exit 1
  fi
}

# Prints the message and the odds line after a click, and keeps the
# message in $message. [next] is "▼", [attack] is "アタック".
show_step() {
  local button=$1
  caption LabBattle3
  message=$text
  caption LabBattle4
  printf '  %-10s %s\n' "$button" "$message"
  if [[ -n $text ]]; then printf '  %-10s %s\n' "" "($text)"; fi
}

# fight victory|death
fight() {
  local want=$1
  coproc PLAY { "$player" --seed "$seed"; }
  ask "click ComTitle1"; fail_on_error
  ask "type TxtMake $hero"; fail_on_error
  ask "click ComMake4"; fail_on_error
  echo "== a free fight the hero should $([[ $want == victory ]] && echo win || echo lose) =="
  # The free fight's draws: a rival (0), the first rival (0), its HP and MP
  # spread (0.5 0.5), and an initiative of 0, so the hero moves first.
  ask "rnd 0 0 0.5 0.5 0"
  ask "click ComMain06"; fail_on_error
  show_step "[fight]"

  # Who acts when "▼" next runs an action: after an action ends with an
  # empty message, the turn has passed to the other fighter.
  local last_actor="opponent" next_actor="hero" steps=0
  while [[ $pages == *PageBattle* ]]; do
    if (( ++steps > 400 )); then
      echo "fight-demo: the fight did not end" >&2
      exit 1
    fi
    if visible ComBattle1; then
      if [[ $next_actor == opponent && $want == death ]]; then
        # The opponent's blow: no adjective, the plain noun, a sure hit.
        ask "rnd 0 0 0"
      fi
      [[ $next_actor != none ]] && last_actor=$next_actor
      next_actor=none
      ask "click ComBattle1"; fail_on_error
      [[ $pages == *PageBattle* ]] || break
      show_step "[next]"
    else
      # The hero's turn: attack. To win, the blow lands (x = 0); to lose,
      # it goes wide (x = 0.99).
      if [[ $want == victory ]]; then ask "rnd 0 0 0"; else ask "rnd 0 0 0.99"; fi
      last_actor=hero
      ask "click ComBattle2"; fail_on_error
      show_step "[attack]"
    fi
    if [[ -z $message ]]; then
      [[ $last_actor == hero ]] && next_actor=opponent || next_actor=hero
    fi
  done

  echo "  -> pages: $pages"
  local outcome
  if [[ $pages == *PageDeath* ]]; then
    outcome=death
    caption LabDeath
    printf '%s\n' "$text" | sed 's/^ *//; s/^/     | /'
  else
    outcome=victory
    caption LabMain2
    echo "  -> town status: $(printf '%s' "$text" | tr '\n' ' ' | tr -s ' ')"
  fi
  printf 'quit\n' >&"${PLAY[1]}"
  wait "$PLAY_PID" 2>/dev/null || true
  if [[ $outcome != "$want" ]]; then
    echo "fight-demo: expected $want, the fight ended in $outcome" >&2
    exit 1
  fi
  echo
}

fight victory
fight death
echo "fight-demo: both fights ended as scripted"
