#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/form_placement.h"
#include "platform/forms/tests/forms_fixture.h"

namespace {

using namespace forms;

class FormPlacementTest : public forms_testing::FormsTest {};

// A dialog centred on its owner, moved no more than it must to stay whole on a screen of
// 15360 x 11520 twips.
TEST_F(FormPlacementTest, ADialogIsCentredOnItsOwnerAndStaysWholeOnTheScreen) {
    struct Case {
        const char* what;
        bool owned;
        int32_t owner_left, owner_top, owner_width, owner_height;
        int32_t width, height;
        int32_t left, top;
    };
    const Case cases[] = {
        {"owner in the middle", true, 3000, 2000, 9000, 7000, 3000, 2000, 6000, 4500},
        {"owner at the corner, narrower than the dialog", true, 0, 0, 6060, 5000, 6210, 6000, 0, 0},
        {"owner off the left and top edges", true, -4000, -3000, 6000, 5000, 3000, 2000, 0, 0},
        {"owner at the right and bottom edges", true, 12000, 9000, 3360, 2520, 6000, 4500, 9360, 7020},
        {"no owner: the screen's middle", false, 0, 0, 0, 0, 6000, 4000, 4680, 3760},
        {"larger than the screen: its top left corner shows", false, 0, 0, 0, 0, 20000, 12000, 0, 0},
    };
    ui->ScreenWidthTwips = 15360;
    ui->ScreenHeightTwips = 11520;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form owner("frmOwner"), dialog("frmDialog");
        owner.Move(c.owner_left, c.owner_top, c.owner_width, c.owner_height);
        dialog.Move(0, 0, c.width, c.height);
        CenterOnOwner(dialog, c.owned ? &owner : nullptr);
        EXPECT_EQ(dialog.Left(), c.left);
        EXPECT_EQ(dialog.Top(), c.top);
        EXPECT_EQ(dialog.Width(), c.width);
        EXPECT_EQ(dialog.Height(), c.height);
    }
}

}  // namespace
