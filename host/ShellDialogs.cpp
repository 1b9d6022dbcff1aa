/*
 * Shows one of the game shell's dialogs chosen by a short name and passes its results to the
 * caller's function. The name list and the if chain are separate and have to be kept in step: a
 * name found only in the list gives null when shown, and one found only in the chain works but is
 * not listed.
 */
#include "host/ShellDialogs.h"

#include "Classes/AboutDialog.h"
#include "Classes/ExitGameDialog.h"
#include "Classes/ExitLevelDialog.h"
#include "Classes/LanguageDialog.h"
#include "Classes/NoInternetDialog.h"
#include "Classes/PauseDialog.h"
#include "Classes/PrivacyDialog.h"
#include "Classes/SettingDialog.h"
#include "framework/base/Kavren.h"

namespace host {

const std::vector<std::string>& shellDialogNames() {
    static const std::vector<std::string> names = {"exit_game", "exit_level", "no_internet", "privacy",
                                                   "about",     "pause",      "setting",     "language"};
    return names;
}

kavren::DialogBase* showShellDialog(const std::string& name, std::function<void(int)> onResult) {
    kavren::DialogBase* dialog = nullptr;
    if (name == "exit_game") dialog = kavren::show<ExitGameDialog>();
    else if (name == "exit_level") dialog = kavren::show<ExitLevelDialog>();
    else if (name == "no_internet") dialog = kavren::show<NoInternetDialog>();
    else if (name == "privacy") dialog = kavren::show<PrivacyDialog>();
    else if (name == "about") dialog = kavren::show<AboutDialog>();
    else if (name == "pause") dialog = kavren::show<PauseDialog>();
    else if (name == "setting") dialog = kavren::show<SettingDialog>(SettingDialog::kRouterHome);
    else if (name == "language") dialog = kavren::show<LanguageDialog>();
    // Set after show() has returned the dialog. An empty function is skipped, so the dialog's own
    // callback stays untouched.
    if (dialog && onResult) dialog->setCallback(std::move(onResult));
    return dialog;
}

}  // namespace host
