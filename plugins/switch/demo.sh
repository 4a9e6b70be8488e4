# The switch's piece of scripts/demo: its eight-input demo switch, and its headless tour, which
# configures the switch (chooses the standard function "dim with pushbutton" and presses OK),
# shows what lnsnet reads back, then opens the controlling page and presses an input button.
program=TorvaSwitch
object='Demo\Demo\Building.Floor1\Switch 1\Switch'
# The commands of its command table, number:name.
commands=(13:configure 22:control)

demo_tour() {
  events() {
    local event line=
    for event in PushEvent1 ReleaseEvent1 HoldEvent1 ReleaseLateEvent1; do
      line+=" $event=$("$lnsnet" get Demo "Switch 1" Switch "$event" --raw)"
    done
    echo "${line# }"
  }
  echo "lnsnet reads the commands of button 1 (push, release, hold, late release): $(events)"
  echo
  "$plugin_dir/TorvaSwitchTour" "function:dim with pushbutton" "$command"
  echo
  echo "lnsnet reads the commands of button 1 back: $(events)"
  echo
  echo "The controlling page (command 22) simulates the switch's inputs:"
  "$plugin_dir/TorvaSwitchTour" press "/CLASSID:28/COMMANDID:22/OBJECTNAME:${object}"
  echo
  echo "lnsnet reads the switch's input control (input, pressed): $("$lnsnet" get Demo "Switch 1" - nviIOControl --raw | tr '\t' ' ')"
}
