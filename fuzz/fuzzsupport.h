// What every fuzz target sets up once per process: an application object and data folders of its own,
// so the event log and the settings file never land in the user's home and never grow without end.
#pragma once

#include <QByteArray>
#include <QString>

// Call from LLVMFuzzerInitialize.
void InitFuzzProcess(int* argc, char*** argv);
// The process's own data folder (the program's folder "Tavrino" below it is made on first use).
QString FuzzDataFolder();
// An abort that names the property that broke, so the fuzzer keeps the input.
[[noreturn]] void FuzzFailure(const char* What, const QByteArray& Detail = QByteArray());
