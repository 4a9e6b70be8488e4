# The switch's piece of scripts/demo: its eight-input demo switch and its headless tour, which
# types a new short hold time and presses OK.
program=TorvaSwitch
object='Demo\Demo\Building.Floor1\Switch 1\Switch'
command="/CLASSID:28/COMMANDID:13/OBJECTNAME:${object}"

demo_tour() {
  hold_time() { "$lnsnet" get Demo "Switch 1" Switch ShortHoldTime --format UNSIGNED; }
  echo "lnsnet reads the short hold time of the switch (tenths of a second): $(hold_time)"
  local wanted=$(( $(hold_time) == 10 ? 2 : 1 ))
  echo
  "$plugin_dir/TorvaSwitchTour" "$wanted" "$command"
  echo
  echo "lnsnet reads the short hold time back: $(hold_time)"
}
