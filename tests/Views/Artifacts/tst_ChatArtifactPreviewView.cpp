#include "App/Shell/ArtifactsWiring.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "Views/Artifacts/ArtifactPdfView.h"
#include "Views/Artifacts/ArtifactTableView.h"
#include "Views/Artifacts/ArtifactVideoView.h"
#include "Views/Artifacts/ChatArtifactPreviewView.h"
#include "Views/Media/ChatRemoteImage.h"
#include "Views/Markdown/MarkdownText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMediaPlayer>
#include <QMenu>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

using Style = ChatArtifactPreviewView::Style;

// The artifact preview against the stand-in service: its header per style, what each kind
// of artifact shows, and a failed save that leaves the preview as it was.
class tst_ChatArtifactPreviewView : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Never holds a folder named "missing-folder", which is what makes the save below fail.
    QTemporaryDir dir;

    // An empty `file` leaves the address unset, and an empty `workspace` leaves both the workspace
    // and the agent identifier unset. With neither, the preview has no source to load from.
    ArtifactPreviewSelection selection(const QString& type, const QString& name, const QString& file,
                                       const QString& workspace = {}) const
    {
        ArtifactPreviewSelection s;
        s.messageID = 3;
        s.artifact.type = type;
        s.artifact.name = name;
        if (!file.isEmpty())
            s.artifact.url = QUrl(f->baseURL().toString() + QStringLiteral("/artifacts/") + file);
        if (!workspace.isEmpty()) {
            s.artifact.workspaceID = workspace;
            s.agentID = QStringLiteral("emp-1");
        }
        return s;
    }
    // The model's services are built on the fixture's client, so a returned view must be gone
    // before `cleanup` resets the fixture. The tests keep their views as locals for that reason.
    std::unique_ptr<ChatArtifactPreviewView> shown(ArtifactPreviewSelection s, Style style = Style::sheet,
                                                   std::function<void()> onClose = {},
                                                   std::function<void()> onToggle = {})
    {
        auto view = std::make_unique<ChatArtifactPreviewView>(
            std::make_unique<ArtifactPreviewModel>(std::move(s), artifactPreviewServices(*f->client)), style, false, std::move(onClose),
            std::move(onToggle));
        view->resize(900, 640);
        view->show();
        return view;
    }
    // Lists the header's buttons in order, by tooltip, or by text where a button has none.
    static QStringList tips(const ChatArtifactPreviewView& view)
    {
        QStringList out;
        for (QAbstractButton* button : view.headerButtons())
            out.append(button->toolTip().isEmpty() ? button->text() : button->toolTip());
        return out;
    }

private Q_SLOTS:
    void init() { f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString()); }
    void cleanup()
    {
        // Pending events are handled while the service and its client still exist; only then is
        // the fixture destroyed.
        drainEvents();
        f.reset();
    }

    void headerPerStyle()
    {
        const auto sheet = shown(selection(QStringLiteral("link"), QStringLiteral("Shop"), QStringLiteral("launch-plan")));
        // The header is read once loading is over, so that the list of buttons is the final one.
        QTRY_VERIFY(!sheet->model().isLoading());
        QCOMPARE(tips(*sheet), (QStringList{"Share", "Save to disk", "Open externally", "Done"}));
        QCOMPARE(sheet->shareMenu()->actions().size(), 2);

        int closed = 0;
        int toggled = 0;
        // Only a close callback is given here, so the header has no button for expanding. The next
        // panel passes a toggle callback too and gains one, placed before "Close".
        const auto panel = shown(selection(QStringLiteral("link"), QStringLiteral("Shop"), QStringLiteral("launch-plan")),
                                 Style::panel, [&] { ++closed; });
        QCOMPARE(tips(*panel), (QStringList{"Share", "Save to disk", "Open externally", "Close"}));
        panel->closeButton()->click();
        QCOMPARE(closed, 1);

        const auto expandable = shown(selection(QStringLiteral("link"), QStringLiteral("Shop"), QStringLiteral("launch-plan")),
                                      Style::panel, [] {}, [&] { ++toggled; });
        QCOMPARE(tips(*expandable), (QStringList{"Share", "Save to disk", "Open externally", "Expand to the full window", "Close"}));
        expandable->expandButton()->click();
        QCOMPARE(toggled, 1);
        // The owner tells the view its state through this call, and the tooltip must then offer
        // the way back.
        expandable->setExpanded(true);
        QCOMPARE(expandable->expandButton()->toolTip(), QStringLiteral("Show the chat again"));

        // A workspace table without an address offers neither Share nor Save.
        const auto table = shown(selection(QStringLiteral("table"), QStringLiteral("T"), {}, QStringLiteral("tbl_stockists")));
        // The lone "Done" is checked after the table has arrived, so the missing buttons are not
        // just buttons that are still to come.
        QTRY_VERIFY(table->tableView());
        QCOMPARE(tips(*table), (QStringList{"Done"}));
    }

    void eachKindShows()
    {
        // The note and the table have no file address and are found by their workspace
        // identifiers.
        const auto note = shown(selection(QStringLiteral("note"), QStringLiteral("N"), {}, QStringLiteral("note_launch")));
        QTRY_VERIFY(note->markdownView());
        QVERIFY(note->markdownView()->text().startsWith(QLatin1String("# Launch checklist")));

        const auto table = shown(selection(QStringLiteral("table"), QStringLiteral("T"), {}, QStringLiteral("tbl_stockists")));
        QTRY_VERIFY(table->tableView());
        // The total comes from the service and the second number from the rows delivered: 12
        // exist, 4 were sent.
        QCOMPARE(table->tableView()->countLabel()->text(), QStringLiteral("12 rows \u00B7 showing first 4"));

        const auto pdf = shown(selection(QStringLiteral("document"), QStringLiteral("plan.pdf"), QStringLiteral("launch-plan")));
        QTRY_VERIFY(pdf->mediaView());
        const auto* pages = qobject_cast<ArtifactPdfView*>(pdf->mediaView());
        QVERIFY(pages);
        // The status is compared without waiting, so the document must already be loaded when
        // `mediaView` first returns something.
        QCOMPARE(pages->document().status(), QPdfDocument::Status::Ready);
        QCOMPARE(pages->document().pageCount(), 1);

        const auto image = shown(selection(QStringLiteral("image"), QStringLiteral("Swatch"), QStringLiteral("swatch.png")));
        // No wait here: the image view has to exist as soon as the preview is shown, whether or
        // not the picture has arrived.
        QVERIFY(image->imageView());

        const auto missing = shown(selection(QStringLiteral("document"), QStringLiteral("gone.md"), QStringLiteral("gone.md")));
        // The first wait makes sure the label exists before the second one reads its text. The
        // line under the title passes on the service's reason, here the 404 for a file it does not
        // have.
        QTRY_VERIFY(missing->unavailableTitle());
        QTRY_COMPARE(missing->unavailableTitle()->text(), ChatArtifactPreviewView::unavailableTitleText);
        QCOMPARE(missing->unavailableText()->text(), QStringLiteral("HTTP 404"));

        // With neither an address nor a workspace nothing needs to be fetched, so the explanation
        // stands there at once.
        const auto link = shown(selection(QStringLiteral("Note"), QStringLiteral("Shop"), {}));
        QCOMPARE(link->unavailableTitle()->text(), ChatArtifactPreviewView::noInlineTitleText);
        QCOMPARE(link->unavailableText()->text(), ChatArtifactPreviewView::noInlineText);
    }

    void videoPlaysWhileShown()
    {
        auto view = shown(selection(QStringLiteral("video"), QStringLiteral("Clip"), QStringLiteral("showroom.avi")));
        QTRY_VERIFY(view->mediaView());
        const auto* video = qobject_cast<ArtifactVideoView*>(view->mediaView());
        QVERIFY(video);
        QMediaPlayer& player = video->player();
        // The player reads the clip the app downloaded, never the address itself.
        QVERIFY(player.source().isLocalFile());
        QCOMPARE(player.source().toLocalFile(), view->model().videoPath());
        // The checks of the source come before this point, so they run even on a machine that
        // cannot play video.
        if (!player.isAvailable())
            QSKIP("Qt Multimedia has no media backend on this machine, so no video can play");
        QCOMPARE(player.playbackState(), QMediaPlayer::PlayingState);
        // Hiding must pause at once, as no events are handled in between. Paused rather than
        // stopped keeps the position in the clip.
        view->hide();
        QCOMPARE(player.playbackState(), QMediaPlayer::PausedState);
    }

    // The content stays as it was when a save fails; the failure shows under the header.
    void failedSaveKeepsThePreview()
    {
        const auto view = shown(selection(QStringLiteral("document"), QStringLiteral("Checklist.md"),
                                          QStringLiteral("launch-checklist.md")));
        QTRY_VERIFY(view->markdownView());
        QString offered;
        // Stands in for the file dialog. It records the suggested name and answers with a path
        // inside a folder that does not exist, so writing there fails.
        view->setSaveLocationChooser([&](const QString& suggested) {
            offered = suggested;
            return dir.filePath(QStringLiteral("missing-folder/") + suggested);
        });
        view->saveButton()->click();
        // Compared right after the click, so the chooser must be asked directly and not through a
        // later event.
        QCOMPARE(offered, QStringLiteral("Checklist.md"));
        QTRY_VERIFY(view->noticeLabel()->isVisible());
        QVERIFY(view->noticeLabel()->text().startsWith(QLatin1String("Could not save the file: ")));
        // The notice must come in addition to the content: the document is still there and no
        // "unavailable" page took its place.
        QVERIFY(view->markdownView());
        QVERIFY(!view->unavailableTitle());

        // Cancelling the file choice does nothing.
        view->setSaveLocationChooser([](const QString&) { return QString(); });
        view->saveButton()->click();
        // Gives a wrongly started save the chance to show its effect before the content is checked
        // again.
        drainEvents();
        QVERIFY(view->markdownView());
    }
};

QTEST_MAIN(tst_ChatArtifactPreviewView)
#include "tst_ChatArtifactPreviewView.moc"
