# The property-window controls' piece of scripts/demo: the container that shows them, in a real
# window, or its headless tour (the host sets a floor plan, the user browses for an icon and
# types a description, the hand waves, and the saved property bags are shown).
program=host/VqPropWinContainer

demo_window() {
  echo "demo: opening the container of the property-window controls (--lang de for German)"
  exec "$plugin_dir/$program"
}

demo_tour() {
  "$plugin_dir/$program" --tour demo/propwin/floor-plan.bmp demo/propwin/device-icon.bmp
}
