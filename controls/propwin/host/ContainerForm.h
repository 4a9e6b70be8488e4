#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/propwin/VqBrowseChooser.h"
#include "controls/propwin/VqDescription.h"
#include "controls/propwin/VqTasks.h"
#include "controls/propwin/VqWaveHand.h"
#include "controls/propwin/host/bag_file.h"
#include "platform/automation/dispatch.h"
#include "platform/forms/form.h"

namespace propwin_host {

// The one container of the control library here: a window that places the controls, keeps their
// property bags (and the values it sets itself: the paths and the description) in a file, loads
// its texts into their Tags and reports each DataChanged. The task list is kept in the task record
// of the extension-record collection it is given (none: the tasks last as long as the window).
class ContainerForm : public forms::Form {
public:
    // `report` hears "<control>: DataChanged <value>" and the container's own troubles.
    ContainerForm(std::filesystem::path bag_file, std::function<void(const std::string&)> report,
                  std::shared_ptr<automation::Dispatch> task_records = nullptr);

    std::shared_ptr<propwin::VqBrowseChooser> Picture, Icon;
    std::shared_ptr<propwin::VqDescription> Description;
    std::shared_ptr<propwin::VqTasks> Tasks;
    std::shared_ptr<propwin::VqWaveHand> Hand;
    const std::vector<std::shared_ptr<propwin::PropWinControl>>& Placed() const { return placed_; }

    // Where the choosers' dialogs open until the user has chosen a file (set before the window
    // loads; empty: the control library's folder).
    std::string PictureFolder;

    // Writes every control's bag and the container's values into the file.
    void Save();

    // The name of the container's own section in the file.
    static constexpr const char* kOwnSection = "Container";

protected:
    void CreateControls() override;

private:
    template <class T>
    std::shared_ptr<T> Place(const propwin::ControlIdentity& identity, const std::string& name, int32_t left,
                             int32_t top);
    void ReadOrInitialise(propwin::PropWinControl& control);
    void SetHostValues();
    void LoadTasks();
    void StoreTasks();
    void Remember(const std::string& name, const std::string& value);

    std::filesystem::path bag_file_;
    std::function<void(const std::string&)> report_;
    std::shared_ptr<automation::Dispatch> task_records_;
    BagFile stored_;
    std::vector<std::shared_ptr<propwin::PropWinControl>> placed_;
};

}  // namespace propwin_host
