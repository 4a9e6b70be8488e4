#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/forms/form.h"
#include "platform/forms/button_line.h"
#include "platform/forms/log_box.h"

namespace host_testing {

// A window with the three controls the log lines write to: a log box, a logger window and a
// button line with its status text.
class LogForm : public forms::Form {
public:
    explicit LogForm(std::string name = "frmLog") : Form(std::move(name)) {}
    void CreateControls() override {
        box = Add<forms::LogBox>("VqLogBox");
        logger = Add<forms::LoggerWindow>("VqLogger");
        line = Add<forms::ButtonLine>("VQButtonLine");
    }
    std::shared_ptr<forms::LogBox> box;
    std::shared_ptr<forms::LoggerWindow> logger;
    std::shared_ptr<forms::ButtonLine> line;
};

}  // namespace host_testing
