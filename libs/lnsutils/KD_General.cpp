#include "libs/lnsutils/KD_General.h"

#include "libs/lnsutils/M_LnsUtils.h"

KD_General::KD_General() {
    AddMethod("KdGetParentObject", 1, [this](auto args) {
        runtime::ObjectRef object;
        // Whatever is no object gives none, as an object that cannot be walked does.
        if (automation::Argument(args, 0).IsObject()) object = automation::Argument(args, 0).ToObject();
        return runtime::Variant(KdGetParentObject(object, automation::Argument(args, 1).ToInt16()));
    });
    AddMethod("KdStripSystemName", 2, [this](auto args) {
        return runtime::Variant(KdStripSystemName(automation::Argument(args, 0).ToString()));
    });
}

runtime::ObjectRef KD_General::KdGetParentObject(const runtime::ObjectRef& LnsObject, int16_t ClassId) const {
    return M_LnsUtils::FindParentByClassId(LnsObject, ClassId);
}

std::string KD_General::KdStripSystemName(std::string_view Path) const {
    return M_LnsUtils::StripSystemName(Path);
}
