#pragma once

#include "app/core/error.h"

#include <QString>

/** "Feed speichern unter…": the feed file copied to a place the user chose, one step at a time so that a window
 *  can retry or skip the step that failed. */
namespace FeedCopy {

enum class Step {
    CheckSame,   // source and target are not one file
    CheckExists, // nothing of the user's is at the target yet
    Copy,        // the bytes written whole to the target
};

inline constexpr Step kSteps[] = {Step::CheckSame, Step::CheckExists, Step::Copy};

/** Runs one step; the error's cause says why it failed (SameFile, TargetExists, FileNotFound, PathNotFound …). */
Result run(Step step, const QString &source, const QString &target);

} // namespace FeedCopy
