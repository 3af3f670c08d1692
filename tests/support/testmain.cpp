#include "testenv.h"

#include "app/uienvironment.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test process gets its own program folder and settings folder.
int main(int argc, char **argv)
{
    QTemporaryDir root;
    TestEnv::setRoot(root.path());
    qputenv("KURIANDO_HOME", (root.path() + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/data")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The tests meet the windows with the German texts and icons a user sees.
    UiEnvironment::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
