#include "libs/utilities/AboutWindow.h"

#include "platform/automation/class_table.h"
#include "platform/forms/form_placement.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/simple_controls.h"

namespace {

// The box's layout in twips: pictures on the left, the texts stacked on the right.
class frmAbout : public forms::Form {
public:
    frmAbout() : Form("frmAbout") {}

    void Fill(const AboutWindow& about) {
        SetCaption(about.Title);
        Item<forms::Image>("imgPicture").SetPicture(about.Picture);
        Item<forms::Image>("imgSecond").SetPicture(about.SecondPicture);
        Item<forms::Label>("lblProduct").SetCaption(about.ProductLine);
        Item<forms::Label>("lblLnsVersion").SetCaption(about.LnsVersion);
        Item<forms::Label>("lblManufacturer").SetCaption(about.ManufacturerLine);
        Item<forms::Label>("lblWarning").SetCaption(about.LegalWarning);
    }

protected:
    void CreateControls() override {
        SetWidth(6600);
        SetHeight(4200);
        // The programs' about picture is a column of 63 x 246 pixels.
        Place(Add<forms::Image>("imgPicture"), 120, 60, 945, 3690);
        Place(Add<forms::Image>("imgSecond"), 1200, 120, 720, 900);
        Place(Add<forms::Label>("lblProduct"), 2040, 120, 4400, 480);
        Place(Add<forms::Label>("lblLnsVersion"), 2040, 660, 4400, 300);
        Place(Add<forms::Label>("lblManufacturer"), 2040, 1020, 4400, 600);
        Place(Add<forms::Label>("lblWarning"), 2040, 1680, 4400, 1200);
        auto ok = Add<forms::CommandButton>("cmdOK");
        ok->SetCaption("OK");
        // Return and Escape both close the box, whichever control has the focus.
        ok->SetDefault(true);
        ok->SetCancel(true);
        Place(ok, 5160, 3120, 1200, 375);
        ok->Click.Connect([this] { Hide(); });
    }

private:
    static void Place(const std::shared_ptr<forms::Control>& control, int32_t left, int32_t top,
                      int32_t width, int32_t height) {
        control->SetLeft(left);
        control->SetTop(top);
        control->SetWidth(width);
        control->SetHeight(height);
    }
};

}  // namespace

AboutWindow::AboutWindow() : form_(std::make_shared<frmAbout>()) {}

AboutWindow::~AboutWindow() {
    if (form_->IsLoaded()) forms::Unload(*form_, forms::unload_mode::FormCode);
}

void AboutWindow::Show(forms::Form* owner, bool UntilClosed) {
    forms::Load(*form_);
    static_cast<frmAbout&>(*form_).Fill(*this);
    // Without a place of its own the box would open in the screen's top left corner, away from
    // the window it was asked from.
    forms::CenterOnOwner(*form_, owner);
    form_->Show(UntilClosed ? forms::FormShow::Modal : forms::FormShow::Modeless, owner);
}

void RegisterAboutWindowClass() {
    automation::RegisterClass(kAboutWindowProgId, kAboutWindowClassId,
                              [] { return std::make_shared<AboutWindow>(); });
}
