// A fixture that points the data and configuration folders at a fresh temporary folder.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TempFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(FRoot.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(FRoot.filePath(QStringLiteral("config"))));
    }
    QString Root() const { return FRoot.path(); }
    QString DataFolder() const { return FRoot.filePath(QStringLiteral("data/Tavrino/")); }

private:
    QTemporaryDir FRoot;
};
