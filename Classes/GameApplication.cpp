/*
 * Starts the app and carries it between foreground and background. onLaunch works in stages:
 * dialog, language and string settings, then the services, then the view with its design size, and
 * last the first scene and the music. The two background and foreground handlers address the same
 * five receivers in the same order, so a service added to one normally belongs in the other.
 */
#include "Classes/GameApplication.h"

#include <memory>
#include <vector>

#include "Classes/AdManager.h"
#include "Classes/ChallengeManager.h"
#include "Classes/GameProps.h"
#include "Classes/IapManager.h"
#include "Classes/MiniEventManager.h"
#include "Classes/Sounds.h"
#include "Classes/SplashScene.h"
#include "Classes/Stats.h"
#include "Classes/TaskManager.h"
#include "Classes/UserData.h"
#include "Classes/UserTimeTracker.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "framework/analytics/ZKStats.h"
#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "framework/strings/Language.h"
#include "framework/strings/StringTables.h"

// Keeps the frame's ratio and lets one side grow beyond the design. A 1080 x 2400 frame has ratio
// 0.45 and gives 750 x about 1667; a 1536 x 2048 frame has 0.75 and gives 1000.5 x 1334. The
// frame's height must not be zero.
engine::Size GameApplication::designSizeFor(engine::Size frame) {
    const float ratio = frame.width / frame.height;
    if (ratio < kDesignRatio) return engine::Size(kDesignWidth, kDesignWidth / ratio);
    return engine::Size(kDesignHeight * ratio, kDesignHeight);
}

void GameApplication::initGLAttributes() {
    engine::GLSurfaceAttributes attributes;
    attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.multisampling = 0;
    // A static call, so the attributes can be set before any view exists.
    engine::GLView::setSurfaceAttributes(attributes);
}

bool GameApplication::onLaunch() {
    kavren::setDefaultDialogAnimation(static_cast<kavren::DialogBase::AnimationStyle>(kDialogAnimation));
    // A new player's 200 coins; a stored balance stays.
    setUpDefaultPropStore();
    engine::FileUtils::getInstance()->setPopupNotify(false);
    // The list of languages has to be in place before the strings are loaded.
    kavren::setSupportedLangs(std::vector<int>(kSupportedLangs.begin(), kSupportedLangs.end()));
    kavren::loadStrings();
    // The own event engine hears the launch event only when it is linked first.
    kavren::ZKStats::linkToStats();
    Stats::onAppLaunch();
    TaskManager::shared()->initialize();
    ChallengeManager::shared()->init();
    UserData::shared()->initialize();
    MiniEventManager::shared()->init();
    // The shop's goods manager listens to the ad manager's rewarded videos.
    AdManager::shared();
    // Called only so that the manager exists from launch on; the returned pointer is not needed.
    IapManager::shared();
    UserTimeTracker::onAppLaunch();

    auto* director = engine::Director::getInstance();
    // A view the director already has is kept; otherwise a new one is made and its ownership
    // passes to the director.
    if (!director->getOpenGLView()) director->setOpenGLView(std::make_unique<engine::GLView>(kWindowTitle));
    engine::GLView* view = director->getOpenGLView();
    // Read from the view, so it can only be worked out once the view exists, and it must be set
    // before the first scene is laid out.
    const engine::Size design = designSizeFor(view->getFrameSize());
    // The ratios being equal, the whole design area fills the frame exactly.
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);

    // The effects are loaded before the first scene starts, so that they need not be loaded at
    // their first use.
    Sounds::preloadEffects();
    if (auto* splash = kavren::create<SplashScene>()) director->runWithScene(splash);
    Sounds::playBackgroundMusic();
    return true;
}

void GameApplication::onEnterBackground() {
    // The frame loop stops first, so no further frames are scheduled while the services are told.
    engine::Director::getInstance()->stopAnimation();
    AdManager::shared()->onBackground();
    Sounds::onEnterBackground();
    Stats::onAppEnterBackground();
    UserTimeTracker::onAppEnterBackground();
}

void GameApplication::onEnterForeground() {
    // The order is the same as on the way out, not reversed: the frame loop runs again before the
    // services hear of the return.
    engine::Director::getInstance()->startAnimation();
    AdManager::shared()->onForeground();
    Sounds::onEnterForeground();
    Stats::onAppEnterForeground();
    UserTimeTracker::onAppEnterForeground();
}
