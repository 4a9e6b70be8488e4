# The constant light controller's piece of scripts/demo: the controller whose application
# decides its mode, and a headless tour that types a new setpoint and presses OK.
program=TorvaConstLightCtrl
object='Demo\Demo\Building.Floor1\ConstLight 1\Constant Light Controller'
# The commands of its command table, number:name.
commands=(13:configure)

demo_tour() {
  setpoint() { "$lnsnet" get Demo "ConstLight 1" "Constant Light Controller" LuxSetpoint --format UNSIGNED; }
  echo "lnsnet reads the setpoint of the controller (lux): $(setpoint)"
  local wanted=$(( $(setpoint) == 650 ? 500 : 650 ))
  echo
  "$plugin_dir/TorvaConstLightCtrlTour" "$wanted" "$command"
  echo
  echo "lnsnet reads the setpoint back: $(setpoint)"
  echo "and the controller mode (0 switching on/off, 1 constant light): $("$lnsnet" get Demo "ConstLight 1" "Constant Light Controller" CtrlMode --format UNSIGNED)"
}
