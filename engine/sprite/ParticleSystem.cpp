/*
 * Runs a particle emitter as a list of remaining lifetimes, with settings read from a property
 * list. The file route goes from initWithFile() through initWithDictionary() to
 * initWithTotalParticles(), which also resets the running state, so it comes before the other
 * settings. Entering the scene schedules update() and leaving it stops it, with live particles
 * kept as they are. Each update ages particles first, then emits, then checks the duration, and
 * last may remove the emitter from its parent.
 */
#include "engine/sprite/ParticleSystem.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/media/Plist.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/RenderTexture.h"

namespace engine {

namespace {
// Lets float sums of frame times reach the moments they aim at (as for timers).
constexpr float kTolerance = 1e-6f;

// Numbers may stand as reals, integers or numeric strings; anything else is the default.
float number(const nlohmann::json& dict, const char* key, float fallback = 0) {
    // A string needs only a numeric start: "12px" gives 12, while "px" or an empty string gives
    // the fallback.
    auto it = dict.find(key);
    if (it == dict.end()) return fallback;
    if (it->is_number()) return it->get<float>();
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        char* end = nullptr;
        float value = std::strtof(text.c_str(), &end);
        if (end != text.c_str()) return value;
    }
    return fallback;
}

std::string text(const nlohmann::json& dict, const char* key) {
    auto it = dict.find(key);
    return it != dict.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Keeps the trailing slash so a file name can be appended directly: "fx/fire.plist" gives "fx/". A
// path without a slash gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Texture2D* loadTexture(const std::string& name, const std::string& directory) {
    auto* files = FileUtils::getInstance();
    // The particle file's own directory wins over the general lookup. The name must not be empty,
    // because front() needs a character; the caller checks that.
    if (!directory.empty() && name.front() != '/' && files->isFileExist(directory + name))
        return TextureCache::getInstance()->addImage(directory + name);
    return files->isFileExist(name) ? TextureCache::getInstance()->addImage(name) : nullptr;
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    return autoreleasedIf(p, p->initWithFile(plistFile));
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int totalParticles) {
    auto* p = new ParticleSystem();
    return autoreleasedIf(p, p->initWithTotalParticles(totalParticles));
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plistFile);
    nlohmann::json dict = plistFile.empty() ? nlohmann::json() : readPlistFile(fullPath);
    // An empty name yields a null JSON value, so it ends in the same warning and failure as a file
    // that gives no dictionary.
    if (!dict.is_object()) {
        logf(LogLevel::Warn, "ParticleSystem: no particle file '%s'", plistFile.c_str());
        return false;
    }
    if (!initWithDictionary(dict, directoryOf(fullPath))) return false;
    // Set only after success, so a failed load does not change the resource name.
    _plistFile = plistFile;
    return true;
}

bool ParticleSystem::initWithDictionary(const nlohmann::json& dict, const std::string& directory) {
    if (!dict.is_object()) return false;
    // Without a "maxParticles" entry the total is 0; the system then always counts as full and
    // emits nothing.
    if (!initWithTotalParticles(static_cast<int>(number(dict, "maxParticles")))) return false;
    _duration = number(dict, "duration", kDurationInfinity);
    _life = number(dict, "particleLifespan");
    _lifeVar = number(dict, "particleLifespanVariance");
    _emissionRate = number(dict, "emissionRate");
    // The fallback rate keeps a full system steady: 50 particles living 2 seconds give 25 per
    // second. Without a positive life the rate becomes 0, which turns emission off and avoids
    // dividing by zero.
    if (_emissionRate <= 0) _emissionRate = _life > 0 ? static_cast<float>(_totalParticles) / _life : 0;
    // Values other than 1 and 2, or a missing entry, mean FREE.
    int positionType = static_cast<int>(number(dict, "positionType"));
    _positionType = positionType == 1 ? PositionType::RELATIVE
                    : positionType == 2 ? PositionType::GROUPED
                                        : PositionType::FREE;
    _emitterMode = number(dict, "emitterType") == 1 ? Mode::RADIUS : Mode::GRAVITY;
    _sourcePosition = {number(dict, "sourcePositionx"), number(dict, "sourcePositiony")};
    _posVar = {number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey")};

    std::string textureName = text(dict, "textureFileName");
    _texture = textureName.empty() ? nullptr : loadTexture(textureName, directory);
    if (!_texture) logf(LogLevel::Warn, "ParticleSystem: no texture '%s'", textureName.c_str());
    return true;
}

bool ParticleSystem::initWithTotalParticles(int totalParticles) {
    _totalParticles = std::max(0, totalParticles);
    _lifeLeft.clear();
    _lifeLeft.reserve(static_cast<size_t>(_totalParticles));
    _isActive = true;
    _elapsed = 0;
    _emitCounter = 0;
    return true;
}

void ParticleSystem::stopSystem() {
    _isActive = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _isActive = true;
    _elapsed = 0;
    _emitCounter = 0;
    _lifeLeft.clear();
}

// Newborns are appended and deaths keep the order, so shrinking the list drops the youngest
// particles.
void ParticleSystem::setTotalParticles(int total) {
    _totalParticles = std::max(0, total);
    if (_lifeLeft.size() > static_cast<size_t>(_totalParticles)) _lifeLeft.resize(static_cast<size_t>(_totalParticles));
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Ageing comes before emission so that slots freed in this frame can be refilled in it, and
// newborns do not lose this frame's time.
void ParticleSystem::update(float dt) {
    for (float& left : _lifeLeft) left -= dt;
    std::erase_if(_lifeLeft, [](float left) { return left <= kTolerance; });

    if (_isActive) {
        if (_emissionRate > 0) {
            float interval = 1.0f / _emissionRate;
            // While full the counter waits at one interval, so a death is refilled at once
            // without a burst building up.
            _emitCounter = isFull() ? std::min(_emitCounter + dt, interval) : _emitCounter + dt;
            // Emits one particle per whole interval and carries the rest over: at 10 per second a
            // frame of 0.25 s gives two particles and leaves about 0.05 s. The loop stops when the
            // system is full, even with time left on the counter.
            while (!isFull() && _emitCounter + kTolerance >= interval) {
                _lifeLeft.push_back(_life);
                _emitCounter -= interval;
            }
        }
        _elapsed += dt;
        // Checked after emission, so the frame that reaches the duration still emits its share.
        // Particles already alive live on after the stop.
        if (_duration != kDurationInfinity && _elapsed + kTolerance >= _duration) stopSystem();
    }

    // Being inactive is not enough: the last particle must have died too, so the effect fades out
    // before the node goes.
    if (!_isActive && _lifeLeft.empty() && _autoRemoveOnFinish && getParent()) {
        unscheduleUpdate();
        removeFromParent();  // may delete this: nothing may follow
    }
}

void ParticleSystem::draw() { RenderTexture::noteDrawn(this); }

// No file and no total are given, so the emitter stays empty until both a total and an emission
// rate are set.
ParticleSystemQuad* ParticleSystemQuad::create() {
    auto* p = new ParticleSystemQuad();
    return autoreleasedIf(p, p->init());
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* p = new ParticleSystemQuad();
    return autoreleasedIf(p, p->initWithFile(plistFile));
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int totalParticles) {
    auto* p = new ParticleSystemQuad();
    return autoreleasedIf(p, p->initWithTotalParticles(totalParticles));
}

}  // namespace engine
