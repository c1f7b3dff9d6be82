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
