#pragma once

#include "app/widgets/coolbar.h"
#include "editor/htmled.h"

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

/** Drives the description editor's control as a user would, waiting for the page's reports. */
namespace HtmledDriver {

constexpr int kWaitMs = 30000;

inline ::testing::AssertionResult waitReady(HTMLed *ed)
{
    if (QTest::qWaitFor([ed] { return ed->IsReady(); }, kWaitMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the editor's page did not take the description over";
}

/** Shows html and waits until the page has it. */
inline ::testing::AssertionResult load(HTMLed *ed, const QString &html)
{
    ed->SetDocumentHTML(html);
    return waitReady(ed);
}

/** Runs a script in the program's world of the page and waits until the page has reported the document after it. */
inline void runAndSettle(HTMLed *ed, const QString &script)
{
    static int token = 0;
    const int mine = ++token;
    bool reached = false;
    const QMetaObject::Connection c = QObject::connect(ed, &HTMLed::CaughtUp, ed, [&](int t) { reached = reached || t == mine; });
    ed->View->page()->runJavaScript(script + QStringLiteral(";kuriando.report(%1);").arg(mine), QWebEngineScript::ApplicationWorld);
    EXPECT_TRUE(QTest::qWaitFor([&] { return reached; }, kWaitMs)) << script.toStdString();
    QObject::disconnect(c);
}

/** Waits until everything asked of the page so far has been reported. */
inline void settle(HTMLed *ed)
{
    runAndSettle(ed, QString());
}

/** Sends key clicks to the view and waits for the given number of changes of the document. */
inline void keys(HTMLed *ed, const std::function<void(QWidget *)> &send, int changes)
{
    ed->View->setFocus();
    QWidget *target = ed->View->focusProxy();
    ASSERT_TRUE(target);
    QSignalSpy spy(ed, &HTMLed::DocumentChanged);
    send(target);
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() >= changes; }, kWaitMs)) << spy.count() << " of " << changes;
    settle(ed);
}

/** Types text at the very start of the description. */
inline void typeAtStart(HTMLed *ed, const QString &text)
{
    keys(ed, [&](QWidget *w) {
        QTest::keyClick(w, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(w, text);
    }, int(text.size()));
}

/** The value of a script run in the program's world of the page. */
inline QVariant evaluate(HTMLed *ed, const QString &script)
{
    QVariant value;
    bool answered = false;
    ed->View->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &v) {
        value = v;
        answered = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, kWaitMs)) << script.toStdString();
    return value;
}

/** Clicks a toolbar button; one that changes the document is waited for. */
inline void click(HTMLed *ed, const QString &key, bool changes = true)
{
    QSignalSpy spy(ed, &HTMLed::DocumentChanged);
    ed->Toolbar->Click(key);
    if (changes) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return spy.count() > 0; }, kWaitMs)) << key.toStdString();
    }
    settle(ed);
}

/** Selects the first word of the description and makes it bold with Ctrl+B. */
inline void boldFirstWord(HTMLed *ed)
{
    keys(ed, [](QWidget *w) {
        QTest::keyClick(w, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
    }, 1);
}

/** Selects the first occurrence of word in the page's text, as a double click on it would. */
inline void selectText(HTMLed *ed, const QString &word)
{
    ed->View->setFocus();
    runAndSettle(ed, QStringLiteral("(function (w) {"
                                    "  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);"
                                    "  for (let n = walker.nextNode(); n; n = walker.nextNode()) {"
                                    "    const i = n.data.indexOf(w);"
                                    "    if (i < 0) continue;"
                                    "    const r = document.createRange(); r.setStart(n, i); r.setEnd(n, i + w.length);"
                                    "    getSelection().removeAllRanges(); getSelection().addRange(r); return;"
                                    "  }"
                                    "})('")
                         + word + QStringLiteral("')"));
}

/** Puts the caret at the end of the description (Ctrl+End). */
inline void caretToEnd(HTMLed *ed)
{
    ed->View->setFocus();
    QTest::keyClick(ed->View->focusProxy(), Qt::Key_End, Qt::ControlModifier);
    settle(ed);
}

} // namespace HtmledDriver
