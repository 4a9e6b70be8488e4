# The property-window controls' piece of scripts/demo: the container that shows them, in a real
# window, or its headless tour (the host sets a floor plan, the user browses for an icon, types a
# description and writes a task, the hand waves, and the saved state is shown). The tasks are kept
# on the demo network; the file dialogs open at the demo's pictures.
program=host/VqPropWinContainer

demo_window() {
  echo "demo: opening the container of the property-window controls${*:+ with $*} (--lang de for German)"
  exec "$plugin_dir/$program" --pictures "$PWD/demo/propwin" "$@"
}

demo_tour() {
  "$plugin_dir/$program" --pictures "$PWD/demo/propwin" --tour demo/propwin/floor-plan.bmp demo/propwin/device-icon.bmp
}
