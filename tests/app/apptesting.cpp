// Seams shared by the tests of this folder.
#include "apptesting.h"

#include "appcommons.h"
#include "programresources.h"
#include "wordhalllink.h"

#include <gtest/gtest.h>

void UseTemporaryFolders(const QTemporaryDir& Root) {
    qputenv("XDG_DATA_HOME", Root.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", Root.filePath("config").toLocal8Bit());
}

void BindBuiltInShell() {
    if (!WordhallBound())
        InitWordhallLink(QStringLiteral(TAVRINO_BIN_DIR "/libwordhall.so"));
    WHL_SetResourceModule(ProgramResources::Root);
    WHL_ActivateShell(WHL_CreateNewShell());
    ASSERT_TRUE(WHL_LoadShellRes(ProgramResources::BuiltInShellId));
}

TScriptedMessages::TScriptedMessages(bool AnswersRequired, int Fallback)
    : FAnswersRequired(AnswersRequired), FFallback(Fallback) {
    SetMessageBoxPresenter([this](const QString&, const QString& text, int flags) {
        Messages.push_back({text, flags});
        if (Answers.empty()) {
            if (FAnswersRequired)
                ADD_FAILURE() << "unexpected message: " << qPrintable(text);
            return FFallback;
        }
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    });
}

TScriptedMessages::~TScriptedMessages() {
    SetMessageBoxPresenter({});
}
