// The chat's artifacts popover driven by hand: the scanning line, the empty sentence, the
// chips only with two types, rows that follow the chips, the rows' texts and what a click
// on each kind of row does, shelf files that draw no row, and the list's height cap.

#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/ChatScreen/ChatArtifactsPanelModel.h"
#include "Views/Artifacts/ArtifactTypeChip.h"
#include "Views/Artifacts/ArtifactTypeChips.h"
#include "Views/ChatScreen/ChatArtifactsPanel.h"
#include "Views/ChatScreen/ChatArtifactsPanelRow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Shared start of the web addresses; tests append a file name, so "a.pdf" becomes a complete
// address whose ending tells the panel the type.
const QString files = QStringLiteral("https://files.example.com/");
// Holds "ada", the agent id that make() uses by default. The two must change together, or the
// panel asks for a path that has no scripted answer.
const std::string shelfPath = "/api/v2/custom-agents/ada/files";

// The key names the metadata entry that holds the name and address: "document" or "image" here.
// Going through fromJson means the message is read as service JSON would be. The id is what opened
// records when the row is clicked.
ChatMessage artifact(qint64 id, const char* key, const QString& name, const QString& url)
{
    return ChatMessage::fromJson(QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("role"), QStringLiteral("assistant")},
        {QStringLiteral("content"), QStringLiteral("here")},
        {QStringLiteral("metadata"),
         QJsonObject{{QLatin1String(key), QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("url"), url}}}}}});
}

// An empty list still gives a complete reply, {"files":[]}, so the empty shelf is an answered
// request and not a failed one.
std::string shelfReply(const QJsonArray& list)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("files"), list}}).toJson(QJsonDocument::Compact).toStdString();
}

// Keeps the order of panel.rows(), so a comparison with this list checks order as well as
// presence.
QStringList titles(const ChatArtifactsPanel& panel)
{
    QStringList out;
    for (const ChatArtifactsPanelRow* row : panel.rows())
        out.append(row->title());
    return out;
}

// Marks a selected chip with a star, so one list comparison covers labels, order and selection:
// "All*", "PDF", "Image" means that All is active. Without chips the result is an empty list.
QStringList chipLabels(const ChatArtifactsPanel& panel)
{
    QStringList out;
    if (panel.chips())
        for (const ArtifactTypeChip* chip : panel.chips()->chips())
            out.append(chip->text() + (chip->isSelected() ? QStringLiteral("*") : QString()));
    return out;
}

// Needs a panel whose chips() is not null. Returns null when no chip has the label, which lets a
// test check for a type with QVERIFY alone.
ArtifactTypeChip* chip(const ChatArtifactsPanel& panel, const QString& label)
{
    for (ArtifactTypeChip* c : panel.chips()->chips())
        if (c->text() == label)
            return c;
    return nullptr;
}

} // namespace

// Each test scripts the shelf's answer first, then builds the panel with make() and shows it,
// because showing starts the scan and the shelf request. The panel's callbacks write to opened and
// addresses, where a test reads what a click led to.
class tst_ChatArtifactsPanel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // A member and not a local of the test: a failed check returns from the test early, and
    // cleanup() must still be able to end the panel.
    std::unique_ptr<ChatArtifactsPanel> panel;
    // Message ids in the order of the clicks; addresses does the same for web links. Both start
    // empty in every test, so sizes can be compared directly.
    QList<qint64> opened;
    QList<QUrl> addresses;

    // Needs the fixture from init(), since the shelf service is built on its client. A second call
    // replaces the panel of the first.
    ChatArtifactsPanel& make(QList<ChatMessage> messages, const QString& agentID = QStringLiteral("ada"))
    {
        panel = std::make_unique<ChatArtifactsPanel>(std::make_unique<ChatArtifactsPanelModel>(
            std::move(messages), ChatSurface::solo, agentID, QString(),
            [this](const ChatMessage& m, const MessagePresentation&) { opened.append(m.id); },
            [this](const QUrl& url) { addresses.append(url); }, ArtifactShelfService(*f->client)));
        return *panel;
    }
    // Shows the panel and runs the event loop until the shelf's answer has been taken in. Rows and
    // chips are complete only after this, so tests read them afterwards.
    void showAndLoad()
    {
        panel->show();
        QTRY_VERIFY(panel->model().isScanned() && !panel->model().isLoadingShelf());
    }

private Q_SLOTS:
    void init()
    {
        // A new server for each test, so no scripted answer or handler carries over to the next
        // one.
        f = std::make_unique<LoopbackFixture>();
        opened.clear();
        addresses.clear();
    }
    void cleanup()
    {
        // The panel goes first because its shelf service works through the fixture's client, which
        // f.reset() takes away.
        endAndDrain(panel);
        f.reset();
    }

    // A chat without artifacts: the scanning line until shown, then the empty sentence,
    // which stays while the shelf loads and after an empty shelf.
    void scanningThenEmpty()
    {
        // Keeps the server's answer back until release(), so the loading state can be checked
        // without racing the reply. The handler has its own copy, and releasing the local one lets
        // that copy go on.
        HeldReply held;
        f->server.handle("GET", shelfPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(shelfReply({}), "application/json");
        });
        ChatArtifactsPanel& p = make({});
        QCOMPARE(p.statusLabel()->text(), QStringLiteral("Scanning chat\u2026"));
        p.show();
        QCOMPARE(p.statusLabel()->text(), ChatArtifactsPanelModel::emptyText);
        QVERIFY(p.model().isLoadingShelf());
        held.release();
        QTRY_VERIFY(!p.model().isLoadingShelf());
        QCOMPARE(p.statusLabel()->text(), ChatArtifactsPanelModel::emptyText);
        // Without rows no list is made at all; the sentence stands in its place.
        QVERIFY(!p.list());
        QVERIFY(p.statusLabel()->isVisible());
    }

    // Two shelf files of two types in a chat without artifacts: the chips and two rows.
    // One of a single type: no chips.
    void chipsOnlyWithTwoTypes_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("chips");
        // The shelf entries carry an address only, so the types come from the file endings: .pdf
        // gives PDF and .png gives Image. "All" appears together with the type chips, selected at
        // first.
        QTest::newRow("two types") << QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.png")}
                                   << QStringList{QStringLiteral("All*"), QStringLiteral("PDF"), QStringLiteral("Image")};
        QTest::newRow("three PDFs") << QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf")}
                                    << QStringList{};
    }
    void chipsOnlyWithTwoTypes()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, chips);
        QJsonArray shelf;
        for (const QString& name : names)
            shelf.append(QJsonObject{{QStringLiteral("url"), files + name}});
        f->server.script("GET", shelfPath, {200, shelfReply(shelf)});
        ChatArtifactsPanel& p = make({});
        showAndLoad();
        QCOMPARE(chipLabels(p), chips);
        // With one type, chips() is still there but hidden and holds no chips, so it can be asked
        // for its visibility in both cases.
        QCOMPARE(p.chips()->isVisible(), !chips.isEmpty());
        // No entry has a name, so each row takes its title from the end of its address.
        QCOMPARE(titles(p), names);
        QVERIFY(!p.statusLabel());
    }

    // The chips narrow both lists, artifacts first; the active chip again shows everything.
    void chipsFilterTheRows()
    {
        // The first entry states its kind and a name without an ending; the second leaves both to
        // be read from its address. Both ways must end in the same set of types.
        f->server.script("GET", shelfPath,
                         {200, shelfReply({QJsonObject{{QStringLiteral("url"), files + QStringLiteral("mockup.png")},
                                                       {QStringLiteral("name"), QStringLiteral("Mock-up")},
                                                       {QStringLiteral("kind"), QStringLiteral("image")}},
                                           QJsonObject{{QStringLiteral("url"), files + QStringLiteral("q3.pdf")}}})});
        ChatArtifactsPanel& p = make({artifact(1, "document", QStringLiteral("Plan.pdf"), files + QStringLiteral("plan.pdf")),
                                      artifact(2, "image", QStringLiteral("Swatch"), files + QStringLiteral("swatch.png"))});
        showAndLoad();
        QCOMPARE(titles(p), (QStringList{QStringLiteral("Plan.pdf"), QStringLiteral("Swatch"), QStringLiteral("Mock-up"),
                                         QStringLiteral("q3.pdf")}));
        QTest::mouseClick(chip(p, QStringLiteral("Image")), Qt::LeftButton);
        // The filter holds the type's key "image", not the chip's label "Image"; an empty string
        // stands for all types.
        QCOMPARE(p.model().typeFilter(), QStringLiteral("image"));
        QCOMPARE(titles(p), (QStringList{QStringLiteral("Swatch"), QStringLiteral("Mock-up")}));
        // PDF keeps its chip although no PDF row is left: the chips follow all the files, not the
        // filtered rows.
        QCOMPARE(chipLabels(p), (QStringList{QStringLiteral("All"), QStringLiteral("PDF"), QStringLiteral("Image*")}));
        QTest::mouseClick(chip(p, QStringLiteral("Image")), Qt::LeftButton);
        QCOMPARE(p.model().typeFilter(), QString());
        QCOMPARE(titles(p).size(), 4);
    }

    // Rows: symbol, texts and tooltip by kind; an artifact row opens its message, a shelf
    // row follows its web link; a shelf file at a "file:" address is drawn inert and a
    // click leads nowhere; one whose address does not read draws no row.
    void rowsAndClicks()
    {
        f->server.script(
            "GET", shelfPath,
            {200, shelfReply({QJsonObject{{QStringLiteral("url"), QStringLiteral("https://launch.example.com/")},
                                          {QStringLiteral("name"), QStringLiteral("Launch page")},
                                          {QStringLiteral("kind"), QStringLiteral("site")}},
                              QJsonObject{{QStringLiteral("url"), QStringLiteral("file:///home/owner/secret.txt")},
                                          {QStringLiteral("name"), QStringLiteral("Local copy")}},
                              QJsonObject{{QStringLiteral("url"), QStringLiteral("not an address")},
                                          {QStringLiteral("kind"), QStringLiteral("video")}},
                              QJsonObject{{QStringLiteral("url"), files + QStringLiteral("prices.csv")},
                                          {QStringLiteral("goal_id"), QStringLiteral("g1")}}})});
        ChatArtifactsPanel& p = make({artifact(4, "document", QStringLiteral("Plan.pdf"), files + QStringLiteral("plan.pdf"))});
        showAndLoad();
        // One artifact and four shelf files give four rows, since the entry with the unreadable
        // address is left out.
        QCOMPARE(titles(p), (QStringList{QStringLiteral("Plan.pdf"), QStringLiteral("Launch page"), QStringLiteral("Local copy"),
                                         QStringLiteral("prices.csv")}));
        const QList<ChatArtifactsPanelRow*> rows = p.rows();
        QCOMPARE(rows.at(0)->subtitle(), QStringLiteral("Document"));
        QCOMPARE(rows.at(0)->toolTip(), QStringLiteral("Open Plan.pdf"));
        QCOMPARE(rows.at(1)->symbol(), QStringLiteral("globe"));
        QCOMPARE(rows.at(1)->subtitle(), QStringLiteral("Site"));
        // The goal_id decides this subtitle; the symbol still follows the file's type.
        QCOMPARE(rows.at(3)->subtitle(), QStringLiteral("From a goal"));
        QCOMPARE(rows.at(3)->symbol(), QStringLiteral("doc.text"));
        // The row that draws nothing still brings its type: five types in all.
        QVERIFY(chip(p, QStringLiteral("Video")));

        QTest::mouseClick(rows.at(0), Qt::LeftButton);
        QCOMPARE(opened, QList<qint64>{4});
        QTest::mouseClick(rows.at(1), Qt::LeftButton);
        QCOMPARE(addresses, QList<QUrl>{QUrl(QStringLiteral("https://launch.example.com/"))});
        QVERIFY(!rows.at(2)->isOpenable());
        QVERIFY(rows.at(2)->toolTip().isEmpty());
        QTest::mouseClick(rows.at(2), Qt::LeftButton);
        // Both counts are still 1 from the two clicks before, so the third click reached neither
        // callback.
        QCOMPARE(addresses.size(), 1);
        QCOMPARE(opened.size(), 1);
    }

    // However long the shelf, the list is at most 280 tall and scrolls.
    void listHeightIsCapped()
    {
        // Twenty files of one type: enough rows to pass the height cap, and no filter that could
        // hide some of them.
        QJsonArray shelf;
        for (int i = 0; i < 20; ++i)
            shelf.append(QJsonObject{{QStringLiteral("url"), files + QStringLiteral("f%1.pdf").arg(i)}});
        f->server.script("GET", shelfPath, {200, shelfReply(shelf)});
        ChatArtifactsPanel& p = make({});
        showAndLoad();
        QCOMPARE(p.rows().size(), 20);
        QCOMPARE(p.list()->height(), ChatArtifactsPanel::listMaxHeight);
        // Waited for, because a scroll area sets its bar's range when it lays out its content,
        // which can come after the rows are made.
        QTRY_VERIFY(p.list()->verticalScrollBar()->maximum() > 0);
        QCOMPARE(p.width(), ChatArtifactsPanel::panelWidth);
    }
};

// Creates the application object and runs the private slots, with init() and cleanup() around each
// test and each data row.
QTEST_MAIN(tst_ChatArtifactsPanel)
#include "tst_ChatArtifactsPanel.moc"
