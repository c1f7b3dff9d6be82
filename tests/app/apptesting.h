// Seams shared by the tests of this folder: data and config folders inside a temporary folder, and
// message boxes that record what they would show and answer from a script.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <vector>

// Points XDG_DATA_HOME and XDG_CONFIG_HOME into Root ("data", "config").
void UseTemporaryFolders(const QTemporaryDir& Root);

// Binds the built libwordhall.so and makes the built-in Polish shell the active one, as start-up does.
void BindBuiltInShell();

// Puts back what the program keeps for the whole process, as a fresh start finds it: no windows, an empty
// archive, default settings, a signed-out client of the build's service, an idle retrieval, an event log
// made anew in the next data folder, the system clock, no injected density, no override cursor, the
// installed message box and the default actions of the session's signals. The app tests run it before and after every
// case, so their cases also pass when they all run in one process.
void ResetProgramState();

// The program's twelve windows made, translated by the built-in shell and given their own controls, in
// start-up's order; the translation library knows the application object, as in the program.
void CreateProgramWindows();
// Frees the program's windows and forgets them (the window pointers are null afterwards).
void DestroyProgramWindows();

class TScriptedMessages {
public:
    struct Shown {
        QString Text;
        int Flags;
    };

    // Installs itself as the message-box presenter until destroyed. Without a scripted answer a box
    // answers Fallback; with AnswersRequired a box nobody scripted is a test failure.
    explicit TScriptedMessages(bool AnswersRequired = false, int Fallback = 1);
    ~TScriptedMessages();
    TScriptedMessages(const TScriptedMessages&) = delete;
    TScriptedMessages& operator=(const TScriptedMessages&) = delete;

    std::deque<int> Answers;
    std::vector<Shown> Messages;

private:
    bool FAnswersRequired;
    int FFallback;
};
