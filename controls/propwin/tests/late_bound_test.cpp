// The controls as a container reaches them: by registered name or class id, members late-bound
// by name in the order of their interface.
#include "controls/propwin/VqBrowseChooser.h"
#include "controls/propwin/tests/propwin_fixture.h"
#include "platform/testing/error_of.h"

namespace {

using automation::InvokeKind;
using runtime::Variant;
using testing_support::ErrorOf;

// g get, l let, s set.
struct Member {
    const char* Name;
    const char* Kinds;
};

struct Interface {
    propwin::ControlIdentity Identity;
    std::vector<Member> Members;
};

std::vector<Member> ChooserMembers(const char* clip, const char* path) {
    return {{"DescriptionLabel", "g"}, {"DescriptionLabelTag", "lg"}, {"TopLine", "g"}, {"TopLineTag", "lg"},
            {"TextBoxPath", "g"},      {"TextBoxPathTag", "lg"},      {"BrowseButton", "g"},
            {"BrowseButtonTag", "lg"}, {clip, "lg"},                  {"Font", "gs"},
            {path, "lg"},              {"CommDialogTitle", "l"},      {"CommDialogFilter", "l"},
            {"CommDialogInitDir", "l"}, {"ErrorTitle", "l"},          {"ErrorMsg", "l"},
            {"RegistryMainPath", "l"}, {"RegistrySection", "l"},      {"RegistryKey", "l"}};
}

const std::vector<Interface>& Interfaces() {
    static const std::vector<Interface> all{
        {propwin::kBrowsePicture, ChooserMembers("ClipPictureFilePath", "PictureFilePath")},
        {propwin::kBrowseIcon, ChooserMembers("ClipIconFilePath", "IconFilePath")},
        {propwin::kDescription,
         {{"DescriptionLabel", "g"}, {"DescriptionLabelTag", "lg"}, {"TopLine", "g"}, {"TopLineTag", "lg"},
          {"TextBoxDescription", "g"}, {"TextBoxDescriptionTag", "lg"}, {"Font", "gs"}, {"Description", "lg"}}},
        {propwin::kTasks,
         {{"DescriptionLabel", "g"}, {"DescriptionLabelTag", "lg"}, {"TopLine", "g"}, {"TopLineTag", "lg"},
          {"ButtonAddTask", "g"}, {"ButtonDelTask", "g"}, {"TaskListView", "g"}, {"ColumnHdrImageList", "g"},
          {"AddButtonTag", "lg"}, {"DelButtonTag", "lg"}, {"Font", "gs"}}},
        {propwin::kWaveHand, {{"TimerEnabled", "gl"}, {"TimerIntervall", "gl"}}},
    };
    return all;
}

// A value the member takes when let or set.
Variant ValueFor(const std::string& name, char kind) {
    if (kind == 's') return Variant(std::make_shared<forms::StdFont>());
    if (name.starts_with("Clip") || name == "TimerEnabled") return Variant(true);
    if (name == "TimerIntervall") return Variant(int32_t{200});
    return Variant("1234");
}

class LateBoundTest : public propwin_testing::PropWinTest {};

TEST_F(LateBoundTest, EveryMemberAnswersByNameInSlotOrderAndRefusesWhatItDoesNotSupport) {
    for (const auto& face : Interfaces()) {
        for (const std::string_view name : {face.Identity.ProgId, face.Identity.ClassId}) {
            SCOPED_TRACE(name);
            auto control = std::dynamic_pointer_cast<propwin::PropWinControl>(automation::CreateObject(name));
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(ErrorOf([&] { control->Get(face.Members.front().Name); }), runtime::err::ObjectNotSet);
            control->Site(*host, "ctl" + std::to_string(host->Controls().size()));
            control->Extender().InitProperties();
            automation::DispId slot = 0;
            for (const auto& member : face.Members) {
                SCOPED_TRACE(member.Name);
                const std::string kinds = member.Kinds;
                EXPECT_EQ(control->IdOfName(member.Name), ++slot);
                for (char kind : std::string("gls")) {
                    const bool supported = kinds.find(kind) != std::string::npos;
                    const auto invoke = [&] {
                        if (kind == 'g') control->Get(member.Name);
                        if (kind == 'l') control->Let(member.Name, ValueFor(member.Name, kind));
                        if (kind == 's') control->Set(member.Name, ValueFor(member.Name, kind));
                    };
                    EXPECT_EQ(ErrorOf(invoke), supported ? 0 : automation::kNotSupported) << kind;
                }
                // A path to no file is not taken (see the chooser's tests).
                if (kinds == "lg" && !std::string_view(member.Name).ends_with("FilePath")) {
                    EXPECT_EQ(control->Get(member.Name), ValueFor(member.Name, 'l'));
                }
            }
        }
    }
}

TEST_F(LateBoundTest, ObjectMembersHandOutTheChildItself) {
    auto chooser = Place<propwin::VqBrowseChooser>(propwin::kBrowsePicture.ProgId, "ctlPicture");
    EXPECT_EQ(chooser->Get("TextBoxPath").ToObject().get(), &chooser->TextBoxPath());
    EXPECT_EQ(chooser->Get("DescriptionLabel").ToObject().get(), &chooser->DescriptionLabel());
    EXPECT_EQ(chooser->Get("Font").ToObject(), chooser->Font());
    EXPECT_EQ(ErrorOf([&] { chooser->Set("Font", Variant("Arial")); }), runtime::err::ObjectNotSet);
    EXPECT_EQ(ErrorOf([&] { chooser->Site(*host, "ctlAgain"); }), runtime::err::InvalidCall);
}

}  // namespace
