# The command module's piece of scripts/demo: its demo device and its headless tour, which
# chooses another room operating mode for an occupied room and presses OK.
program=TorvaQmxCmdModuleIR
object='Demo\Demo\Building.Floor1\CmdModule 1\Command Module'
# The commands of its command table, number:name.
commands=(13:configure 21:monitor)

demo_tour() {
  occupied() { "$lnsnet" get Demo "CmdModule 1" "Command Module" OccCmdOn --raw; }
  echo "lnsnet reads the mode sent for an occupied room (255 auto, 0 comfort, 3 standby, 1 economy): $(occupied)"
  local wanted=3
  if [[ "$(occupied)" == 3 ]]; then wanted=1; fi
  echo
  "$plugin_dir/TorvaQmxCmdModuleIRTour" "$wanted" "$command"
  echo
  echo "lnsnet reads the mode back: $(occupied)"
  echo "lnsnet reads the fan output: $("$lnsnet" get Demo "CmdModule 1" "Command Module" nvoCmFanSpeed)"
}
