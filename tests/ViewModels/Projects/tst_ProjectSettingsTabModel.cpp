/*
 * Drives a project's Settings tab through a real screen model whose project reads, changes and
 * clock are replaced by test doubles. A record passed to open() is read by the screen and fills
 * the tab's form; save() and toggleArchive() travel back through the screen to FakeChanges, whose
 * answer becomes the screen's project. The fixture's one `stored` record is what FakeChanges
 * alters and returns, while refreshes read a separate copy held by the fake reads. Each test calls
 * open() once before using the model, and either holds an answer to look at the busy state or
 * moves the clock to cause a refresh.
 */
#include "Core/Foundation/APIError.h"
#include "FakeProjectReads.h"
#include "Net/Http/APIClient.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

// Registers the type with Qt's meta-type system, which the columns of a test table go through;
// saving_data() has a refusal column of it. The macro specialises a Qt template, so it stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// open() gives the screen this slug whatever record it is handed, so a record made for these tests
// has to carry it too. The address texts in textsOfTheCards() also spell it out.
const QString slug = QStringLiteral("shop");

// The record the tests start from and vary. Its settings are present, which FakeChanges and
// several tests rely on when they dereference them. Language and time zone are both filled in, so
// opening it completes nothing and the form starts unchanged.
Project shop()
{
    Project p;
    p.id = QStringLiteral("p1");
    p.slug = slug;
    p.label = QStringLiteral("Ceramics webshop");
    p.status = QStringLiteral("active");
    ProjectSettings s;
    s.projectBudgetUsdMonth = 120;
    s.projectCountry = QStringLiteral("SE");
    s.projectLanguage = QStringLiteral("sv");
    s.projectTimezone = QStringLiteral("Europe/Stockholm");
    s.projectTone = QStringLiteral("warm");
    p.settings = s;
    return p;
}

// The service's side of a save and a status change: each recorded, answered with the record
// as the service would store it, or refused; a held one waits for the test.
class FakeChanges : public QObject {
    Q_OBJECT
public:
    // One save as it was sent. An empty label or website means that the field was left out of the
    // save, which is different from sending an empty text.
    struct Patch {
        std::optional<QString> label;
        std::optional<QString> website;
        JSONObject settings;
    };
    // Borrowed from the fixture and set in init(). It must point at a record with settings before
    // a save that carries a budget or a country is answered.
    Project* stored = nullptr;
    QList<Patch> patches;
    QStringList statuses;
    // When set, a save fails with this text as its message; status changes do not look at it.
    std::optional<QString> refusal;
    bool held = false;

    // Lets held answers go on. `held` is cleared before the signal because waitIfHeld() tests it
    // again on waking: with the order reversed, a waiter resumed by the signal would still find it
    // true and wait for another emission.
    void release()
    {
        held = false;
        Q_EMIT released();
        drainEvents();
    }

    // The closures hold a bare pointer to this object, so it has to outlive the screen that is
    // given them. Slug and cancellation token are dropped, so cancelling does not end a held
    // answer. Only these two steps are replaced; a test that reaches another one, such as
    // removeMember, must supply it here first.
    ProjectChanges changes()
    {
        ProjectChanges c;
        c.patchSettings = [this](QString, std::optional<QString> label, std::optional<QString> website,
                                 JSONObject settings, CancellationToken) { return patch(label, website, settings); };
        c.setStatus = [this](QString, QString status, CancellationToken) { return setStatus(status); };
        return c;
    }

Q_SIGNALS:
    void released();

private:
    // A loop rather than a single wait, so that a waiter woken while `held` is true goes back to
    // waiting.
    QCoro::Task<void> waitIfHeld()
    {
        while (held)
            co_await nextEmission(this, &FakeChanges::released);
    }
    // Plays the service for a save. The parameters are taken by value because the coroutine may be
    // suspended long after its caller's arguments have gone.
    QCoro::Task<Project> patch(std::optional<QString> label, std::optional<QString> website, JSONObject settings)
    {
        // Recorded before the wait, so a test can count a request that has not been answered yet.
        patches.append({label, website, settings});
        co_await waitIfHeld();
        // Decided after the wait and before anything is written, so a refused save leaves `stored`
        // as it was.
        if (refusal) {
            APICodedError refused;
            refused.status = 409;
            refused.code = QStringLiteral("conflict");
            refused.message = *refusal;
            throw refused;
        }
        if (label)
            stored->label = *label;
        // Of the settings, just the budget and the country reach the record. Tone, language, time
        // zone and the website are recorded in `patches` but come back with their former values,
        // so a test that checks one of them in the answer has to add it here.
        if (settings.contains(QStringLiteral("project_budget_usd_month")))
            stored->settings->projectBudgetUsdMonth = settings.value(QStringLiteral("project_budget_usd_month")).numberValue();
        if (settings.contains(QStringLiteral("project_country")))
            stored->settings->projectCountry = settings.value(QStringLiteral("project_country")).stringValue();
        co_return *stored;
    }
    QCoro::Task<Project> setStatus(QString status)
    {
        // As with a save, the request is counted first and the record changes after the wait. A
        // second request sent meanwhile would therefore show up as a second entry.
        statuses.append(status);
        co_await waitIfHeld();
        stored->status = status;
        co_return *stored;
    }
};

} // namespace

// The Settings tab's model over a project's screen: filled once from the record, a country
// filling the empty market fields, newer records followed without losing the owner's edits,
// the save with its outcome and refusals, archiving, and the danger card's words.
class TestProjectSettingsTabModel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    QTemporaryDir m_cookies;
    // Declared in the order in which they depend on each other: the fakes use the clock, the
    // directory uses the client, the screen uses all of these and the model refers to the screen.
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<FakeProjectReads> service;
    std::unique_ptr<FakeChanges> changes;
    std::unique_ptr<APIClient> api;
    std::unique_ptr<AgentListViewModel> directory;
    std::unique_ptr<ProjectDetailModel> screen;
    std::unique_ptr<ProjectSettingsTabModel> model;
    // FakeChanges points at this member, so tests assign new contents to it and the pointer stays
    // valid.
    Project stored;

    // The screen of `project`, its first load answered, and the tab's model over it.
    void open(const Project& project)
    {
        // Both sides get the same record: `stored` answers changes and service->detail answers
        // reads. A save alters `stored` alone, so a later refresh brings the earlier record back
        // unless refreshWith() sets both.
        stored = project;
        service->detail.project = project;
        ProjectDetailModel::Services environment;
        environment.reads = service->reads();
        environment.changes = changes->changes();
        // Ties the screen's waiting to the manual clock, which lets refreshWith() cause a refresh
        // without real time passing.
        environment.sleep = clock->sleep();
        screen = std::make_unique<ProjectDetailModel>(slug, directory->directory(), directory->navigation(), std::move(environment));
        screen->start();
        drainEvents();
        // Made after the first load has had its chance to finish, so the form is normally filled
        // at once. If a test holds "detail", the model starts over a project that is not read yet.
        model = std::make_unique<ProjectSettingsTabModel>(
            *screen,
            ProjectSettingsTabModel::Services{QUrl(QStringLiteral("https://varnel.example.com")),
                                              ProjectLogoActions()});
    }
    // The screen's next refresh reads `project`.
    void refreshWith(const Project& project)
    {
        stored = project;
        service->detail.project = project;
        // Advancing by exactly the screen's own interval makes the refresh due; draining then lets
        // the read and the form's update run before the test looks.
        clock->advance(ProjectDetailModel::refreshInterval);
        drainEvents();
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectSettingsTabModel")); }
    void init()
    {
        clock = std::make_unique<ManualClock>();
        service = std::make_unique<FakeProjectReads>(clock.get());
        changes = std::make_unique<FakeChanges>();
        // Set for each test, since init() makes a new FakeChanges every time.
        changes->stored = &stored;
        // The directory cannot be built without a client. The project's own reads and changes go
        // through the fakes instead.
        api = std::make_unique<APIClient>(QUrl(QStringLiteral("http://127.0.0.1:9")),
                                          m_cookies.filePath(QStringLiteral("cookies")));
        directory = std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(*api));
    }
    void cleanup()
    {
        // Taken down from user to used: the model refers to the screen, and the screen to the
        // directory. Draining comes after the screen has gone and before the fakes go, so that
        // work still queued finds the objects it calls.
        model.reset();
        screen.reset();
        drainEvents();
        directory.reset();
        api.reset();
        changes.reset();
        service.reset();
        clock.reset();
    }

    // Until the project is read the form holds only defaults: nothing can be edited or sent.
    void nothingIsSentBeforeTheProjectIsRead()
    {
        service->hold(QStringLiteral("detail"));
        open(shop());
        QVERIFY(!model->loaded());
        model->setLabel(QStringLiteral("Glaze & Co"));
        QVERIFY(!model->canSave());
        // save() is called although canSave() is false, to show that it refuses by itself and does
        // not rely on a disabled button.
        runTask(model->save());
        QVERIFY(changes->patches.isEmpty());
        service->release(QStringLiteral("detail"));
        QVERIFY(model->loaded());
        // The name typed before the load was not kept: the form shows the record's.
        QCOMPARE(model->form().label, QStringLiteral("Ceramics webshop"));
        // The form shows the budget in its own unit, 2,000 to the dollar: the record's 120 becomes
        // 240000. saving() checks the way back, where 10000 is stored as 5.
        QCOMPARE(model->form().budget, QStringLiteral("240000"));
        QVERIFY(!model->dirty());
    }

    // A saved country with no language or time zone gets the country's typical ones when the
    // form is filled: the form then counts as changed.
    void fillingInACountryFillsItsDefaults()
    {
        Project germany = shop();
        germany.settings->projectCountry = QStringLiteral("DE");
        germany.settings->projectLanguage.reset();
        germany.settings->projectTimezone.reset();
        open(germany);
        QCOMPARE(model->form().language, QStringLiteral("de"));
        QCOMPARE(model->form().timezone, QStringLiteral("Europe/Berlin"));
        // The record still has neither value while the form has both, and that difference is what
        // makes the form count as changed.
        QVERIFY(model->dirty());
    }

    // Picking a country fills in only what is empty. With DE and then FR, the first pick sets "de"
    // and "Europe/Berlin", so the second finds nothing to fill. Starting from "en" and no time
    // zone, FR adds "Europe/Paris" and leaves "en". No country, or one without known defaults,
    // fills nothing.
    void pickingACountry_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("timezone");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QString>("languageAfter");
        QTest::addColumn<QString>("timezoneAfter");
        QTest::newRow("both empty") << "" << "" << QStringList{"DE"} << "de" << "Europe/Berlin";
        QTest::newRow("a second country changes nothing")
            << "" << "" << QStringList{"DE", "FR"} << "de" << "Europe/Berlin";
        QTest::newRow("only the empty one") << "en" << "" << QStringList{"FR"} << "en" << "Europe/Paris";
        QTest::newRow("not set") << "" << "" << QStringList{""} << "" << "";
        QTest::newRow("a country outside the catalogue") << "" << "" << QStringList{"SE"} << "" << "";
    }
    void pickingACountry()
    {
        QFETCH(QString, language);
        QFETCH(QString, timezone);
        QFETCH(QStringList, picks);
        QFETCH(QString, languageAfter);
        QFETCH(QString, timezoneAfter);
        Project project = shop();
        // Differs from every country picked in the table, so the first pick is always a real
        // change.
        project.settings->projectCountry = QStringLiteral("US");
        project.settings->projectLanguage = language;
        project.settings->projectTimezone = timezone;
        open(project);
        // The saved country's own defaults are not what this row is about.
        model->setLanguage(language);
        model->setTimezone(timezone);
        // The owner's language is a separate field of the form, read here so that the end of the
        // test can show that no pick touched it.
        const QString ownerLanguage = model->form().ownerLanguage;
        for (const QString& pick : picks)
            model->setCountry(pick);
        QCOMPARE(model->form().language, languageAfter);
        QCOMPARE(model->form().timezone, timezoneAfter);
        QCOMPARE(model->form().ownerLanguage, ownerLanguage);
        QCOMPARE(model->form().tone, QStringLiteral("warm"));
    }

    // A refresh that brings a country changed elsewhere while the owner edits the name: the
    // country follows, the name stays, and Save sends the name alone.
    void aRefreshKeepsWhatTheOwnerChanged()
    {
        open(shop());
        model->setLabel(QStringLiteral("Glaze & Co"));
        model->setTone(QStringLiteral("formal"));
        // Covers three cases at once: the country changed only elsewhere, the name only in the
        // form, and the tone in both places, where the owner's "formal" wins over "bold".
        Project elsewhere = shop();
        elsewhere.settings->projectCountry = QStringLiteral("FR");
        elsewhere.settings->projectTone = QStringLiteral("bold");
        refreshWith(elsewhere);
        // Shows first that the refresh reached the screen; otherwise the kept name and tone below
        // would prove nothing.
        QCOMPARE(screen->project()->settings->projectCountry, std::optional<QString>(QStringLiteral("FR")));
        QCOMPARE(model->form().country, QStringLiteral("FR"));
        QCOMPARE(model->form().label, QStringLiteral("Glaze & Co"));
        QCOMPARE(model->form().tone, QStringLiteral("formal"));
        // A country taken from the record is not the owner's pick: its defaults stay out.
        QCOMPARE(model->form().language, QStringLiteral("sv"));

        runTask(model->save());
        QCOMPARE(changes->patches.size(), 1);
        QCOMPARE(changes->patches[0].label, std::optional<QString>(QStringLiteral("Glaze & Co")));
        // The save carries the differences from the newest record: the edited name and the edited
        // tone. The country is left out, because the form took it from that same record. Comparing
        // the whole serialized object also catches an extra key.
        QCOMPARE(JSONValue::serialize(changes->patches[0].settings), QByteArray("{\"project_tone\":\"formal\"}"));
    }

    // A save runs busy, then shows "Saved" and keeps what was typed; a refusal shows the
    // service's words and keeps the edits; a form that does not read sends nothing.
    void saving_data()
    {
        // `patches` is the number of requests expected, and also tells the test whether a busy
        // phase is to be seen: the budget "ten" is turned down before anything is sent.
        QTest::addColumn<QString>("budget");
        QTest::addColumn<std::optional<QString>>("refusal");
        QTest::addColumn<int>("patches");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("error");
        QTest::newRow("taken") << "10000" << std::optional<QString>() << 1 << true << "";
        QTest::newRow("refused") << "10000" << std::optional<QString>("Budgets are frozen this month.") << 1 << false
                                 << "Budgets are frozen this month.";
        QTest::newRow("a budget that does not read") << "ten" << std::optional<QString>() << 0 << false
                                                     << "Monthly budget must be between 0 and \u25C6 20,000,000.";
    }
    void saving()
    {
        QFETCH(QString, budget);
        QFETCH(std::optional<QString>, refusal);
        QFETCH(int, patches);
        QFETCH(bool, saved);
        QFETCH(QString, error);
        open(shop());
        changes->refusal = refusal;
        // Keeps the answer back so that the busy state can be checked. In the row that sends
        // nothing there is no waiter, and the later release has no effect.
        changes->held = true;
        model->setLabel(QStringLiteral(" Glaze & Co "));
        model->setBudget(budget);
        // True for the budget "ten" as well: canSave() does not judge the budget's text, save()
        // does.
        QVERIFY(model->canSave());
        // A QCoro task starts running when it is called, so a valid save is already waiting for
        // its answer when this returns, and the busy checks need no event loop.
        auto saving = model->save();
        if (patches) {
            QVERIFY(model->busy());
            QCOMPARE(model->saveTitle(), QStringLiteral("Saving\u2026"));
            QVERIFY(!model->canSave());
            QVERIFY(screen->hasWorkInFlight());
        }
        changes->release();
        // Waits for the screen's work as a whole and not just for the patch, since the screen may
        // have more to do after the answer.
        QTRY_VERIFY(!screen->hasWorkInFlight());
        QVERIFY(!model->busy());
        QCOMPARE(model->saveTitle(), QStringLiteral("Save changes"));
        QCOMPARE(changes->patches.size(), patches);
        QCOMPARE(model->saved(), saved);
        QCOMPARE(model->error(), error);
        // The form keeps the spaces around the name even though the record, checked below, gets
        // the trimmed text.
        QCOMPARE(model->form().label, QStringLiteral(" Glaze & Co "));
        QCOMPARE(model->form().budget, budget);
        if (saved) {
            QCOMPARE(screen->project()->label, QStringLiteral("Glaze & Co"));
            QCOMPARE(screen->project()->settings->projectBudgetUsdMonth, std::optional<double>(5));
            // Trimmed only at the ends: the record holds what was typed.
            QVERIFY(!model->dirty());
            // Editing again keeps the mark until the next save starts.
            model->setTone(QStringLiteral("bold"));
            QVERIFY(model->saved());
        }
    }

    // Archive while busy waits; its answer turns the card's words and keeps the form's edits.
    void archivingTurnsTheDangerCard()
    {
        open(shop());
        // An unsaved edit, so that canSave() being false below comes from the running status
        // change and not from a form with nothing to save.
        model->setLabel(QStringLiteral("Glaze & Co"));
        QCOMPARE(model->dangerTitle(), QStringLiteral("Archive project"));
        changes->held = true;
        auto archiving = model->toggleArchive();
        QVERIFY(model->busy());
        QVERIFY(!model->canSave());
        // Asked while the first change runs, this sends nothing. Had it gone through, `statuses`
        // would hold two entries.
        auto again = model->toggleArchive();
        changes->release();
        QTRY_VERIFY(!screen->hasWorkInFlight());
        QCOMPARE(changes->statuses, QStringList{QStringLiteral("archived")});
        QVERIFY(!model->busy());
        QVERIFY(model->archived());
        QCOMPARE(model->dangerTitle(), QStringLiteral("Reactivate project"));
        QCOMPARE(model->archiveTitle(), QStringLiteral("Reactivate"));
        // The answer brings a whole record with the old name; taking its status must not overwrite
        // the name being edited.
        QCOMPARE(model->form().label, QStringLiteral("Glaze & Co"));
    }

    // Only the exact text "archived" counts as archived; an empty or capitalised status gets the
    // words of an active project.
    void dangerWords_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("archived");
        QTest::newRow("archived") << "archived" << true;
        QTest::newRow("active") << "active" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("capitalised") << "Archived" << false;
    }
    void dangerWords()
    {
        QFETCH(QString, status);
        QFETCH(bool, archived);
        Project project = shop();
        project.status = status;
        open(project);
        QCOMPARE(model->dangerTitle(), archived ? QStringLiteral("Reactivate project") : QStringLiteral("Archive project"));
        QCOMPARE(model->archiveTitle(), archived ? QStringLiteral("Reactivate") : QStringLiteral("Archive"));
        QCOMPARE(model->dangerNote(),
                 archived ? QStringLiteral("Reactivation resumes only work that was parked by archiving.")
                          : QStringLiteral("Archiving pauses queued project work and blocks new tasks and goals. Running "
                                           "work must finish or be closed separately."));
    }

    void textsOfTheCards()
    {
        Project project = shop();
        project.metricsCurrency = QStringLiteral("SEK");
        open(project);
        QCOMPARE(model->slugNote(), QStringLiteral("The address stays /project/shop after renaming."));
        QCOMPARE(model->publicAddress(), QStringLiteral("https://varnel.example.com/p/shop"));
        // Without a market in the record there is no language to name, so the line is absent
        // rather than empty.
        QCOMPARE(model->resolvedLine(), std::nullopt);
        QCOMPARE(model->currencyLine(),
                 std::optional<QString>(QStringLiteral("Project currency: SEK \u00B7 change it in Metrics before the "
                                                       "first money is recorded.")));
        // The market's currency wins over the metrics one, and an empty one still shows.
        project.market = ProjectMarket{};
        // The metrics currency is still SEK here, so the gap in the expected text shows that an
        // existing market decides, even with an empty currency.
        project.market->currency = QString();
        project.market->languageName = QStringLiteral("Swedish");
        refreshWith(project);
        QCOMPARE(model->currencyLine(),
                 std::optional<QString>(QStringLiteral("Project currency:  \u00B7 change it in Metrics before the "
                                                       "first money is recorded.")));
        QCOMPARE(model->resolvedLine(), std::optional<QString>(QStringLiteral("Clients are written to in Swedish.")));
        // With both sources gone the line disappears altogether, unlike the empty currency above.
        project.market.reset();
        project.metricsCurrency.reset();
        refreshWith(project);
        QCOMPARE(model->currencyLine(), std::nullopt);
    }
};

// These tests need no window, so the variant without a GUI application is enough. The include that
// follows defines the meta-objects of both Q_OBJECT classes above and therefore has to come after
// them.
QTEST_GUILESS_MAIN(TestProjectSettingsTabModel)
#include "tst_ProjectSettingsTabModel.moc"
