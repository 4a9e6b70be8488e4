/*
 * Exposes one frmDevInfo window to automation callers through write-only Language and FormCaption
 * properties and a Show method. The object owns the window for its whole lifetime and unloads it
 * on destruction when it is loaded.
 */
#include "libs/lnsutils/KD_DevInfoWindow.h"

#include "libs/lnsutils/M_Resources.h"
#include "libs/lnsutils/frmDevInfo.h"
#include "libs/lnsutils/late_access.h"

using runtime::Variant;

KD_DevInfoWindow::KD_DevInfoWindow() : m_Window(std::make_shared<frmDevInfo>()) {
    // The getters raise InvalidCall, so both properties can only be written.
    AddProperty(
        "Language", 7, [](auto) -> Variant { runtime::Raise(runtime::err::InvalidCall); },
        [this](auto, const Variant& v) { Language(v.ToInt16()); });
    AddProperty(
        "FormCaption", 8, [](auto) -> Variant { runtime::Raise(runtime::err::InvalidCall); },
        [this](auto, const Variant& v) { FormCaption(v.ToString()); });
    AddMethod("Show", 9, [this](auto args) {
        const Variant modal = lns_access::OptionalArgument(args, 1);
        const Variant owner = lns_access::OptionalArgument(args, 2);
        std::shared_ptr<forms::Form> owner_form;
        // A missing owner passes a null form, and a missing modal flag counts as false.
        if (!owner.IsMissing()) owner_form = runtime::ObjectAs<forms::Form>(owner);
        Show(automation::Argument(args, 0), !modal.IsMissing() && modal.ToBool(), owner_form.get());
        return Variant();
    });
}

KD_DevInfoWindow::~KD_DevInfoWindow() {
    // Unloading only when loaded keeps destruction from loading a window that was never shown.
    if (m_Window->IsLoaded()) forms::Unload(*m_Window, forms::unload_mode::FormCode);
}

// The offset is library-wide, so it affects every window of the library, not only this object's.
void KD_DevInfoWindow::Language(int16_t offset) { M_Resources::gintLanguageOffset() = offset; }

void KD_DevInfoWindow::FormCaption(const std::string& caption) {
    // Only the first call loads the window; later calls just replace the caption.
    if (!m_Window->IsLoaded()) forms::Load(*m_Window);
    m_Window->SetCaption(caption);
}

void KD_DevInfoWindow::Show(const Variant& lns_object, bool modal, forms::Form* owner_form) {
    m_Window->Display(lns_object, modal, owner_form);
}
