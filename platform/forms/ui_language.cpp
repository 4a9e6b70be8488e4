/*
 * Keeps the UI language and one optional follower in function-local statics; every UseUiLanguage
 * call passes the new language on to the follower.
 */
#include "platform/forms/ui_language.h"

#include <utility>

namespace forms {
namespace {

std::string& Language() {
    static std::string language;
    return language;
}

std::function<void(const std::string&)>& Follower() {
    static std::function<void(const std::string&)> follower;
    return follower;
}

}  // namespace

void UseUiLanguage(const std::string& language) {
    Language() = language;
    if (Follower()) Follower()(language);
}

const std::string& UiLanguage() { return Language(); }

void SetUiLanguageFollower(std::function<void(const std::string&)> follow) {
    Follower() = std::move(follow);
    // A follower installed before any language is named hears nothing until the next UseUiLanguage
    // call.
    if (Follower() && !Language().empty()) Follower()(Language());
}

}  // namespace forms
