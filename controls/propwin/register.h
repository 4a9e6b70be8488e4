#pragma once

// Enters the five controls and the task store in the automation class table under their
// registered names and class ids; may be called any number of times.
void RegisterPropWinControlClasses();
