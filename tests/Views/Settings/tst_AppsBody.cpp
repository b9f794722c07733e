// The apps page's body over a model on a loopback service: the spinner card only while
// nothing is held, what each row's lines say, the caps of the two catalogues, the two kinds of
// key sheet, the buttons that `busy` disables, and the lines a failed list read leaves.

#include "HeldReply.h"
#include "TestSupport.h"

#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Settings/AppsSettingsModel.h"
#include "Views/Settings/AppGlyph.h"
#include "Views/Settings/AppsBody.h"
#include "Views/Settings/AppsSearchRow.h"
#include "Views/Settings/KeyEntrySheet.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Settings/SettingsLoadingCard.h"
#include "Views/Sidebar/SidebarTextButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Runs a real page body and model against canned replies, then reads back widgets, texts and
// recorded requests. The usual path is to build a Bench, replace the replies a test cares about,
// hand the body an employee, wait for the model, and only then look at rows. Replies have to be in
// place before the read they are meant for starts. The tests of the static line and letter helpers
// need none of this. This path is named once because the bench, the held account read and the held
// disconnect use it.
const std::string accountsPath = "/api/v2/connected-accounts";

// Position decides the auth kind: 0 is BASIC, 1 is API_KEY, and from 2 on OAUTH2. Tests pick rows
// by these positions, so a bench for the sheets or the web button needs at least three connectors.
// Number 2, for example, has id "c2", name "App 2" and slug "app-2".
std::string connectorsJson(int count)
{
    std::string out = R"({"connectors": [)";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // The comma goes before each entry but the first, so a count of 0 still gives a valid
        // empty array.
        out += (i ? "," : "") + std::string(R"({"id": "c)") + n + R"(", "name": "App )" + n + R"(", "slug": "app-)" + n
               + R"(", "nango_auth_type": ")" + (i == 0 ? "BASIC" : i == 1 ? "API_KEY" : "OAUTH2") + R"("})";
    }
    return out + "]}";
}

// Slugs run from "api-0" upwards, and none equals "stored", the slug of the bench's default key. A
// default bench therefore offers the whole catalogue; a test removes an entry by storing a key
// with that entry's slug.
std::string catalogJson(int count)
{
    std::string out = R"({"entries": [)";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        out += (i ? "," : "") + std::string(R"({"slug": "api-)") + n + R"(", "label": "API )" + n + R"("})";
    }
    return out + "]}";
}

// Member order matters: `owner` comes after `f`, so the body is destroyed first, while the client
// its services were built on still exists. `body` is a plain alias of `owner` and owns nothing.
struct Bench {
    LoopbackFixture f;
    AppsBody* body = nullptr;
    std::unique_ptr<AppsBody> owner;

    // Only sets up replies and shows an empty page. The employee is handed over later, which
    // leaves a test room to replace a reply between building the bench and starting the load.
    explicit Bench(int connectors = 3, int entries = 3)
    {
        f.server.script("GET", accountsPath, {200, R"({"connected_accounts": [{"id": "a1", "display_name": "Inbox"}]})"});
        f.server.script("GET", "/api/v2/connectors", {200, connectorsJson(connectors)});
        f.server.script("GET", "/api/v2/user/payment-accounts", {200, R"({"payment_accounts": []})"});
        f.server.script("GET", "/api/v2/user/external-api-keys", {200, R"({"external_api_keys": [{"id": "k1", "slug": "stored"}]})"});
        f.server.script("GET", "/api/v2/user/external-api-keys/catalog", {200, catalogJson(entries)});
        // The client's base URL is handed over with the services; the host in the payouts title
        // and the address a web connector opens are checked against it.
        owner = std::make_unique<AppsBody>(new AppsSettingsModel(AppsSettingsModel::Services{
            GovernanceService(*f.client), ExternalKeysService(*f.client), f.client->baseURL()}));
        body = owner.get();
        body->resize(700, 2000);
        // isVisible() is true only when the top-level widget is shown too, so the visibility
        // checks depend on this call.
        body->show();
    }
    // Waits for the API catalogue as well as the end of loading, because tests index the API rows
    // straight afterwards. With 0 entries the catalogue stays empty and the wait runs into its
    // timeout.
    void show()
    {
        Agent ada;
        ada.id = QStringLiteral("ada");
        ada.name = QStringLiteral("Ada");
        body->showAgent(ada);
        QTRY_VERIFY(!body->model().isLoading() && !body->model().apiCatalog().isEmpty());
    }
};

// Keeps a missing value apart from an empty string, since the two are separate cases for the
// account line.
ConnectedAccount account(std::optional<QString> status, std::optional<QString> error)
{
    ConnectedAccount a;
    a.id = QStringLiteral("a");
    a.status = std::move(status);
    a.errorMessage = std::move(error);
    return a;
}

} // namespace

// Tests that need a page build their own Bench, so replies and widgets do not carry over. The
// address opener is the shared state, and it is reset after each test.
class TestAppsBody : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs even after a failed check. The opener set in busyDisables() holds a reference to a
    // local list, which must not be called once that test has returned.
    void cleanup() { AddressOpener::setOpener({}); }

    // The spinner card stands in for the blocks only while loading with no accounts and no connectors.
    void spinnerOnlyWhileNothingHeld()
    {
        Bench b;
        HeldReply held;
        // Replaces the bench's account reply. The handler holds a copy of `held`, yet release() on
        // the test's own object lets it go on, so copies share one gate.
        b.f.server.handle("GET", accountsPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"connected_accounts": []})", "application/json");
        });
        Agent ada;
        ada.id = QStringLiteral("ada");
        b.body->showAgent(ada);
        // Checked without a wait: loading has to begin inside showAgent() itself, so the spinner
        // is there before events are processed.
        QVERIFY(b.body->model().isLoading());
        QVERIFY(b.body->loadingCard()->isVisible());
        QVERIFY(!b.body->blocks()->isVisible());
        held.release();
        // The connectors arrive while the load goes on: the blocks show.
        QTRY_VERIFY(!b.body->model().connectors().isEmpty());
        QVERIFY(b.body->blocks()->isVisible());
        QVERIFY(!b.body->loadingCard()->isVisible());
        QTRY_VERIFY(!b.body->model().isLoading());
        QCOMPARE(b.body->accountsEmptyLine()->text(), QStringLiteral("No accounts connected yet \u2014 pick one below."));
        // The payouts reply is an empty list, hence "Set up" and not "Manage"; the title carries
        // the host without scheme or port.
        QCOMPARE(b.body->payoutsButton()->titleLabel()->text(), QStringLiteral("Set up payouts on 127.0.0.1"));
    }

    void accountLine_data()
    {
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<std::optional<QString>>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("danger");
        QTest::addColumn<int>("lines");
        // A typed empty optional, because QTest checks each cell's type against its column and a
        // bare std::nullopt would not match.
        const std::optional<QString> none;
        // "Connected" and a missing status both read "active" without the danger colour; another
        // status, such as "revoked", is shown as it came and in that colour.
        QTest::newRow("connected, any case") << std::optional<QString>("Connected") << none << "active" << false << 1;
        QTest::newRow("no status") << none << none << "active" << false << 1;
        QTest::newRow("revoked") << std::optional<QString>("revoked") << none << "revoked" << true << 1;
        // The error text replaces even a healthy status, turns the line to danger and allows it a
        // second line. An empty error counts as none, so "expired" shows on one line.
        QTest::newRow("an error wins") << std::optional<QString>("active") << std::optional<QString>("Sign in again.")
                                       << "Sign in again." << true << 2;
        QTest::newRow("an empty error does not") << std::optional<QString>("expired") << std::optional<QString>("")
                                                 << "expired" << true << 1;
    }
    void accountLine()
    {
        QFETCH(std::optional<QString>, status);
        QFETCH(std::optional<QString>, error);
        QFETCH(QString, text);
        QFETCH(bool, danger);
        QFETCH(int, lines);
        const AppsListRow::Line line = AppsBody::accountLine(account(status, error));
        QCOMPARE(line.text, text);
        // Pins only whether the danger token is used; the token of a healthy line may change
        // without failing here.
        QCOMPARE(line.token == Theme::danger, danger);
        QCOMPARE(line.maxLines, lines);
    }

    void payoutAndConnectorLines()
    {
        PaymentAccount payout;
        // One object is changed step by step. As constructed it gives "USD" with no warning, so an
        // unset validity does not count as invalid; only an explicit false adds the reconnect
        // note.
        QCOMPARE(AppsBody::payoutLine(payout), QStringLiteral("USD"));
        payout.currency = QStringLiteral("eur");
        payout.isValid = true;
        QCOMPARE(AppsBody::payoutLine(payout), QStringLiteral("EUR"));
        payout.isValid = false;
        QCOMPARE(AppsBody::payoutLine(payout), QStringLiteral("EUR \u00B7 needs reconnect"));
        QCOMPARE(AppsBody::payoutsTitle(false, QStringLiteral("app.varnel.test")),
                 QStringLiteral("Manage payouts on app.varnel.test"));

        Connector c;
        // With neither category nor auth type set, the line falls back to "oauth" and has no
        // separator.
        QCOMPARE(AppsBody::connectorLine(c), QStringLiteral("oauth"));
        // A category that is set but empty still brings its separator, so the line begins with the
        // dot.
        c.category = QString();
        c.authType = QStringLiteral("apiKey");
        QCOMPARE(AppsBody::connectorLine(c), QStringLiteral(" \u00B7 api key"));
        c.category = QStringLiteral("support");
        // authType is still "apiKey" here, so "login" shows that nangoAuthType wins over it. Lower
        // case works as well as the "BASIC" of the canned connectors.
        c.nangoAuthType = QStringLiteral("basic");
        QCOMPARE(AppsBody::connectorLine(c), QStringLiteral("support \u00B7 login"));
    }

    void glyphLetter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("letter");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("lower") << QStringLiteral("google sheets") << QStringLiteral("G");
        // Upper-casing can lengthen the text: the sharp s becomes "SS", so the result may not be
        // cut to one character.
        QTest::newRow("sharp s is two letters") << QStringLiteral("\u00DFtadt") << QStringLiteral("SS");
        // The letter is a whole user-perceived character: "e" and the combining accent after it
        // stay together as two code points.
        QTest::newRow("a letter with its accent") << QStringLiteral("e\u0301tude") << QStringLiteral("E\u0301");
    }
    void glyphLetter()
    {
        QFETCH(QString, text);
        QFETCH(QString, letter);
        QCOMPARE(AppGlyph::letterOf(text), letter);
    }

    // The connector catalogue shows 12 rows, the API catalogue 10, then how many more there are.
    void caps_data()
    {
        QTest::addColumn<int>("connectors");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("connectorRows");
        QTest::addColumn<QString>("connectorTrailer");
        QTest::addColumn<int>("apiRows");
        QTest::addColumn<QString>("apiTrailer");
        // The row names count what is offered, not what is sent: 11 entries less the stored one
        // make 10, exactly the cap, so no trailer. In the next row 12 less one make 11, of which
        // 10 show and "+1 more" remains.
        QTest::newRow("12 and 10: all of them") << 12 << 11 << 12 << QString() << 10 << QString();
        QTest::newRow("13 and 12: one and one more")
            << 13 << 12 << 12 << QStringLiteral("+1 more \u2014 narrow it down with search") << 10
            << QStringLiteral("+1 more \u2014 narrow it down with search");
    }
    void caps()
    {
        QFETCH(int, connectors);
        QFETCH(int, entries);
        QFETCH(int, connectorRows);
        QFETCH(QString, connectorTrailer);
        QFETCH(int, apiRows);
        QFETCH(QString, apiTrailer);
        // The catalogue holds one entry more than is offered: its key is stored.
        Bench b(connectors, entries);
        // The key says "API-0" and the catalogue "api-0", so the entry leaves the offer only if
        // slugs are matched without regard to case.
        b.f.server.script("GET", "/api/v2/user/external-api-keys",
                          {200, R"({"external_api_keys": [{"id": "k1", "slug": "API-0"}]})"});
        b.show();
        QCOMPARE(b.body->connectorRowsShown().size(), connectorRows);
        // A trailer that does not exist is read as empty text, so one comparison covers both its
        // absence and its wording.
        QCOMPARE(b.body->connectorsTrailer() ? b.body->connectorsTrailer()->text() : QString(), connectorTrailer);
        QCOMPARE(b.body->apiRowsShown().size(), apiRows);
        QCOMPARE(b.body->apiTrailer() ? b.body->apiTrailer()->text() : QString(), apiTrailer);
        // The description counts the whole catalogue; the placeholder every connector.
        QVERIFY(b.body->apiDescription()->text().startsWith(QString::number(entries) + QStringLiteral(" services ")));
        QCOMPARE(b.body->connectorSearch()->field()->placeholderText(),
                 QStringLiteral("Search %1 connectors\u2026").arg(connectors));
        // A search that matches nothing: a line for the connectors, none for the APIs.
        b.body->connectorSearch()->field()->setText(QString());
        // No wait follows the typing, so the filter has to act as the keys arrive. "zzz" is in
        // none of the "App n" or "API n" names.
        QTest::keyClicks(b.body->connectorSearch()->field(), QStringLiteral("zzz"));
        QTest::keyClicks(b.body->apiSearch()->field(), QStringLiteral("zzz"));
        QCOMPARE(b.body->connectorsTrailer()->text(), QStringLiteral("No connectors match your search."));
        QVERIFY(!b.body->apiTrailer());
        QVERIFY(b.body->apiRowsShown().isEmpty());
    }

    // A basic-auth connector asks for a user name and the password; a key connector and an
    // API for one secret. The sheet's save reaches the model with the texts as typed.
    void sheets()
    {
        Bench b;
        b.f.server.script("POST", "/api/v2/connected-accounts/nango-api-key", {200, "{}"});
        b.show();
        QList<AppsListRow*> rows = b.body->connectorRowsShown();
        QCOMPARE(rows.at(0)->secondLabel()->fullText(), QStringLiteral("login"));
        QCOMPARE(rows.at(2)->button()->text(), QStringLiteral("Connect \u2197"));
        QTest::mouseClick(rows.at(0)->button(), Qt::LeftButton);
        // The pointer clears itself when the sheet is deleted, so the later waits on it check that
        // the sheet is gone and not merely hidden. Reading it right after the click also requires
        // the sheet to open without blocking.
        QPointer<KeyEntrySheet> sheet = b.body->sheet();
        QVERIFY(sheet && sheet->usernameField());
        QCOMPARE(sheet->secretField()->placeholderText(), QStringLiteral("Password"));
        QCOMPARE(sheet->secretField()->echoMode(), QLineEdit::Password);
        QTest::keyClicks(sheet->usernameField(), QStringLiteral("maya"));
        // The spaces at both ends and in the middle must reach the request; trimming the password
        // would fail the comparison below.
        QTest::keyClicks(sheet->secretField(), QStringLiteral(" pass word "));
        QTest::mouseClick(sheet->connectButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        // The sheet closing does not mean the request is done, so the recorded requests are read
        // only after the model is idle.
        QTRY_VERIFY(!b.body->model().busy());
        const auto sent = b.f.server.requests("POST", "/api/v2/connected-accounts/nango-api-key");
        QCOMPARE(sent.size(), size_t(1));
        // Compares the whole object, so an additional field fails too. The connector is named by
        // its slug "app-0", not its id "c0".
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(sent[0].body)).object(),
                 (QJsonObject{{"connector_slug", "app-0"}, {"username", "maya"}, {"password", " pass word "}}));

        QTest::mouseClick(b.body->connectorRowsShown().at(1)->button(), Qt::LeftButton);
        sheet = b.body->sheet();
        QVERIFY(sheet && !sheet->usernameField());
        QCOMPARE(sheet->secretField()->placeholderText(), QStringLiteral("Paste an API key"));
        QTest::keyClicks(sheet->secretField(), QStringLiteral("typed"));
        // Cancel closes the sheet even with text already typed.
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!sheet);

        QTest::mouseClick(b.body->apiRowsShown().at(0)->button(), Qt::LeftButton);
        sheet = b.body->sheet();
        QVERIFY(sheet && !sheet->usernameField());
        // The name stands between U+2068 and U+2069, direction isolates that keep a right-to-left
        // name from reordering the words around it.
        QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Connect \u2068API 0\u2069"));
        QCOMPARE(sheet->secretField()->placeholderText(), QStringLiteral("Paste your \u2068API 0\u2069 API key"));
        sheet->reject();
    }

    // While an action runs, Disconnect and the key Connect buttons are disabled; "Connect ↗"
    // and the payouts row are not.
    void busyDisables()
    {
        Bench b;
        HeldReply held;
        // Holding the reply keeps the disconnect running, so `busy` stays true for as long as the
        // checks below need it.
        b.f.server.handle("DELETE", accountsPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content("{}", "application/json");
        });
        b.show();
        QList<QUrl> opened;
        // Records addresses in place of opening a browser. It refers to the local list, which is
        // why cleanup() has to remove it.
        AddressOpener::setOpener([&opened](const QUrl& url) { opened << url; });
        QTest::mouseClick(b.body->accountRows().at(0)->button(), Qt::LeftButton);
        // Tested straight after the click: the disconnect starts without a confirmation step and
        // sets `busy` before events are processed.
        QVERIFY(b.body->model().busy());
        QVERIFY(!b.body->accountRows().at(0)->button()->isEnabled());
        QVERIFY(!b.body->keyRows().at(0)->button()->isEnabled());
        QVERIFY(!b.body->connectorRowsShown().at(0)->button()->isEnabled());
        QVERIFY(!b.body->apiRowsShown().at(0)->button()->isEnabled());
        // Connector 2 is the first OAUTH2 one. Its button only opens a page and sends no key, so a
        // running action need not block it.
        SidebarTextButton* web = b.body->connectorRowsShown().at(2)->button();
        QVERIFY(web->isEnabled());
        QVERIFY(b.body->payoutsButton()->isEnabled());
        QTest::mouseClick(web, Qt::LeftButton);
        // The leading slash makes the path replace whatever path the base has, leaving scheme,
        // host and port of the loopback service.
        QCOMPARE(opened, QList<QUrl>{b.f.baseURL().resolved(QUrl(QStringLiteral("/vesk-dashboard")))});
        held.release();
        QTRY_VERIFY(!b.body->model().busy());
        QVERIFY(b.body->keyRows().at(0)->button()->isEnabled());
        QVERIFY(b.body->connectorRowsShown().at(0)->button()->isEnabled());
    }

    // A read that changes nothing makes no row again; one that adds a key makes only its row.
    void unchangedRowsStay()
    {
        Bench b;
        b.show();
        // These are lists of pointers, so the comparisons below ask for the very same widgets, not
        // for rows that merely look alike.
        const QList<AppsListRow*> accounts = b.body->accountRows();
        const QList<AppsListRow*> keys = b.body->keyRows();
        const QList<AppsListRow*> apis = b.body->apiRowsShown();
        QCOMPARE(keys.size(), 1);
        runTask(b.body->model().refresh());
        QCOMPARE(b.body->accountRows(), accounts);
        QCOMPARE(b.body->keyRows(), keys);
        QCOMPARE(b.body->apiRowsShown(), apis);
        // "api-1" is also a catalogue slug, so this one reply changes two cards: the keys gain a
        // row and the API list loses one.
        b.f.server.script("GET", "/api/v2/user/external-api-keys",
                          {200, R"({"external_api_keys": [{"id": "k1", "slug": "stored"}, {"id": "k2", "slug": "api-1"}]})"});
        runTask(b.body->model().refresh());
        QTRY_COMPARE(b.body->keyRows().size(), 2);
        QCOMPARE(b.body->keyRows().at(0), keys.at(0));
        QCOMPARE(b.body->accountRows(), accounts);
        // API 1 has a key now and leaves the catalogue; the others keep their rows.
        QCOMPARE(b.body->apiRowsShown(), (QList<AppsListRow*>{apis.at(0), apis.at(2)}));
    }

    // A failed payouts or connector read keeps the card's content and says why in the card;
    // "Loading connectors…" is not left standing.
    void failedReadsShowInTheirCards()
    {
        Bench b;
        b.f.server.script("GET", "/api/v2/connectors", {503, R"({"error": "Catalogue resting."})"});
        // The status is 200, yet the test expects a failure: an entry holding only a provider
        // cannot be read as a payout account. This covers a reply that arrives but does not
        // decode, beside the connectors' plain 503.
        b.f.server.script("GET", "/api/v2/user/payment-accounts", {200, R"({"payment_accounts": [{"provider": "x"}]})"});
        Agent ada;
        ada.id = QStringLiteral("ada");
        b.body->showAgent(ada);
        // The bench's own show() is not used; the wait here is for the connectors' error, which
        // this test is about.
        QTRY_VERIFY(!b.body->model().isLoading() && b.body->model().connectorsError());
        QVERIFY(b.body->connectorsFailure()->isVisible());
        QCOMPARE(b.body->connectorsFailure()->text(), QStringLiteral("Could not load connectors \u2014 Catalogue resting."));
        QVERIFY(!b.body->connectorsTrailer());
        QVERIFY(b.body->payoutsFailure()->isVisible());
        // Only the opening is pinned, since the rest is the decoder's wording and not text the
        // service sent.
        QVERIFY(b.body->payoutsFailure()->text().startsWith(u"Could not load payout accounts \u2014 "));
        // Each failure stays in its own card: the page-wide error line and the keys card, whose
        // read succeeded, show nothing.
        QVERIFY(!b.body->errorLabel()->isVisible());
        QVERIFY(!b.body->keysFailure()->isVisible());
    }
};

QTEST_MAIN(TestAppsBody)
#include "tst_AppsBody.moc"
