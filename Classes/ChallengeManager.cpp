/*
 * Decides which challenge is active, closes it when its run is over and sets the start of the
 * next, keeping this state in the "infos" file between launches. getActiveChallenge is the centre:
 * it resolves the stored id, or picks a challenge for the current round and saves the choice.
 * checkStates calls it once to find a run to close and again to move on to the next.
 * _activeChallengeId, _lastOpenTime and _round belong together, and the methods here that change
 * them end with saveInfos. Progress on the cards lives in UserData, keyed by challenge id and card
 * index.
 */
#include "Classes/ChallengeManager.h"

#include <cmath>
#include <limits>
#include <vector>

#include "Classes/ChallengePlayDialog.h"
#include "Classes/Stats.h"
#include "Classes/UserData.h"
#include "Classes/UserTimeTracker.h"
#include "bridge/Melvo.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "framework/base/Json.h"
#include "framework/base/Kavren.h"

namespace {

// The ids tie saved data to these entries: the info file stores the active one, and card progress
// in UserData is looked up by it. Changing an id detaches what was saved under the old one.
constexpr const char* kCatalogue = R"({"challenges": [
    {"id": 0, "name": "DAISY", "totalCardCount": 40, "color": "#d616ff", "md5": "", "url": ""},
    {"id": 1, "name": "CITYSCAPE", "totalCardCount": 40, "color": "#3dd700", "md5": "", "url": ""}
]})";

// Number of incomplete cards, counted from the front of the collection, among which new pieces are
// spread.
constexpr int kOpenCards = 3;

int64_t nowSeconds() {
    return static_cast<int64_t>(std::floor(engine::Clock::systemSeconds()));
}

// The info file's integers: a boolean reads as 0 or 1, a number that fits (a fraction cut
// toward zero); anything else leaves `field` as it was.
template <class T>
void readInfoNumber(const nlohmann::json& infos, const char* key, T& field) {
    auto it = infos.find(key);
    if (it == infos.end()) return;
    if (it->is_boolean())
        field = it->template get<bool>() ? 1 : 0;
    else
        kavren::readNumber(infos, key, field);
}

void ensureFolder(const std::string& path) {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(path)) files->createDirectory(path);
}

}  // namespace

ChallengeManager* ChallengeManager::shared() {
    static ChallengeManager* manager = new ChallengeManager();
    return manager;
}

void ChallengeManager::init() {
    ensureFolder(getRootDir());
    ensureFolder(getMetaDir());
    ensureFolder(getDataDir());
    // The catalogue and the info file must be loaded before checkStates. That call can choose a
    // challenge and save, which would overwrite the stored rotation with the default values.
    loadChallenges();
    loadInfos();
    UserTimeTracker::rotations().isChallengeGoing = [] { return ChallengeManager::shared()->isChallengeGoing(); };
    UserData::links().clearChallengeData = [] { ChallengeManager::shared()->clearData(); };
    checkStates();
}

// More than a getter: with no id stored it chooses a challenge, sends "Coll_open" and saves. Later
// calls find the id and skip that part, so the event goes out once per choice. The result is null
// while locked, with an empty catalogue, or when no challenge can be found.
Challenge* ChallengeManager::getActiveChallenge() {
    if (isLocked() || _challenges.empty()) return nullptr;
    Challenge* challenge = nullptr;
    if (_activeChallengeId != -1) {
        challenge = getChallengeById(_activeChallengeId);
        if (!challenge) return nullptr;
    } else {
        challenge = getChallengeByRound(_round);
        if (!challenge) return nullptr;
        // -1 means that no start was ever set, so the first challenge begins now. After a finished
        // run checkStates has already stored the next start, possibly in the future, and it is
        // kept.
        if (_lastOpenTime == -1) _lastOpenTime = nowSeconds();
        Stats::onEvent("Coll_open");
        _activeChallengeId = challenge->_id;
        saveInfos();
    }
    // The manager owns the saved start time. It is copied on every call because a reloaded
    // catalogue consists of new records.
    challenge->_startTime = _lastOpenTime;
    challenge->loadState();
    challenge->loadConfigs();
    return challenge;
}

void ChallengeManager::checkStates() {
    Challenge* current = getActiveChallenge();
    if (current && (current->isCompleted() || current->getState() == Challenge::kStateOver)) {
        Stats::onEvent("Coll_end", {{"countLv", current->getCurLv()},
                                    {"round", current->getClaimedRewardIndex()},
                                    {"medal", current->getCollectedCardCount()},
                                    {"placement", current->getName()}});
        current->zindleUp();
        // Without a stored id the getActiveChallenge call below chooses for the new round. That
        // challenge becomes active at once, although its start may still lie ahead.
        _activeChallengeId = -1;
        // Stops at the largest int, since a signed overflow would be undefined.
        if (_round < std::numeric_limits<int>::max()) ++_round;
        // The pause counts from the moment the end is noticed here. An interval of 24 hours puts
        // the next start 86400 seconds from now.
        _lastOpenTime = nowSeconds() + getInterval();
        saveInfos();
    }
    Challenge* next = getActiveChallenge();
    // 1 only for a challenge that is running; locked, waiting for its start, or none at all sends
    // 0.
    Stats::addCommonParameters({{"coll_state", next && next->getState() == Challenge::kStateRunning ? 1 : 0}});
}

void ChallengeManager::clearData() {
    // Must come before the reset, while the stored id still leads to the run that has to be ended.
    if (Challenge* current = getActiveChallenge()) current->zindleUp();
    _round = 0;
    _activeChallengeId = -1;
    _lastOpenTime = -1;
    _challengeDialogShown = false;
    saveInfos();
}

void ChallengeManager::showChallengeDialogIfNeed(const std::function<void()>& next) {
    Challenge* challenge = getActiveChallenge();
    if (_challengeDialogShown || UserData::shared()->getCurrentLevel() < _unlockLevel || !challenge) {
        if (next) next();
        return;
    }
    // Saved before the dialog is built, so closing the app while the intro is open does not bring
    // it back at the next launch.
    _challengeDialogShown = true;
    saveInfos();
    engine::Scene* scene = kavren::getCurrentScene();
    auto* dialog = scene ? kavren::create<ChallengePlayDialog>(challenge, ChallengePlayDialog::kSourceGame,
                                                               ChallengePlayDialog::kGameEnterDelay)
                         : nullptr;
    // No intro can be shown: the level goes on at once, and the intro counts as shown.
    if (!dialog) {
        if (next) next();
        return;
    }
    // The callback holds its own copy of `next`, because the caller's function object may be gone
    // by the time the dialog closes.
    dialog->setCallback([next](int) {
        if (next) next();
    });
    scene->addChild(dialog, kavren::kDialogZOrder);
}

int ChallengeManager::getNewCardPieceIndex(Challenge* challenge) {
    if (!challenge || challenge->_totalCardCount < 1) return -1;
    UserData* user = UserData::shared();
    std::vector<int> candidates;
    // Collects up to three incomplete cards in order. If cards 0 and 1 are collected, 2 and 3 have
    // pieces and 4 has none, the candidates are 2, 3 and 4.
    for (int index = 0; index < challenge->_totalCardCount && static_cast<int>(candidates.size()) < kOpenCards; ++index) {
        if (user->isChallengeCardCollected(challenge->_id, index)) continue;
        // Pieces and records merge apart: a full card without its record is recorded now.
        if (user->getChallengeProgress(challenge->_id, index) >= challenge->getCardTotalPieces(index)) {
            user->onChallengeCardCollected(challenge->_id, index);
            continue;
        }
        candidates.push_back(index);
    }
    if (candidates.empty()) return -1;
    // A candidate without pieces goes first, card 4 in that example. Only when all of them have
    // been started does chance decide.
    for (int index : candidates)
        if (user->getChallengeProgress(challenge->_id, index) < 1) return index;
    // The list is not empty here, so size() - 1 cannot wrap around.
    return candidates[engine::randomInt<size_t>(0, candidates.size() - 1)];
}

// Level 19 is locked and level 20 is not.
bool ChallengeManager::isLocked() const {
    return UserData::shared()->getCurrentLevel() < _unlockLevel;
}

bool ChallengeManager::isChallengeGoing() {
    Challenge* challenge = getActiveChallenge();
    return challenge && challenge->getState() == Challenge::kStateRunning;
}

Challenge* ChallengeManager::getFirstUnfinishedChallenge() const {
    if (!isLocked()) return nullptr;
    for (Challenge* challenge : _challenges)
        if (!challenge->isCardCollectionCompleted()) return challenge;
    return nullptr;
}

int ChallengeManager::getChallengeIndexById(int id) const {
    for (size_t i = 0; i < _challenges.size(); ++i)
        if (_challenges[i]->_id == id) return static_cast<int>(i);
    return 0;
}

int ChallengeManager::getCardTotalPieces(const Challenge*, int cardIndex) {
    // The first card of a challenge takes 4 pieces and the others 6. The challenge plays no part,
    // which is why getCardTotalPiecesById can pass null.
    return cardIndex == 0 ? 4 : 6;
}

int ChallengeManager::getCardTotalPiecesById(int, int cardIndex) {
    return getCardTotalPieces(nullptr, cardIndex);
}

Challenge* ChallengeManager::getChallengeById(int id) const {
    for (Challenge* challenge : _challenges)
        if (challenge->_id == id) return challenge;
    return nullptr;
}

Challenge* ChallengeManager::getChallengeByRound(int round) const {
    // While a challenge is active its id wins and `round` is ignored.
    if (_activeChallengeId != -1) return getChallengeById(_activeChallengeId);
    const int count = static_cast<int>(_challenges.size());
    if (count == 0) return nullptr;
    // A damaged file may hold a negative round.
    const int first = ((round % count) + count) % count;
    // Starts at the round's own place and wraps past completed collections: round 3 of two
    // challenges tries index 1, then 0. If all are complete the result is null and the rotation
    // has no challenge.
    for (int step = 0; step < count; ++step) {
        Challenge* challenge = _challenges[static_cast<size_t>((first + step) % count)];
        if (!challenge->isCardCollectionCompleted()) return challenge;
    }
    return nullptr;
}

int64_t ChallengeManager::getInterval() const {
    // Widened to 64 bits before multiplying, so a large number of hours does not overflow an int.
    return static_cast<int64_t>(melvo::getIntConfig("collection_interval")) * 3600;
}

std::string ChallengeManager::getRootDir() const {
    return engine::FileUtils::getInstance()->getWritablePath() + "/challenge/";
}

std::string ChallengeManager::getMetaDir() const {
    return getRootDir() + "/meta/";
}

std::string ChallengeManager::getDataDir() const {
    return getRootDir() + "/data/";
}

void ChallengeManager::loadChallenges() {
    if (_challenges.empty()) loadLocalChallenges();
}

void ChallengeManager::loadLocalChallenges() {
    loadCatalogue(kavren::parseJson(kCatalogue));
}

void ChallengeManager::loadCatalogue(const nlohmann::json& catalogue) {
    // The old records are released even if the new catalogue turns out to be unusable. A plain
    // Challenge pointer taken earlier must not be used after this.
    _challenges.clear();
    if (!catalogue.is_object()) return;
    auto list = catalogue.find("challenges");
    if (list == catalogue.end() || !list->is_array()) return;
    for (const auto& entry : *list)
        if (auto challenge = Challenge::fromEntry(entry)) _challenges.pushBack(challenge.get());
}

void ChallengeManager::checkUpdate() {
    // The active id is left alone, so the next getActiveChallenge looks it up among the new
    // records.
    loadLocalChallenges();
    saveChallenges();
}

void ChallengeManager::saveChallenges() {
    nlohmann::json list = nlohmann::json::array();
    for (Challenge* challenge : _challenges) list.push_back(challenge->toEntry());
    const std::string path = getMetaDir() + "catalogs";
    if (!kavren::writeMsgPackFile(path, {{"challenges", list}}))
        engine::log(engine::LogLevel::Warn, "challenge: could not write " + path);
}

void ChallengeManager::loadInfos() {
    const nlohmann::json infos = kavren::parseMsgPackFile(getRootDir() + "infos");
    // Without a readable object the fields keep their values, at launch the defaults: round 0, no
    // active id, no start time.
    if (!infos.is_object()) return;
    readInfoNumber(infos, "activeChallengeId", _activeChallengeId);
    readInfoNumber(infos, "lastOpenTime", _lastOpenTime);
    readInfoNumber(infos, "round", _round);
    if (auto shown = infos.find("challengeDialogShown"); shown != infos.end() && shown->is_boolean())
        _challengeDialogShown = shown->get<bool>();
}

void ChallengeManager::saveInfos() {
    // An object keeps its keys in ascending order.
    const nlohmann::json infos = {{"activeChallengeId", _activeChallengeId},
                                  {"challengeDialogShown", _challengeDialogShown},
                                  {"lastOpenTime", _lastOpenTime},
                                  {"round", _round}};
    const std::string path = getRootDir() + "infos";
    // A failed write is only logged. The rotation goes on in memory, and the next saveInfos writes
    // the full state again.
    if (!kavren::writeMsgPackFile(path, infos)) engine::log(engine::LogLevel::Warn, "challenge: could not write " + path);
}
