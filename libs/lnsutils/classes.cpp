#include "libs/lnsutils/classes.h"

#include "platform/automation/class_table.h"

// Each class of the library adds its own line here.
void RegisterKdLnsUtilsClasses() {}
