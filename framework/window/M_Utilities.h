#pragma once

#include <string>

// Small services of the window frame: a stopwatch for timing a step, a file test that never
// raises, and the document viewer of the device's application document.
namespace M_Utilities {

// Seconds since midnight when the stopwatch was last started.
extern double gdblStopwatchStart;

void StartStopwatch();
// Seconds since StartStopwatch, on the time of day (no correction across midnight).
double ReadStopwatch();

// True when `Path` names a file that can be opened for reading; False for a missing file, a
// folder, "" or a file that cannot be read. Never raises.
bool FileExists(const std::string& Path);

// Shows the document in the program's document viewer, created on first use and kept; a viewer
// that cannot be created or shown simply does not appear.
void ShowDocument(const std::string& Path);

}  // namespace M_Utilities
