# The occupancy controller's piece of scripts/demo: its demo device (the controller with the
# push-button panel) and its headless tour, which types a new hold time and presses OK.
program=TorvaOccController
object='Demo\Demo\Building.Floor1\OccController LCD 1\Occupancy Controller'
# The commands of its command table, number:name.
commands=(13:configure)

demo_tour() {
  hold_time() { "$lnsnet" get Demo "OccController LCD 1" "Occupancy Controller" HoldTime --format UNSIGNED; }
  echo "lnsnet reads the hold time of the controller (tenths of a second): $(hold_time)"
  local current=$(( $(hold_time) / 10 ))
  local wanted=$(( current == 120 ? 300 : 120 ))
  echo
  "$plugin_dir/TorvaOccControllerTour" "$wanted" "$command"
  echo
  echo "lnsnet reads the hold time back: $(hold_time)"
}
