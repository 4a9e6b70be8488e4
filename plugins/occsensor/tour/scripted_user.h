#pragma once

#include <string>

class OccSensorWindow;

// What a scripted user does in the occupancy sensor's window, for the tour, the tests and the
// benchmark that run the real program.
namespace occsensor {

// Types `seconds` as the debounce (hold) time.
void TypeDebounce(OccSensorWindow& window, const std::string& seconds);
// The debounce time the window shows.
std::string Debounce(const OccSensorWindow& window);
// Types `seconds` as the debounce (hold) time and presses OK.
void TypeDebounceAndPressOK(OccSensorWindow& window, const std::string& seconds);

}  // namespace occsensor
