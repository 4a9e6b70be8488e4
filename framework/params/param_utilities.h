#pragma once

#include "libs/kbdutl/VQ_KbdUtl.h"
#include "libs/utilities/FormUtility.h"
#include "libs/utilities/StringTokenizer.h"

// The program's utility objects as the parameter kinds reach them: the host's, made here on
// first use when the host has not made them yet, and kept to the end of the program.
namespace param_utilities {

StringTokenizer& Tokenizer();
FormUtility& FormUtil();
VQ_KbdUtl& KbdUtl();

}  // namespace param_utilities
