#pragma once
// The mini event's guide, opened by its badge (source 2: a result dialog) after a delay. Until the
// mini events are built it is an empty dimmer that a touch outside or the back key closes.
// Main thread only.
#include <string>

#include "framework/dialog/DialogBase.h"

class MiniEventGuideDialog : public kavren::DialogBase {
public:
    static constexpr int kSourceDone = 2;

    MiniEventGuideDialog() = default;
    std::string getDescription() const override { return "MiniEventGuideDialog"; }

    bool init(int source, float delay);
    using kavren::DialogBase::init;

    int getSource() const { return _source; }

private:
    int _source = 0;
};
