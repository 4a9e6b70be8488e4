#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "libs/errmng/VQ_ErrMng.h"

// An error manager for tests: it records what it is told ("module.procedure line number") and
// answers as the test wants (0 retry, 1 next step, 2 leave).
class RecordingErrMng : public VQ_ErrMng {
public:
    explicit RecordingErrMng(int answer) : answer_(answer) {}
    int VqOnError(int32_t line, const runtime::AutomationError& error, const std::string& module,
                  const std::string& procedure) override {
        Reports.push_back(module + "." + procedure + " " + std::to_string(line) + " " + std::to_string(error.Number));
        return answer_;
    }
    std::vector<std::string> Reports;

private:
    int answer_;
};
