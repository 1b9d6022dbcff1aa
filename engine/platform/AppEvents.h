#pragma once
// Custom events the engine itself sends through the director's event dispatcher, with no data:
// the app came back to the foreground, and the renderer was recreated (textures must be given
// their pixels again). Listeners register with addCustomEventListener under these names.
namespace engine {

inline constexpr const char* kEventComeToForeground = "event_come_to_foreground";
inline constexpr const char* kEventRendererRecreated = "event_renderer_recreated";

// Sent by the application's enter-foreground path.
void sendComeToForeground();
// Sent when the renderer has been recreated; tests call it to act as the device would.
void sendRendererRecreated();

}  // namespace engine
