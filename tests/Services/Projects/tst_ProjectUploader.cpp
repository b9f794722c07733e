// The project file uploader, against the stand-in's materials route.
#include "HeldReply.h"
#include "Services/Projects/ProjectService.h"
#include "Services/Projects/ProjectUploader.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString project = QStringLiteral("spring-trade-fair"); // one material seeded: a link

using Failed = ProjectUploader::Response::Failed;

// An absent list reads as empty, so a missing reply shows up as a failed comparison of names
// instead of an access to an empty optional.
QStringList names(const std::optional<QList<ProjectFile>>& files)
{
    QStringList out;
    for (const ProjectFile& f : files.value_or(QList<ProjectFile>()))
        out.append(f.name);
    return out;
}

} // namespace

// A test writes its files with file(), sends them through upload() and then reads both sides: the
// Response the caller gets and the requests the server recorded.
class TestProjectUploader : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // One folder serves the whole run, unlike the fixture, so files written by one test or row are
    // still there in the next. Names meant to be missing, such as lost.txt and gone.txt, must
    // therefore never be written by any test.
    QTemporaryDir files;

    // A file of `size` bytes in the scratch folder; its address.
    QUrl file(const QString& name, qint64 size = 5, char fill = 'x')
    {
        // Opening for writing truncates, so a second call with the same name replaces the file and
        // gives the same address. The destructor closes the file on return, which puts the content
        // on disk before the upload reads it.
        QFile out(files.filePath(name));
        if (!out.open(QIODevice::WriteOnly))
            QTest::qFail("cannot write a test file", __FILE__, __LINE__);
        out.write(QByteArray(size, fill));
        return QUrl::fromLocalFile(out.fileName());
    }

    ProjectUploader::Response upload(const QList<QUrl>& urls, const QString& slug = project)
    {
        return runTask(ProjectUploader::upload(urls, slug, *f->client));
    }

    // Counts requests to the seeded project only; uploads to other slugs, such as "shop" or
    // "slow", do not appear here.
    std::vector<RecordedRequest> uploads() const
    {
        return f->server.requests("POST", "/api/v2/projects/" + project.toStdString() + "/files");
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs this before every test and every data row. The seed is loaded anew each
        // time, so materials stored by one test cannot disturb the counts of the next.
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
    }
    void cleanup() { f.reset(); }

    // --- The selection -------------------------------------------------------------------------

    void selection()
    {
        const QUrl a = QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"));
        // Cleans to /tmp/a.txt, so repeats have to be found on the cleaned path and not on the
        // address as written.
        const QUrl aAgain = QUrl::fromLocalFile(QStringLiteral("/tmp/x/../a.txt"));
        const QUrl web(QStringLiteral("https://shop.example/a.txt"));
        auto picked = ProjectUploader::selection({a, web, aAgain, a});
        QCOMPARE(picked.acceptedFiles, QList<QUrl>{a});
        QCOMPARE(picked.skippedCount, 1); // the web address; repeats count nothing

        // Of 25 distinct files, f0 to f19 are accepted and f20 to f24 make up the 5 skipped. The
        // two repeats, f24 and f0, change neither number.
        QList<QUrl> many;
        for (int i = 0; i < 25; ++i)
            many.append(QUrl::fromLocalFile(QStringLiteral("/tmp/f%1.txt").arg(i)));
        many.append(many.last()); // a repeat of a file left out: dropped, not counted again
        many.append(many.first());
        picked = ProjectUploader::selection(many);
        QCOMPARE(picked.acceptedFiles, many.mid(0, 20));
        QCOMPARE(picked.skippedCount, 5);
    }

    // --- What goes out and what comes back -----------------------------------------------------

    // One request with one part per file, named "files", typed by extension, the names made
    // safe for the header; the service's reply holds the stored materials.
    void theRequest()
    {
        // Each file has its own length and fill letter, so the content of a part tells which file
        // it came from: three times 'p' must arrive as "ppp".
        const QUrl png = file(QStringLiteral("kiln.png"), 3, 'p');
        const QUrl quoted = file(QStringLiteral("price \"list\".csv"), 4, 'c');
        // CR and LF each become one space, which gives the two spaces expected below, and the
        // unknown extension falls back to application/octet-stream. Writing this file needs a file
        // system that allows quotes and line breaks in names.
        const QUrl broken = file(QStringLiteral("line\r\nbreak.xyz"), 2, 'b');
        const auto reply = upload({png, quoted, broken});
        QVERIFY(!reply.failed);
        // The reply lists everything the project holds: the seeded link first, then the new files
        // in the order picked, under their safe names.
        QCOMPARE(names(reply.files), (QStringList{QStringLiteral("formex.example.com/exhibitors"), QStringLiteral("kiln.png"),
                                                  QStringLiteral("price 'list'.csv"), QStringLiteral("line  break.xyz")}));

        const auto sent = uploads();
        QCOMPARE(sent.size(), std::size_t(1));
        const RecordedRequest& request = sent.front();
        const QString contentType = QString::fromStdString(request.header("Content-Type"));
        // The boundary ends in a UUID in upper case that differs between requests, so only its
        // form can be checked: groups of 8, 4, 4, 4 and 12 hex digits.
        QVERIFY2(QRegularExpression(QStringLiteral("^multipart/form-data; boundary=qx-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))
                     .match(contentType)
                     .hasMatch(),
                 qPrintable(contentType));
        QCOMPARE(QString::fromStdString(request.header("Accept")), QStringLiteral("application/json"));
        QCOMPARE(QString::fromStdString(request.header("Origin")), f->client->origin());
        QCOMPARE(request.files.size(), std::size_t(3));
        QCOMPARE(request.files[0].name, std::string("files"));
        QCOMPARE(request.files[0].filename, std::string("kiln.png"));
        QCOMPARE(request.files[0].content_type, std::string("image/png"));
        QCOMPARE(request.files[0].content, std::string("ppp"));
        QCOMPARE(request.files[1].filename, std::string("price 'list'.csv"));
        QCOMPARE(request.files[1].content_type, std::string("text/csv"));
        QCOMPARE(request.files[2].filename, std::string("line  break.xyz"));
        QCOMPARE(request.files[2].content_type, std::string("application/octet-stream"));
    }

    // A double quote would end the quoted file name in the part's header, and a line break would
    // end the header line itself. Each such character is replaced by exactly one other, so the
    // length of the name stays the same.
    void safeName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "Brand guide.pdf" << "Brand guide.pdf";
        QTest::newRow("a double quote") << "a\"b.txt" << "a'b.txt";
        QTest::newRow("CR and LF") << "a\r\nb\n.txt" << "a  b .txt";
        QTest::newRow("a header after a line break") << "x.txt\r\nContent-Type: text/html" << "x.txt  Content-Type: text/html";
    }
    void safeName()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(ProjectUploader::safeName(name), safe);
    }

    // The uploader's own refusals come first, in order, each under the name as picked; the
    // service's follow; the files that could go still go.
    void failures_data()
    {
        QTest::addColumn<QStringList>("picked"); // "name:size"; "gone:…" never exists; "dir:…" is a folder
        QTest::addColumn<int>("sent");           // parts in the request; 0: no request
        QTest::addColumn<QStringList>("failed"); // "name: error"
        const QString tooLarge = QStringLiteral(": File too large (max 10 MB).");
        const QString unreadable = QStringLiteral(": File could not be read.");
        // All three entries mean one file. The third is built as sub/../a.txt though no folder sub
        // is made, so it matches only if the path is cleaned as text.
        QTest::newRow("the same file twice") << QStringList{"a.txt:5", "a.txt:5", "./a.txt:5"} << 1 << QStringList();
        // The limit is inclusive: 10 * 1024 * 1024 = 10485760 bytes still go, and the next row's
        // 10485761 do not.
        QTest::newRow("exactly 10 MiB is sent") << QStringList{"big.bin:10485760"} << 1 << QStringList();
        QTest::newRow("one byte more is refused")
            << QStringList{"big.bin:10485761", "small.txt:3"} << 1 << QStringList{"big.bin" + tooLarge};
        QTest::newRow("a file that vanished") << QStringList{"gone:lost.txt", "small.txt:3"} << 1
                                              << QStringList{"lost.txt" + unreadable};
        QTest::newRow("a folder") << QStringList{"dir:photos", "small.txt:3"} << 1 << QStringList{"photos" + unreadable};
        // Only the name in the request is made safe; the failure keeps the quote and the line
        // break, so the user can recognise the file.
        QTest::newRow("an unsafe name keeps its name in the failure")
            << QStringList{"gone:a\"b\nc.txt", "small.txt:3"} << 1 << QStringList{QStringLiteral("a\"b\nc.txt") + unreadable};
        QTest::newRow("every file refused: nothing is sent")
            << QStringList{"gone:lost.txt", "big.bin:10485761"} << 0
            << QStringList{"lost.txt" + unreadable, "big.bin" + tooLarge};
        // setup.exe passes the local checks and is sent, hence two parts, and the service refuses
        // it. It was picked first, yet it is listed after lost.txt, because local failures come
        // before the service's.
        QTest::newRow("local failures before the service's")
            << QStringList{"setup.exe:4", "gone:lost.txt", "small.txt:3"} << 2
            << QStringList{"lost.txt" + unreadable, QStringLiteral("setup.exe: Programs and scripts cannot be added to a project.")};
    }
    void failures()
    {
        QFETCH(QStringList, picked);
        QFETCH(int, sent);
        QFETCH(QStringList, failed);
        QList<QUrl> urls;
        for (const QString& entry : picked) {
            // Splits at the first colon only. For "gone:" and "dir:" the rest is a name; for a
            // plain entry the part before the colon is the name and the rest its size.
            const QString kind = entry.section(QLatin1Char(':'), 0, 0);
            const QString rest = entry.section(QLatin1Char(':'), 1);
            if (kind == QLatin1String("gone")) {
                urls.append(QUrl::fromLocalFile(files.filePath(rest)));
            } else if (kind == QLatin1String("dir")) {
                // The folder really exists, so this row fails because a folder cannot be read as a
                // file, not because the path is missing.
                QDir(files.path()).mkdir(rest);
                urls.append(QUrl::fromLocalFile(files.filePath(rest)));
            } else if (kind.startsWith(QLatin1String("./"))) {
                // Writes nothing and ignores the size; it is another spelling of a file that an
                // earlier entry of the same row has written.
                urls.append(QUrl::fromLocalFile(files.path() + QStringLiteral("/sub/../") + kind.mid(2)));
            } else {
                urls.append(file(kind, rest.toLongLong()));
            }
        }
        const auto reply = upload(urls);
        QStringList got;
        for (const Failed& entry : reply.failed.value_or(QList<Failed>()))
            got.append(entry.name + QStringLiteral(": ") + entry.error);
        QCOMPARE(got, failed);
        QCOMPARE(reply.failed.has_value(), !failed.isEmpty()); // absent, never empty
        const auto requests = uploads();
        // However many files go, they share one request; with none left to send, no request is
        // made at all.
        QCOMPARE(requests.size(), std::size_t(sent > 0 ? 1 : 0));
        if (sent > 0) {
            QCOMPARE(int(requests.front().files.size()), sent);
            QVERIFY(reply.files);
        } else {
            QVERIFY(!reply.files);
        }
    }

    // Past twenty distinct files, the first twenty go and the selection says so first.
    void twentyOneFiles()
    {
        QList<QUrl> urls;
        // The number is padded to two digits, note-00 to note-20, so the twentieth file is
        // note-19.txt.
        for (int i = 0; i < 21; ++i)
            urls.append(file(QStringLiteral("note-%1.txt").arg(i, 2, 10, QLatin1Char('0'))));
        // A repeat of an accepted file; it must not take one of the twenty places.
        urls.append(urls.first());
        const auto reply = upload(urls);
        QCOMPARE(uploads().front().files.size(), std::size_t(20));
        QCOMPARE(uploads().front().files.back().filename, std::string("note-19.txt"));
        QVERIFY(reply.failed);
        // One entry stands for the whole selection; the file left out, note-20.txt, is not named.
        QCOMPARE(*reply.failed, (QList<Failed>{{QStringLiteral("Selection"), QStringLiteral("Up to 20 files can be uploaded at once.")}}));
        QCOMPARE(reply.files->size(), 21); // the seeded link and the twenty stored
    }

    void nothingToSend()
    {
        // Addresses were picked but none is a local file, which earns a message. An empty
        // selection, tried next, is no failure: both parts of its reply stay absent.
        auto reply = upload({QUrl(QStringLiteral("https://shop.example/a.pdf")), QUrl(QStringLiteral("mailto:a@b.example"))});
        QCOMPARE(reply, (ProjectUploader::Response{std::nullopt, QList<Failed>{{QStringLiteral("Selection"),
                                                                                QStringLiteral("Choose files from this computer.")}}}));
        reply = upload({});
        QCOMPARE(reply, ProjectUploader::Response());
        QVERIFY(uploads().empty());
    }

    // A 2xx reply that cannot be read: no materials (absent, so the caller keeps its own)
    // and only the uploader's failures.
    void unreadableSuccess()
    {
        f->server.script("POST", "/api/v2/projects/shop/files", {204, ""});
        const QUrl ok = file(QStringLiteral("a.txt"));
        auto reply = runTask(ProjectUploader::upload({ok}, QStringLiteral("shop"), *f->client));
        QCOMPARE(reply, ProjectUploader::Response());
        f->server.script("POST", "/api/v2/projects/shop/files", {200, "<html>OK</html>"});
        // The missing file fails locally before the request goes out, and that entry has to
        // survive a reply that cannot be read.
        reply = runTask(ProjectUploader::upload({ok, QUrl::fromLocalFile(files.filePath(QStringLiteral("gone.txt")))},
                                                QStringLiteral("shop"), *f->client));
        QVERIFY(!reply.files);
        QCOMPARE(reply.failed->size(), 1);
    }

    // A failed request throws the client's error; the local entries go with it.
    void failedRequests()
    {
        const QUrl ok = file(QStringLiteral("a.txt"));
        auto error = apiErrorOf(ProjectUploader::upload({ok}, QStringLiteral("no-such-project"), *f->client));
        QVERIFY2(error && error->status() == 404, qPrintable(describe(error)));

        // The slug stays one path segment.
        error = apiErrorOf(ProjectUploader::upload({ok}, project + QStringLiteral("/x"), *f->client));
        QVERIFY2(error && error->status() == 404, qPrintable(describe(error)));
        // The 404 alone would not show how the slug was sent. The raw target does: the slash
        // travels as %2F and so adds no segment.
        QCOMPARE(f->server.requests().back().target, std::string("/api/v2/projects/spring-trade-fair%2Fx/files"));

        CancellationSource source;
        // Cancelled before the upload starts. The two earlier uploads went to other paths, so the
        // empty list below proves that this one sent nothing to the project.
        source.cancel();
        error = apiErrorOf(ProjectUploader::upload({ok}, project, *f->client, source.token()));
        QVERIFY2(error && error->kind() == APIError::Kind::Cancelled, qPrintable(describe(error)));
        QVERIFY(uploads().empty());
    }

    // The upload waits 120 s; past its time-out it fails as the client's time-out (here on
    // a short one, against a reply that never comes).
    void timeOut()
    {
        QCOMPARE(ProjectUploader::timeout, 120.0);
        HeldReply held;
        // The handler holds a copy of held, so the copies have to share their state for the
        // release below to reach it.
        f->server.handle("POST", "/api/v2/projects/slow/files", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 503;
        });
        const auto error = apiErrorOf(ProjectUploader::upload({file(QStringLiteral("a.txt"))}, QStringLiteral("slow"),
                                                              *f->client, {}, 0.2));
        // Released before the checks, because a failing check returns from the test at once and
        // would leave the handler waiting.
        held.release();
        QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
        QCOMPARE(error->message(), std::optional<QString>(QStringLiteral("The request timed out.")));
    }
};

// Runs with an event loop but no GUI. The include below is needed because a class with Q_OBJECT is
// defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestProjectUploader)
#include "tst_ProjectUploader.moc"
