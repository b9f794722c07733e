// The artifact media module is loaded with the first preview that needs it, as the app runs it:
// a process that shows the preview's other kinds has none of Qt PDF or Qt Multimedia until a
// PDF or a video is previewed; then the document opens and the video gets its player.

#include "App/Shell/ArtifactsWiring.h"
#include "LoadedLibraries.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "Views/Artifacts/ArtifactMedia.h"
#include "Views/Artifacts/ChatArtifactPreviewView.h"
#include "Views/Markdown/MarkdownText.h"

#include <QApplication>
#include <QTest>

namespace {

// The object of `className` inside `view`, found by name: this program links nothing of the
// module, so it knows none of its types.
QObject* childOfClass(QObject* view, const char* className)
{
    for (QObject* child : view->findChildren<QObject*>())
        if (qstrcmp(child->metaObject()->className(), className) == 0)
            return child;
    return nullptr;
}

} // namespace

class tst_ArtifactMedia : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;

    std::unique_ptr<ChatArtifactPreviewView> shown(const QString& type, const QString& name, const QString& file)
    {
        ArtifactPreviewSelection s;
        s.messageID = 3;
        s.artifact.type = type;
        s.artifact.name = name;
        s.artifact.url = QUrl(f->baseURL().toString() + QStringLiteral("/artifacts/") + file);
        auto view = std::make_unique<ChatArtifactPreviewView>(std::make_unique<ArtifactPreviewModel>(std::move(s), artifactPreviewServices(*f->client)));
        view->resize(900, 640);
        view->show();
        return view;
    }

private Q_SLOTS:
    void init() { f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString()); }
    void cleanup()
    {
        drainEvents();
        f.reset();
    }

    void loadsWithTheFirstPdfOrVideo()
    {
        const auto note = shown(QStringLiteral("document"), QStringLiteral("Checklist.md"), QStringLiteral("launch-checklist.md"));
        QTRY_VERIFY(note->markdownView());
        QVERIFY(!ArtifactMedia::isLoaded());
        for (const char* library : {"liborvane_artifactmedia", "libQt6Pdf", "libQt6Multimedia"})
            QVERIFY2(!libraryLoaded(library), library);

        const auto pdf = shown(QStringLiteral("document"), QStringLiteral("plan.pdf"), QStringLiteral("launch-plan"));
        QTRY_VERIFY(pdf->mediaView());
        QVERIFY2(ArtifactMedia::isLoaded(), qPrintable(ArtifactMedia::errorString()));
        QCOMPARE(pdf->mediaView()->metaObject()->className(), "ArtifactPdfView");
        QObject* document = childOfClass(pdf->mediaView(), "QPdfDocument");
        QVERIFY(document);
        QCOMPARE(document->property("pageCount").toInt(), 1);
        QVERIFY(libraryLoaded("libQt6Pdf"));

        const auto video = shown(QStringLiteral("video"), QStringLiteral("Clip"), QStringLiteral("showroom.avi"));
        QTRY_VERIFY(video->mediaView());
        QCOMPARE(video->mediaView()->metaObject()->className(), "ArtifactVideoView");
        QObject* player = childOfClass(video->mediaView(), "QMediaPlayer");
        QVERIFY(player);
        QCOMPARE(player->property("source").toUrl(), QUrl::fromLocalFile(video->model().videoPath()));
    }
};

QTEST_MAIN(tst_ArtifactMedia)
#include "tst_ArtifactMedia.moc"
