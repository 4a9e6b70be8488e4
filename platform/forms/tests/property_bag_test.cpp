// The property bag a container keeps a control's state in, and the user control's container side.
#include <gtest/gtest.h>

#include "platform/forms/std_font.h"
#include "platform/forms/form.h"
#include "platform/forms/property_bag.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tests/forms_fixture.h"
#include "platform/forms/user_control.h"
#include "platform/testing/error_of.h"

namespace {

using forms::StdFont;
using forms::PropertyBag;
using runtime::Variant;
using testing_support::ErrorOf;

TEST(PropertyBagTest, MissingNamesGiveTheDefaultAndDefaultsAreNotStored) {
    PropertyBag bag;
    EXPECT_EQ(bag.ReadProperty("Width", 4140.0f).ToSingle(), 4140.0f);
    EXPECT_TRUE(bag.ReadProperty("Caption").IsEmpty());
    bag.WriteProperty("Caption", "Heading", "+++");
    EXPECT_EQ(bag.ReadProperty("caption", "+++").ToString(), "Heading");
    bag.WriteProperty("CAPTION", "+++", "+++");  // back to the default: dropped
    EXPECT_TRUE(bag.Names().empty());
    bag.WriteProperty("Tag", "0", int32_t{0});  // a text is never the number it reads as
    EXPECT_EQ(bag.Names(), std::vector<std::string>{"Tag"});
    EXPECT_EQ(ErrorOf([&] { bag.WriteProperty("Form", Variant(std::make_shared<forms::Form>("frm"))); }),
              runtime::err::TypeMismatch);
}

TEST(PropertyBagTest, EveryKindSurvivesTheTextForm) {
    PropertyBag bag;
    bag.WriteProperty("Text", "tab\there\r\nback\\slash «¦» äöü");
    bag.WriteProperty("Long", int32_t{-2147483647 - 1});
    bag.WriteProperty("Single", 4140.5f);
    bag.WriteProperty("Double", 0.1);
    bag.WriteProperty("Enabled", false, true);
    auto font = std::make_shared<StdFont>(forms::Font{"Courier|New", 9.75f, true, false, true});
    bag.WriteProperty("Font", Variant(font));
    font->Size(20.0f);  // the bag keeps the font as it was written

    const PropertyBag back = PropertyBag::FromText(bag.ToText());
    EXPECT_EQ(back.Names(), bag.Names());
    EXPECT_EQ(back.ReadProperty("Text").ToString(), "tab\there\r\nback\\slash «¦» äöü");
    EXPECT_EQ(back.ReadProperty("Long").ToInt32(), -2147483647 - 1);
    EXPECT_EQ(back.ReadProperty("Single").ToSingle(), 4140.5f);
    EXPECT_EQ(back.ReadProperty("Double").ToDouble(), 0.1);
    EXPECT_FALSE(back.ReadProperty("Enabled", true).ToBool());
    auto read_font = runtime::ObjectAs<StdFont>(back.ReadProperty("Font"));
    EXPECT_EQ(read_font->Value(), (forms::Font{"Courier|New", 9.75f, true, false, true}));
}

TEST(PropertyBagTest, AMalformedLineRefusesTheWholeTextNamingTheLine) {
    const char* bad[] = {
        "Width\tSingle",                 // no value
        "Width\tSingle\twide",           // not a number
        "Width\tSingle\t1e999",          // not finite
        "Width\tLong\t99999999999",      // too big for its kind
        "Enabled\tBoolean\tyes",
        "Caption\tString\tends in \\",
        "Caption\tString\t\\q",
        "\tString\tno name",
        "Font\tFont\tArial",
        "Font\tFont\tArial|0|000",
        "Font\tFont\tArial|8|10",
        "Picture\tObject\tx",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        testing_support::ExpectErrorMentioning(
            runtime::err::TypeMismatch, [&] { PropertyBag::FromText(std::string("Tag\tString\t1\n") + line); },
            "line 2");
    }
    EXPECT_TRUE(PropertyBag::FromText("\r\n\n").Names().empty());
}

class UserControlTest : public forms_testing::FormsTest {};

TEST_F(UserControlTest, TheContainerSeesResizesAndPropertyChangesAndLendsItsFont) {
    auto form = std::make_shared<forms::Form>("frmHost");
    forms::Font font{"Arial", 11.0f};
    form->SetFont(font);
    auto frame = form->Add<forms::Frame>("fraBox");
    frame->SetFont(forms::Font{"Tahoma", 8.0f});
    auto on_form = form->Add<forms::UserControl>("ctlOne");
    auto in_frame = form->Add<forms::UserControl>("ctlTwo", -1, frame.get());
    EXPECT_EQ(on_form->AmbientFont(), font);
    EXPECT_EQ(in_frame->AmbientFont(), frame->Font());

    int resizes = 0;
    std::vector<std::string> notices;
    on_form->Resize.Connect([&] { ++resizes; });
    on_form->PropertyChangedNotice.Connect([&](const std::string& p) { notices.push_back(p); });
    on_form->Move(0, 0, 100, 200);
    on_form->SetLeft(50);
    on_form->SetWidth(100);
    EXPECT_EQ(resizes, 2);
    on_form->PropertyChanged("Font");
    EXPECT_EQ(notices, std::vector<std::string>{"Font"});
}

}  // namespace
