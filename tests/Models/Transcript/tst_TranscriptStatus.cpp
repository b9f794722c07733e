/*
 * Checks which status rows and banners a chat shows for a given state. Each table row holds the
 * state as a struct of flags, TranscriptStatus::of() derives the status, and the test writes it as
 * six characters, a letter where a part shows and a dot where it does not. One string thus checks
 * what must be hidden as well.
 */
#include "Models/Transcript/TranscriptStatus.h"

#include <QTest>

// Lets QVariant hold the struct, which is how addColumn() and QFETCH carry it. The macro
// specialises a template and so stands outside the class.
Q_DECLARE_METATYPE(TranscriptStatus::Chat)

class TestTranscriptStatus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void visibility_data()
    {
        QTest::addColumn<TranscriptStatus::Chat>("chat");
        // loading, empty, starting card, typing, reconnect, error
        QTest::addColumn<QString>("expected");

        using Chat = TranscriptStatus::Chat;
        // thinking, background run, reconnecting, loaded, reconciled, messages, error, running last row
        QTest::newRow("history not loaded") << Chat{false, false, false, false, false, false, false, false} << "L.....";
        QTest::newRow("loaded, empty, not reconciled") << Chat{false, false, false, true, false, false, false, false}
                                                       << "L.....";
        QTest::newRow("confirmed empty") << Chat{false, false, false, true, true, false, false, false} << ".E....";
        // An empty chat needs both flags: loaded without reconciled, or reconciled without loaded,
        // still shows the loading row.
        QTest::newRow("not loaded but reconciled") << Chat{false, false, false, false, true, false, false, false}
                                                   << "L.....";
        QTest::newRow("messages") << Chat{false, false, false, true, true, true, false, false} << "......";
        // Thinking takes the place of the loading row, even though the history is not loaded.
        QTest::newRow("thinking in an empty chat") << Chat{true, false, false, false, false, false, false, false}
                                                   << "...T..";
        QTest::newRow("background run") << Chat{true, true, false, true, true, true, false, false} << "..S...";
        QTest::newRow("running last row") << Chat{true, false, false, true, true, true, false, true} << "......";
        // A running last row already shows the work, so neither the card nor the typing row
        // appears.
        QTest::newRow("running row, background run") << Chat{true, true, false, true, true, true, false, true}
                                                     << "......";
        QTest::newRow("both banners") << Chat{false, false, true, true, true, true, true, false} << "....RX";
    }
    void visibility()
    {
        QFETCH(TranscriptStatus::Chat, chat);
        QFETCH(QString, expected);
        const TranscriptStatus s = TranscriptStatus::of(chat);
        // The position identifies the part, so the appends below must keep the order of the legend
        // in the table.
        const auto mark = [](bool on, char c) { return on ? QLatin1Char(c) : QLatin1Char('.'); };
        QString got;
        got += mark(s.loadingRow, 'L');
        got += mark(s.emptyRow, 'E');
        got += mark(s.startingWorkCard, 'S');
        got += mark(s.typingRow, 'T');
        got += mark(s.reconnectBanner, 'R');
        got += mark(s.errorBanner, 'X');
        QCOMPARE(got, expected);
    }
};

QTEST_GUILESS_MAIN(TestTranscriptStatus)
#include "tst_TranscriptStatus.moc"
