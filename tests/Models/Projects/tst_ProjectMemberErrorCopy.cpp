/*
 * Checks how ProjectMemberErrorCopy chooses between a message and a code. The rows go through the
 * choice in order: a usable message wins, a blank or bare HTTP status message falls back to the
 * code, and a missing or unknown code ends in the general sentence. Both inputs may be absent,
 * which the table expresses with invalid variants that the test turns into empty optionals.
 */
#include "Models/Projects/ProjectMemberErrorCopy.h"

#include <QTest>

// The texts of a refused roster change: the service's own words where it gave some, else
// the sentence for its code.
class TestProjectMemberErrorCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<QVariant>("code");    // invalid: no code
        QTest::addColumn<QVariant>("message"); // invalid: no message
        QTest::addColumn<QString>("text");
        const QVariant none;
        // Shared by the two rows that fall back to the code "limit", so both must reach the same
        // sentence.
        const QString full = QStringLiteral("This project is full (25 participants). Remove someone before adding another.");
        QTest::newRow("the service's words, trimmed") << QVariant(QStringLiteral("limit"))
                                                       << QVariant(QStringLiteral("  Room for one more.\n")) << "Room for one more.";
        QTest::newRow("a bare status gives way to the code")
            << QVariant(QStringLiteral("limit")) << QVariant(QStringLiteral("HTTP 409")) << full;
        // The message has to be trimmed before it is tested for a status; otherwise the two
        // leading blanks would hide "HTTP 409" and it would be shown to the user.
        QTest::newRow("a status after blanks gives way as well")
            << QVariant(QStringLiteral("limit")) << QVariant(QStringLiteral("  HTTP 409")) << full;
        // This text also begins with the letters HTTP, so a test for those four letters alone
        // would throw away a real message.
        QTest::newRow("a message that only mentions HTTP is the service's")
            << QVariant(QStringLiteral("limit")) << QVariant(QStringLiteral("HTTPS is required")) << "HTTPS is required";
        QTest::newRow("blank words") << QVariant(QStringLiteral("already_in_project")) << QVariant(QStringLiteral(" \t\n"))
                                     << "Already in this project.";
        QTest::newRow("archived") << QVariant(QStringLiteral("archived")) << none
                                  << "This project is archived — reactivate it before adding participants.";
        // The message here is present but empty, and it gives way to the code just as a missing
        // one does. Both archive codes share one sentence.
        QTest::newRow("project_archived") << QVariant(QStringLiteral("project_archived")) << QVariant(QString())
                                          << "This project is archived — reactivate it before adding participants.";
        QTest::newRow("member_of_team") << QVariant(QStringLiteral("member_of_team")) << none
                                        << "This employee works in a team — add the whole team instead.";
        QTest::newRow("tasks_running")
            << QVariant(QStringLiteral("tasks_running")) << none
            << "This participant has a running project task. Wait for it to finish or cancel it first.";
        QTest::newRow("not_found") << QVariant(QStringLiteral("not_found")) << none
                                   << "That employee or team no longer exists — refresh the list.";
        QTest::newRow("add_existing_disabled")
            << QVariant(QStringLiteral("add_existing_disabled")) << none
            << "This build of the app is newer than the server. Try again after the next deploy.";
        QTest::newRow("a code is compared exactly") << QVariant(QStringLiteral("LIMIT")) << none
                                                    << "Something went wrong. Try again.";
        // Codes without a sentence of their own end in the general text, so the raw code is not
        // shown.
        QTest::newRow("an unknown code") << QVariant(QStringLiteral("member_in_other_project")) << none
                                         << "Something went wrong. Try again.";
        QTest::newRow("nothing at all") << none << none << "Something went wrong. Try again.";
    }
    void texts()
    {
        QFETCH(QVariant, code);
        QFETCH(QVariant, message);
        QFETCH(QString, text);
        // Only an invalid variant becomes nullopt. A valid variant with an empty string stays an
        // optional that holds empty text, which keeps the missing and the empty message apart as
        // inputs.
        auto optional = [](const QVariant& v) { return v.isValid() ? std::optional(v.toString()) : std::nullopt; };
        QCOMPARE(ProjectMemberErrorCopy::message(optional(code), optional(message)), text);
    }
};

QTEST_GUILESS_MAIN(TestProjectMemberErrorCopy)
#include "tst_ProjectMemberErrorCopy.moc"
