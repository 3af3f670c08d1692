#pragma once

#include "scriptedseam.h"

#include <QString>

class Form1;

#include <gtest/gtest.h>

/**
 * Fixture for window tests: an empty program folder with its installation data, empty settings,
 * pauses shortened, the scripted seam installed; every window is closed and deleted afterwards.
 */
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** A path below the program folder. */
    static QString home(const QString &relative);
    /** Shows the main window and runs its activation, as a start does. */
    static Form1 *openMainWindow();
    /** Closes every window and runs the deferred deletions. */
    static void closeAllWindows();

    ScriptedSeam seam;
};
