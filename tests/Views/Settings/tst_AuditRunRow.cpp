// One run of the audit log as its row shows it: the dot's colour (the status compared exactly),
// the status capitalised word by word, the error (two lines at most) or else the trigger
// under it, and the time it finished, else started, else was created.

#include "TestSupport.h"

#include "Views/Settings/AuditRunRow.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/Theme.h"

#include <QLabel>
#include <QLocale>
#include <QTest>

#include <ctime>

namespace {

// Checks how one workflow run becomes a row of the audit log. Most tests put the same run through
// a static function of AuditRunRow and through a row built from it, so the computed value and the
// label on show are held to one expectation. The two builders below make the inputs: a null
// pointer gives a missing field, while an empty string gives a field that is present but empty,
// and several cases turn on that difference. Time zone and locale are fixed before the tests, as
// the expected times are literal texts.
std::optional<QString> text(const char* value)
{
    return value ? std::optional(QString::fromUtf8(value)) : std::nullopt;
}

// Without an argument the run has no status; the tests then set just the fields they are about.
WorkflowRun run(const char* status = nullptr)
{
    WorkflowRun r;
    r.id = QStringLiteral("run-1");
    r.status = text(status);
    return r;
}

} // namespace

class TestAuditRunRow : public QObject {
    Q_OBJECT
public:
    static void initMain()
    {
        // Set before the application exists, so that local time is UTC from the start: an input of
        // 14:03Z has to be shown as 14:03 on any host.
        qputenv("TZ", "UTC");
        // Makes the C library read the changed variable.
        tzset();
    }

private Q_SLOTS:
    // Keeps the host's own language and date conventions out of the expected texts.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void dotColourAndStatusText_data()
    {
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("colour");
        // Takes plain C strings so that a null status can pass through as a missing one. The texts
        // are decoded as UTF-8, which the accented case needs.
        const auto row = [](const char* name, const char* status, const char* shown, const char* colour) {
            QTest::newRow(name) << text(status) << QString::fromUtf8(shown) << QString::fromUtf8(colour);
        };
        row("completed", "completed", "Completed", "success");
        row("succeeded", "succeeded", "Succeeded", "success");
        row("success", "success", "Success", "success");
        row("failed", "failed", "Failed", "danger");
        row("error", "error", "Error", "danger");
        row("running", "running", "Running", "warning");
        row("queued", "queued", "Queued", "warning");
        row("pending", "pending", "Pending", "warning");
        // The colour words are matched exactly, case included.
        row("Success", "Success", "Success", "faint");
        // The text is normalised although the colour is not: "FAILED" reads "Failed" but matches
        // no colour word, so its dot stays faint.
        row("FAILED", "FAILED", "Failed", "faint");
        row("cancelled", "cancelled", "Cancelled", "faint");
        row("canceled", "canceled", "Canceled", "faint");
        // A missing status gets a word of its own, while the empty one in the next row stays
        // empty.
        row("missing", nullptr, "Unknown", "faint");
        row("empty", "", "", "faint");
        // Underscores stay; every word between spaces, tabs or line ends is capitalised.
        row("underscored", "not_started", "Not_started", "faint");
        // The first letter is raised and the rest lowered, so "wAITING" becomes "Waiting"; the tab
        // between the words stays a tab.
        row("words", "wAITING for\tAPPROVAL", "Waiting For\tApproval", "faint");
        row("a word that begins with a mark", "éTAPE deux", "Étape Deux", "faint");
    }
    void dotColourAndStatusText()
    {
        QFETCH(std::optional<QString>, status);
        QFETCH(QString, shown);
        QFETCH(QString, colour);
        // The table names colours by word, which keeps its rows readable; here the words become
        // theme tokens.
        const QHash<QString, ThemeColor> tokens{{"success", Theme::success},
                                                {"danger", Theme::danger},
                                                {"warning", Theme::warning},
                                                {"faint", Theme::textFaint}};
        QCOMPARE(AuditRunRow::dotColor(status), tokens.value(colour));
        WorkflowRun r = run();
        r.status = status;
        AuditRunRow shownRow(r, false);
        // The accessor returns a more general label type, and the cast reaches the text before any
        // clamping.
        QCOMPARE(static_cast<ClampedLabel*>(shownRow.statusLabel())->fullText(), shown);
        QCOMPARE(shownRow.shownDotColor(), tokens.value(colour));
    }

    // The second line: a non-empty error (red, two lines at most) over the trigger, the
    // trigger's underscores as spaces with its case kept, else none.
    void secondLine_data()
    {
        QTest::addColumn<std::optional<QString>>("error");
        QTest::addColumn<std::optional<QString>>("trigger");
        QTest::addColumn<QString>("shown"); // "" for no line
        QTest::addColumn<bool>("isError");
        QTest::newRow("both: the error") << text("Timed out") << text("manual_run") << "Timed out" << true;
        // An empty error counts as none, so it does not hide the trigger.
        QTest::newRow("empty error: the trigger") << text("") << text("manual_run") << "manual run" << false;
        // Each underscore becomes one space, so the double one leaves two spaces before "nightly".
        QTest::newRow("trigger only") << text(nullptr) << text("Cron_Job__nightly") << "Cron Job  nightly" << false;
        QTest::newRow("empty trigger") << text(nullptr) << text("") << "" << false;
        QTest::newRow("neither") << text(nullptr) << text(nullptr) << "" << false;
    }
    void secondLine()
    {
        QFETCH(std::optional<QString>, error);
        QFETCH(std::optional<QString>, trigger);
        QFETCH(QString, shown);
        QFETCH(bool, isError);
        // The status is "failed" in every case, including those without an error, so the error
        // field and not the status decides the line.
        WorkflowRun r = run("failed");
        r.errorMessage = error;
        r.triggerType = trigger;
        const std::optional<AuditRunRow::Detail> detail = AuditRunRow::detail(r);
        QCOMPARE(detail.has_value(), !shown.isEmpty());
        AuditRunRow row(r, false);
        // Without a detail the row makes no label at all, and the accessor gives null.
        QCOMPARE(row.detailLabel() != nullptr, !shown.isEmpty());
        // With nothing to show there is neither a detail nor a label to look into below.
        if (!detail)
            return;
        QCOMPARE(detail->text, shown);
        QCOMPARE(detail->isError, isError);
        auto* label = static_cast<ClampedLabel*>(row.detailLabel());
        QCOMPARE(label->fullText(), shown);
        // A theme token stands for a colour per theme; current() gives the one in force, which is
        // what the label holds.
        QCOMPARE(label->color(), (isError ? Theme::danger : Theme::textSecondary).current());
    }

    // A long error is cut after its second line.
    void aLongErrorTakesTwoLines()
    {
        WorkflowRun r = run("failed");
        r.errorMessage = QStringLiteral("The supplier's order page did not load after three tries, so the stock levels "
                                        "were not updated and the morning summary went out without them, again, as "
                                        "it did yesterday and the day before that.");
        AuditRunRow row(r, false);
        // The width decides where the text wraps: it must be narrow enough for the message to need
        // more than two lines.
        row.resize(360, 200);
        row.show();
        // The lines are known only once the row has been laid out at its real width.
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const QStringList lines = static_cast<ClampedLabel*>(row.detailLabel())->shownLines();
        QCOMPARE(lines.size(), 2);
        // The ellipsis (U+2026) shows that the text was cut and did not just happen to fit two
        // lines.
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
    }

    // The time: finished, else started, else created; "—" without any; a text that is no time
    // as it came.
    void timeFallsBack_data()
    {
        QTest::addColumn<std::optional<QString>>("finished");
        QTest::addColumn<std::optional<QString>>("started");
        QTest::addColumn<std::optional<QString>>("created");
        QTest::addColumn<QString>("shown");
        // The three times differ, so the text shown tells which field it came from. The start also
        // carries a fraction of a second, which has to parse as well.
        const auto finished = text("2026-12-27T14:03:00Z");
        const auto started = text("2026-12-27T14:01:00.250Z");
        const auto created = text("2026-12-26T09:58:00Z");
        QTest::newRow("all three") << finished << started << created << "27 Dec, 14:03";
        QTest::newRow("started and created") << text(nullptr) << started << created << "27 Dec, 14:01";
        QTest::newRow("created only") << text(nullptr) << text(nullptr) << created << "26 Dec, 09:58";
        QTest::newRow("none") << text(nullptr) << text(nullptr) << text(nullptr) << "—";
        // A finish that is there but empty is still the one shown.
        QTest::newRow("empty finish") << text("") << started << created << "—";
        // A finish that cannot be read as a time does not fall back to the start either; only a
        // missing one does.
        QTest::newRow("no time") << text("last week") << started << created << "last week";
    }
    void timeFallsBack()
    {
        QFETCH(std::optional<QString>, finished);
        QFETCH(std::optional<QString>, started);
        QFETCH(std::optional<QString>, created);
        QFETCH(QString, shown);
        WorkflowRun r = run("completed");
        r.finishedAt = finished;
        r.startedAt = started;
        r.createdAt = created;
        QCOMPARE(AuditRunRow::timeText(r), shown);
        QCOMPARE(AuditRunRow(r, false).timeLabel()->text(), shown);
    }

    // Outside text stays text.
    void serviceTextIsPlain()
    {
        // QLabel's default format guesses whether a text is markup and would render tags like
        // these, so both labels have to be set to plain text.
        WorkflowRun r = run("<b>done</b>");
        r.errorMessage = QStringLiteral("<img src=\"file:///etc/passwd\">");
        AuditRunRow row(r, true);
        QCOMPARE(row.statusLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(row.detailLabel()->textFormat(), Qt::PlainText);
        // The second constructor argument asks for the divider; this is the only row here built
        // with it.
        QVERIFY(row.isDivided());
    }
};

QTEST_MAIN(TestAuditRunRow)
#include "tst_AuditRunRow.moc"
