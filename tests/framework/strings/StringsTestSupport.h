#pragma once
// Fixture of the localisation tests: the string files of one folder under
// tests/data/framework/strings/ lie over the packed ones, and the language is chosen through the
// device before the first resolution or through setLang afterwards.
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/strings/Language.h"
#include "framework/strings/StringTables.h"
#include "tests/support/EngineTest.h"

namespace kavren::test {

class StringsTest : public engine::test::EngineTest {
protected:
    // "game" makes "i18n/fr.json" read tests/data/framework/strings/game/i18n/fr.json.
    void useStringFolder(const std::string& folder) {
        engine::FileUtils::getInstance()->setSearchPaths({"framework/strings/" + folder + "/"});
    }
    void setDeviceLanguage(int value) {
        engine::Device::setCurrentLanguage(static_cast<engine::LanguageType>(value));
    }
    // The stored "lang", or `absent` when there is none.
    int storedLang(int absent = -100) {
        return engine::PreferenceStore::getInstance()->getIntegerForKey(kLangPreferenceKey, absent);
    }
};

}  // namespace kavren::test
