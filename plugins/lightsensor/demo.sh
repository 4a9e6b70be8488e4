# The light sensor's piece of scripts/demo: its demo device and its headless tour, which
# calibrates the sensor to a reference illuminance, types a new illumination difference and
# presses OK.
program=TorvaLightSensor
object='Demo\Demo\Building.Floor1\LightSensor 1\Light Sensor'
# The commands of its command table, number:name.
commands=(13:configure 14:calibrate 21:monitor)

demo_tour() {
  value() { "$lnsnet" get Demo "LightSensor 1" "Light Sensor" "$@"; }
  echo "lnsnet reads the sensor: lux level $(value nvoLuxLevel), gain $(value Gain --raw | tr '\t' ' ')," \
       "illumination difference $(value MinDeltaLevel --format UNSIGNED) (half percent)"
  local current=$(value MinDeltaLevel --format UNSIGNED)
  local wanted=$(( current == 15 ? 10 : 15 ))
  echo
  "$plugin_dir/TorvaLightSensorTour" 500 "$(( wanted / 2 )).$(( wanted % 2 * 5 ))" "$command"
  echo
  echo "lnsnet reads back: gain $(value Gain --raw | tr '\t' ' ')," \
       "illumination difference $(value MinDeltaLevel --format UNSIGNED) (half percent)"
}
