/*
 * Connects the framework's callback table to the game's own services. installGameLinks fills the
 * one shared object returned by kavren::gameLinks(), so framework code can report events, play
 * effects, choose fonts and read the account without depending on game classes. The forwarding
 * lambdas capture nothing and look up their target when called.
 */
#include "Classes/GameLinks.h"

#include "Classes/AccountStore.h"
#include "Classes/AppConfig.h"
#include "Classes/CustomNodeMaker.h"
#include "Classes/EventTables.h"
#include "Classes/Sounds.h"
#include "Classes/SpecialPuzzleData.h"
#include "Classes/Stats.h"
#include "Melvo/Classes/zkui/widget/KitNodeFactory.h"
#include "framework/base/GameLinks.h"
#include "framework/layout/ElementTypes.h"

namespace {

Sounds::EffectType effectType(kavren::EffectSound effect) {
    switch (effect) {
        case kavren::EffectSound::Click: return Sounds::kSfxClick;
        case kavren::EffectSound::CoinShow: return Sounds::kSfxCoinShow;
        case kavren::EffectSound::CoinCollect: return Sounds::kSfxCoinCollect;
    }
    // Covers a value outside the named enumerators, which a cast can produce; it falls back to the
    // click sound.
    return Sounds::kSfxClick;
}

}  // namespace

void installGameLinks() {
    // Has to be a reference, as do `analytics` and `fonts` below: a copy would be filled and then
    // thrown away.
    kavren::GameLinks& links = kavren::gameLinks();

    kavren::AnalyticsLinks& analytics = links.analytics;
    analytics.onEvent = [](const std::string& name) { Stats::onEvent(name); };
    analytics.onEventWithParams = [](const std::string& name, const nlohmann::json& params) {
        Stats::onEvent(name, params);
    };
    analytics.setUserProperty = [](const std::string& name, int value) { Stats::setUserProperty(name, value); };
    analytics.addCommonParameters = [](const nlohmann::json& object) { Stats::addCommonParameters(object); };
    analytics.clearCommonParameters = [](const std::vector<std::string>& keys) {
        Stats::clearCommonParameters(keys);
    };
    analytics.ownEngineKey = &getZarvickKey;

    links.playEffect = [](kavren::EffectSound effect) { Sounds::playEffect(effectType(effect), false); };

    kavren::FontLinks& fonts = links.fonts;
    fonts.shouldUseTTF = &::shouldUseTTF;
    fonts.defaultFontName = &::defaultFontName;
    fonts.defaultBoldFontName = &::defaultBoldFontName;
    fonts.defaultTTFFontName = &::defaultTTFFontName;
    fonts.defaultBoldTTFFontName = &::defaultBoldTTFFontName;

    links.baseUrl = [] { return kBaseUrl.str(); };
    // Asks the store on every call, so a token that changes after installation is picked up.
    links.accountToken = [] { return AccountStore::shared()->getToken(); };
    links.accountId = [] { return AccountStore::shared()->getAccountId(); };
    AccountStore::installMaker();

    kavren::installElementTables(kavren::CustomNodeMaker::gameElementTypes(), zkui::kitElementTypes());
    installSpecialPackageLinks();
}
