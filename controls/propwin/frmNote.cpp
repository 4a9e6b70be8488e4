#include "controls/propwin/frmNote.h"

#include <algorithm>

#include "controls/propwin/grip_picture.h"
#include "platform/forms/mouse_capture.h"
#include "platform/forms/text_metrics.h"
#include "platform/forms/user_input.h"
#include "platform/forms/utf8.h"
#include "platform/runtime/convert.h"

namespace propwin {

namespace {

constexpr forms::Color kNoteYellow = forms::RGB(0xFF, 0xFF, 0xCC);
constexpr forms::Color kOlive = forms::RGB(0x80, 0x80, 0x00);
constexpr forms::Color kCaptionText = forms::SystemColor(20);
constexpr forms::Color kCloseText = forms::SystemColor(24);
constexpr forms::KeyAscii kEscape = 27;

// The task record's separators, « and ¦: a text holding one that the user typed or pasted would
// come back from the record cut apart.
bool IsRecordSeparator(char32_t c) { return c == U'\u00AB' || c == U'\u00A6'; }

// `now` without the record's separators that an edit put into `before`: the edit is what lies
// between the part both texts start with and the part both end with. `caret` becomes the place
// after the edit (characters).
std::string WithoutInsertedSeparators(const std::string& before, const std::string& now, int32_t& caret) {
    const std::u32string old_text = forms::utf8::Decode(before);
    std::u32string text = forms::utf8::Decode(now);
    size_t head = 0;
    while (head < old_text.size() && head < text.size() && old_text[head] == text[head]) ++head;
    size_t tail = 0;
    while (tail < old_text.size() - head && tail < text.size() - head &&
           old_text[old_text.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    const auto inserted_end = static_cast<std::ptrdiff_t>(text.size() - tail);
    const auto kept_end = std::remove_if(text.begin() + static_cast<std::ptrdiff_t>(head), text.begin() + inserted_end,
                                         IsRecordSeparator);
    text.erase(kept_end, text.begin() + inserted_end);
    caret = static_cast<int32_t>(kept_end - text.begin());
    return forms::utf8::Encode(text);
}

forms::Font Tahoma(float size) {
    forms::Font font;
    font.Name = "Tahoma";
    font.Size = size;
    return font;
}

}  // namespace

frmNote::frmNote() : Form("frmNote") {}

void frmNote::CreateControls() {
    resizing_ = false;
    SetBorderStyle(forms::form_border::None);
    SetShowInTaskbar(false);
    SetControlBox(false);
    SetWidth(4530);
    SetHeight(3030);
    SetBackColor(kNoteYellow);

    fra_top_ = Add<forms::Frame>("fraTop");
    fra_top_->SetBorderStyle(0);
    fra_top_->Move(60, 45, 4170, 210);
    fra_top_->SetBackColor(forms::color::ActiveTitleBar);
    lbl_caption_ = Add<forms::Label>("lblCaption", -1, fra_top_.get());
    lbl_caption_->Move(30, 0, 3900, 195);
    lbl_caption_->SetForeColor(kCaptionText);
    lbl_caption_->SetFont(Tahoma(8.25f));
    lbl_caption_->SetBackStyle(0);

    txt_content_ = Add<forms::TextBox>("txtContent");
    txt_content_->SetMultiLine(true);
    txt_content_->SetBorderStyle(0);
    txt_content_->Move(60, 300, 4410, 2355);
    txt_content_->SetBackColor(kNoteYellow);
    txt_content_->SetFont(Tahoma(9.75f));

    pic_x_ = Add<forms::PictureBox>("picX");
    pic_x_->SetBorderStyle(0);
    pic_x_->Move(4260, 45, 210, 210);
    pic_x_->SetBackColor(forms::color::ActiveTitleBar);
    lbl_x_ = Add<forms::Label>("lblX", -1, pic_x_.get());
    lbl_x_->Move(45, -30, 120, 240);
    lbl_x_->SetCaption("x");
    lbl_x_->SetForeColor(kCloseText);
    forms::Font system_font;
    system_font.Name = "System";
    system_font.Size = 9.75f;
    system_font.Bold = true;
    lbl_x_->SetFont(system_font);
    lbl_x_->SetBackStyle(0);

    pic_handle_ = Add<forms::Image>("picHandle");
    pic_handle_->SetPicture(GripPicture());
    pic_handle_->SetStretch(true);
    pic_handle_->Move(4260, 2760, 240, 240);
    pic_handle_->SetMousePointer(forms::pointer::SizeNWSE);

    lbl_time_ = Add<forms::Label>("lblTime");
    lbl_time_->Move(1110, 2760, 1695, 225);
    lbl_date_ = Add<forms::Label>("lblDate");
    lbl_date_->Move(60, 2760, 1095, 225);
    for (auto* label : {lbl_time_.get(), lbl_date_.get()}) {
        label->SetFont(Tahoma(9.0f));
        label->SetBackStyle(0);
    }

    lne_seperator_ = Add<forms::Line>("lneSeperator");
    lne_seperator_->SetPoints(60, 2700, 4440, 2700);
    lne_seperator_->SetBorderColor(kOlive);
    lne_right_ = Add<forms::Line>("lneRight");
    lne_right_->SetPoints(4515, 0, 4515, 3045);
    lne_top_ = Add<forms::Line>("lneTop");
    lne_top_->SetPoints(0, 0, 4515, 0);
    lne_bottom_ = Add<forms::Line>("lneBottom");
    lne_bottom_->SetPoints(0, 3015, 4515, 3015);
    lne_left_ = Add<forms::Line>("lneLeft");
    lne_left_->SetPoints(0, 0, 0, 3030);

    // A note loaded again shows what its owner gave it.
    lbl_time_->SetCaption(creation_time_);
    lbl_date_->SetCaption(creation_date_);
    PlaceTimeAfterDate();
    txt_content_->SetText(content_);

    txt_content_->Change.Connect([this] { ContentChanged(); });
    // The note sees every key first, so that Escape asks to close it whichever of its controls
    // has the focus, and no separator is typed into the text.
    SetKeyPreview(true);
    KeyPress.Connect([this](forms::KeyAscii& key) {
        if (key > 0 && IsRecordSeparator(static_cast<char32_t>(key))) key = 0;
        if (key != kEscape) return;
        key = 0;
        AskShutdown();
    });
    lbl_x_->Click.Connect([this] { AskShutdown(); });
    pic_x_->Click.Connect([this] { AskShutdown(); });

    // Closed by the window system (its close key), the note asks its owner as the "x" does.
    QueryUnload.Connect([this](bool& cancel, int16_t mode) {
        if (mode != forms::unload_mode::FormControlMenu) return;
        cancel = true;
        AskShutdown();
    });
    Activate.Connect([this] { ShowTitleActive(true); });
    Deactivate.Connect([this] { ShowTitleActive(false); });
    txt_content_->GotFocus.Connect([this] { ShowTitleActive(true); });
    txt_content_->LostFocus.Connect([this] { ShowTitleActive(false); });

    for (auto* title : {static_cast<forms::Control*>(fra_top_.get()), static_cast<forms::Control*>(lbl_caption_.get())})
        title->MouseDown.Connect([this](int16_t button, int16_t, float, float) {
            if (button == forms::user::mouse_button::Left) DragTitle();
        });
    pic_handle_->MouseDown.Connect([this](int16_t, int16_t, float x, float y) { GripDown(x, y); });
    pic_handle_->MouseUp.Connect([this](int16_t, int16_t, float, float) { resizing_ = false; });
    pic_handle_->MouseMove.Connect([this](int16_t, int16_t, float x, float y) {
        if (resizing_) GripMove(x, y);
    });
}

void frmNote::EnsureLoaded() {
    // As a form's members do, reaching the note's controls loads it.
    if (!IsLoaded()) forms::Load(*this);
}

std::string frmNote::WindowCaption() const { return IsLoaded() ? lbl_caption_->Caption() : std::string(); }

void frmNote::SetWindowCaption(const std::string& value) {
    EnsureLoaded();
    lbl_caption_->SetCaption(value);
}

void frmNote::SetContent(const std::string& value) {
    content_ = value;
    EnsureLoaded();
    txt_content_->SetText(value);
}

void frmNote::SetCreationTime(const std::string& value) {
    creation_time_ = value;
    EnsureLoaded();
    lbl_time_->SetCaption(value);
}

void frmNote::SetCreationDate(const std::string& value) {
    creation_date_ = value;
    EnsureLoaded();
    lbl_date_->SetCaption(value);
    PlaceTimeAfterDate();
}

void frmNote::PlaceTimeAfterDate() {
    // The faces drawn here are wider than the note's design assumed: at its design place the time
    // would start where the date ends. It moves right as far as the date needs, never left of
    // its design place, and the date's label ends where the time begins.
    constexpr int32_t kDesignTimeLeft = 1110;
    const int32_t date_end = lbl_date_->Left() + forms::TextWidth(lbl_date_->Font(), lbl_date_->Caption());
    const int32_t left = std::max(kDesignTimeLeft, date_end + kDateTimeGap);
    lbl_time_->SetLeft(left);
    lbl_date_->SetWidth(left - lbl_date_->Left());
}

forms::Line& frmNote::BorderLine(char side) const {
    switch (side) {
        case 'l': return *lne_left_;
        case 't': return *lne_top_;
        case 'r': return *lne_right_;
        default: return *lne_bottom_;
    }
}

void frmNote::ContentChanged() {
    int32_t caret = 0;
    const std::string text = WithoutInsertedSeparators(content_, txt_content_->Text(), caret);
    content_ = text;
    if (text == txt_content_->Text()) return;
    txt_content_->SetText(text);
    txt_content_->SetSelStart(caret);
}

void frmNote::AskShutdown() {
    // The owner may close the note while it hears the request.
    const auto keep = weak_from_this().lock();
    RequestShutdown(std::string(content_), std::string(creation_time_), std::string(creation_date_));
}

void frmNote::ShowTitleActive(bool active) {
    const forms::Color title = active ? forms::color::ActiveTitleBar : kOlive;
    fra_top_->SetBackColor(title);
    pic_x_->SetBackColor(title);
}

void frmNote::DragTitle() {
    // The window has no title bar of its own: the system moves it once the press is its.
    forms::ReleaseCapture();
    BeginUserMove();
}

void frmNote::GripDown(float x, float y) {
    resizing_ = true;
    grip_x_ = runtime::CLng(x);
    grip_y_ = runtime::CLng(y);
}

void frmNote::GripMove(float x, float y) {
    auto& grip = *pic_handle_;
    const int32_t left = runtime::CLng(grip.Left() + static_cast<double>(x) - grip_x_);
    const int32_t top = runtime::CLng(grip.Top() + static_cast<double>(y) - grip_y_);
    // Smaller than this the title, the close box and the date would overlap.
    if (left < kMinGripLeft || top < kMinGripTop) return;
    grip.SetLeft(left);
    grip.SetTop(top);
    SetWidth(grip.Left() + grip.Width() + 30);
    SetHeight(grip.Top() + grip.Height() + 30);
    Layout(Width(), Height());
}

void frmNote::Layout(int32_t width, int32_t height) {
    lne_left_->SetPoints(lne_left_->X1(), lne_left_->Y1(), lne_left_->X2(), height);
    lne_bottom_->SetPoints(lne_bottom_->X1(), height - 15, width, height - 15);
    lne_right_->SetPoints(width - 15, lne_right_->Y1(), width - 15, height);
    lne_top_->SetPoints(lne_top_->X1(), lne_top_->Y1(), width, lne_top_->Y2());
    txt_content_->SetWidth(width - 120);
    txt_content_->SetHeight(height - 675);
    pic_x_->SetLeft(width - 270);
    fra_top_->SetWidth(width - 360);
    lne_seperator_->SetPoints(lne_seperator_->X1(), height - 330, width - 75, height - 330);
    lbl_date_->SetTop(height - 270);
    lbl_time_->SetTop(height - 270);
}

}  // namespace propwin
