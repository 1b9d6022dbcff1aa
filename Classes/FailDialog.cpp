/*
 * Ties the shared fail dialog to one GameData: hearts, restart and the new loader all go through
 * _data, and each hook does nothing when it is null.
 */
#include "Classes/FailDialog.h"

#include "Classes/GameLoader.h"
#include "framework/base/Kavren.h"

FailDialog::~FailDialog() = default;

bool FailDialog::init(GameData* data, bool) {
    _data = data;
    return initDialog();
}

void FailDialog::setPlayHearts(int hearts) {
    if (_data) _data->setHp(hearts);
}

void FailDialog::restartPlay() {
    if (_data) _data->retry();
}

void FailDialog::continueAfterRetry() {
    engine::Scene* scene = kavren::getCurrentScene();
    if (scene && _data)
        if (auto* loader = kavren::create<GameLoader>(_data.get())) scene->addChild(loader, kavren::kDialogZOrder);
}
