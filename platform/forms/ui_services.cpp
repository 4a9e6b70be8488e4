/*
 * Holds the UI services in use and the app title in function-local statics, creating a ScriptedUi
 * on first use when nothing was installed. MsgBox builds a request, using the app title when the
 * caller gives none, and keeps a MessageBoxOpen alive for as long as the services take to answer.
 * A request's default and cancel answers come from the button set its style names.
 */
#include "platform/forms/ui_services.h"

#include <vector>

#include "platform/forms/event_loop.h"
#include "platform/forms/scripted_ui.h"

namespace forms {
namespace {

std::shared_ptr<UiServices>& Current() {
    static std::shared_ptr<UiServices> services;
    return services;
}

std::string& Title() {
    static std::string title;
    return title;
}

// Answers are in button order; button values 0, 6 and 7 all give a lone OK.
std::vector<MsgBoxResult> ButtonAnswers(int32_t buttons) {
    switch (buttons) {
        case msgbox::OKCancel: return {MsgBoxResult::OK, MsgBoxResult::Cancel};
        case msgbox::AbortRetryIgnore:
            return {MsgBoxResult::Abort, MsgBoxResult::Retry, MsgBoxResult::Ignore};
        case msgbox::YesNoCancel: return {MsgBoxResult::Yes, MsgBoxResult::No, MsgBoxResult::Cancel};
        case msgbox::YesNo: return {MsgBoxResult::Yes, MsgBoxResult::No};
        case msgbox::RetryCancel: return {MsgBoxResult::Retry, MsgBoxResult::Cancel};
        default: return {MsgBoxResult::OK};
    }
}

}  // namespace

MsgBoxResult MessageBoxRequest::DefaultAnswer() const {
    const auto answers = ButtonAnswers(Buttons());
    // Example: DefaultButton3 on YesNo gives which = 2, past the two answers, so the first one,
    // Yes, is the answer.
    const auto which = static_cast<std::size_t>(DefaultButton() - 1);
    return which < answers.size() ? answers[which] : answers.front();
}

MsgBoxResult MessageBoxRequest::CancelAnswer() const {
    const auto answers = ButtonAnswers(Buttons());
    for (auto answer : answers)
        if (answer == MsgBoxResult::Cancel) return answer;
    // Leaving a question unanswered never agrees to it, whichever button is the default.
    for (auto answer : answers)
        if (answer == MsgBoxResult::No) return answer;
    // Only OK-only boxes and AbortRetryIgnore get this far; the latter takes its default button.
    return answers.size() == 1 ? answers.front() : DefaultAnswer();
}

UiServices& Ui() {
    auto& services = Current();
    if (!services) services = std::make_shared<ScriptedUi>();
    return *services;
}

void SetUi(std::shared_ptr<UiServices> services) { Current() = std::move(services); }

std::shared_ptr<UiServices> SharedUi() {
    // Calling Ui() first fills an empty slot with the ScriptedUi, so the returned pointer is never
    // null.
    Ui();
    return Current();
}

const std::string& AppTitle() { return Title(); }
void SetAppTitle(const std::string& title) { Title() = title; }

MsgBoxResult MsgBox(const std::string& prompt, int32_t style, const std::string& title) {
    MessageBoxRequest request{prompt, style, title.empty() ? AppTitle() : title};
    MessageBoxOpen open;
    return Ui().MessageBox(request);
}

}  // namespace forms
