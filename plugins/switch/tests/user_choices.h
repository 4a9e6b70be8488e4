#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/window/frmMain.h"
#include "platform/forms/button_bar.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/user_input.h"

// What a user does on the switch's configuration pages.
namespace switch_user {

inline forms::ComboBox& List(frmMain& window, int16_t index) { return window.Item<forms::ComboBox>("ComboBox", index); }

// Shows the configuration page of tab key `key` ("KEY:0") as the user does: its page button,
// then its tab.
inline void ShowPage(frmMain& window, const char* key) {
    window.ButtonBar->UserClickButton(*window.ButtonBar->Group(1).FindButton("0"));
    auto& strip = window.Item<forms::TabStrip>("TabStrip", 0);
    strip.UserSelect(strip.TabItem(key));
}

// Chooses the entry of item data `data` of a list on the page `key`: the page, the list, the
// entry.
inline void Choose(frmMain& window, const char* key, int16_t list_index, int32_t data) {
    ShowPage(window, key);
    auto& list = List(window, list_index);
    ASSERT_TRUE(forms::user::Focus(list)) << "ComboBox(" << list_index << ") takes no focus";
    for (int32_t at = 0; at < list.ListCount(); ++at) {
        if (list.ItemData(at) == data) return forms::user::Select(list, at);
    }
    FAIL() << data << " is not offered in ComboBox(" << list_index << ")";
}

// The entry a list shows.
inline std::string Shown(const forms::ComboBox& list) {
    return list.ListIndex() < 0 ? std::string("(none)") : list.List(list.ListIndex());
}

}  // namespace switch_user
