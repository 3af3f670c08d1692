#include "testenv.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every core test process gets its own program folder and settings folder, and no GUI.
int main(int argc, char **argv)
{
    QTemporaryDir root;
    TestEnv::prepareProcess(root.path());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
