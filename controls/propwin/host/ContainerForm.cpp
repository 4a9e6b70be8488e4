#include "controls/propwin/host/ContainerForm.h"

#include "controls/propwin/cTaskUtils.h"
#include "controls/propwin/register.h"
#include "framework/host/M_Resources.h"
#include "platform/automation/class_table.h"
#include "platform/runtime/errors.h"

namespace propwin_host {

namespace {

// Text ids of the host: the Tags it gives the children, and the dialog and error texts.
struct ChooserTexts {
    const char* TopLineTag;
    const char* LabelTag;
    const char* PathTag;
    const char* ButtonTag;
    int16_t Dialog;  // title, filter, error title, error message follow
    const char* RegistryKey;
};

constexpr ChooserTexts kPictureTexts{"1001", "1002", "0/1003", "1004/1005", 1031, "Picture"};
constexpr ChooserTexts kIconTexts{"1011", "1012", "0/1013", "1004/1015", 1041, "Icon"};
constexpr int16_t kCaption = 1050;
constexpr const char* kRegistryMainPath = R"(SOFTWARE\TORVA\PropWinContainer)";

void SetChooserTexts(propwin::VqBrowseChooser& chooser, const ChooserTexts& texts, const std::string& folder) {
    chooser.TopLine().SetTag(texts.TopLineTag);
    chooser.DescriptionLabel().SetTag(texts.LabelTag);
    chooser.TextBoxPath().SetTag(texts.PathTag);
    chooser.BrowseButton().SetTag(texts.ButtonTag);
    chooser.CommDialogTitle = M_Resources::gLoadResString(texts.Dialog);
    chooser.CommDialogFilter = M_Resources::gLoadResString(static_cast<int16_t>(texts.Dialog + 1));
    chooser.ErrorTitle = M_Resources::gLoadResString(static_cast<int16_t>(texts.Dialog + 2));
    chooser.ErrorMsg = M_Resources::gLoadResString(static_cast<int16_t>(texts.Dialog + 3));
    chooser.RegistryMainPath = kRegistryMainPath;
    chooser.RegistrySection = "Folders";
    chooser.RegistryKey = texts.RegistryKey;
    chooser.CommDialogInitDir = folder;
    // The path box shows a long path shortened; the host still hears the full path.
    chooser.SetClipFilePath(true);
}

}  // namespace

ContainerForm::ContainerForm(std::filesystem::path bag_file, std::function<void(const std::string&)> report,
                             std::shared_ptr<automation::Dispatch> task_records)
    : Form("frmContainer"), bag_file_(std::move(bag_file)), report_(std::move(report)),
      task_records_(std::move(task_records)) {
    RegisterPropWinControlClasses();
    Unload.Connect([this](bool&) { Save(); });
}

template <class T>
std::shared_ptr<T> ContainerForm::Place(const propwin::ControlIdentity& identity, const std::string& name,
                                        int32_t left, int32_t top) {
    auto control = std::dynamic_pointer_cast<T>(automation::CreateObject(identity.ProgId));
    control->Site(*this, name);
    control->Extender().Move(left, top, identity.Width, identity.Height);
    ReadOrInitialise(*control);
    control->Extender().PropertyChangedNotice.Connect([this](const std::string&) { Save(); });
    placed_.push_back(control);
    return control;
}

void ContainerForm::ReadOrInitialise(propwin::PropWinControl& control) {
    auto& site = control.Extender();
    const auto stored = stored_.find(site.Name());
    if (stored == stored_.end()) {
        site.InitProperties();
        return;
    }
    try {
        site.ReadProperties(stored->second);
    } catch (const runtime::AutomationError& e) {
        // A bag the control cannot read gives the control's defaults, as an empty bag would.
        report_(site.Name() + ": the stored state is unreadable (" + e.Description + "); the defaults are used");
        forms::PropertyBag empty;
        site.ReadProperties(empty);
    }
}

void ContainerForm::CreateControls() {
    placed_.clear();
    try {
        stored_ = ReadBagFile(bag_file_);
    } catch (const runtime::AutomationError& e) {
        report_(e.Description + "; the controls start from their design");
        stored_.clear();
    }
    SetCaption(M_Resources::gLoadResString(kCaption));
    SetWidth(8760 + NonClientWidth());
    SetHeight(5490 + NonClientHeight());
    Picture = Place<propwin::VqBrowseChooser>(propwin::kBrowsePicture, "ctlPicture", 120, 120);
    Icon = Place<propwin::VqBrowseChooser>(propwin::kBrowseIcon, "ctlIcon", 120, 3330);
    Description = Place<propwin::VqDescription>(propwin::kDescription, "ctlDescription", 4500, 120);
    Tasks = Place<propwin::VqTasks>(propwin::kTasks, "ctlTasks", 4500, 2280);
    Hand = Place<propwin::VqWaveHand>(propwin::kWaveHand, "ctlHand", 120, 4890);
    SetHostValues();
    LoadTasks();

    Picture->DataChanged.Connect([this](const std::string& path) {
        report_("ctlPicture: DataChanged " + path);
        Remember("PicturePath", path);
    });
    Icon->DataChanged.Connect([this](const std::string& path) {
        report_("ctlIcon: DataChanged " + path);
        Remember("IconPath", path);
    });
    Description->DataChanged.Connect([this](const std::string& text) {
        report_("ctlDescription: DataChanged " + text);
        Remember("Description", text);
    });
    Tasks->DataChanged.Connect([this] {
        report_("ctlTasks: DataChanged");
        StoreTasks();
    });
}

void ContainerForm::LoadTasks() {
    if (!task_records_) return;
    try {
        propwin::cTaskUtils::VqReadTask(Tasks->TaskListView(), *task_records_);
    } catch (const runtime::AutomationError& e) {
        report_("The tasks could not be read: " + e.Description);
    }
}

void ContainerForm::StoreTasks() {
    if (!task_records_) return;
    try {
        propwin::cTaskUtils::VqAddTask(Tasks->TaskListView(), *task_records_);
    } catch (const runtime::AutomationError& e) {
        report_("The tasks could not be stored: " + e.Description);
    }
}

void ContainerForm::SetHostValues() {
    SetChooserTexts(*Picture, kPictureTexts, PictureFolder);
    SetChooserTexts(*Icon, kIconTexts, PictureFolder);
    Description->TopLine().SetTag("1021");
    Description->DescriptionLabel().SetTag("1022");
    Description->TextBoxDescription().SetTag("0/1023");
    Tasks->TopLine().SetTag("1061");
    Tasks->DescriptionLabel().SetTag("1062");
    Tasks->ButtonAddTask().SetTag("1063/1064");
    Tasks->ButtonDelTask().SetTag("1065/1066");
    // The done column is only as wide as its check boxes: its header says what it is as a tip.
    Tasks->TaskListView().Column(1).Tag = runtime::Variant("0/1067");
    Tasks->TaskListView().Column(2).Tag = runtime::Variant("1068/1069");
    M_Resources::LoadResStringsToControls(*this);
    // What the controls do not keep themselves, the host sets after each creation.
    const forms::PropertyBag& own = stored_[kOwnSection];
    Picture->SetFilePath(own.ReadProperty("PicturePath", "").ToString());
    Icon->SetFilePath(own.ReadProperty("IconPath", "").ToString());
    Description->SetDescription(own.ReadProperty("Description", "").ToString());
    Hand->SetTimerEnabled(true);
}

void ContainerForm::Remember(const std::string& name, const std::string& value) {
    stored_[kOwnSection].WriteProperty(name, value, "");
    Save();
}

void ContainerForm::Save() {
    BagFile bags;
    bags[kOwnSection] = stored_[kOwnSection];
    try {
        for (const auto& control : placed_) control->Extender().WriteProperties(bags[control->Extender().Name()]);
        WriteBagFile(bag_file_, bags);
    } catch (const runtime::AutomationError& e) {
        report_("The controls' state could not be saved: " + e.Description);
    }
}

}  // namespace propwin_host
