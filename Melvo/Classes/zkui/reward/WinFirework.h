#pragma once
// Four particle fireworks at the screen's edges for a win: two at the left edge and two at the
// right, 100 below the vertical centre; each firework removes itself when it has burnt out. A
// missing particle file leaves that firework out. Main thread.
#include <string>

#include "engine/scene/Node.h"

namespace zkui {

class WinFirework : public engine::Node {
public:
    static constexpr int kFireworkCount = 4;
    static constexpr const char* kParticleFormat = "particle/Endfire%d.plist";

    WinFirework() = default;
    std::string getDescription() const override { return "WinFirework"; }

    bool init() override;

    // A new firework node on the running scene; null when no scene runs.
    static WinFirework* show();
};

}  // namespace zkui
