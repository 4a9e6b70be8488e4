// The late-bound members of the error manager, numbered in interface order (a property's get
// and let share one number).
#include <memory>
#include <span>

#include "libs/errmng/VQ_ErrMng.h"
#include "platform/forms/form.h"

using automation::Argument;
using automation::DispId;
using runtime::Variant;

namespace {

// The caller's error object: any object with late-bound Number and Description (Source when
// it has one). Anything else raises 13, because the report would name no error.
runtime::AutomationError ErrorOf(const Variant& value) {
    // A non-object argument, such as a number passed where the error object belongs, raises type
    // mismatch before any member is looked up.
    if (!value.IsObject()) runtime::Raise(runtime::err::TypeMismatch);
    auto error = automation::DispatchOf(value);
    std::string source;
    // Source is optional, so a failed lookup leaves it empty. A missing Number or Description is
    // not caught here and raises to the late-bound caller.
    try {
        source = error->Get("Source").ToString();
    } catch (const runtime::AutomationError&) {
        // An error object without a source names none.
    }
    return runtime::AutomationError(error->Get("Number").ToInt32(), error->Get("Description").ToString(),
                                    source);
}

}  // namespace

// Registers each public member under its name and dispatch number: 1 to 3 are methods and 4 to 14
// are properties. Every entry calls back into this object through the captured this.
void VQ_ErrMng::EnterLateBoundMembers() {
    // Arguments are read by position: line, error object, module, procedure. The int answer of
    // VqOnError goes back to the caller as a 16-bit integer.
    AddMethod("VqOnError", 1, [this](std::span<Variant> args) {
        const int32_t line = Argument(args, 0).ToInt32();
        const runtime::AutomationError error = ErrorOf(Argument(args, 1));
        return Variant(static_cast<int16_t>(
            VqOnError(line, error, Argument(args, 2).ToString(), Argument(args, 3).ToString())));
    });
    AddMethod("VqWriteLogfile", 2, [this](std::span<Variant> args) {
        VqWriteLogfile(Argument(args, 0).ToString());
        // An empty Variant is the return value of a member that answers nothing.
        return Variant();
    });
    AddMethod("VqCallStack", 3, [this](std::span<Variant> args) {
        VqCallStack(Argument(args, 0).ToString());
        return Variant();
    });
    // The three helpers differ only in how an assigned Variant is converted: ToString, ToInt16 or
    // ToBool. Getter and setter are passed as member pointers, and the pointer type picks the
    // right overload from each same-named pair.
    auto text = [this](const char* name, DispId id, std::string (VQ_ErrMng::*get)() const,
                       void (VQ_ErrMng::*let)(const std::string&)) {
        AddProperty(
            name, id, [this, get](auto) { return Variant((this->*get)()); },
            [this, let](auto, const Variant& value) { (this->*let)(value.ToString()); });
    };
    auto integer = [this](const char* name, DispId id, int16_t (VQ_ErrMng::*get)() const,
                          void (VQ_ErrMng::*let)(int16_t)) {
        AddProperty(
            name, id, [this, get](auto) { return Variant((this->*get)()); },
            [this, let](auto, const Variant& value) { (this->*let)(value.ToInt16()); });
    };
    auto flag = [this](const char* name, DispId id, bool (VQ_ErrMng::*get)() const,
                       void (VQ_ErrMng::*let)(bool)) {
        AddProperty(
            name, id, [this, get](auto) { return Variant((this->*get)()); },
            [this, let](auto, const Variant& value) { (this->*let)(value.ToBool()); });
    };
    text("VqErrProductName", 4, &VQ_ErrMng::VqErrProductName, &VQ_ErrMng::VqErrProductName);
    integer("VqErrAppMajor", 5, &VQ_ErrMng::VqErrAppMajor, &VQ_ErrMng::VqErrAppMajor);
    integer("VqErrAppMinor", 6, &VQ_ErrMng::VqErrAppMinor, &VQ_ErrMng::VqErrAppMinor);
    integer("VqErrAppRevision", 7, &VQ_ErrMng::VqErrAppRevision, &VQ_ErrMng::VqErrAppRevision);
    text("VqErrAppPath", 8, &VQ_ErrMng::VqErrAppPath, &VQ_ErrMng::VqErrAppPath);
    text("VqErrLogFile", 9, &VQ_ErrMng::VqErrLogFile, &VQ_ErrMng::VqErrLogFile);
    flag("VqSaveErrLogFile", 10, &VQ_ErrMng::VqSaveErrLogFile, &VQ_ErrMng::VqSaveErrLogFile);
    flag("VqErrToolTips", 11, &VQ_ErrMng::VqErrToolTips, &VQ_ErrMng::VqErrToolTips);
    integer("VqErrLanguage", 12, &VQ_ErrMng::VqErrLanguage, &VQ_ErrMng::VqErrLanguage);
    // The empty braces leave one accessor slot unset. Only the last lambda accepts an assigned
    // value, and it takes objects only.
    AddProperty(
        "VqErrParentForm", 13, [this](auto) { return Variant(runtime::ObjectRef(VqErrParentForm())); }, {},
        [this](auto, const Variant& value) {
            auto object = value.ToObject();
            // A null object passes the check and clears the parent form. An object that is not a
            // form raises type mismatch and leaves the current parent unchanged.
            auto form = std::dynamic_pointer_cast<forms::Form>(object);
            // Only a window can own the dialog.
            if (object && !form) runtime::Raise(runtime::err::TypeMismatch);
            VqErrParentForm(form);
        });
    text("VqErrSupportHeader", 14, &VQ_ErrMng::VqErrSupportHeader, &VQ_ErrMng::VqErrSupportHeader);
}
