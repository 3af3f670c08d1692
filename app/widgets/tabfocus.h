#pragma once

class QAbstractScrollArea;

namespace TabFocus {

/**
 * Tab and Shift+Tab move the focus out of a multi-line box (QPlainTextEdit or QTextEdit), as in every form of
 * the program; where the window has no other control to go to they do nothing. A tab character is never typed.
 */
void moveOnByTab(QAbstractScrollArea *box);

} // namespace TabFocus
