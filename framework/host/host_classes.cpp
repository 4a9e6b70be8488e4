/*
 * Registers the host's utility classes one call at a time, in a fixed order, and registers the
 * Application class last, only when the program has a project name.
 */
#include "framework/host/host_classes.h"

#include "framework/host/Application.h"
#include "framework/host/PlugInProgram.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/inifile/classes.h"
#include "libs/kbdutl/VQ_KbdUtl.h"
#include "libs/splash/VQ_SplScr.h"
#include "libs/utilities/AboutWindow.h"
#include "libs/utilities/DocumentViewer.h"
#include "libs/utilities/ExtensionStore.h"
#include "libs/utilities/FileUtility.h"
#include "libs/utilities/FormUtility.h"
#include "libs/utilities/LnsConnector.h"
#include "libs/utilities/LnsPathParser.h"
#include "libs/utilities/PlugInRegistrar.h"
#include "libs/utilities/RegistryUtility.h"
#include "libs/utilities/SpareUtility.h"
#include "libs/utilities/StringTokenizer.h"

namespace host {

void RegisterHostClasses() {
    RegisterSplScrClass();
    RegisterErrMngClass();
    RegisterFileUtilityClass();
    RegisterKbdUtlClass();
    RegisterLnsPathParserClass();
    RegisterLnsConnectorClass();
    RegisterPlugInRegistrarClass();
    RegisterStringTokenizerClass();
    RegisterVQIniFileClasses();
    RegisterRegistryUtilityClass();
    RegisterFormUtilityClass();
    RegisterSpareUtilityClass();
    RegisterAboutWindowClass();
    RegisterExtensionStoreClass();
    RegisterDocumentViewerClass();
    // With an empty project name, the Application class is not registered.
    if (!Program().ProjectName.empty()) RegisterApplicationClass();
}

}  // namespace host
