// A shown offers list frame over the small in-memory account, with the built-in texts, the Polish
// locale, a clock the test sets, and the fake retrieval, client and windows of listfixture.h.
#pragma once

#include "../app/apptesting.h"
#include "listfixture.h"
#include "offerslistframe.h"
#include "offerslistmodel.h"
#include "textmilllink.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

class ListFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        UseTemporaryFolders(FRoot);
        BindBuiltInShell();
        // Clipboard entries read from JSON filter their texts through the string library.
        if (!TextMillBound())
            InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        Clock::SetSource([this] { return Now; });
        Frame = std::make_unique<TOffersListFrame>();
        Frame->Retriever = &Retriever;
        Frame->Client = &Client;
        // The tests tick the timers themselves.
        Frame->AutoDateTimer->stop();
        Frame->InitControls();
        Frame->resize(900, 600);
        Frame->show();
    }
    void TearDown() override {
        Frame.reset();
        Clock::SetSource({});
        QLocale::setDefault(QLocale::c());
    }

    // Lists the profile's offers (or the clipboard) of the day the clock stands on.
    void ShowData() {
        Frame->Profile = Data.Profile;
        Frame->ClipboardItems = Data.Account->Clipboard;
        Frame->RebuildList();
    }
    void Select(int Row) {
        Frame->ListView->selectionModel()->setCurrentIndex(
            Frame->Model()->index(Row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    std::vector<uint32_t> ListedIds() {
        std::vector<uint32_t> ids;
        for (int i = 0; i < Frame->Model()->rowCount(); ++i)
            ids.push_back(Frame->Model()->data(Frame->Model()->index(i, 0)).toString().toUInt());
        return ids;
    }
    template <class T = QWidget> T* Find(const char* Name) { return Frame->findChild<T*>(QString::fromLatin1(Name)); }

    QTemporaryDir FRoot;
    QDateTime Now{QDate(2026, 12, 12), QTime(10, 0)};
    TListData Data;
    TFakeRetriever Retriever;
    TFakeClient Client;
    TFakeDialogs Dialogs;
    std::unique_ptr<TOffersListFrame> Frame;
};
