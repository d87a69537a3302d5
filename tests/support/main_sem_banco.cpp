// Test main of the programs of pure code: an application object for fonts
// and pictures (offscreen platform), then every test. No database is created
// and no server is needed, so `ctest -L sem_banco` runs these anywhere.
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
