// The multi-device window in a real window: the offer is drawn as a list with tick boxes, and a
// tick and a press of OK made in Qt choose the object.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/renderer.h"
#include "platform/forms/qt/testing/offscreen_application.h"
#include "platform/forms/scripted_ui.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/testing/temp_home.h"

namespace {

// Runs the window modal under an offscreen Qt application. The scripted steps run from a
// zero-delay timer queued by SearchCompleted, so they execute inside the modal loop once the list
// is drawn.
TEST(MultiDeviceWindowQtTest, TheOfferIsDrawnAndATickMadeInQtIsChosen) {
    forms::qt::OffscreenApplication();
    testing_support::TempDir home;
    setenv("TORVA_HOME", home.path().c_str(), 1);
    // Forms and the event loop are reset before the Qt renderer is installed, so no window state
    // from another test is drawn.
    forms::ResetForms();
    forms::ResetEventLoop();
    forms::qt::InstallRenderer();
    auto server = lns::ObjectServer::Create();
    server->Open();
    std::ifstream in(testing_support::SourceDir() / "tests" / "data" / "multidev.lnsnet");
    std::stringstream text;
    text << in.rdbuf();
    lns::CreateNetwork(*server, "Multi", lns::ParseDescription(text.str()));
    auto system = server->Networks()->Item("Multi")->Systems()->Item(1);
    auto device = system->Subsystems()->Item("Site")->AppDevices()->Item("Probe1");

    auto window = std::make_shared<MultiDeviceWindow>();
    window->System = system;
    window->AppDevice = device;
    window->LonMarkObject = device->Interface()->LonMarkObjects()->Item("Probe");
    window->ExcludeOwnObject = true;
    window->SetCaption("Copy parameters");
    int rows = -1;
    window->SearchCompleted.Connect([&] {
        QTimer::singleShot(0, [&] {
            auto* shown = forms::qt::WindowOf(*window);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->windowTitle(), "Copy parameters");
            auto* tree = qobject_cast<QTreeWidget*>(shown->WidgetOf(*window->lvwObjects));
            ASSERT_NE(tree, nullptr);
            // rows is checked after ShowModal returns. The second row is ticked only if it exists,
            // so a short list fails those checks instead of indexing past the end.
            rows = tree->topLevelItemCount();
            if (rows >= 2) tree->topLevelItem(1)->setCheckState(0, Qt::Checked);
            // The tick reaches the window before the user's next click does.
            QCoreApplication::processEvents();
            auto* ok = qobject_cast<QPushButton*>(shown->WidgetOf(*window->cmdOK));
            ASSERT_NE(ok, nullptr);
            // The click on OK ends the modal loop, which lets ShowModal return.
            QTest::mouseClick(ok, Qt::LeftButton);
        });
    });
    window->ShowModal(nullptr);
    EXPECT_EQ(rows, 2);
    ASSERT_EQ(window->Selection().size(), 1u);
    // The chosen object is the second offered one, matched by RowId.
    EXPECT_EQ(window->Selection()[0]->RowId(), window->Offered()[1]->RowId());
    // Removing the renderer and resetting forms keeps this Qt window out of later tests.
    forms::qt::RemoveRenderer();
    forms::ResetForms();
}

}  // namespace
