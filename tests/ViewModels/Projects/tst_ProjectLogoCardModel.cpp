#include "Core/Foundation/APIError.h"
#include "FakeProjectReads.h"
#include "Gate.h"
#include "Models/Projects/ProjectLogoFile.h"
#include "Net/Http/APIClient.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectLogoCardModel.h"
#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString slug = QStringLiteral("shop");

Project shop(std::optional<QString> logo = std::nullopt)
{
    Project p;
    p.id = QStringLiteral("p1");
    p.slug = slug;
    p.label = QStringLiteral("Ceramics webshop");
    p.status = QStringLiteral("active");
    ProjectSettings s;
    s.projectLogoUrl = std::move(logo);
    p.settings = s;
    return p;
}

// The bytes this process has read from files and pipes so far (Linux).
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// The service's side of the brand card: each call recorded; it passes the gate, then fails
// with `failure` when one is set.
class FakeBrand : public QObject {
    Q_OBJECT
public:
    struct Upload {
        qsizetype size = 0;
        QString filename;
        QString mime;
    };
    Gate gate{false};
    QList<Upload> uploads;
    QStringList hints;
    int removals = 0;
    int rebuilds = 0;
    std::exception_ptr failure;

    ProjectLogoActions actions()
    {
        ProjectLogoActions a;
        a.upload = [this](QString, QByteArray data, QString filename, QString mime, CancellationToken) {
            uploads.append({data.size(), filename, mime});
            return answer();
        };
        a.generate = [this](QString, QString hint, CancellationToken) {
            hints.append(hint);
            return answer();
        };
        a.remove = [this](QString, CancellationToken) {
            ++removals;
            return answer();
        };
        a.regenerateProfile = [this](QString, CancellationToken) {
            ++rebuilds;
            return answer();
        };
        return a;
    }

private:
    QCoro::Task<void> answer()
    {
        co_await gate.pass();
        if (failure)
            std::rethrow_exception(failure);
    }
};

} // namespace

// The brand card's state over a project's screen: the preview's address, the upload's size
// limit and file type, one action at a time, the hint, failures in the card, the screen read
// again after each change, and the profile rebuild on the tab's error line.
class TestProjectLogoCardModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    QTemporaryDir m_cookies;
    QTemporaryDir m_files;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<FakeProjectReads> service;
    std::unique_ptr<FakeBrand> brand;
    std::unique_ptr<APIClient> api;
    std::unique_ptr<AgentListViewModel> directory;
    std::unique_ptr<ProjectDetailModel> screen;
    std::unique_ptr<ProjectSettingsTabModel> tab;

    ProjectLogoCardModel& logo() { return tab->logo(); }

    void open(const Project& project)
    {
        service->detail.project = project;
        ProjectDetailModel::Services environment;
        environment.reads = service->reads();
        environment.sleep = clock->sleep();
        screen = std::make_unique<ProjectDetailModel>(slug, directory->directory(), directory->navigation(), std::move(environment));
        screen->start();
        drainEvents();
        tab = std::make_unique<ProjectSettingsTabModel>(
            *screen,
            ProjectSettingsTabModel::Services{QUrl(QStringLiteral("https://varnel.example.com")), brand->actions()});
    }
    QUrl fileOf(const QString& name, qint64 size)
    {
        const QString path = m_files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            return {};
        return QUrl::fromLocalFile(path);
    }
    int detailReads() const { return int(service->callsOf(QStringLiteral("detail")).size()); }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectLogoCardModel")); }
    void init()
    {
        clock = std::make_unique<ManualClock>();
        service = std::make_unique<FakeProjectReads>(clock.get());
        brand = std::make_unique<FakeBrand>();
        api = std::make_unique<APIClient>(QUrl(QStringLiteral("http://127.0.0.1:9")),
                                          m_cookies.filePath(QStringLiteral("cookies")));
        directory = std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(*api));
    }
    void cleanup()
    {
        brand->gate.open();
        tab.reset();
        screen.reset();
        drainEvents();
        directory.reset();
        api.reset();
        brand.reset();
        service.reset();
        clock.reset();
    }

    // The logo's address is taken as it stands: only an http or https one is fetched, and
    // only one that does not read as an address shows the placeholder.
    void preview_data()
    {
        QTest::addColumn<std::optional<QString>>("logo");
        QTest::addColumn<bool>("placeholder");
        QTest::addColumn<QString>("fetched");
        QTest::addColumn<bool>("removable");
        QTest::newRow("none") << std::optional<QString>() << true << "" << false;
        QTest::newRow("empty") << std::optional<QString>(QString()) << true << "" << false;
        QTest::newRow("not an address") << std::optional<QString>(QStringLiteral("http://exa mple.com/a.png")) << true
                                        << "" << true;
        QTest::newRow("a relative path waits, unresolved")
            << std::optional<QString>(QStringLiteral("/logos/shop.png")) << false << "" << true;
        QTest::newRow("https") << std::optional<QString>(QStringLiteral("https://cdn.example.com/l.png?v=2")) << false
                               << "https://cdn.example.com/l.png?v=2" << true;
        QTest::newRow("a local file is not fetched") << std::optional<QString>(QStringLiteral("file:///etc/passwd"))
                                                     << false << "" << true;
    }
    void preview()
    {
        QFETCH(std::optional<QString>, logo);
        QFETCH(bool, placeholder);
        QFETCH(QString, fetched);
        QFETCH(bool, removable);
        open(shop(logo));
        QCOMPARE(this->logo().placeholder(), placeholder);
        QCOMPARE(this->logo().pictureAddress().value_or(QUrl()).toString(), fetched);
        QCOMPARE(this->logo().canRemove(), removable);
    }

    // Exactly 4 MiB is sent, with the type its extension names; one byte more is refused
    // unread and nothing is sent.
    void sizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("sent");
        QTest::newRow("4 MiB") << ProjectLogoFile::maxBytes << true;
        QTest::newRow("one byte more") << ProjectLogoFile::maxBytes + 1 << false;
    }
    void sizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, sent);
        open(shop());
        const QUrl file = fileOf(QStringLiteral("Glaze mark.PNG"), size);
        QVERIFY(file.isValid());
        const qint64 before = bytesRead();
        runTask(logo().upload({file}));
        const qint64 read = bytesRead() - before;
        QVERIFY(logo().actionsEnabled());
        if (sent) {
            QCOMPARE(brand->uploads.size(), 1);
            QCOMPARE(brand->uploads[0].size, size);
            QCOMPARE(brand->uploads[0].filename, QStringLiteral("Glaze mark.PNG"));
            QCOMPARE(brand->uploads[0].mime, QStringLiteral("image/png"));
            QCOMPARE(logo().errorText(), QString());
        } else {
            QVERIFY(brand->uploads.isEmpty());
            QCOMPARE(logo().errorText(), ProjectLogoFile::tooLargeText);
            QVERIFY2(read < ProjectLogoFile::maxBytes / 4, qPrintable(QString::number(read)));
        }
    }

    // A cancelled picker, or a file that cannot be read, sends nothing.
    void nothingPickedOrUnreadable()
    {
        open(shop());
        runTask(logo().upload({}));
        QCOMPARE(logo().errorText(), QString());
        runTask(logo().upload({QUrl::fromLocalFile(m_files.filePath(QStringLiteral("gone.png")))}));
        QCOMPARE(logo().errorText(), ProjectLogoFile::uploadFailedText);
        QVERIFY(brand->uploads.isEmpty());
        QVERIFY(logo().actionsEnabled());
    }

    // While any action runs the three action buttons stand disabled; only a drawing says so on
    // its button, and the hint toggle stays usable. After a change the screen reads the
    // project again at once, not 20 s later.
    void oneActionAtATime_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("busy");
        QTest::addColumn<QString>("drawTitle");
        QTest::newRow("upload") << "upload" << int(ProjectLogoCardModel::Busy::Upload) << "Draw one for me";
        QTest::newRow("draw") << "generate" << int(ProjectLogoCardModel::Busy::Generate) << "Drawing\u2026";
        QTest::newRow("remove") << "remove" << int(ProjectLogoCardModel::Busy::Remove) << "Draw one for me";
    }
    void oneActionAtATime()
    {
        QFETCH(QString, action);
        QFETCH(int, busy);
        QFETCH(QString, drawTitle);
        open(shop(QStringLiteral("https://cdn.example.com/l.png")));
        const QUrl file = fileOf(QStringLiteral("mark.svg"), 300);
        brand->gate.closed = true;
        std::optional<QCoro::Task<void>> running;
        if (action == QLatin1String("upload"))
            running.emplace(logo().upload({file}));
        else if (action == QLatin1String("generate"))
            running.emplace(logo().generate());
        else
            running.emplace(logo().remove());
        QTRY_COMPARE(brand->gate.passing, 1);
        QCOMPARE(int(logo().busy()), busy);
        QVERIFY(!logo().actionsEnabled());
        QCOMPARE(logo().drawTitle(), drawTitle);
        QVERIFY(screen->hasWorkInFlight());
        // A second action waits for none: it does not start.
        runTask(logo().remove());
        runTask(logo().generate());
        QCOMPARE(brand->removals + brand->hints.size() + brand->uploads.size(), 1);
        logo().toggleHint();
        QVERIFY(logo().hintShown());

        const int readsBefore = detailReads();
        brand->gate.open();
        QVERIFY(logo().actionsEnabled());
        QCOMPARE(logo().drawTitle(), QStringLiteral("Draw one for me"));
        QTRY_COMPARE(detailReads(), readsBefore + 1);
        QVERIFY(!screen->hasWorkInFlight());
    }

    // The hint goes along only while its field shows; a drawing that succeeds empties and
    // hides it, one that fails keeps both for another try and says why in the card.
    void theHint()
    {
        open(shop());
        logo().toggleHint();
        logo().setHint(QStringLiteral(" calm, dark blue "));
        logo().toggleHint();
        QCOMPARE(logo().hintToggleTitle(), QStringLiteral("Add a style hint"));
        runTask(logo().generate());
        QCOMPARE(brand->hints, QStringList{QString()});

        logo().toggleHint();
        QCOMPARE(logo().hintToggleTitle(), QStringLiteral("Hide style"));
        logo().setHint(QStringLiteral(" calm, dark blue "));
        brand->failure = std::make_exception_ptr(std::runtime_error("no words for the owner"));
        runTask(logo().generate());
        QCOMPARE(brand->hints.last(), QStringLiteral(" calm, dark blue "));
        QCOMPARE(logo().errorText(), ProjectLogoFile::drawFailedText);
        QVERIFY(logo().hintShown());
        QCOMPARE(logo().hint(), QStringLiteral(" calm, dark blue "));

        brand->failure = {};
        runTask(logo().generate());
        QCOMPARE(logo().errorText(), QString());
        QVERIFY(!logo().hintShown());
        QCOMPARE(logo().hint(), QString());
    }

    // Each action's failure is the error's own description, else its fallback; a cancelled
    // one says nothing. The tab's error line is not touched.
    void failuresStayInTheCard_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("described");
        QTest::addColumn<QString>("shown");
        QTest::newRow("upload refused") << "upload" << true << "The service said no.";
        QTest::newRow("upload failing otherwise") << "upload" << false << "Could not upload this logo";
        QTest::newRow("removal refused") << "remove" << true << "The service said no.";
        QTest::newRow("removal failing otherwise") << "remove" << false << "Could not remove the logo";
    }
    void failuresStayInTheCard()
    {
        QFETCH(QString, action);
        QFETCH(bool, described);
        QFETCH(QString, shown);
        open(shop(QStringLiteral("https://cdn.example.com/l.png")));
        brand->failure = described
            ? std::make_exception_ptr(APIError::server(413, QStringLiteral("The service said no.")))
            : std::make_exception_ptr(std::runtime_error("disk"));
        const int readsBefore = detailReads();
        if (action == QLatin1String("upload"))
            runTask(logo().upload({fileOf(QStringLiteral("a.png"), 10)}));
        else
            runTask(logo().remove());
        QCOMPARE(logo().errorText(), shown);
        QCOMPARE(tab->error(), QString());
        QCOMPARE(detailReads(), readsBefore);

        brand->failure = std::make_exception_ptr(APIError::cancelled());
        runTask(logo().remove());
        QCOMPARE(logo().errorText(), QString());
    }

    // The rebuild stands apart from the logo's actions; its success clears whatever the tab's
    // error line said, its failure puts the error's own words there.
    void rebuildOnTheTabsErrorLine()
    {
        open(shop());
        tab->setBudget(QStringLiteral("lots"));
        runTask(tab->save());
        QVERIFY(!tab->error().isEmpty());

        brand->gate.closed = true;
        auto rebuilding = tab->regenerateProfile();
        QTRY_COMPARE(brand->gate.passing, 1);
        QVERIFY(tab->regenerating());
        QCOMPARE(tab->rebuildTitle(), QStringLiteral("Rebuilding\u2026"));
        QVERIFY(logo().actionsEnabled());
        brand->gate.open();
        QVERIFY(!tab->regenerating());
        QCOMPARE(tab->rebuildTitle(), QStringLiteral("Rebuild"));
        QCOMPARE(tab->error(), QString());

        brand->failure =
            std::make_exception_ptr(APIError::server(500, QStringLiteral("The profile could not be rebuilt right now.")));
        runTask(tab->regenerateProfile());
        QCOMPARE(tab->error(), QStringLiteral("The profile could not be rebuilt right now."));
        QCOMPARE(brand->rebuilds, 2);
    }
};

QTEST_GUILESS_MAIN(TestProjectLogoCardModel)
#include "tst_ProjectLogoCardModel.moc"
