#pragma once

#include <memory>
#include <string>

#include "controls/propwin/FrameControl.h"
#include "libs/utilities/FileUtility.h"
#include "libs/utilities/RegistryUtility.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"

namespace propwin {

// What tells the picture chooser and the icon chooser apart.
struct ChooserKind {
    const ControlIdentity* Identity;
    const char* PathMember;     // PictureFilePath / IconFilePath
    const char* ClipMember;     // ClipPictureFilePath / ClipIconFilePath
    const char* PreviewName;    // imgPicture / imgIcon
    int32_t PreviewLeft, PreviewTop, PreviewWidth, PreviewHeight;
    bool PreviewStretches;
    int32_t HiddenLeft, HiddenTop;
};

extern const ChooserKind kPictureChooser;
extern const ChooserKind kIconChooser;

// A file chooser of the property windows: the path box, a Browse button that opens the open-file
// dialog in the folder last used (kept in the registry under the host's main path, section and
// key), a preview scaled into its box, the shown path optionally shortened to fit, and
// DataChanged(newPath) at every change of the path.
class VqBrowseChooser : public FrameControl {
public:
    // Flags of the open dialog: explorer style, the file and its folder must exist.
    static constexpr int32_t kDialogFlags = 0x81800;

    explicit VqBrowseChooser(const ChooserKind& kind);

    forms::TextBox& TextBoxPath() const;
    forms::CommandButton& BrowseButton() const;
    forms::Image& Preview() const;
    forms::Label& MeasuringLabel() const;

    // The stored path (it follows the path box).
    const std::string& FilePath() const { return file_path_; }
    // Sets the file: a path where no file is clears the preview and changes nothing else.
    void SetFilePath(const std::string& path);
    bool ClipFilePath() const { return clip_; }
    void SetClipFilePath(bool value) { clip_ = value; }

    // The click on Browse.
    void Browse();

    // CommDialogInitDir: where the dialog opens while no folder of a chosen file is stored (an
    // existing folder; else the library's folder).
    std::string CommDialogTitle, CommDialogFilter, CommDialogInitDir;
    std::string ErrorTitle, ErrorMsg;
    std::string RegistryMainPath, RegistrySection, RegistryKey;

    // The path, a copy for the host.
    forms::Event<const std::string&> DataChanged;

protected:
    void BuildChildren() override;

private:
    void PathBoxChanged();
    void ShowClipped(const std::string& path);
    std::string InitialFolder() const;
    void StoreFolder(const std::string& path) const;

    const ChooserKind& kind_;
    std::shared_ptr<forms::TextBox> txt_path_;
    std::shared_ptr<forms::CommandButton> cmd_browse_;
    std::shared_ptr<forms::Image> preview_;
    std::shared_ptr<forms::Label> lbl_hidden_;
    std::shared_ptr<forms::CommonDialog> dialog_;
    std::string file_path_;
    bool clip_ = false;
    // While Browse puts the chosen path into the box, the box's changes are stored but not
    // reported: the choice is one change, reported once.
    bool box_reports_held_ = false;
    StringTokenizer tokenizer_;
    FileUtility file_utility_;
    RegistryUtility registry_;
};

class VqBrowsePicture : public VqBrowseChooser {
public:
    VqBrowsePicture() : VqBrowseChooser(kPictureChooser) {}
};

class VqBrowseIcon : public VqBrowseChooser {
public:
    VqBrowseIcon() : VqBrowseChooser(kIconChooser) {}
};

// The folder of the control library's own file: where the dialog opens the first time, when the
// host names no folder of its own.
std::string LibraryFolder();

}  // namespace propwin
