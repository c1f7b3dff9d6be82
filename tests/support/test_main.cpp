// Test entry point: every test executable runs with a QApplication, as the program does. The areas below the
// user interface run with a QGuiApplication instead, so that they cannot come to depend on Qt Widgets; the
// program's windows run with the program's own application object.
#if defined(TAVRINO_TEST_WITHOUT_WIDGETS)
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#elif defined(TAVRINO_TEST_PROGRAM_APPLICATION)
#include "programapplication.h"
using TTestApplication = TProgramApplication;
#else
#include <QApplication>
using TTestApplication = QApplication;
#endif
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
