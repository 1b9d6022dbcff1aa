#pragma once
// The out-of-hearts dialog of a special play (see FailDialogBase): "btn_ad" asks for the rewarded
// video of placement 13, whose first reward revives (hearts 1, result 1, the dialog closes);
// "btn_retry" starts the play over on the same data (result 2) and the dialog closes: the play
// scene restarts the puzzle in place, no loader is made. Main thread only.
#include <string>

#include "Classes/FailDialogBase.h"
#include "Classes/SpecialGameData.h"
#include "engine/base/Ref.h"

class SpecialFailDialog : public FailDialogBase {
public:
    static constexpr int kRevivePlacement = 13;

    SpecialFailDialog() : FailDialogBase(kRevivePlacement) {}
    ~SpecialFailDialog() override;
    std::string getDescription() const override { return "SpecialFailDialog"; }

    // `data` is retained until the dialog is destroyed.
    bool init(SpecialGameData* data);
    using kavren::DialogBase::init;

    SpecialGameData* getData() const { return _data.get(); }

protected:
    void setPlayHearts(int hearts) override;
    void restartPlay() override;
    void continueAfterRetry() override;

private:
    engine::RefPtr<SpecialGameData> _data;
};
