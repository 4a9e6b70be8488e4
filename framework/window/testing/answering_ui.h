#pragma once

#include <vector>

#include "platform/forms/ui_services.h"

// Message boxes answered by a scripted user in a program with real windows.
namespace frame_testing {

// From now on every message box is noted (NoteStep "asked <prompt>") and answered with the next
// of `answers`, or with its default button once they have run out, without being shown; the
// desktop's other services stay as they were.
void AnswerMessageBoxes(std::vector<forms::MsgBoxResult> answers);

}  // namespace frame_testing
