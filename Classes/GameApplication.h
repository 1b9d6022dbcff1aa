#pragma once
// The game's application object: the engine asks it for the GL surface attributes, launches it
// once the surface is ready and forwards the app's moves to the background and back. The launch
// brings every process-wide service up in a fixed order, fixes the design resolution from the
// view's frame and runs the start-up scene. Made by the entry function (natives/AppEntry.h), one
// per process. Main thread.
#include <array>

#include "engine/base/Types.h"
#include "engine/platform/Application.h"

class GameApplication : public engine::Application {
public:
    static constexpr const char* kWindowTitle = "Zindle";
    static constexpr float kDesignWidth = 750;
    static constexpr float kDesignHeight = 1334;
    // 750 / 1334 in single precision.
    static constexpr float kDesignRatio = 0.5622189f;
    static constexpr int kDialogAnimation = 5;
    // The languages offered, in the language dialog's order (engine language values).
    static constexpr std::array<int, 33> kSupportedLangs = {0,  2,  4,  5,  11, 7,  9,  8,  1,  20, 3,
                                                            15, 6,  23, 30, 28, 22, 13, 14, 27, 26, 29,
                                                            24, 21, 32, 33, 17, 16, 34, 35, 12, 36, 25};

    // Frames narrower than the design keep its width (750) and grow in height, the others keep
    // its height (1334) and grow in width; the ratio is taken in single precision.
    static engine::Size designSizeFor(engine::Size frame);

    // Red, green, blue and alpha 8 bits, depth 24, stencil 8, no multisampling.
    void initGLAttributes() override;
    // The services in their order, the design size, the start-up scene and its music; true.
    bool onLaunch() override;
    // The frame loop, the ad banner, the sounds, analytics and the play-time clock, in that order.
    void onEnterBackground() override;
    void onEnterForeground() override;
};
