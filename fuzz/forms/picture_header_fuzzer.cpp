// Picture files come from disk and from resources: any bytes must end in a size or error 481.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/forms/errors.h"
#include "platform/forms/picture.h"
#include "platform/runtime/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const forms::PictureInfo info = forms::ReadPictureInfo(std::span<const uint8_t>(data, size));
        if (info.Width <= 0 || info.Height <= 0 || info.Width > forms::MaxPictureSide ||
            info.Height > forms::MaxPictureSide)
            __builtin_trap();
    } catch (const runtime::AutomationError& e) {
        if (e.Number != forms::err::InvalidPicture) __builtin_trap();
    }
    return 0;
}
