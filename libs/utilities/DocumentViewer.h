#pragma once

#include <string>
#include <string_view>

#include "platform/forms/picture.h"
#include "platform/runtime/object.h"

// Shows a document (a device's application document) with the desktop's viewer for its kind,
// through the UI services.
class DocumentViewer : public runtime::Object {
public:
    std::string DocumentPath;
    std::string Caption;
    forms::PictureRef Icon;

    // Opens DocumentPath; false when there is none, no file is there or the desktop cannot
    // open it.
    bool Show() const;
};

inline constexpr std::string_view kDocumentViewerProgId = "TorvaUtilities.DocumentViewer";
inline constexpr std::string_view kDocumentViewerClassId = "{47D2C81E-95A0-4B3F-8E6C-0A1F5D93B7C4}";

void RegisterDocumentViewerClass();
