#include "libs/utilities/DocumentViewer.h"

#include <memory>

#include "libs/utilities/FileUtility.h"
#include "platform/automation/class_table.h"
#include "platform/forms/ui_services.h"

bool DocumentViewer::Show() const {
    if (DocumentPath.empty() || !FileUtility().FileExists(DocumentPath)) return false;
    return forms::Ui().ShowDocument(DocumentPath);
}

void RegisterDocumentViewerClass() {
    automation::RegisterClass(kDocumentViewerProgId, kDocumentViewerClassId,
                              [] { return std::make_shared<DocumentViewer>(); });
}
