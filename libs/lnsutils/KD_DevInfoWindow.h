#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/runtime/variant.h"

namespace forms {
class Form;
}
class frmDevInfo;

// What the device plug-ins create to show the device information window over their main window.
class KD_DevInfoWindow : public automation::DispatchTable {
public:
    KD_DevInfoWindow();
    ~KD_DevInfoWindow() override;

    // Sets the library's language offset (0 English, 1000 German). The window's captions take it
    // when the window loads, so it is set before FormCaption and Show.
    void Language(int16_t offset);
    // The window's caption; loads the window.
    void FormCaption(const std::string& caption);
    // Fills the window from `lns_object` and shows it (see frmDevInfo::Display).
    void Show(const runtime::Variant& lns_object, bool modal = false, forms::Form* owner_form = nullptr);

    frmDevInfo& Window() const { return *m_Window; }

private:
    std::shared_ptr<frmDevInfo> m_Window;
};
