// The project file drop zone driven by hand and end to end: what a drop or the file dialog
// hands the host (everything, in order, the zone filtering nothing), a cancel that calls
// nothing, the busy look that refuses clicks and drops, the hover look, and, with the
// project uploader behind it on the stand-in, how folders, vanished files and more than
// twenty files come out.

#include "Services/Projects/ProjectUploader.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "Views/Projects/ProjectFileDropZone.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString project = QStringLiteral("spring-trade-fair"); // one material seeded: a link

enum class Way { drop, pick };

} // namespace

Q_DECLARE_METATYPE(Way)

class TestProjectFileDropZone : public QObject {
    Q_OBJECT
    QTemporaryDir scratch;
    std::unique_ptr<ProjectFileDropZone> zone;
    QList<QList<QUrl>> handed;
    QList<QUrl> picked;
    int pickerOpened = 0;

    // The addresses a row names: "name" is a small file made here, "dir:name" a folder,
    // "gone:name" a file that is not there, "web:address" a web address, "many:N" N files.
    QList<QUrl> addresses(const QStringList& entries)
    {
        QList<QUrl> out;
        for (const QString& entry : entries) {
            const QString kind = entry.section(QLatin1Char(':'), 0, 0);
            const QString rest = entry.section(QLatin1Char(':'), 1);
            if (kind == QLatin1String("dir")) {
                QDir(scratch.path()).mkpath(rest);
                out.append(QUrl::fromLocalFile(scratch.filePath(rest)));
            } else if (kind == QLatin1String("gone")) {
                out.append(QUrl::fromLocalFile(scratch.filePath(rest)));
            } else if (kind == QLatin1String("web")) {
                out.append(QUrl(rest));
            } else if (kind == QLatin1String("many")) {
                for (int i = 0; i < rest.toInt(); ++i)
                    out.append(make(QStringLiteral("note-%1.txt").arg(i, 2, 10, QLatin1Char('0'))));
            } else {
                out.append(make(entry));
            }
        }
        return out;
    }
    QUrl make(const QString& name)
    {
        QFile file(scratch.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            QTest::qFail("cannot write a test file", __FILE__, __LINE__);
        file.write("text");
        return QUrl::fromLocalFile(file.fileName());
    }
    void makeZone(ProjectFileDropZone::Files onFiles)
    {
        zone = std::make_unique<ProjectFileDropZone>(std::move(onFiles));
        zone->setFilePicker([this](QWidget*) {
            ++pickerOpened;
            return picked;
        });
        zone->resize(520, zone->sizeHint().height());
        zone->show();
    }
    // Hands `urls` in the row's way; for a drop, whether the zone took it.
    bool hand(Way way, const QList<QUrl>& urls)
    {
        if (way == Way::pick) {
            picked = urls;
            QTest::mouseClick(zone.get(), Qt::LeftButton);
            return true;
        }
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = zone->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(zone.get(), &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        dropped.setAccepted(false);
        QCoreApplication::sendEvent(zone.get(), &dropped);
        return dropped.isAccepted();
    }

private Q_SLOTS:
    void init()
    {
        handed.clear();
        picked.clear();
        pickerOpened = 0;
        makeZone([this](QList<QUrl> urls) { handed.append(urls); });
    }
    void cleanup()
    {
        zone.reset();
        QDir(scratch.path()).removeRecursively();
        QDir().mkpath(scratch.path());
    }

    // Whatever is dropped or chosen reaches the host once, whole and in order; nothing
    // chosen (a cancel) and a drop without addresses reach nothing.
    void handedOn_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("reaches");
        for (const auto& [way, name] : {std::pair{Way::drop, "drop"}, std::pair{Way::pick, "pick"}}) {
            const QByteArray w(name);
            QTest::newRow(w + ": a folder and a file") << way << QStringList{"dir:photos", "a.txt"} << true;
            QTest::newRow(w + ": a vanished file") << way << QStringList{"gone:lost.txt", "a.txt"} << true;
            QTest::newRow(w + ": twenty-five files") << way << QStringList{"many:25"} << true;
            QTest::newRow(w + ": the same file twice") << way << QStringList{"a.txt", "a.txt"} << true;
            QTest::newRow(w + ": nothing") << way << QStringList{} << false;
        }
        QTest::newRow("drop: a web address among files")
            << Way::drop << QStringList{"a.txt", "web:https://kilnandco.example/", "b.txt"} << true;
    }
    void handedOn()
    {
        QFETCH(Way, way);
        QFETCH(QStringList, entries);
        QFETCH(bool, reaches);
        const QList<QUrl> urls = addresses(entries);
        const bool taken = hand(way, urls);
        if (way == Way::drop)
            QCOMPARE(taken, reaches);
        QCOMPARE(handed, reaches ? QList<QList<QUrl>>{urls} : QList<QList<QUrl>>());
        QCOMPARE(pickerOpened, way == Way::pick ? 1 : 0);
    }

    // While busy: the other symbol and title, "Choose files…" dimmed; a click opens no dialog
    // and a drop is refused, but a drag over the zone still shows the hover look.
    void busy()
    {
        QCOMPARE(zone->title(), QStringLiteral("Drop files here or choose from this computer"));
        QCOMPARE(zone->symbol(), QStringLiteral("arrow.down.doc"));
        QCOMPARE(zone->chooseOpacity(), 1.0);
        zone->setBusy(true);
        QCOMPARE(zone->title(), QStringLiteral("Uploading files\u2026"));
        QCOMPARE(zone->symbol(), QStringLiteral("arrow.triangle.2.circlepath"));
        QCOMPARE(zone->chooseOpacity(), 0.45);

        picked = addresses({"a.txt"});
        QTest::mouseClick(zone.get(), Qt::LeftButton);
        QCOMPARE(pickerOpened, 0);

        QMimeData data;
        data.setUrls(picked);
        QDragEnterEvent enter(zone->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(zone.get(), &enter);
        QVERIFY(zone->isDropTargeted());
        QCOMPARE(enter.dropAction(), Qt::IgnoreAction);
        QDropEvent dropped(zone->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        dropped.setAccepted(false);
        QCoreApplication::sendEvent(zone.get(), &dropped);
        QVERIFY(!dropped.isAccepted());
        QVERIFY(handed.isEmpty());
        QVERIFY(!zone->isDropTargeted());

        zone->setBusy(false);
        QVERIFY(hand(Way::drop, picked));
        QCOMPARE(handed.size(), 1);
    }

    // A drag that enters and leaves without dropping restores the fill and the border; a
    // drag of text without addresses shows no hover look at all.
    void hover()
    {
        QCOMPARE(&zone->fill(), &Theme::surface);
        QCOMPARE(&zone->outline(), &Theme::borderSoft);
        QMimeData files;
        files.setUrls(addresses({"a.txt"}));
        QDragEnterEvent enter(zone->rect().center(), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(zone.get(), &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(&zone->fill(), &Theme::surfaceHi);
        QCOMPARE(&zone->outline(), &Theme::accent);
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(zone.get(), &leave);
        QCOMPARE(&zone->fill(), &Theme::surface);
        QCOMPARE(&zone->outline(), &Theme::borderSoft);

        QMimeData text;
        text.setText(QStringLiteral("hello"));
        QDragEnterEvent textEnter(zone->rect().center(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        textEnter.setAccepted(false);
        QCoreApplication::sendEvent(zone.get(), &textEnter);
        QVERIFY(!textEnter.isAccepted());
        QVERIFY(!zone->isDropTargeted());
    }

    // The hint states the uploader's own limits; the zone is announced as one control.
    void words()
    {
        QCOMPARE(zone->hint(), QStringLiteral("Up to 20 files at a time, 10 MB each"));
        QCOMPARE(zone->accessibleName(), QStringLiteral("Add project files"));
        QCOMPARE(zone->accessibleDescription(),
                 QStringLiteral("Choose files from this computer or drop files from your file manager"));
    }

    // The zone may go while its dialog is open (its screen closed); the choice then goes
    // nowhere.
    void goneWhileTheDialogIsOpen()
    {
        zone->setFilePicker([this](QWidget*) {
            zone.reset();
            return addresses({"a.txt"});
        });
        zone->click();
        QVERIFY(!zone);
        QVERIFY(handed.isEmpty());
    }

    // With the project uploader behind the zone, on the stand-in: a folder and a vanished
    // file are named among the failures while the rest is stored, more than twenty files
    // store the first twenty and say so, and a cancelled dialog sends nothing.
    void throughTheUploader_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("stored"); // files in the one request; 0: no request
        QTest::addColumn<QStringList>("failed");
        const QString unreadable = QStringLiteral(": File could not be read.");
        const QString selection = QStringLiteral("Selection: Up to 20 files can be uploaded at once.");
        QTest::newRow("drop: a folder") << Way::drop << QStringList{"dir:photos", "a.txt"} << 1
                                        << QStringList{"photos" + unreadable};
        QTest::newRow("pick: a vanished file") << Way::pick << QStringList{"gone:lost.txt", "a.txt"} << 1
                                               << QStringList{"lost.txt" + unreadable};
        QTest::newRow("drop: twenty-five files") << Way::drop << QStringList{"many:25"} << 20 << QStringList{selection};
        QTest::newRow("pick: cancelled") << Way::pick << QStringList{} << 0 << QStringList{};
    }
    void throughTheUploader()
    {
        QFETCH(Way, way);
        QFETCH(QStringList, entries);
        QFETCH(int, stored);
        QFETCH(QStringList, failed);
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f.signIn();
        QStringList failures;
        int uploadsRun = 0;
        makeZone([&](QList<QUrl> urls) {
            ++uploadsRun;
            const ProjectUploader::Response reply = runTask(ProjectUploader::upload(urls, project, *f.client));
            for (const ProjectUploader::Response::Failed& entry : reply.failed.value_or(QList<ProjectUploader::Response::Failed>()))
                failures.append(entry.name + QStringLiteral(": ") + entry.error);
        });
        hand(way, addresses(entries));
        QCOMPARE(uploadsRun, entries.isEmpty() ? 0 : 1);
        QCOMPARE(failures, failed);
        const auto requests = f.server.requests("POST", "/api/v2/projects/" + project.toStdString() + "/files");
        QCOMPARE(requests.size(), std::size_t(stored > 0 ? 1 : 0));
        if (stored > 0)
            QCOMPARE(int(requests.front().files.size()), stored);
        zone.reset(); // before the fixture it uploads to
    }
};

QTEST_MAIN(TestProjectFileDropZone)
#include "tst_ProjectFileDropZone.moc"
