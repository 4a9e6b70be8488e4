#pragma once

namespace forms::qt {

// Makes the model's windows real: Qt's desktop services, Qt's event loop joined to the model's,
// and a window for every form as it loads. Needs a QApplication; RemoveRenderer undoes it.
void InstallRenderer();
void RemoveRenderer();

}  // namespace forms::qt
