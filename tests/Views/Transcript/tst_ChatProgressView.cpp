/*
 * Checks how the progress pill turns a status string and a settled flag into one of three states,
 * and how that state picks the wording, the spoken name, the colours, and the spinner or symbol.
 * The table in states_data feeds states(), which builds one pill for each row from the same title.
 * The last test looks at geometry alone, comparing a short pill in a wide row with a long one in a
 * narrow row.
 */
#include "Views/Widgets/ActivitySpinner.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Transcript/ChatProgressView.h"
#include "Views/Widgets/SymbolView.h"

#include <QTest>

// addColumn and QFETCH carry values in a QVariant, so the enum has to be known to the meta-type
// system before the table uses it.
Q_DECLARE_METATYPE(ChatProgressView::State)

namespace {

MessagePresentation step(const QString& title, const QString& status)
{
    MessagePresentation p;
    p.variant = MessageVariant::progress;
    p.title = title;
    p.status = status;
    return p;
}

} // namespace

class TestChatProgressView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void states_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<ChatProgressView::State>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("spoken");
        using S = ChatProgressView::State;
        QTest::newRow("running") << "running" << false << S::active << "Searching the web"
                                 << "In progress: Searching the web";
        // The settled flag overrides "running": the pill counts as done and its title moves to the
        // past tense, though the test passes in "Searching the web" for every row.
        QTest::newRow("running, turn over") << "running" << true << S::done << "Searched the web"
                                            << "Done: Searched the web";
        QTest::newRow("failed") << "failed" << false << S::failed << "Searched the web" << "Failed: Searched the web";
        QTest::newRow("error") << "error" << true << S::failed << "Searched the web" << "Failed: Searched the web";
        // Statuses are matched with case, so "Failed" is not a failure; like the empty status
        // below, it ends as done even while the turn is not settled.
        QTest::newRow("Failed, capitalised") << "Failed" << false << S::done << "Searched the web"
                                             << "Done: Searched the web";
        QTest::newRow("empty") << "" << false << S::done << "Searched the web" << "Done: Searched the web";
    }
    void states()
    {
        QFETCH(QString, status);
        QFETCH(bool, settled);
        QFETCH(ChatProgressView::State, state);
        ChatProgressView pill(step(QStringLiteral("Searching the web"), status), settled);
        QCOMPARE(pill.state(), state);
        // QTEST compares with the named column of the current row, so title and spoken need no
        // QFETCH.
        QTEST(pill.textLabel()->text(), "title");
        QTEST(pill.accessibleName(), "spoken");
        // The spinner must exist in the active state and be null in the other two.
        QCOMPARE(pill.spinner() != nullptr, state == ChatProgressView::State::active);
        const ThemeColor& text = state == ChatProgressView::State::failed ? Theme::danger
            : state == ChatProgressView::State::active                     ? Theme::accent
                                                                           : Theme::textSecondary;
        QCOMPARE(pill.textLabel()->token(), text);
        const ThemeColor& fill = state == ChatProgressView::State::failed ? Theme::dangerSurface
            : state == ChatProgressView::State::active                     ? Theme::infoSurface
                                                                           : Theme::surface;
        // The expected fill is worked out for this very widget, so the check does not fix a colour
        // value or a theme.
        QCOMPARE(pill.pill()->fillColor(), fill.on(&pill));
        // mark() can be null, so its name is read only when there is one.
        if (pill.mark())
            QCOMPARE(pill.mark()->name(), state == ChatProgressView::State::failed
                                              ? QStringLiteral("exclamationmark.triangle.fill")
                                              : QStringLiteral("checkmark.circle.fill"));
    }

    // The pill keeps its own width, centred, and never passes the row; a long title takes
    // at most two lines.
    void widthAndLines()
    {
        ChatProgressView shortPill(step(QStringLiteral("Reading"), QStringLiteral("done")), true);
        shortPill.resize(600, shortPill.heightForWidth(600));
        shortPill.show();
        QVERIFY(shortPill.pill()->width() < 200);
        // Whole pixels may leave one over when the pill is centred. For a width of 101 the spare
        // room is 499, x is 249, and 2 * 249 + 101 = 599 = 600 - 499 % 2; for a width of 100 both
        // sides are 600.
        QCOMPARE(shortPill.pill()->x() * 2 + shortPill.pill()->width(), 600 - (600 - shortPill.pill()->width()) % 2);

        // Twelve copies of the 31-character phrase make 372 characters, enough to push the pill to
        // the full row width of 300 and its text to the line limit.
        ChatProgressView longPill(step(QStringLiteral("Reading the supplier catalogue ").repeated(12), QStringLiteral("done")),
                                  true);
        longPill.resize(300, longPill.heightForWidth(300));
        longPill.show();
        QCOMPARE(longPill.pill()->width(), 300);
        const int line = longPill.textLabel()->fontMetrics().lineSpacing();
        QVERIFY(longPill.textLabel()->height() <= 2 * line);
        // The narrow pill must be higher than the short one, so its text has really wrapped and
        // was not just cut off on one line.
        QVERIFY(longPill.heightForWidth(300) > shortPill.heightForWidth(600));
    }
};

QTEST_MAIN(TestChatProgressView)
#include "tst_ChatProgressView.moc"
