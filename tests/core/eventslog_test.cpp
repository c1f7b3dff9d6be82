// The event log: line format, file placement, failures and concurrent writers.
#include "datetime.h"
#include "eventslog.h"
#include "exception.h"
#include "tempfolders.h"
#include "textmilllink.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The text the fixed clock in EventsLogTest must format to, and the prefix of every expected line.
const QString Stamp = QStringLiteral("2024-03-05 14:07:09");

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The clock source is frozen, so every timestamp equals Stamp. TearDown clears the source and
// frees the text library, so neither carries over into the next test.
class EventsLogTest : public TempFoldersTest {
protected:
    void SetUp() override {
        TempFoldersTest::SetUp();
        Clock::SetSource([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    }
    void TearDown() override {
        Clock::SetSource({});
        FreeTextMill();
    }
};

} // namespace

// A code of 0 leaves out the code part, and any other code writes "Code: n; User message: ". Codes
// print unsigned. A CR LF pair, a lone CR, a lone LF and a NUL each become one blank.
TEST(EventsLogFormat, Lines) {
    struct Case {
        uint32_t code;
        QString message;
        QString line;
    };
    const Case cases[] = {
        {0, QStringLiteral("Connection refused"), Stamp + QStringLiteral(" [error] Connection refused")},
        {7, QStringLiteral("Bad"), Stamp + QStringLiteral(" [error] Code: 7; User message: Bad")},
        {4294967295u, QStringLiteral("x"), Stamp + QStringLiteral(" [error] Code: 4294967295; User message: x")},
        {0, QStringLiteral("one\r\ntwo"), Stamp + QStringLiteral(" [error] one two")},
        // Lone CR and LF become blanks too, so a message cannot start a forged line.
        {0, QStringLiteral("a\nb\rc"), Stamp + QStringLiteral(" [error] a b c")},
        {0, QStringLiteral("x\n2024-01-01 00:00:00 [error] forged"),
         Stamp + QStringLiteral(" [error] x 2024-01-01 00:00:00 [error] forged")},
        {0, QString(), Stamp + QStringLiteral(" [error] ")},
        {3, QStringView(u"a\0b", 3).toString(), Stamp + QStringLiteral(" [error] Code: 3; User message: a b")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatLogLine(Stamp, c.code, c.message), c.line) << c.message.toStdString();
}

// EventsLog() returns one shared log. Each LogError appends a UTF-8 line ending in CR LF, and the
// first call creates the Logs folder and the file.
TEST_F(EventsLogTest, FirstLineCreatesFolderAndFileLaterOnesAppend) {
    ASSERT_EQ(GetTimestamp(), Stamp);
    // The text library is loaded from the build folder before any line is written. The failure
    // test below runs without it.
    InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
    TEventsLog* log = EventsLog();
    ASSERT_EQ(log, EventsLog());
    EXPECT_EQ(log->FileName(), DataFolder() + QStringLiteral("Logs/protocol.log"));
    log->LogError(0, QStringLiteral("Zażółć"));
    log->LogError(12, QStringLiteral("two\r\nlines"));
    const QByteArray expected = Stamp.toUtf8() + " [error] Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n" + Stamp.toUtf8() +
                                " [error] Code: 12; User message: two lines\r\n";
    EXPECT_EQ(ReadAll(log->FileName()), expected);
}

// A separate TEventsLog is used here. Text after a NUL is dropped, "one\0cut" being written as
// "one", and each line still gets its CR LF.
TEST_F(EventsLogTest, EveryAppendedLineEndsEvenWhenItHoldsANul) {
    InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
    TEventsLog log(Root() + QStringLiteral("/Logs/protocol.log"));
    log.AppendLine(log.FileName(), QStringView(u"one\0cut", 7).toString());
    log.AppendLine(log.FileName(), QStringLiteral("two"));
    EXPECT_EQ(ReadAll(log.FileName()), QByteArray("one\r\ntwo\r\n"));
}

// The log's folder would have to sit inside a regular file. AppendLine passes the failure on as an
// Exception, while LogError swallows it.
TEST_F(EventsLogTest, FailuresReachAppendLineCallersButNeverLogErrorCallers) {
    const QString blocked = Root() + QStringLiteral("/blocked");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TEventsLog log(blocked + QStringLiteral("/Logs/protocol.log")); // its folder would have to be inside a file
    EXPECT_THROW(log.AppendLine(log.FileName(), QStringLiteral("x")), Exception);
    EXPECT_NO_THROW(log.LogError(1, QStringLiteral("x")));
}

// Eight threads of 50 lines each give 400 lines. Every line must match the full form, so no line
// is split or mixed with another. Each code equals its thread number plus one, and each thread's
// line numbers appear in rising order.
TEST_F(EventsLogTest, EightThreadsWriteWholeLines) {
    InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
    constexpr int Threads = 8;
    constexpr int LinesEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < LinesEach; ++i)
                EventsLog()->LogError(t + 1, QStringLiteral("thread %1 line %2 żółw").arg(t).arg(i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const QString text = QString::fromUtf8(ReadAll(EventsLog()->FileName()));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The file ends with CR LF, so splitting leaves one empty last element, which is removed
    // before counting.
    ASSERT_EQ(lines.takeLast(), QString());
    ASSERT_EQ(lines.size(), Threads * LinesEach);
    const QRegularExpression form(QStringLiteral("^2024-03-05 14:07:09 \\[error\\] Code: (\\d); User message: "
                                                 "thread (\\d) line (\\d+) żółw$"));
    // One counter per thread, holding the line number expected next from that thread.
    std::vector<int> next(Threads, 0);
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = form.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        const int t = match.captured(2).toInt();
        EXPECT_EQ(match.captured(1).toInt(), t + 1);
        EXPECT_EQ(match.captured(3).toInt(), next[t]++); // each thread's lines in its own order
    }
}
