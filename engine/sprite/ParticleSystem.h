#pragma once
// A particle emitter, simulated by counts: nothing moves or draws, but how many particles live
// and when the system ends follow the file, frame by frame, the same way every run.
// While active it emits `emissionRate` particles per second (from the file, else total / life)
// as long as fewer than `totalParticles` live (a full system refills a death at once); each
// particle lives exactly `life` seconds (the variance is kept, not applied). After `duration` seconds (-1: for ever) it stops emitting; once
// stopped with no particle left it is finished, and with auto-remove it then leaves its parent.
// It runs while it is in the running scene. Files are particle property lists (Plist.h); a
// missing or unreadable file fails init (factories give nullptr), a missing texture only logs.
// The state a pool resets to restart a system (active flag, elapsed time, emission counter) is
// protected, with accessors.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/media/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;
    enum class PositionType { FREE, RELATIVE, GROUPED };
    enum class Mode { GRAVITY, RADIUS };

    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int totalParticles);

    ParticleSystem() = default;
    virtual bool initWithFile(const std::string& plistFile);
    // `directory` (ending in "/", or empty) is where a relative texture name is looked for first.
    virtual bool initWithDictionary(const nlohmann::json& dictionary, const std::string& directory);
    virtual bool initWithTotalParticles(int totalParticles);

    std::string getDescription() const override { return "ParticleSystem"; }
    // The particle file it came from.
    const std::string& getResourceName() const { return _plistFile; }

    // --- running ---
    void stopSystem();
    // Starts again: active, no live particles, elapsed time and emission counter 0.
    void resetSystem();
    bool isActive() const { return _isActive; }
    bool isFull() const { return getParticleCount() >= _totalParticles; }
    int getParticleCount() const { return static_cast<int>(_lifeLeft.size()); }
    float getElapsed() const { return _elapsed; }
    void setElapsed(float elapsed) { _elapsed = elapsed; }
    float getEmitCounter() const { return _emitCounter; }
    void setEmitCounter(float counter) { _emitCounter = counter; }
    void setActive(bool active) { _isActive = active; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }

    // --- properties ---
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    int getTotalParticles() const { return _totalParticles; }
    // Live particles beyond the new total die at once.
    void setTotalParticles(int total);
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getLife() const { return _life; }
    void setLife(float life) { _life = life; }
    float getLifeVar() const { return _lifeVar; }
    void setLifeVar(float lifeVar) { _lifeVar = lifeVar; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type) { _positionType = type; }
    Mode getEmitterMode() const { return _emitterMode; }
    void setEmitterMode(Mode mode) { _emitterMode = mode; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setSourcePosition(const Vec2& position) { _sourcePosition = position; }
    const Vec2& getPosVar() const { return _posVar; }
    void setPosVar(const Vec2& variance) { _posVar = variance; }
    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw() override;

protected:
    bool _isActive = true;
    float _elapsed = 0;
    float _emitCounter = 0;
    std::vector<float> _lifeLeft;  // seconds left to each live particle

    std::string _plistFile;
    float _duration = kDurationInfinity;
    int _totalParticles = 0;
    float _emissionRate = 0;
    float _life = 0;
    float _lifeVar = 0;
    PositionType _positionType = PositionType::FREE;
    Mode _emitterMode = Mode::GRAVITY;
    Vec2 _sourcePosition;
    Vec2 _posVar;
    bool _autoRemoveOnFinish = false;
    RefPtr<Texture2D> _texture;
};

// The emitter that draws each particle as a textured quad; the kind the game makes from files.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(int totalParticles);

    ParticleSystemQuad() = default;
    std::string getDescription() const override { return "ParticleSystemQuad"; }
};

}  // namespace engine
