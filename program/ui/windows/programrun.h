// The program from start-up to shut-down.
#pragma once

class TProgramApplication;

// Exit code: 0 after the main window closed, or when another program already runs on the data folder;
// 1 after a fatal start-up failure.
int RunProgram(TProgramApplication& App);
