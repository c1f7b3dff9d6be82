// The program's entry point. It takes no arguments.
#include "programapplication.h"
#include "programrun.h"

int main(int argc, char** argv) {
    // The windows size and paint themselves for the screen's pixels per inch, with bitmaps drawn for
    // each density; Qt's own scaling would instead stretch the smallest ones.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    TProgramApplication app(argc, argv);
    return RunProgram(app);
}
