#pragma once
// Taps on a dialog's buttons by their layout id, as the player makes them.
#include <gtest/gtest.h>

#include <string>

#include "framework/base/Kavren.h"
#include "framework/dialog/DialogBase.h"
#include "tests/support/EngineTest.h"

namespace kavren::test {

// A tap at the centre of the node with layout id `id` in the dialog's content; the dialog and the
// node must exist.
inline void tapId(DialogBase* dialog, const std::string& id) {
    ASSERT_NE(dialog, nullptr);
    engine::test::EngineTest::tapNode(findChildById(dialog->getContent(), id));
}

}  // namespace kavren::test
