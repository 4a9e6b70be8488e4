#pragma once

// Enters the library's creatable classes ("KD_LnsUtils.<class>") in the automation class table.
// May be called any number of times.
void RegisterKdLnsUtilsClasses();
