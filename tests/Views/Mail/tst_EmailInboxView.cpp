// The mailbox view over its model on a scripted service: the list's contents in their order,
// a filter change that reloads (its first value does not), the rows' unread mark, "Show older",
// the reader with its headers, copy and back control, and attachments that open in the side
// panel, with the desktop's opener, or not at all.

#include "Net/Http/APIClient.h"
#include "App/Shell/SidePanelWiring.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Mail/EmailInboxModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/Mail/EmailInboxView.h"
#include "Views/Widgets/ColorDot.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/SteppedText.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace {

const std::string inboxPath = "/api/v2/user/email-inbox";

// Plain strings: the addresses hold two slashes.
const std::string page = "{\"items\": ["
    "{\"id\": 9007199254740995, \"direction\": \"in\", \"from\": \"Ledgerly <no-reply@ledgerly.example>\","
    " \"subject\": \"Confirm your account\", \"snippet\": \"Confirm your address.\", \"body\": \"\","
    " \"created_at\": \"2026-03-07T09:30:00Z\", \"cc\": [\"maya@example.com\", \"ops@example.com\"],"
    " \"attachments\": ["
    "{\"filename\": \"INV-2291.pdf\", \"content_type\": \"application/pdf\", \"public_url\": \"https://files.example.com/a/inv.pdf\", \"size\": 48213},"
    "{\"public_url\": \"https://files.example.com/a/offer.bin\", \"size\": 0},"
    "{\"filename\": \"local.txt\", \"public_url\": \"file:///etc/hosts\"},"
    "{}]},"
    "{\"id\": 9007199254740993, \"direction\": \"out\", \"to\": [\"billing@kilnclay.example\", \"x@y.se\"],"
    " \"subject\": \"Re: Invoice\", \"body\": \"Paid on the 14th.\", \"read_at\": \"2026-03-07T10:00:00Z\"}"
    "], \"next_before_id\": 9007199254740993}";

void answer(httplib::Response& res, const std::string& json)
{
    res.status = 200;
    res.set_content(json, "application/json");
}

bool hasDot(QWidget* row)
{
    return row->findChild<ColorDot*>(QStringLiteral("mailUnreadDot")) != nullptr;
}

bool partyIsSemibold(QWidget* row)
{
    return row->findChild<CardText*>(QStringLiteral("mailParty"))->font().weight() == QFont::DemiBold;
}

} // namespace

class TestEmailInboxView : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<EmailInboxModel> model;
    std::unique_ptr<EmailInboxView> view;
    // Read marks whose answer the client has had: a request still on its way when the client
    // goes never ends, and its coroutine with it.
    int marksAnswered = 0;

    void show()
    {
        view = std::make_unique<EmailInboxView>(*model);
        view->resize(340, 480);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    size_t gets() const { return f->server.requests("GET", inboxPath).size(); }
    void clickSegment(int index)
    {
        QTest::mouseClick(view->filterControl(), Qt::LeftButton, {}, view->filterControl()->segmentRect(index).center());
    }
    QAbstractButton* firstRow()
    {
        QAbstractButton* row = nullptr;
        (void)QTest::qWaitFor([&] { return (row = view->rowFor(9007199254740995LL)) && row->isVisible(); }, 5000);
        return row;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        f->server.script("POST", inboxPath, {200, "{}"});
        marksAnswered = 0;
        QObject::connect(&f->client->network(), &QNetworkAccessManager::finished, &f->client->network(),
                         [this](QNetworkReply* reply) {
                             if (reply->url().query() == QLatin1String("action=read"))
                                 ++marksAnswered;
                         });
        model = std::make_unique<EmailInboxModel>(QStringLiteral("milo"),
                                                  EmailInboxModel::Services{EmailInboxService(*f->client)});
    }
    void cleanup()
    {
        view.reset();
        model.reset();
        drainEvents();
        f.reset();
        AddressOpener::setOpener({});
    }

    // Spinner, then rows; an error over them; the empty texts by filter.
    void contents()
    {
        HeldReply held;
        f->server.handle("GET", inboxPath, [held](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("direction") == "out")
                return answer(res, R"({"items": []})");
            held.wait();
            answer(res, page);
        });
        show();
        QCOMPARE(gets(), size_t(0)); // the host starts the first load, not the view
        QCoro::Task<void> first = model->reload();
        QCOMPARE(view->content(), EmailInboxView::Content::spinner);
        held.release();
        QVERIFY(QTest::qWaitFor([this] { return view->content() == EmailInboxView::Content::rows; }, 5000));
        QVERIFY(firstRow());

        f->server.script("GET", inboxPath, {500, R"({"error": "The mailbox is resting."})"});
        runTask(model->reload());
        QCOMPARE(view->content(), EmailInboxView::Content::error);
        QCOMPARE(view->errorLabel()->fullText(), QStringLiteral("The mailbox is resting."));

        f->server.script("GET", inboxPath, {200, R"({"items": []})"});
        runTask(model->reload());
        QCOMPARE(view->content(), EmailInboxView::Content::empty);
        QCOMPARE(view->emptyLabel()->fullText(), QStringLiteral("No email yet"));
        clickSegment(2);
        QCOMPARE(model->filter(), EmailInboxModel::Filter::outgoing);
        QVERIFY(QTest::qWaitFor([this] { return !model->loading() && gets() == 4; }, 5000));
        QCOMPARE(view->emptyLabel()->fullText(), QStringLiteral("Nothing sent yet"));
        QCOMPARE(f->server.requests("GET", inboxPath).back().target,
                 std::string("/api/v2/user/email-inbox?agent_id=milo&direction=out&limit=30"));
    }

    // A received message without read_at has the dot and a semibold sender; the sent one has
    // neither. "Show older" shows with a cursor, reads "Loading…" while the page comes.
    void rowsAndOlder()
    {
        f->server.script("GET", inboxPath, {200, page});
        show();
        runTask(model->reload());
        QAbstractButton* unread = firstRow();
        QVERIFY(unread);
        QAbstractButton* sent = view->rowFor(9007199254740993LL);
        QVERIFY(sent);
        QVERIFY(hasDot(unread));
        QVERIFY(partyIsSemibold(unread));
        QVERIFY(!hasDot(sent));
        QVERIFY(!partyIsSemibold(sent));
        QCOMPARE(sent->findChild<CardText*>(QStringLiteral("mailParty"))->fullText(),
                 QStringLiteral("billing@kilnclay.example"));

        QVERIFY(view->olderButton()->isVisible());
        QCOMPARE(view->olderText(), QStringLiteral("Show older"));
        HeldReply held;
        f->server.handle("GET", inboxPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            answer(res, R"({"items": [{"id": 12, "subject": "Older"}]})");
        });
        QTest::mouseClick(view->olderButton(), Qt::LeftButton);
        QCOMPARE(view->olderText(), QStringLiteral("Loading…"));
        QVERIFY(!view->olderButton()->isEnabled());
        held.release();
        QVERIFY(QTest::qWaitFor([this] { return !model->loadingMore(); }, 5000));
        QVERIFY(!view->olderButton()->isVisible()); // no cursor now
        QCOMPARE(model->items().size(), 3);
        QVERIFY(QTest::qWaitFor([this] { return view->rowFor(12) != nullptr; }, 5000));
    }

    // A reload that changes nothing keeps every row widget.
    void unchangedReloadKeepsRows()
    {
        f->server.script("GET", inboxPath, {200, page});
        show();
        runTask(model->reload());
        QAbstractButton* row = firstRow();
        runTask(model->reload());
        drainEvents();
        QCOMPARE(view->rowFor(9007199254740995LL), row);
    }

    // The reader: headers, the snippet for an empty body, the copy's four lines, back to the
    // list without a reload.
    void reader()
    {
        f->server.script("GET", inboxPath, {200, page});
        show();
        runTask(model->reload());
        QTest::mouseClick(firstRow(), Qt::LeftButton);
        QVERIFY(view->showsReader());
        QCOMPARE(view->readerDirection(), QStringLiteral("RECEIVED"));
        QCOMPARE(view->readerSubject(), QStringLiteral("Confirm your account"));
        const QStringList lines = view->readerAddressLines();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("FROM Ledgerly <no-reply@ledgerly.example>"));
        QCOMPARE(lines[1], QStringLiteral("CC maya@example.com, ops@example.com"));
        QVERIFY(lines[2].startsWith(QStringLiteral("DATE ")));
        QCOMPARE(view->readerBody()->label()->fullText(), QStringLiteral("Confirm your address."));
        QTest::mouseClick(view->copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Confirm your account\nFrom: Ledgerly <no-reply@ledgerly.example>\n\nConfirm your address."));
        QCOMPARE(model->unreadTotal(), qint64(0));

        const size_t before = gets();
        QTest::mouseClick(view->backButton(), Qt::LeftButton);
        QVERIFY(!view->showsReader());
        QCOMPARE(model->opened(), std::nullopt);
        drainEvents();
        QCOMPARE(gets(), before);

        QTest::mouseClick(view->rowFor(9007199254740993LL), Qt::LeftButton);
        QCOMPARE(view->readerDirection(), QStringLiteral("SENT"));
        QCOMPARE(view->readerAddressLines(), QStringList{QStringLiteral("TO billing@kilnclay.example")});
        QTest::mouseClick(view->copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Re: Invoice\nTo: billing@kilnclay.example\n\nPaid on the 14th."));
        QTRY_COMPARE(marksAnswered, 1); // the received message's read mark; the sent one has none
    }

    // Only an http or https address can be clicked; with a side panel a PDF opens in it,
    // without one the desktop's opener takes the address.
    void attachments()
    {
        f->server.script("GET", inboxPath, {200, page});
        show();
        runTask(model->reload());
        QTest::mouseClick(firstRow(), Qt::LeftButton);
        const QList<QAbstractButton*> rows = view->attachmentRows();
        QCOMPARE(rows.size(), 4);
        QStringList names;
        for (QAbstractButton* row : rows)
            names << row->accessibleName();
        QCOMPARE(names, (QStringList{"INV-2291.pdf", "offer.bin", "local.txt", "Attachment"}));
        QVERIFY(rows[0]->isEnabled());
        QVERIFY(rows[1]->isEnabled());
        QVERIFY(!rows[2]->isEnabled());
        QVERIFY(!rows[3]->isEnabled());
        // A size of 0 shows none; 48,213 bytes as the locale writes a file size.
        QCOMPARE(rows[0]->findChildren<CardText*>().size(), 2);
        QCOMPARE(rows[0]->findChildren<CardText*>().last()->fullText(),
                 QLocale().formattedDataSize(48213, 1, QLocale::DataSizeSIFormat));
        QCOMPARE(rows[1]->findChildren<CardText*>().size(), 1);

        QList<QUrl> opened;
        AddressOpener::setOpener([&opened](const QUrl& url) { opened << url; });
        QTest::mouseClick(rows[1], Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://files.example.com/a/offer.bin"))});

        SidePanelModel panel(sidePanelServices(APIClient::shared()));
        view->setSidePanel(&panel);
        QTest::mouseClick(rows[0], Qt::LeftButton);
        QVERIFY(panel.content());
        QVERIFY(panel.content()->document());
        QCOMPARE(panel.content()->document()->artifact.url, std::optional(QUrl(QStringLiteral("https://files.example.com/a/inv.pdf"))));
        QCOMPARE(panel.content()->document()->artifact.name, QStringLiteral("INV-2291.pdf"));
        QCOMPARE(opened.size(), 1);
        view->setSidePanel(nullptr);
        QTRY_COMPARE(marksAnswered, 1);
    }
};

QTEST_MAIN(TestEmailInboxView)
#include "tst_EmailInboxView.moc"
