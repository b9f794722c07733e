#include "App/Shell/TranscriptWiring.h"
#include "App/Shell/SidePanelWiring.h"
#include "Views/Transcript/ArtifactPreviewSheet.h"

#include "ChatViewModelTestSupport.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "ViewModels/Transcript/MessageListModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/Artifacts/ChatArtifactPreviewView.h"
#include "Views/Transcript/ChatTranscriptView.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/SidePanel/SidePanelHost.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTest>

using namespace ChatTest;

// Opening an artifact from the transcript: a sheet over the chat per selection, closed
// with "Done"; a document in the side panel shows the same preview in the panel's style.
class TestArtifactPreviewSheet : public QObject {
    Q_OBJECT
    StandInChat standIn;
    std::unique_ptr<ChatViewModel> model;

    // The selection for a note in a workspace, used by the sheet and the side panel tests alike.
    // Each call builds an equal but separate value, which lets the panel test open the same
    // document twice.
    static ArtifactPreviewSelection noteSelection()
    {
        ArtifactPreviewSelection s;
        s.messageID = 5;
        s.artifact.type = QStringLiteral("note");
        s.artifact.name = QStringLiteral("Launch checklist");
        s.artifact.workspaceID = QStringLiteral("note_launch");
        s.agentID = QStringLiteral("emp-1");
        return s;
    }

private Q_SLOTS:
    void init()
    {
        standIn.setUp();
        // The routes go onto the server that setUp() has just made, and before the chat opens, so
        // they have to be installed again after every setUp().
        installArtifactRoutes(standIn.f->server, standIn.state);
        model = standIn.open(StandInChat::employee());
    }
    void cleanup()
    {
        model.reset();
        standIn.tearDown();
    }

    void sheetFollowsTheSelection()
    {
        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        ChatTranscriptView transcript(list);
        transcript.resize(700, 600);
        transcript.show();
        auto* sheet = transcript.findChild<ArtifactPreviewSheet*>();
        QVERIFY(sheet);
        QVERIFY(!sheet->dialog());

        list.setArtifactPreview(noteSelection());
        QVERIFY(sheet->dialog());
        QVERIFY(sheet->dialog()->isVisible());
        QCOMPARE(sheet->preview()->style(), ChatArtifactPreviewView::Style::sheet);
        // The dialog and its style are there at once, but the rendered note appears only after the
        // event loop has run, hence the wait.
        QTRY_VERIFY(sheet->preview()->markdownView());

        // "Done" closes the sheet and clears the selection.
        sheet->preview()->closeButton()->click();
        QVERIFY(!list.artifactPreview());
        QTRY_VERIFY(!sheet->dialog());

        // Clearing the selection closes an open sheet.
        list.setArtifactPreview(noteSelection());
        // The QPointer turns null when the dialog is destroyed. The sheet lets go of it at once,
        // while the deletion itself may come later, so only the second check waits.
        QPointer<QDialog> open = sheet->dialog();
        list.setArtifactPreview(std::nullopt);
        QVERIFY(!sheet->dialog());
        QTRY_VERIFY(!open);
    }

    // A chat whose employee handed over one artifact of each kind: single artifacts are
    // cards, a run of them a row of chips, and every one of them opens; the table's card
    // opens the sheet on the employee's workspace table.
    void seededArtifactsOpen()
    {
        model.reset();
        standIn.tearDown();
        QJsonObject seeded = StandInChat::seed();
        QJsonArray accounts = seeded.value(QStringLiteral("accounts")).toArray();
        QJsonObject account = accounts.at(0).toObject();
        QJsonArray agents = account.value(QStringLiteral("agents")).toArray();
        // QJson objects and arrays are values, so this is a copy. After the flag is set, every
        // level is written back from the inside out: agent, agents, account, accounts, seed.
        // Leaving out one step would lose the change.
        QJsonObject otto = agents.at(1).toObject();
        otto.insert(QStringLiteral("chat_artifacts"), true);
        agents.replace(1, otto);
        account.insert(QStringLiteral("agents"), agents);
        accounts.replace(0, account);
        seeded.insert(QStringLiteral("accounts"), accounts);
        standIn.setUp(seeded);
        installArtifactRoutes(standIn.f->server, standIn.state);
        model = standIn.open(StandInChat::employee(QStringLiteral("emp-2"), QStringLiteral("Otto")));

        MessageListModel list(*model, transcriptServices(*standIn.f->client));
        // The loop below sees only what rows() holds, so the window is set large enough for the
        // counts to cover the seeded artifacts.
        list.setRenderWindow(10000);
        int cards = 0;
        int chips = 0;
        std::function<void()> openTable;
        for (qsizetype i = 0; i < list.rows().size(); ++i) {
            const ChatRowItem& row = list.rows().at(i);
            // One chips row stands for several messages. Each is counted as a chip, and the
            // continue keeps the row out of the card count.
            if (row.kind() == ChatRowItem::Kind::artifactChips) {
                for (const ChatMessage& message : *row.chips()) {
                    const auto p = MessagePresentationResolver::cachedResolve(message, ChatSurface::solo);
                    // Only checks that an action exists for the chip; it is not run.
                    QVERIFY(list.callbacks().artifactOpen(message, p));
                    ++chips;
                }
                continue;
            }
            const ChatMessage* message = row.message();
            if (!message)
                continue;
            const auto p = MessagePresentationResolver::cachedResolve(*message, ChatSurface::solo);
            if (!p.artifact)
                continue;
            ++cards;
            std::function<void()> open = list.callbacks().artifactOpen(*message, p);
            QVERIFY(open);
            // The table's action is kept and run later, once a transcript view is there to show
            // the sheet.
            if (p.artifact->type == QLatin1String("table"))
                openTable = open;
        }
        QCOMPARE(cards, 3);
        QCOMPARE(chips, 3);
        QVERIFY(openTable);

        ChatTranscriptView transcript(list);
        transcript.resize(700, 600);
        transcript.show();
        openTable();
        // The action works through the list's selection, which must name the agent the chat was
        // opened with, emp-2.
        QCOMPARE(list.artifactPreview()->agentID, std::optional<QString>(QStringLiteral("emp-2")));
        auto* sheet = transcript.findChild<ArtifactPreviewSheet*>();
        QTRY_VERIFY(sheet->preview()->tableView());
        sheet->preview()->closeButton()->click();
        QVERIFY(!list.artifactPreview());
    }

    void sidePanelShowsDocumentsInThePanelStyle()
    {
        SidePanelModel panel(sidePanelServices(*standIn.f->client.get()));
        SidePanelHost host(panel);
        host.resize(420, 640);
        host.show();
        panel.openDocument(noteSelection());
        QVERIFY(host.preview());
        QCOMPARE(host.preview()->style(), ChatArtifactPreviewView::Style::panel);
        QTRY_VERIFY(host.preview()->markdownView());
        // Kept only to compare addresses: an equal document must not build a second preview.
        ChatArtifactPreviewView* first = host.preview();

        // The same document keeps its preview; the expand toggle follows the panel.
        panel.openDocument(noteSelection());
        QCOMPARE(host.preview(), first);
        // The click goes from the preview to the panel model, and the new expanded state comes
        // back as the button's tooltip.
        host.preview()->expandButton()->click();
        QVERIFY(panel.isExpanded());
        QCOMPARE(host.preview()->expandButton()->toolTip(), QStringLiteral("Show the chat again"));

        // Closing empties the model's content, and the host drops its preview with it, so the
        // earlier pointer must not be used from here on.
        host.preview()->closeButton()->click();
        QVERIFY(!panel.content());
        QVERIFY(!host.preview());
    }
};

QTEST_MAIN(TestArtifactPreviewSheet)
#include "tst_ArtifactPreviewSheet.moc"
