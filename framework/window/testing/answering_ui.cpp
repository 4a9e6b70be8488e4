/*
 * Replaces the desktop's UI services with a wrapper that answers message boxes from a queue
 * instead of showing them. Every other service is passed straight to the desktop being wrapped.
 * AnswerMessageBoxes wraps whatever UI is installed at the time of the call, so a later SetUi
 * replaces the wrapper.
 */
#include "framework/window/testing/answering_ui.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "framework/window/testing/ScriptedUser.h"

namespace frame_testing {

namespace {

class AnsweringUi : public forms::UiServices {
public:
    AnsweringUi(std::shared_ptr<forms::UiServices> desktop, std::vector<forms::MsgBoxResult> answers)
        : desktop_(std::move(desktop)), answers_(answers.begin(), answers.end()) {}

    forms::MsgBoxResult MessageBox(const forms::MessageBoxRequest& request) override {
        std::string prompt = request.Prompt;
        // Line breaks become spaces so that each prompt takes a single line in the step log.
        for (char& c : prompt) {
            if (c == '\r' || c == '\n') c = ' ';
        }
        NoteStep("asked " + prompt);
        // Once the answers run out, each box takes its default button, so an unexpected question
        // does not stop the program.
        if (answers_.empty()) return request.DefaultAnswer();
        // Answers are used first in, first out. With {Yes, No}, the first box gets Yes, the second
        // gets No, and any box after that gets its default.
        const auto answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest& request) override {
        return desktop_->FileDialog(request);
    }
    bool ShowHelp(const std::string& file, int32_t context) override { return desktop_->ShowHelp(file, context); }
    bool ShowDocument(const std::string& path) override { return desktop_->ShowDocument(path); }
    void PrintLine(const std::string& line) override { desktop_->PrintLine(line); }
    void EndDoc() override { desktop_->EndDoc(); }
    void Beep() override { desktop_->Beep(); }
    int16_t MousePointer() const override { return desktop_->MousePointer(); }
    void SetMousePointer(int16_t pointer) override { desktop_->SetMousePointer(pointer); }
    int32_t ScreenWidth() const override { return desktop_->ScreenWidth(); }
    int32_t ScreenHeight() const override { return desktop_->ScreenHeight(); }
    bool ThemeActive() const override { return desktop_->ThemeActive(); }
    forms::Color SystemColorValue(int index) const override { return desktop_->SystemColorValue(index); }

private:
    std::shared_ptr<forms::UiServices> desktop_;
    std::deque<forms::MsgBoxResult> answers_;
};

}  // namespace

void AnswerMessageBoxes(std::vector<forms::MsgBoxResult> answers) {
    forms::SetUi(std::make_shared<AnsweringUi>(forms::SharedUi(), std::move(answers)));
}

}  // namespace frame_testing
