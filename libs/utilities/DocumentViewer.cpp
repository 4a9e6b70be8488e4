#include "libs/utilities/DocumentViewer.h"

#include <memory>

#include "libs/utilities/FileUtility.h"
#include "platform/automation/class_table.h"
#include "platform/files/paths.h"
#include "platform/forms/ui_services.h"

bool DocumentViewer::Show() const {
    if (DocumentPath.empty() || !FileUtility().FileExists(DocumentPath)) return false;
    // The desktop opens paths as this system writes them; the path may come from a file that
    // uses "\\".
    return forms::Ui().ShowDocument(files::NativePathText(DocumentPath));
}

void RegisterDocumentViewerClass() {
    automation::RegisterClass(kDocumentViewerProgId, kDocumentViewerClassId,
                              [] { return std::make_shared<DocumentViewer>(); });
}
