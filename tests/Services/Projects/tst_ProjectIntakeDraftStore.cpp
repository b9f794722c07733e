/*
 * Drives the draft store's static save, load and remove against a scratch settings location and
 * checks what they leave behind. save and load take the time as an argument, so ages are exact
 * offsets from one fixed instant and nothing waits on the clock. Most of the tests look past the
 * result of a load and read the key through their own QSettings object. They rely on QSettings
 * objects for one location seeing each other's changes within a process, since the store is handed
 * no settings object.
 */
#include "Services/Projects/ProjectIntakeDraftStore.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <memory>

namespace {

// Gives a new, equal draft at each call, so a test can alter one copy and compare it with another.
// The stamp lies far more than seven days before savedAt: a draft stored with it unreplaced would
// be refused on load.
ProjectIntakeDraft reviewDraft()
{
    ProjectIntakeDraft d;
    d.updatedAt = QDateTime(QDate(1999, 12, 31), QTime(23, 59), QTimeZone::utc()); // replaced on save
    d.step = QStringLiteral("review");
    d.label = QStringLiteral("Mugs & Co");
    d.description = QStringLiteral("Hand-thrown mugs");
    d.questions = {{QStringLiteral("goal"), QStringLiteral("What first?"), {QStringLiteral("Sales")}, std::nullopt}};
    d.answers = {{QStringLiteral("goal"), QStringLiteral("Sales")}};
    ProjectOverview overview = ProjectOverview::withDescription(QStringLiteral("Hand-thrown mugs"));
    overview.competitors = QStringLiteral("IKEA");
    d.overview = overview;
    d.dirtyFields = {QStringLiteral("competitors")};
    d.creationRequestID = QStringLiteral("6F1C2A4E-0B7D-4C1A-9E55-0D2B7A9C3E11");
    return d;
}

} // namespace

// The one unfinished wizard in the user's preferences: kept for seven days from its last
// save, and removed as soon as a load finds it unusable.
class TestProjectIntakeDraftStore : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
    // The quarter second shows that milliseconds survive in the stored form. 0.25 is exact as a
    // double, so stampOnSave() can compare the number without a tolerance.
    const QDateTime savedAt = QDateTime(QDate(2025, 3, 14), QTime(9, 0, 0, 250), QTimeZone::utc());

    // Asks the settings, not load(), because load() may itself remove the key.
    bool stored() const { return settings->contains(ProjectIntakeDraftStore::settingsKey); }
    QJsonObject storedJson() const
    {
        return QJsonDocument::fromJson(settings->value(ProjectIntakeDraftStore::settingsKey).toByteArray()).object();
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(dir.path(), QStringLiteral("tst_ProjectIntakeDraftStore")); }
    void init()
    {
        // Runs before each test and each data row, after initTestCase() has set up the scratch
        // location; clearing it keeps a draft left by one row from being found by the next.
        settings = std::make_unique<QSettings>();
        settings->clear();
    }

    // The key is what earlier runs stored under; the draft survives the file being read
    // again, as data.
    void savedDraftComesBack()
    {
        QCOMPARE(ProjectIntakeDraftStore::settingsKey, QStringLiteral("varnel.project-intake-draft.v1"));
        ProjectIntakeDraftStore::save(reviewDraft(), savedAt);
        settings->sync();
        const QVariant onDisk = QSettings(settings->fileName(), settings->format()).value(ProjectIntakeDraftStore::settingsKey);
        // The type matters as much as the content: load() refuses the same JSON held as a string,
        // as a row of unreadableDrafts_data() shows.
        QCOMPARE(onDisk.metaType(), QMetaType::fromType<QByteArray>());
        ProjectIntakeDraft expected = reviewDraft();
        expected.updatedAt = savedAt;
        QCOMPARE(ProjectIntakeDraftStore::load(savedAt.addSecs(60)), std::optional<ProjectIntakeDraft>(expected));
    }

    // A draft an earlier build wrote (the JSON bytes straight into the settings) is restored.
    void draftWrittenByAnEarlierBuildLoads()
    {
        ProjectIntakeDraft earlier = reviewDraft();
        earlier.updatedAt = savedAt;
        settings->setValue(ProjectIntakeDraftStore::settingsKey, QJsonDocument(earlier.toJson()).toJson(QJsonDocument::Compact));
        settings->sync();
        QCOMPARE(ProjectIntakeDraftStore::load(savedAt.addDays(1)), std::optional<ProjectIntakeDraft>(earlier));
        QVERIFY(stored());
    }

    void ageLimits_data()
    {
        // Time from the save to the load; a negative age puts the load before the stamp. Seven
        // days are 7 × 24 × 3600 × 1000 = 604800000 ms, and the limit itself still counts as kept:
        // after a save at 09:00:00.250, a load seven days on at 09:00:00.250 succeeds and one at
        // 09:00:00.251 does not.
        QTest::addColumn<qint64>("ageMSecs");
        QTest::addColumn<bool>("kept");
        QTest::newRow("stamped a second in the future") << qint64(-1000) << false;
        QTest::newRow("stamped a millisecond in the future") << qint64(-1) << false;
        QTest::newRow("just saved") << qint64(0) << true;
        QTest::newRow("exactly seven days") << qint64(604800000) << true;
        QTest::newRow("seven days and a millisecond") << qint64(604800001) << false;
        QTest::newRow("seven days and a second") << qint64(604801000) << false;
    }
    void ageLimits()
    {
        QFETCH(qint64, ageMSecs);
        QFETCH(bool, kept);
        ProjectIntakeDraftStore::save(reviewDraft(), savedAt);
        const auto loaded = ProjectIntakeDraftStore::load(savedAt.addMSecs(ageMSecs));
        QCOMPARE(loaded.has_value(), kept);
        QCOMPARE(stored(), kept);
    }

    // Saving stamps the draft with the time given; loading leaves the stamp, so the seven
    // days run from the last save; a second save replaces the first.
    void stampOnSave()
    {
        ProjectIntakeDraftStore::save(reviewDraft(), savedAt);
        // Seconds counted from the start of 2001 in UTC, not from the Unix epoch: savedAt is
        // 1741942800.25 in Unix time, and subtracting 978307200 gives 763635600.25.
        QCOMPARE(storedJson().value(QLatin1String("updatedAt")), QJsonValue(763635600.25));
        const QByteArray bytes = settings->value(ProjectIntakeDraftStore::settingsKey).toByteArray();
        const auto loaded = ProjectIntakeDraftStore::load(savedAt.addDays(6));
        QVERIFY(loaded);
        QCOMPARE(loaded->updatedAt, savedAt);
        QCOMPARE(settings->value(ProjectIntakeDraftStore::settingsKey).toByteArray(), bytes);
        // Eight days after the save but two after the last load: had loading renewed the stamp,
        // this draft would still be there. The refusal also removes it, hence the new save below.
        QVERIFY(!ProjectIntakeDraftStore::load(savedAt.addDays(8)));

        ProjectIntakeDraft edited = reviewDraft();
        edited.label = QStringLiteral("Mugs Ltd");
        const QDateTime later = savedAt.addDays(3);
        ProjectIntakeDraftStore::save(reviewDraft(), savedAt);
        ProjectIntakeDraftStore::save(edited, later);
        // Ten days after the first save and exactly seven after the second, so the first stamp
        // would have expired by now.
        const auto replaced = ProjectIntakeDraftStore::load(later.addDays(7));
        QVERIFY(replaced);
        QCOMPARE(replaced->label, QStringLiteral("Mugs Ltd"));
        QCOMPARE(replaced->updatedAt, later);
    }

    // A draft that cannot be stamped is not written, and the one before stays.
    void unwritableDraftKeepsThePrevious()
    {
        ProjectIntakeDraftStore::save(reviewDraft(), savedAt);
        ProjectIntakeDraft edited = reviewDraft();
        edited.label = QStringLiteral("Mugs Ltd");
        ProjectIntakeDraftStore::save(edited, QDateTime());
        const auto loaded = ProjectIntakeDraftStore::load(savedAt);
        QVERIFY(loaded);
        QCOMPARE(loaded->label, QStringLiteral("Mugs & Co"));
    }

    void schemaVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("kept");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << false;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("-1") << -1 << false;
    }
    void schemaVersions()
    {
        QFETCH(int, version);
        QFETCH(bool, kept);
        ProjectIntakeDraft d = reviewDraft();
        d.schemaVersion = version;
        ProjectIntakeDraftStore::save(d, savedAt);
        // Read at age zero, so the version alone decides. A higher version is refused just as a
        // lower one is, and the refused draft is gone from the settings afterwards.
        QCOMPARE(ProjectIntakeDraftStore::load(savedAt).has_value(), kept);
        QCOMPARE(stored(), kept);
    }

    // Whatever cannot be read is removed and gives nothing: the wizard starts fresh.
    void unreadableDrafts_data()
    {
        QTest::addColumn<QVariant>("value");
        ProjectIntakeDraft usable = reviewDraft();
        // A stamp equal to the load time, so the altered drafts below are refused for their own
        // defect and not for their age.
        usable.updatedAt = savedAt;
        const QJsonObject draft = usable.toJson();
        const auto bytes = [](const QJsonObject& o) { return QVariant(QJsonDocument(o).toJson(QJsonDocument::Compact)); };
        QTest::newRow("nothing stored") << QVariant();
        QTest::newRow("the JSON as text, not data")
            << QVariant(QString::fromUtf8(QJsonDocument(draft).toJson(QJsonDocument::Compact)));
        QTest::newRow("a number") << QVariant(42);
        QTest::newRow("corrupt bytes") << QVariant(QByteArray("{\"schemaVersion\":1,\"upd"));
        QTest::newRow("not an object") << QVariant(QByteArray("[1,2]"));
        QJsonObject noDirty = draft;
        noDirty.remove(QStringLiteral("dirtyFields"));
        QTest::newRow("without dirtyFields") << bytes(noDirty);
        QJsonObject textProfile = draft;
        textProfile.insert(QStringLiteral("overview"), QStringLiteral("Hand-thrown mugs"));
        QTest::newRow("a profile that is not an object") << bytes(textProfile);
        QJsonObject badQuestion = draft;
        // The question has a key but no text or options. The whole draft is refused; the bad
        // question is not skipped.
        badQuestion.insert(QStringLiteral("questions"), QJsonArray{QJsonObject{{QStringLiteral("key"), QStringLiteral("goal")}}});
        QTest::newRow("one unreadable question") << bytes(badQuestion);
    }
    void unreadableDrafts()
    {
        QFETCH(QVariant, value);
        // An invalid QVariant stands for no key at all: the first row checks that loading from
        // empty settings gives nothing and creates no key.
        if (value.isValid())
            settings->setValue(ProjectIntakeDraftStore::settingsKey, value);
        QVERIFY(!ProjectIntakeDraftStore::load(savedAt));
        QVERIFY(!stored());
    }

    void removeForgetsTheDraft()
    {
        ProjectIntakeDraftStore::save(reviewDraft(), savedAt);
        ProjectIntakeDraftStore::remove();
        QVERIFY(!stored());
        QVERIFY(!ProjectIntakeDraftStore::load(savedAt));
    }
};

QTEST_GUILESS_MAIN(TestProjectIntakeDraftStore)
#include "tst_ProjectIntakeDraftStore.moc"
