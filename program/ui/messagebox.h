// The real message box and screen cursor behind the core's MsgBox: a QMessageBox and Qt's override cursor.
#pragma once

// Installs both into the core; call once the QApplication exists. Tests that script the answers put their
// own presenter in front and need not call it.
void InstallPlatformMessageBoxes();
