/*
 * Exposes the parent walk and the system-name cut both as typed methods and as late-bound members
 * added by name in the constructor, all of them forwarding to M_LnsUtils.
 */
#include "libs/lnsutils/KD_General.h"

#include "libs/lnsutils/M_LnsUtils.h"

KD_General::KD_General() {
    AddMethod("KdGetParentObject", 1, [](auto args) {
        // Whatever is no object gives none, as an object that cannot be walked does.
        const runtime::Variant& object = automation::Argument(args, 0);
        if (!object.IsObject()) return runtime::Variant(nullptr);
        // Unlike the typed method, the late-bound member hands back the walk's Variant as it is,
        // Nothing included.
        return M_LnsUtils::FindParentByClassId(object, automation::Argument(args, 1).ToInt16());
    });
    AddMethod("KdStripSystemName", 2, [this](auto args) {
        return runtime::Variant(KdStripSystemName(automation::Argument(args, 0).ToString()));
    });
}

runtime::ObjectRef KD_General::KdGetParentObject(const runtime::ObjectRef& LnsObject, int16_t ClassId) const {
    const runtime::Variant found = M_LnsUtils::FindParentByClassId(runtime::Variant(LnsObject), ClassId);
    return found.IsObject() ? found.ToObject() : nullptr;
}

std::string KD_General::KdStripSystemName(std::string_view Path) const {
    return M_LnsUtils::StripSystemName(std::string(Path));
}
