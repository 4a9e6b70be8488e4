# The occupancy sensor's piece of scripts/demo: its demo device and its headless tour, which
# types a new debounce time and presses OK.
program=TorvaOccSensor
object='Demo\Demo\Building.Floor1\OccSensor 1\Occupancy Sensor'
# The commands of its command table, number:name.
commands=(13:configure 21:monitor)

demo_tour() {
  debounce() { "$lnsnet" get Demo "OccSensor 1" "Occupancy Sensor" Debounce --format UNSIGNED; }
  echo "lnsnet reads the debounce time of the sensor (tenths of a second): $(debounce)"
  local current=$(( $(debounce) / 10 ))
  local wanted=$(( current == 30 ? 45 : 30 ))
  echo
  "$plugin_dir/TorvaOccSensorTour" "$wanted" "$command"
  echo
  echo "lnsnet reads the debounce time back: $(debounce)"
}
