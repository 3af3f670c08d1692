#include "testenv.h"

#include "app/ui/uienvironment.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every window test process gets its own program folder and settings folder.
int main(int argc, char **argv)
{
    QTemporaryDir root;
    TestEnv::prepareProcess(root.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The tests meet the windows with the German texts and icons a user sees.
    UiEnvironment::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
