// The "Sending domain" page through the real application, its settings window (Ctrl+,) and
// the stand-in: add a domain, unfold its records and copy a value, check its DNS until it is
// verified, and remove it; the page's content states on their own.

#include "SettingsWindowDrive.h"
#include "HeldReply.h"
#include "OffscreenScreen.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "ViewModels/Domains/EmailDomainsModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Domains/DnsRecordRow.h"
#include "Views/Domains/EmailDomainCard.h"
#include "Views/Domains/EmailDomainsSettingsView.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Settings/SettingsDetailView.h"
#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsLoadingCard.h"
#include "Views/Settings/SettingsNavRow.h"
#include "Views/Settings/SettingsSidebar.h"
#include "Views/Settings/SettingsWindowView.h"
#include "Views/Shell/RootView.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

const std::string listPath = "/api/v2/user/email-domains";

QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

QString shownText(QWidget* label)
{
    return static_cast<ThemedLabel*>(label)->text();
}

} // namespace

class TestEmailDomainsSettings : public QObject {
    Q_OBJECT
public:
    static void initMain() { OffscreenScreen::use({1920, 1200}); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("EmailDomainsSettingsTest"),
                           QStringLiteral("EmailDomainsSettingsTest"));
    }
    void init() { QSettings().clear(); }
    void cleanup() { drainEvents(); }

    void throughTheSettingsWindow()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        {
            OrvaneApp app(*f.client);
            signInAsMayaThroughTheApp(app);
            QVERIFY(!QTest::currentTestFailed());
            SettingsWindowView* window = nullptr;
            openSettingsWithShortcut(app, window);
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window));

            QTest::mouseClick(window->sidebar()->row(SettingsSection::MailDomains), Qt::LeftButton);
            QPointer<EmailDomainsSettingsView> page = qobject_cast<EmailDomainsSettingsView*>(window->detail()->page());
            QVERIFY(page);
            QCOMPARE(page->titleLabel()->text(), QStringLiteral("Sending domain"));
            QTRY_COMPARE(page->cards().size(), 3);
            QVERIFY(!page->emptyCard()->isVisible());
            // The verified domain: success dot and line, no records, no "Check DNS".
            EmailDomainCard* verified = page->cardFor(QStringLiteral("md-1"));
            QCOMPARE(verified->statusLine()->text(), QStringLiteral("Verified \u2014 mail goes out from this domain"));
            QVERIFY(!verified->recordsToggle() && !verified->checkButton());
            QVERIFY(verified->removeButton()->isEnabled());

            // Add "  Mail.Example.COM ": Return does nothing; "Add domain" sends it trimmed and
            // lower-cased, the form closes and the new card comes with the reloaded list.
            QTest::mouseClick(page->addRow(), Qt::LeftButton);
            QVERIFY(page->addForm()->isVisible());
            QVERIFY(!page->addButton()->isEnabled());
            QTest::keyClicks(page->domainField(), QStringLiteral("  \t "));
            QVERIFY(!page->addButton()->isEnabled());
            page->domainField()->clear();
            QTest::keyClicks(page->domainField(), QStringLiteral("  Mail.Example.COM "));
            QVERIFY(page->addButton()->isEnabled());
            f.server.clearRequests();
            QTest::keyClick(page->domainField(), Qt::Key_Return);
            drainEvents();
            QCOMPARE(f.server.requests("POST", listPath).size(), size_t(0));
            QTest::mouseClick(page->addButton(), Qt::LeftButton);
            QCOMPARE(page->addButton()->text(), QStringLiteral("Adding\u2026"));
            QTRY_COMPARE(page->cards().size(), 4);
            QTRY_VERIFY(page->model().busyID().isEmpty());
            QVERIFY(page->addRow()->isVisible() && !page->addForm()->isVisible());
            const auto posted = f.server.requests("POST", listPath);
            QCOMPARE(posted.size(), size_t(1));
            QCOMPARE(bodyOf(posted.front()), (QJsonObject{{"domain", "mail.example.com"}}));

            // Its records unfold, "@" for the domain itself, the priority shown; copy a value.
            EmailDomainCard* added = page->cardFor(QStringLiteral("md-4"));
            QVERIFY(added && added->recordsToggle());
            QCOMPARE(added->recordsToggle()->text(), QStringLiteral("DNS records to add (3)"));
            QVERIFY(added->recordRows().isEmpty());
            QTest::mouseClick(added->recordsToggle(), Qt::LeftButton);
            added = page->cardFor(QStringLiteral("md-4"));
            QCOMPARE(added->recordRows().size(), 3);
            // The unfolded card is a new one, squeezed into the old one's room until the page lays
            // it out on its next pass; the owner clicks what is on screen, so the test waits too
            // (a click on a button squeezed to nothing misses it).
            QTRY_COMPARE(added->checkButton()->size(), added->checkButton()->sizeHint());
            DnsRecordRow* mx = added->recordRows().at(0);
            QCOMPARE(shownText(mx->nameLabel()), QStringLiteral("@"));
            QVERIFY(mx->priorityLabel());
            QCOMPARE(shownText(mx->priorityLabel()), QStringLiteral("priority 10"));
            QVERIFY(!added->recordRows().at(1)->priorityLabel());
            QCOMPARE(added->recordRows().at(2)->copyButton()->toolTip().isEmpty(), false);
            QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
            QTest::mouseClick(added->recordRows().at(2)->copyButton(), Qt::LeftButton);
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bounces.mail.varnel.test"));

            // "Check DNS" until verified: the records and the check go, the card keeps its place.
            const QPointer<EmailDomainCard> untouched = page->cardFor(QStringLiteral("md-1"));
            QTest::mouseClick(added->checkButton(), Qt::LeftButton);
            QVERIFY(page->cardFor(QStringLiteral("md-4"))->busyMark());
            QVERIFY(!page->cardFor(QStringLiteral("md-2"))->checkButton()->isEnabled());
            QVERIFY(!page->cardFor(QStringLiteral("md-1"))->removeButton()->isEnabled());
            QTRY_COMPARE(page->cardFor(QStringLiteral("md-4"))->statusLine()->text(), QStringLiteral("Waiting for DNS"));
            QTRY_VERIFY(page->cardFor(QStringLiteral("md-4"))->checkButton()->isEnabled());
            QCOMPARE(page->cardFor(QStringLiteral("md-4"))->recordRows().size(), 3); // still unfolded
            QTest::mouseClick(page->cardFor(QStringLiteral("md-4"))->checkButton(), Qt::LeftButton);
            QTRY_COMPARE(page->cardFor(QStringLiteral("md-4"))->statusLine()->text(),
                         QStringLiteral("Verified \u2014 mail goes out from this domain"));
            QVERIFY(!page->cardFor(QStringLiteral("md-4"))->checkButton());
            QVERIFY(page->cardFor(QStringLiteral("md-4"))->recordRows().isEmpty());
            QCOMPARE(page->cards().at(3), page->cardFor(QStringLiteral("md-4")));
            QVERIFY(untouched);
            QCOMPARE(page->cardFor(QStringLiteral("md-1")), untouched.data());

            // Remove: no confirmation, no list read again.
            f.server.clearRequests();
            QTest::mouseClick(page->cardFor(QStringLiteral("md-4"))->removeButton(), Qt::LeftButton);
            QTRY_COMPARE(page->cards().size(), 3);
            QVERIFY(!page->cardFor(QStringLiteral("md-4")));
            QCOMPARE(f.server.requests("DELETE", listPath + "/md-4").size(), size_t(1));
            QCOMPARE(f.server.requests("GET", listPath).size(), size_t(0));

            // A reload that changes nothing keeps every card.
            QList<QPointer<EmailDomainCard>> before;
            for (EmailDomainCard* card : page->cards())
                before << card;
            runTask(page->model().load());
            drainEvents();
            QCOMPARE(page->cards().size(), before.size());
            for (int i = 0; i < before.size(); ++i)
                QVERIFY(before[i] && before[i] == page->cards().at(i));
            window->close();
        }
        f.service.shutdown();
    }

    // Before the first reply: the progress card alone; signed out: the sign-in card alone; an
    // account with no domain: the empty card and the add row; a refused add on the line.
    void contentStates()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        auto* model = new EmailDomainsModel(EmailDomainsModel::Services{EmailDomainService(*f.client)});
        EmailDomainsSettingsView page(model);
        page.resize(880, 760);
        QVERIFY(!page.loadingCard()->isHidden());
        QVERIFY(page.addCard()->isHidden() && page.emptyCard()->isHidden());
        page.show();
        QTRY_VERIFY(!model->isLoading());
        QVERIFY(page.signInCard()->isVisible());
        QVERIFY(!page.addCard()->isVisible() && !page.emptyCard()->isVisible() && !page.loadingCard()->isVisible());
        QVERIFY(!page.errorLine()->isVisible());
        runTask(f.client->postJSONRaw(QStringLiteral("api/v2/auth/login"),
                                      JSONObject{{QStringLiteral("email"), QStringLiteral("jonas.berg@example.com")},
                                                 {QStringLiteral("password"), QStringLiteral("orvane-demo-8530")}}));
        page.hide();
        page.show(); // each showing reads the list again
        QTRY_VERIFY(page.emptyCard()->isVisible());
        QCOMPARE(page.emptyCard()->text(), QString::fromLatin1(EmailDomainsSettingsView::emptyText));
        QVERIFY(page.addRow()->isVisible() && !page.signInCard()->isVisible());
        // A draft of line breaks enables "Add domain", goes out empty and the service's 400 shows.
        QTest::mouseClick(page.addRow(), Qt::LeftButton);
        page.domainField()->setText(QStringLiteral("\n"));
        model->setDraft(QStringLiteral("\n\n"));
        QVERIFY(page.addButton()->isEnabled());
        QTest::mouseClick(page.addButton(), Qt::LeftButton);
        QTRY_VERIFY(page.errorLine()->isVisible());
        QCOMPARE(page.errorLine()->text(), QStringLiteral("A domain is required"));
        QVERIFY(page.addForm()->isVisible());
        // Leaving cancels the load: nothing is said about it.
        HeldReply held;
        f.server.handle("GET", listPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 500;
            res.set_content(R"({"error": "late"})", "application/json");
        });
        page.hide();
        page.show();
        page.hide();
        held.release();
        drainEvents();
        QVERIFY(page.errorLine()->text().isEmpty());
        f.service.shutdown();
    }

private:
    QTemporaryDir m_settingsDir;
};

QTEST_MAIN(TestEmailDomainsSettings)
#include "tst_EmailDomainsSettings.moc"
