#pragma once
// The dialog of a level whose hearts ran out (see FailDialogBase): "btn_ad" asks for the rewarded
// video of placement 7, whose reward revives (the data's hearts become 1, result 1, the dialog
// closes); "btn_retry" restarts the stage (result 2) under a new level loader on the same
// GameData, and the dialog goes with the old scene. Main thread only.
#include <string>

#include "Classes/FailDialogBase.h"
#include "Classes/GameData.h"
#include "engine/base/Ref.h"

class FailDialog : public FailDialogBase {
public:
    static constexpr int kRevivePlacement = 7;

    FailDialog() : FailDialogBase(kRevivePlacement) {}
    ~FailDialog() override;
    std::string getDescription() const override { return "FailDialog"; }

    // `data` is retained; the flag is not used.
    bool init(GameData* data, bool unused = false);
    using kavren::DialogBase::init;

    GameData* getData() const { return _data.get(); }

protected:
    void setPlayHearts(int hearts) override;
    void restartPlay() override;
    // A new level loader on the same data in the current scene; the dialog leaves with the old one.
    void continueAfterRetry() override;

private:
    engine::RefPtr<GameData> _data;
};
