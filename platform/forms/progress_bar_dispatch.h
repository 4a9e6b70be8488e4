#pragma once

#include <memory>

#include "platform/automation/dispatch.h"
#include "platform/forms/progress_bar.h"

namespace forms {

// The progress bar's own properties reached late-bound, by the dispatch ids of progress_dispid
// (and by name: BarColor, TextColor, Value, Max, Min, Text, BackColor). Colours travel as Long.
// The bar must outlive the object; a bar that is gone raises 91.
std::shared_ptr<automation::Dispatch> ProgressBarDispatch(const std::shared_ptr<ProgressBar>& bar);

}  // namespace forms
