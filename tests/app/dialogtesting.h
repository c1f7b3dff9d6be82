// The set-up the dialog tests share: temporary data and config folders, the built-in shell and the string
// library bound as at start-up, windows laid out at 96 pixels per inch, scripted message boxes, and a
// helper that acts inside a modal loop.
#pragma once

#include "apptesting.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir FRoot;
    TScriptedMessages FBoxes{true};
};

// Runs Act as soon as the event loop runs again: inside the modal loop of the window about to be shown.
void WhenModal(std::function<void()> Act);
