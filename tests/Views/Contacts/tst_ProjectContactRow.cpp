// One person of a project's people book: the assignment control in each of its states (a
// menu only for an explicit can_assign with participants, its label a spinner while busy,
// the assignee or "Assign"; else the assigned label as faint text; else nothing), the menu's
// items and what choosing one asks for, and the lines and their conditions (the badge, the
// pulse in the danger colour when overdue, the dead channels, two profiles of which only web
// addresses are links, the outreach summary only when a counter is not 0, the origin note
// unless the person came from the project itself).

#include "MenuChoice.h"
#include "Models/Contacts/CrmContact.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "Views/Contacts/ProjectContactRow.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QJsonDocument>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

namespace {

const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());

CrmContact contact(const QByteArray& json)
{
    return CrmContact::fromJson(QJsonDocument::fromJson(json).object());
}

QList<ProjectContactsPage::Assignee> participants()
{
    return {{QStringLiteral("a1"), QStringLiteral("Growth Lead")}, {QStringLiteral("a2"), QStringLiteral("R&D")}};
}

} // namespace

class TestProjectContactRow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { AddressOpener::setOpener({}); }

    void theAssignmentControl_data()
    {
        QTest::addColumn<QByteArray>("person");
        QTest::addColumn<bool>("withParticipants");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("shows"); // "menu:<label>", "spinner", "faint:<label>", "nothing"
        QTest::newRow("can assign, nobody holds") << QByteArray(R"({"id": "p", "can_assign": true})") << true << false
                                                  << "menu:Assign";
        QTest::newRow("can assign, held") << QByteArray(R"({"id": "p", "can_assign": true, "assigned_label": "Growth Lead"})")
                                          << true << false << "menu:Growth Lead";
        QTest::newRow("busy") << QByteArray(R"({"id": "p", "can_assign": true, "assigned_label": "Growth Lead"})") << true
                              << true << "spinner";
        QTest::newRow("no participants") << QByteArray(R"({"id": "p", "can_assign": true, "assigned_label": "Ann"})")
                                         << false << false << "faint:Ann";
        QTest::newRow("can_assign false") << QByteArray(R"({"id": "p", "can_assign": false, "assigned_label": "Ann"})")
                                          << true << false << "faint:Ann";
        QTest::newRow("can_assign as text") << QByteArray(R"({"id": "p", "can_assign": "true"})") << true << false
                                            << "nothing";
        QTest::newRow("absent, nobody holds") << QByteArray(R"({"id": "p"})") << true << false << "nothing";
    }
    void theAssignmentControl()
    {
        QFETCH(QByteArray, person);
        QFETCH(bool, withParticipants);
        QFETCH(bool, busy);
        QFETCH(QString, shows);
        ProjectContactRow row({contact(person), withParticipants ? participants() : QList<ProjectContactsPage::Assignee>(),
                               busy},
                              now);
        QString seen = QStringLiteral("nothing");
        if (row.assignButton())
            seen = QStringLiteral("menu:") + row.assignButton()->text();
        else if (row.showsSpinner())
            seen = QStringLiteral("spinner");
        else if (row.assignedLabel())
            seen = QStringLiteral("faint:") + row.assignedLabel()->text();
        QCOMPARE(seen, shows);
        if (row.assignButton())
            QCOMPARE(row.assignButton()->tint(), row.inputs().contact.assignedLabel ? Theme::textSecondary : Theme::link);
    }

    // "Nobody", a divider, then each participant by its label; choosing asks with its id, or
    // with none for nobody.
    void theMenu()
    {
        ProjectContactRow row({contact(R"({"id": "p", "can_assign": true})"), participants(), false}, now);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const QList<QAction*> items = row.assignMenu()->actions();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items.at(0)->text(), QStringLiteral("Nobody"));
        QVERIFY(items.at(1)->isSeparator());
        QCOMPARE(items.at(2)->text(), QStringLiteral("Growth Lead"));
        QCOMPARE(items.at(3)->text(), QStringLiteral("R&&D")); // shown as "R&D"
        QSignalSpy asked(&row, &ProjectContactRow::assignRequested);
        QVERIFY(choose(row.assignButton(), row.assignMenu(), items.at(3)));
        QVERIFY(choose(row.assignButton(), row.assignMenu(), items.at(0)));
        QCOMPARE(asked.count(), 2);
        QCOMPARE(asked.at(0).first().value<std::optional<QString>>(), std::optional<QString>(QStringLiteral("a2")));
        QCOMPARE(asked.at(1).first().value<std::optional<QString>>(), std::optional<QString>());
    }

    void theLines()
    {
        const QString sentLongAgo = now.addDays(-9).toString(Qt::ISODate);
        const QByteArray person = QString::fromUtf8(R"json({"id": "p", "name": "Sofia", "title": "Buyer", "email": "s@example.com",
            "outreach": {"sent": 2, "bounced": 1, "blocked": 1, "waiting_reply": true, "last_sent_at": "%1"},
            "origin": {"kind": "form", "label": "Pop-up sign-up"},
            "handles": [{"platform": "linkedin", "handle": "s", "profile_url": "https:%2%2linkedin.example/in/s"},
                        {"platform": "x", "handle": "t", "profile_url": "javascript:alert(1)"},
                        {"platform": "telegram", "handle": "u"}]})json")
                                      .arg(sentLongAgo, QStringLiteral("/"))
                                      .toUtf8();
        QList<QUrl> opened;
        AddressOpener::setOpener([&opened](const QUrl& url) { opened.append(url); });
        ProjectContactRow row({contact(person), {}, false}, now);
        QVERIFY(row.hasBadge());
        QVERIFY(row.pulseLine());
        QCOMPARE(row.pulseLine()->color(), Theme::danger.on(row.pulseLine()));
        QCOMPARE(row.deadChannels().size(), 2);
        QCOMPARE(row.handles().size(), 2);
        auto* link = qobject_cast<CardButton*>(row.handles().at(0));
        QVERIFY(link);
        QCOMPARE(link->text(), QStringLiteral("LinkedIn"));
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://linkedin.example/in/s"))});
        // A profile whose address is no web address stays faint text.
        auto* inert = qobject_cast<ThemedLabel*>(row.handles().at(1));
        QVERIFY(inert);
        QCOMPARE(inert->text(), QStringLiteral("X"));
        QCOMPARE(inert->color(), Theme::textFaint.on(inert));
        QVERIFY(row.outreachLine());
        QCOMPARE(row.originNote()->text(), QStringLiteral("Pop-up sign-up"));

        // Untouched: the pulse for nobody written to, no summary; a project origin has no note.
        ProjectContactRow quiet({contact(R"({"id": "q", "outreach": {"sent": 0}, "origin": {"kind": "project", "label": "x"}})"),
                                 {},
                                 false},
                                now);
        QVERIFY(!quiet.hasBadge());
        QVERIFY(quiet.pulseLine());
        QCOMPARE(quiet.pulseLine()->color(), Theme::textSecondary.on(quiet.pulseLine()));
        QVERIFY(!quiet.outreachLine());
        QVERIFY(!quiet.originNote());
        ProjectContactRow bare({contact(R"({"id": "r"})"), {}, false}, now);
        QVERIFY(!bare.pulseLine() && !bare.outreachLine() && !bare.hasBadge());
    }
};

QTEST_MAIN(TestProjectContactRow)
#include "tst_ProjectContactRow.moc"
