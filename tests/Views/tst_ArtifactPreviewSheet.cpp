#include "Views/ArtifactPreviewSheet.h"

#include "../ViewModels/ChatViewModelTestSupport.h"
#include "ViewModels/ArtifactPreviewModel.h"
#include "ViewModels/MessageListModel.h"
#include "ViewModels/SidePanelModel.h"
#include "Views/ChatArtifactPreviewView.h"
#include "Views/ChatTranscriptView.h"
#include "Views/MarkdownText.h"
#include "Views/SidePanelHost.h"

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

    // Builds a new value with equal fields on each call, so the panel test can open the same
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
        // Routes go in before the model opens, so they are already there for any request it makes.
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
        MessageListModel list(*model);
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
        QTRY_VERIFY(sheet->preview()->markdownView());

        // "Done" closes the sheet and clears the selection.
        sheet->preview()->closeButton()->click();
        QVERIFY(!list.artifactPreview());
        QTRY_VERIFY(!sheet->dialog());

        // Clearing the selection closes an open sheet.
        list.setArtifactPreview(noteSelection());
        // QPointer turns null when the dialog is destroyed. That separates two steps: the sheet
        // lets go of the dialog at once, but the object itself may be deleted later, from the
        // event loop.
        QPointer<QDialog> open = sheet->dialog();
        list.setArtifactPreview(std::nullopt);
        QVERIFY(!sheet->dialog());
        QTRY_VERIFY(!open);
    }

    void sidePanelShowsDocumentsInThePanelStyle()
    {
        SidePanelModel panel;
        panel.setAPIClient(standIn.f->client.get());
        SidePanelHost host(panel);
        host.resize(420, 640);
        host.show();
        panel.openDocument(noteSelection());
        QVERIFY(host.preview());
        QCOMPARE(host.preview()->style(), ChatArtifactPreviewView::Style::panel);
        QTRY_VERIFY(host.preview()->markdownView());
        // Kept only to compare identity: a rebuilt preview would have a different address.
        ChatArtifactPreviewView* first = host.preview();

        // The same document keeps its preview; the expand toggle follows the panel.
        panel.openDocument(noteSelection());
        QCOMPARE(host.preview(), first);
        host.preview()->expandButton()->click();
        QVERIFY(panel.isExpanded());
        QCOMPARE(host.preview()->expandButton()->toolTip(), QStringLiteral("Show the chat again"));

        // Closing must empty both the model and the host within the click, hence no polling here.
        host.preview()->closeButton()->click();
        QVERIFY(!panel.content());
        QVERIFY(!host.preview());
    }
};

QTEST_MAIN(TestArtifactPreviewSheet)
#include "tst_ArtifactPreviewSheet.moc"
