#pragma once
// What the kit's ready-made dialogs share: today's day number (the preferences that record the
// day of a showing), the result-less layout dialog body, and opening any of them by a short name
// (the host's scripts use it to show each one). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialog/DialogBase.h"

namespace zkui {

// The local calendar day of the engine's clock: 1 January of year 1 is day 1.
int64_t todayDayNumber();
// The local day of `epochSeconds`, counted the same way.
int64_t dayNumberOf(int64_t epochSeconds);

// Builds `layout` as the dialog's content and makes "btn_ok" (or `buttonId`) dismiss it.
engine::Node* makeNoticeContent(kavren::DialogBase* dialog, const std::string& layout,
                                const std::string& buttonId = "btn_ok");

// "confirm", "bonus", "notification", "network_error", "storage_full", "exit", "ad_tracking".
const std::vector<std::string>& kitDialogNames();
// The named dialog shown on the current scene as the game would show it; null for an unknown
// name or when there is no scene.
kavren::DialogBase* showKitDialog(const std::string& name);

}  // namespace zkui
