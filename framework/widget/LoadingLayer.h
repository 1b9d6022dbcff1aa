#pragma once
// The loading overlay, at most one per scene: a black layer at alpha 102 that blocks every touch
// and the back keys, holding a content layout (a spinner and the text "label_desc") that fades in
// only after a delay, so a short wait shows just the dim. `show` puts it on the current scene
// (the incoming one during a transition) at z 1001, above dialogs and toasts, named
// "_melvo_loading"; `dismiss` fades it out in 0.2 s and removes it. A dismissing overlay gives
// up its name at once, so a `show` during the fade makes a fresh, visible overlay. Without a
// content layout the overlay only dims and blocks. Main thread only.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace kavren::exp {

class LoadingLayer : public engine::LayerColor {
public:
    static constexpr const char* kNodeName = "_melvo_loading";
    static constexpr const char* kDescLabelId = "label_desc";
    static constexpr int kZOrder = 1001;
    // Tag of the content's delayed fade-in.
    static constexpr int kContentFadeInTag = 9998;
    static constexpr uint8_t kDimOpacity = 102;
    static constexpr float kFadeSeconds = 0.2f;

    static void show(float delay);
    static void show(const std::string& text, float delay);
    static void dismiss();
    // The layout used by overlays made afterwards ("melvo/layout/loading_layer.xml" at start).
    static void setContentLayout(const std::string& path);
    static const std::string& getContentLayout();

    LoadingLayer() = default;
    std::string getDescription() const override { return "LoadingLayer"; }

    // The base's other overloads stay out of callers' reach, as when they were hidden.
protected:
    using engine::LayerColor::init;

public:
    bool init(const std::string& text, float delay);
    // Fades this overlay out and removes it; a second call does nothing.
    void dismissSelf();

    // The node built from the content layout; null when the layout could not be built.
    engine::Node* getContent() const { return _content.get(); }
    bool isDismissing() const { return _dismissing; }

private:
    engine::RefPtr<engine::Node> _content;
    bool _dismissing = false;
};

}  // namespace kavren::exp
