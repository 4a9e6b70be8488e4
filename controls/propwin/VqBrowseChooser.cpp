#include "controls/propwin/VqBrowseChooser.h"

#include <dlfcn.h>

#include <filesystem>

#include "controls/propwin/M_Utils.h"
#include "platform/files/paths.h"
#include "platform/forms/ui_services.h"
#include "platform/registry/hive.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/on_exit.h"

namespace propwin {

using runtime::Variant;

const ChooserKind kPictureChooser{&kBrowsePicture, "PictureFilePath", "ClipPictureFilePath", "imgPicture",
                                  270, 1380, 3660, 1710, true, 1680, 2820};
const ChooserKind kIconChooser{&kBrowseIcon, "IconFilePath", "ClipIconFilePath", "imgIcon",
                               270, 960, 480, 480, false, 420, 1140};

namespace {

// Runs a step whose failure the flow skips.
template <class F>
void Skippable(F step) {
    try {
        step();
    } catch (const runtime::AutomationError&) {
    }
}

}  // namespace

std::string LibraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr) return {};
    std::error_code ec;
    const auto file = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::string() : file.parent_path().string();
}

VqBrowseChooser::VqBrowseChooser(const ChooserKind& kind)
    : FrameControl(*kind.Identity, {std::string(kPutTextHere) + "  ", kPutTextHere, 1770}), kind_(kind) {
    AddObjectMember("TextBoxPath", 5, [this]() -> forms::Control& { return TextBoxPath(); });
    AddTagMember("TextBoxPathTag", 6, [this]() -> forms::Control& { return TextBoxPath(); });
    AddObjectMember("BrowseButton", 7, [this]() -> forms::Control& { return BrowseButton(); });
    AddTagMember("BrowseButtonTag", 8, [this]() -> forms::Control& { return BrowseButton(); });
    AddProperty(
        kind.ClipMember, 9, [this](auto) { return Variant(clip_); },
        [this](auto, const Variant& v) { clip_ = v.ToBool(); });
    AddFontMember(10);
    AddProperty(
        kind.PathMember, 11, [this](auto) { return Variant(file_path_); },
        [this](auto, const Variant& v) { SetFilePath(v.ToString()); });
    const struct {
        const char* Name;
        std::string VqBrowseChooser::*Field;
    } texts[] = {
        {"CommDialogTitle", &VqBrowseChooser::CommDialogTitle},
        {"CommDialogFilter", &VqBrowseChooser::CommDialogFilter},
        {"CommDialogInitDir", &VqBrowseChooser::CommDialogInitDir},
        {"ErrorTitle", &VqBrowseChooser::ErrorTitle},
        {"ErrorMsg", &VqBrowseChooser::ErrorMsg},
        {"RegistryMainPath", &VqBrowseChooser::RegistryMainPath},
        {"RegistrySection", &VqBrowseChooser::RegistrySection},
        {"RegistryKey", &VqBrowseChooser::RegistryKey},
    };
    automation::DispId id = 12;
    for (const auto& text : texts) {
        const auto field = text.Field;
        AddProperty(text.Name, id++, {}, [this, field](auto, const Variant& v) { this->*field = v.ToString(); });
    }
}

void VqBrowseChooser::BuildChildren() {
    txt_path_ = AddChild<forms::TextBox>("txtPath");
    txt_path_->Move(270, 615, 3660, 285);
    cmd_browse_ = AddChild<forms::CommandButton>("cmdBrowse");
    cmd_browse_->Move(2895, 960, 1035, 345);
    cmd_browse_->SetCaption("#####");
    preview_ = AddChild<forms::Image>(kind_.PreviewName);
    preview_->Move(kind_.PreviewLeft, kind_.PreviewTop, kind_.PreviewWidth, kind_.PreviewHeight);
    preview_->SetStretch(kind_.PreviewStretches);
    // The measuring label keeps the font it was designed with: the control's font never reaches it.
    lbl_hidden_ = AddChild<forms::Label>("lblHidden");
    lbl_hidden_->Move(kind_.HiddenLeft, kind_.HiddenTop, 2400, 195);
    lbl_hidden_->SetVisible(false);
    lbl_hidden_->SetCaption("Hidden label for optimizing filepath");
    lbl_hidden_->SetAutoSize(true);
    dialog_ = AddChild<forms::CommonDialog>("CommonDialog");
    dialog_->SetVisible(false);
    TakesFont(*txt_path_);
    TakesFont(*cmd_browse_);
    PersistTag("TextBoxPathTag", *txt_path_);
    PersistTag("BrowseButtonTag", *cmd_browse_);
    txt_path_->Change.Connect(WhileAlive([this] { PathBoxChanged(); }));
    cmd_browse_->Click.Connect(WhileAlive([this] { Browse(); }));
}

forms::TextBox& VqBrowseChooser::TextBoxPath() const {
    Extender();
    return *txt_path_;
}

forms::CommandButton& VqBrowseChooser::BrowseButton() const {
    Extender();
    return *cmd_browse_;
}

forms::Image& VqBrowseChooser::Preview() const {
    Extender();
    return *preview_;
}

forms::Label& VqBrowseChooser::MeasuringLabel() const {
    Extender();
    return *lbl_hidden_;
}

void VqBrowseChooser::PathBoxChanged() {
    file_path_ = txt_path_->Text();
    if (box_reports_held_) return;
    DataChanged(std::string(file_path_));
}

void VqBrowseChooser::ShowClipped(const std::string& path) {
    if (!clip_) return;
    Skippable([&] {
        const std::string extension = "." + tokenizer_.GetTokenFromEnd(path, 1, ".");
        M_Utils::ClipFilePath(path, extension, *txt_path_, *lbl_hidden_);
    });
}

std::string VqBrowseChooser::InitialFolder() const {
    const auto is_folder = [](const std::string& path) {
        std::error_code ec;
        return !path.empty() && std::filesystem::is_directory(files::ToNativePath(path), ec);
    };
    // Until the user has chosen a file, the folder the host names, else the library's own.
    const std::string fallback = is_folder(CommDialogInitDir) ? CommDialogInitDir : LibraryFolder();
    // A host that names no registry value gets the default folder every time.
    if (RegistryMainPath.empty() || RegistryKey.empty()) return fallback;
    const std::string stored =
        registry_.ReadString(registry::kHkeyLocalMachine, RegistryMainPath, RegistrySection, RegistryKey, fallback);
    // A folder that is gone since it was stored would leave the dialog nowhere useful.
    return is_folder(stored) ? stored : fallback;
}

void VqBrowseChooser::StoreFolder(const std::string& path) const {
    if (RegistryMainPath.empty() || RegistryKey.empty()) return;
    registry_.WriteString(registry::kHkeyLocalMachine, RegistryMainPath, RegistrySection, RegistryKey,
                          registry_.FolderOfPath(path));
}

void VqBrowseChooser::Browse() {
    auto& dialog = *dialog_;
    try {
        dialog.DialogTitle = CommDialogTitle;
        dialog.Filter = CommDialogFilter;
        dialog.InitDir = InitialFolder();
        dialog.Flags = kDialogFlags;
        dialog.CancelError = true;
        dialog.FileName.clear();
    } catch (const runtime::AutomationError& e) {
        // Nothing is chosen when the dialog cannot be prepared; the user learns why.
        forms::MsgBox(e.Description, forms::msgbox::Critical, ErrorTitle);
        return;
    }
    try {
        dialog.ShowOpen();
    } catch (const runtime::AutomationError&) {
        return;  // cancelled, or the dialog failed: nothing changes
    }
    const std::string path = dialog.FileName;
    // A file that is no picture changes nothing: the host must not store a path it cannot show.
    forms::PictureRef picture;
    try {
        picture = forms::LoadPicture(files::ToNativePath(path));
    } catch (const runtime::AutomationError&) {
        forms::MsgBox(ErrorMsg, forms::msgbox::Critical, ErrorTitle);
        return;
    }
    {
        box_reports_held_ = true;
        const runtime::OnExit release([this] { box_reports_held_ = false; });
        Skippable([&] { txt_path_->SetText(path); });
        ShowClipped(path);
    }
    // The box may show the short form; the host hears the full path.
    file_path_ = path;
    DataChanged(std::string(file_path_));
    preview_->SetPicture(picture);
    Skippable([&] { M_Utils::FitPicture(*preview_, kind_.PreviewHeight, kind_.PreviewWidth); });
    Skippable([&] { StoreFolder(path); });
}

void VqBrowseChooser::SetFilePath(const std::string& path) {
    Extender();
    if (!file_utility_.FileExists(path)) {
        preview_->SetPicture(nullptr);
        return;
    }
    Skippable([&] { txt_path_->SetText(path); });
    ShowClipped(path);
    Skippable([&] { preview_->SetPicture(forms::LoadPicture(files::ToNativePath(path))); });
    Skippable([&] { M_Utils::FitPicture(*preview_, kind_.PreviewHeight, kind_.PreviewWidth); });
    if (clip_) {
        file_path_ = path;
        DataChanged(std::string(file_path_));
    }
}

}  // namespace propwin
