// Test main: an application object for the forms (offscreen platform), the
// test program's own fresh database, then every test; a key sent to a
// window that is not active fails the test that sent it.
#include "support/JanelaAtiva.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The screen ctest gives the tests, for a program started by hand.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUORVANE_SOURCE_DIR "/tests/support/tela-1366x768.json");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    VigiaJanelaAtiva vigia;
    app.installEventFilter(&vigia);
    TestDb::prepara();
    return RUN_ALL_TESTS();
}
