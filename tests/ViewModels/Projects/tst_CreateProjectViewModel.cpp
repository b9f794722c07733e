/*
 * Drives the project wizard's view model through its whole flow against a loopback HTTP server:
 * name check, analysis, questions, review, creation, people step. The Wizard fixture owns the
 * server, the sidebar directory and the view model; a test scripts the replies, runs the returned
 * tasks and then compares the view model's state with the requests the server recorded. Analysis
 * and profile building post to the same intake path, so the scripted reply must be swapped between
 * them. The draft store outlives a single test, so it is emptied before each one and kept in
 * scratch settings. Footer rows are compared as plain text, some of them while a reply is held
 * back.
 */
#include "HeldReply.h"
#include "Services/Projects/ProjectIntakeDraftStore.h"
#include "TestSupport.h"
#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "App/Shell/DirectoryWiring.h"
#include "App/Shell/ProjectsWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <functional>

using Step = ProjectIntakeStep;
using Phase = CreateProjectViewModel::WorkingPhase;
using Action = CreateProjectFooterItem::Action;

namespace {

// The question text is the key with a question mark, so the key alone identifies a question in the
// tests. "Yes" and "No" matter: an answer equal to one of them counts as a chosen option, other
// text as a custom answer.
QJsonObject question(const QString& key, const QStringList& options = {QStringLiteral("Yes"), QStringLiteral("No")})
{
    return {{"key", key}, {"question", key + QStringLiteral("?")}, {"options", QJsonArray::fromStringList(options)}};
}

// The token has to come back in the profile request: questionGroups looks for "tok-1" in the
// source object that the second stage sends.
QJsonObject reading(const QString& canonical = QStringLiteral("https://shop.example/"))
{
    return {{"status", "analyzed"}, {"canonical_url", canonical}, {"title", "Shop"}, {"pages", QJsonArray()},
            {"facts", QJsonArray()}, {"digest", "A shop."}, {"warning", ""}, {"token", "tok-1"}};
}

// An empty key list still gives a well-formed reply with a source and an empty questions array.
// The view model reports that case with its own text, unlike a reply it cannot decode.
std::string questionsReply(const QStringList& keys)
{
    QJsonArray questions;
    for (const QString& key : keys)
        questions.append(question(key));
    const QJsonObject reply{{"ok", true}, {"language", "en"}, {"source", reading()}, {"questions", questions}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString();
}

// The tag goes in front of each section's text, so a test can tell which reply a section came
// from: tag "two" gives "two competitors". Just five sections are filled; refreshKeepsEdits relies
// on the remaining ones staying empty.
std::string overviewReply(const QString& tag, const QStringList& needsInput = {})
{
    const QJsonObject overview{{"description", tag + QStringLiteral(" description")},
                               {"product_audience", tag + QStringLiteral(" audience")},
                               {"desired_result", tag + QStringLiteral(" result")},
                               {"competitors", tag + QStringLiteral(" competitors")},
                               {"constraints", tag + QStringLiteral(" constraints")}};
    const QJsonObject reply{
        {"ok", true}, {"language", "en"}, {"overview", overview}, {"needs_input", QJsonArray::fromStringList(needsInput)}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString();
}

// The slug decides the path of the later files request and the key under which the directory lists
// the project, so tests choose it to suit what they look up.
std::string projectReply(const QString& slug)
{
    const QJsonObject project{{"id", "p-" + slug}, {"slug", slug}, {"label", "Mugs"}, {"brief", ""}, {"status", "active"}};
    return QJsonDocument(QJsonObject{{"ok", true}, {"project", project}}).toJson(QJsonDocument::Compact).toStdString();
}

// A body that is not a JSON object comes back as an empty object, so a lookup in it gives an empty
// value instead of stopping the test.
QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

// The footer as text: "hint: …" for the hint, "|" for the space, a button's title with
// " (off)" while it cannot be pressed.
QStringList footerText(const CreateProjectViewModel& vm)
{
    QStringList out;
    for (const CreateProjectFooterItem& item : vm.footer()) {
        switch (item.kind) {
        case CreateProjectFooterItem::Kind::Hint:
            out.append(QStringLiteral("hint: ") + item.title);
            break;
        case CreateProjectFooterItem::Kind::Space:
            out.append(QStringLiteral("|"));
            break;
        case CreateProjectFooterItem::Kind::Button:
            out.append(item.title + (item.enabled ? QString() : QStringLiteral(" (off)")));
            break;
        }
    }
    return out;
}

// Empty when nothing is stored. Tests that dereference the result rely on an earlier step having
// saved a draft.
std::optional<ProjectIntakeDraft> storedDraft()
{
    return ProjectIntakeDraftStore::load(QDateTime::currentDateTimeUtc());
}

// What the preferences hold, or are about to hold: the wizard writes its draft off the main
// thread, a moment later.
bool draftStored()
{
    return ProjectIntakeDraftStore::load(QDateTime::currentDateTimeUtc()).has_value();
}

// A wizard on a loopback server whose replies each test scripts, over a directory on the
// same client.
struct Wizard {
    // The order of these members matters: the directory and the view model both use the fixture's
    // client, and the view model also uses the directory's navigation. They are built top down and
    // destroyed bottom up, so the view model goes first.
    LoopbackFixture f;
    AgentListViewModel directory{DirectoryWiring::sidebarServices(*f.client)};
    // Counts the calls of the close callback given to the view model. The callback captures this,
    // so the struct must stay at one address while the view model lives.
    int closed = 0;
    std::unique_ptr<CreateProjectViewModel> vm =
        std::make_unique<CreateProjectViewModel>(directory.navigation(), [this] { ++closed; }, createProjectServices(*f.client));

    Wizard()
    {
        // This answers the directory refresh that follows a creation. The list is empty, so a
        // project that shows up in the directory afterwards did not come from this reply. The name
        // and description below get each test past the checks that would stop an analysis.
        answer("GET", "/api/v2/projects", 200, R"({"projects":[]})");
        vm->setLabel(QStringLiteral("Mugs"));
        vm->setDescription(QStringLiteral("Hand-thrown mugs"));
    }
    // Every later request to that path answers this (a handler, so that a later one
    // replaces it).
    void answer(const char* method, const char* path, int status, std::string body)
    {
        // Status and body are captured by value because the handler runs after this call has
        // returned, when its parameters are gone.
        f.server.handle(method, path, [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
    }
    // Both stages post to this path, so the last scripted reply serves whichever stage runs next.
    // Set it after the earlier stage has finished and before the next one starts.
    void answerIntake(int status, std::string body) { answer("POST", "/api/v2/projects/intake", status, std::move(body)); }
    // Runs the first stage against a reply with these questions.
    void analyzeTo(const QStringList& keys)
    {
        answerIntake(200, questionsReply(keys));
        runTask(vm->analyzeProject());
    }
    void answerAll(const QString& answer = QStringLiteral("Yes"))
    {
        // Goes through all questions, not just the group on screen, so that every later
        // advanceQuestions finds its group answered.
        for (const ProjectIntakeQuestion& q : vm->questions())
            vm->setCustomAnswer(q, answer);
    }
    // From the questions to the review of a drafted profile.
    void reviewOf(const QString& tag, const QStringList& needsInput = {})
    {
        // Groups hold three questions, so two questions make a single group. One advanceQuestions
        // is then enough to send the answers and reach the review.
        analyzeTo({QStringLiteral("q1"), QStringLiteral("q2")});
        answerAll();
        answerIntake(200, overviewReply(tag, needsInput));
        runTask(vm->advanceQuestions());
        QCOMPARE(vm->step(), Step::Review);
    }
    // The creation request answers `reply` after the first `failures` attempts fail.
    std::shared_ptr<std::atomic<int>> createAnswers(int failures, const QString& slug = QStringLiteral("mugs"))
    {
        // Shared ownership keeps the counter alive for the handler after this function returns,
        // and it is atomic because the handler does not run on the test's thread.
        auto calls = std::make_shared<std::atomic<int>>(0);
        const std::string ok = projectReply(slug);
        f.server.handle("POST", "/api/v2/projects", [calls, failures, ok](const httplib::Request&, httplib::Response& res) {
            // fetch_add returns the count before the increment. With failures = 2 the calls see 0,
            // 1 and 2: the first two get 503 and the third gets 201 with the project.
            if (calls->fetch_add(1) < failures)
                res.set_content(errorBody("The service is busy right now."), "application/json"), res.status = 503;
            else
                res.set_content(ok, "application/json"), res.status = 201;
        });
        return calls;
    }
    std::vector<RecordedRequest> creations() const { return f.server.requests("POST", "/api/v2/projects"); }
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, and init and cleanup run around every row, so rows do not share a Wizard or a
// draft.
class TestCreateProjectViewModel : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_CreateProjectViewModel")); }
    void init()
    {
        // The Wizard constructor already stores a draft through its setters. Without this removal,
        // a draft from the previous test could answer draftStored or restoreDraft in the next one.
        ProjectIntakeDraftStore::remove();
    }
    void cleanup() { drainEvents(); }

    // Names are counted in the characters the owner sees, and must give an address.
    void nameChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error"); // empty: accepted
        const QString tooShort = CreateProjectViewModel::nameTooShortText;
        const QString noAddress = CreateProjectViewModel::nameWithoutAddressText;
        QTest::newRow("one letter") << "a" << tooShort;
        // Blanks and line breaks at the ends do not count: after trimming, one letter is left.
        QTest::newRow("one letter between blanks") << " \n a \t" << tooShort;
        QTest::newRow("empty") << "" << tooShort;
        // Two code points and four UTF-16 units, yet one visible character, so counting either of
        // those would wrongly accept it. The flag below is the same case: two regional indicators
        // that show as one character.
        QTest::newRow("one emoji with a skin-tone modifier") << "\U0001F44D\U0001F3FD" << tooShort;
        QTest::newRow("one flag") << "\U0001F1E9\U0001F1EA" << tooShort;
        // Long enough with two characters, but nothing in it can form an address, so the second
        // error applies. The next two rows also pass the length check and fail on the address.
        QTest::newRow("two hyphens") << "--" << noAddress;
        QTest::newRow("group is reserved") << "Group" << noAddress;
        QTest::newRow("two letters without ASCII") << "日本" << noAddress;
        // Three code points but two visible characters, so it just reaches the minimum length.
        QTest::newRow("e with a combining accent and one more letter") << "e\u0301x" << "";
        QTest::newRow("two letters") << "ab" << "";
        // Being outside ASCII is not what refuses a name: these two Cyrillic letters give an
        // address, while the two Japanese characters above do not.
        QTest::newRow("Cyrillic") << "Ёж" << "";
    }
    void nameChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        Wizard w;
        w.vm->setLabel(name);
        // An empty expected error means the name is accepted, so the result of validateName and
        // the error text are both derived from that one column.
        QCOMPARE(w.vm->validateName(), error.isEmpty());
        QCOMPARE(w.vm->error(), error);
        // Every action that needs a name stops on it, before any request.
        w.vm->startManual();
        runTask(w.vm->analyzeProject());
        runTask(w.vm->create());
        // An accepted name gives two requests, one from analyzeProject and one from create. A
        // refused name gives none, and the wizard also stays on its first step.
        QCOMPARE(w.f.server.requests().size(), size_t(error.isEmpty() ? 2 : 0));
        if (!error.isEmpty())
            QCOMPARE(w.vm->step(), Step::About);
    }

    // Each state of the flow shows its own footer row.
    void footerRows_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("row");
        const QString hint = QStringLiteral("hint: ") + CreateProjectViewModel::footerHintText;
        QTest::newRow("about") << "about" << QStringList{hint, "|", "Fill manually", "Analyze project"};
        QTest::newRow("about, analyzing")
            << "analyzing" << QStringList{hint, "|", "Fill manually (off)", "Analyzing\u2026 (off)"};
        // The group number in the state name is zero-based and is parsed by the test body, which
        // advances that many times. The button title changes only on the last group, because there
        // the same action sends the answers instead of showing more questions.
        QTest::newRow("the first of three groups") << "group 0 of 3" << QStringList{"Back", "|", "Next questions"};
        QTest::newRow("the second of three groups") << "group 1 of 3" << QStringList{"Back", "|", "Next questions"};
        QTest::newRow("the last group") << "group 2 of 3" << QStringList{"Back", "|", "Build profile"};
        QTest::newRow("the last group, writing") << "writing" << QStringList{"Back", "|", "Writing\u2026 (off)"};
        QTest::newRow("review after questions")
            << "review" << QStringList{"Back", "Refresh suggestions", "|", "Create project"};
        // A refresh and a creation give the same row: both action buttons are off and carry their
        // busy titles, whichever of the two is running, while Back can still be pressed.
        QTest::newRow("review, refreshing")
            << "refreshing" << QStringList{"Back", "Refreshing\u2026 (off)", "|", "Creating\u2026 (off)"};
        // Without questions there is nothing to base suggestions on, and the refresh button is
        // missing from the row rather than disabled.
        QTest::newRow("review filled manually") << "manual" << QStringList{"Back", "|", "Create project"};
        QTest::newRow("review, creating: Back stays")
            << "creating" << QStringList{"Back", "Refreshing\u2026 (off)", "|", "Creating\u2026 (off)"};
        QTest::newRow("people") << "people" << QStringList();
    }
    void footerRows()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, row);
        Wizard w;
        HeldReply held;
        const auto holdNext = [&](const char* path) {
            // The handler keeps its own copy of held, and release() on the test's object lets that
            // copy go on, so copies share one state. The 503 makes the held action fail in the
            // end, which leaves the wizard idle without moving to another step.
            w.f.server.handle("POST", path, [held](const httplib::Request&, httplib::Response& res) {
                held.wait();
                res.status = 503;
            });
        };
        // Starts out as a task that is already finished, so states that hold no request can go
        // through the same runTask at the end. The lambda captures nothing, so the coroutine does
        // not depend on the temporary lambda object.
        QCoro::Task<void> running = [] () -> QCoro::Task<void> { co_return; }();
        // Seven questions in groups of three give 3 + 3 + 1, the three groups that the row names
        // speak of.
        const QStringList seven{"a", "b", "c", "d", "e", "f", "g"};
        if (state == QLatin1String("analyzing")) {
            holdNext("/api/v2/projects/intake");
            // A QCoro task starts running when it is called and returns at its first suspension.
            // The working phase can therefore be checked on the next line, before any reply.
            running = w.vm->analyzeProject();
            QCOMPARE(w.vm->workingPhase(), std::optional(Phase::Questions));
        } else if (state.startsWith(QLatin1String("group"))) {
            w.analyzeTo(seven);
            w.answerAll();
            // Section 1 of "group 2 of 3", split at blanks, is "2", so the loop advances twice and
            // stops on the last group. The answers must be in place first, since an unanswered
            // group does not advance.
            for (int g = 0; g < state.section(u' ', 1, 1).toInt(); ++g)
                runTask(w.vm->advanceQuestions());
        } else if (state == QLatin1String("writing")) {
            w.analyzeTo({"a"});
            w.answerAll();
            holdNext("/api/v2/projects/intake");
            running = w.vm->advanceQuestions();
            QCOMPARE(w.vm->workingPhase(), std::optional(Phase::Overview));
        } else if (state == QLatin1String("review") || state == QLatin1String("people")) {
            w.reviewOf(QStringLiteral("one"));
            if (state == QLatin1String("people")) {
                w.createAnswers(0);
                runTask(w.vm->create());
                QCOMPARE(w.vm->step(), Step::People);
            }
        } else if (state == QLatin1String("refreshing")) {
            w.reviewOf(QStringLiteral("one"));
            holdNext("/api/v2/projects/intake");
            running = w.vm->buildOverview(true);
        } else if (state == QLatin1String("manual")) {
            w.vm->startManual();
        } else if (state == QLatin1String("creating")) {
            w.reviewOf(QStringLiteral("one"));
            holdNext("/api/v2/projects");
            running = w.vm->create();
            // A creation makes the view model busy but sets no working phase; the phases stand for
            // the two intake stages.
            QVERIFY(!w.vm->workingPhase());
        }
        // The row must be read while the request is still held. The release then has to come
        // before runTask, which would otherwise wait for a reply that the server is holding back.
        QCOMPARE(footerText(*w.vm), row);
        held.release();
        runTask(std::move(running));
        QVERIFY(!w.vm->busy());
        QVERIFY(!w.vm->workingPhase());
    }

    // The primary button of each step runs its step's action; a disabled one does nothing.
    void footerActions()
    {
        Wizard w;
        w.answerIntake(200, questionsReply({"q1"}));
        w.vm->trigger(Action::Analyze);
        // trigger returns no task, so the step change is awaited through its signal. Creating the
        // spy after the trigger loses nothing: the reply is handled in the event loop, which does
        // not run before wait().
        QSignalSpy stepped(w.vm.get(), &CreateProjectViewModel::stepChanged);
        QVERIFY(stepped.wait());
        QCOMPARE(w.vm->step(), Step::Questions);
        // Not on the footer of this step: nothing happens.
        w.vm->trigger(Action::Create);
        w.vm->trigger(Action::FillManually);
        QCOMPARE(w.vm->step(), Step::Questions);
        // Still only the analysis request. Had the Create action run from this step, a second
        // request would show here.
        QCOMPARE(w.f.server.requests().size(), size_t(1));
        w.vm->trigger(Action::BackFromQuestions);
        QCOMPARE(w.vm->step(), Step::About);
        w.vm->trigger(Action::FillManually);
        // Filling in manually keeps the questions from the earlier analysis, which is why Back
        // leads to them below and not to the first step.
        QCOMPARE(w.vm->step(), Step::Review);
        w.vm->trigger(Action::BackFromReview);
        QCOMPARE(w.vm->step(), Step::Questions); // there are questions
    }

    void analysisOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("a reply without questions") << 200 << QByteArray::fromStdString(questionsReply({}))
                                                   << CreateProjectViewModel::noQuestionsText;
        QTest::newRow("a service error") << 503 << QByteArray(R"({"error":"The reader is busy."})")
                                         << "The reader is busy.";
        // Compared with the reply that has no questions, this one lacks the source, so it cannot
        // be decoded. The empty error column means that some text must appear, without fixing its
        // wording.
        QTest::newRow("an unreadable reply") << 200 << QByteArray(R"({"ok":true,"language":"en","questions":[]})")
                                             << "";
    }
    // A first stage that brings no questions changes nothing but the error line.
    void analysisOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        Wizard w;
        // A successful first analysis with one answer gives the second one something to lose.
        // Against an empty wizard the comparisons below would prove little.
        w.analyzeTo({"q1"});
        w.vm->setCustomAnswer(w.vm->questions().first(), QStringLiteral("kept"));
        w.vm->goBackFromQuestions();
        // auto makes copies here, so the comparisons after the second analysis are against the
        // values from before it.
        const auto sourceBefore = w.vm->source();
        const auto questionsBefore = w.vm->questions();
        w.answerIntake(status, body.toStdString());
        runTask(w.vm->analyzeProject());
        QCOMPARE(w.vm->step(), Step::About);
        if (error.isEmpty())
            QVERIFY(!w.vm->error().isEmpty()); // the decoder's text
        else
            QCOMPARE(w.vm->error(), error);
        QCOMPARE(w.vm->source(), sourceBefore);
        QCOMPARE(w.vm->questions(), questionsBefore);
        QCOMPARE(w.vm->answers().value(QStringLiteral("q1")), QStringLiteral("kept"));
        QVERIFY(!w.vm->busy());
        QVERIFY(!w.vm->workingPhase());
    }

    // The name is checked first; then a blank website and description stop the analysis.
    void analysisNeedsSomethingToRead()
    {
        Wizard w;
        w.vm->setWebsite(QStringLiteral("   "));
        w.vm->setDescription(QStringLiteral(" \n"));
        // At this point both the name and the texts are unusable. The name error must win, which
        // shows the order of the checks; once the name is repaired, the other error appears.
        w.vm->setLabel(QStringLiteral("a"));
        runTask(w.vm->analyzeProject());
        QCOMPARE(w.vm->error(), CreateProjectViewModel::nameTooShortText);
        w.vm->setLabel(QStringLiteral("Mugs"));
        runTask(w.vm->analyzeProject());
        QCOMPARE(w.vm->error(), CreateProjectViewModel::nothingToAnalyzeText);
        QVERIFY(w.f.server.requests().empty());
        // What is read goes out trimmed, without a scheme added.
        w.vm->setWebsite(QStringLiteral("  shop.example \n"));
        w.analyzeTo({"q1"});
        const QJsonObject sent = bodyOf(w.f.server.requests("POST", "/api/v2/projects/intake").back());
        QCOMPARE(sent.value("website_url").toString(), QStringLiteral("shop.example"));
        // The description still holds just blanks from above, so a website alone is enough to
        // start an analysis, and the blank text reads as empty in the request.
        QCOMPARE(sent.value("description").toString(), QString());
        QCOMPARE(w.vm->error(), QString());
    }

    // A question asked again under its key shows the answer given before.
    void answersOutliveTheirQuestions()
    {
        Wizard w;
        w.analyzeTo({"audience", "goal"});
        const ProjectIntakeQuestion audience = w.vm->questions().first();
        // An answer equal to one of the options is reported by isChosen and not by customAnswer,
        // so the text field stays empty and the answer is not shown twice.
        w.vm->chooseOption(audience, QStringLiteral("No"));
        QCOMPARE(w.vm->customAnswer(audience), QString()); // the chip shows it
        w.vm->goBackFromQuestions();
        // The second analysis puts "audience" at index 1 instead of 0. The earlier "No" must
        // follow the key; an answer stored by position would end up on "reach".
        w.analyzeTo({"reach", "audience"});
        QCOMPARE(w.vm->questionGroup(), 0);
        QVERIFY(w.vm->isChosen(w.vm->questions().at(1), QStringLiteral("No")));
        w.vm->setCustomAnswer(w.vm->questions().at(1), QStringLiteral("Cafés"));
        QCOMPARE(w.vm->customAnswer(w.vm->questions().at(1)), QStringLiteral("Cafés"));
        QCOMPARE(w.vm->answers().value(QStringLiteral("goal")), QString());
    }

    // Each group must be answered; the last sends every answer given, trimmed.
    void questionGroups()
    {
        Wizard w;
        w.analyzeTo({"a", "b", "c", "d"});
        QCOMPARE(w.vm->questionGroupCount(), 2);
        QCOMPARE(w.vm->currentQuestions().size(), 3);
        // A copy of the first group, since currentQuestions changes as soon as the wizard
        // advances.
        const auto group = w.vm->currentQuestions();
        w.vm->setCustomAnswer(group[0], QStringLiteral(" first "));
        w.vm->chooseOption(group[1], QStringLiteral("Yes"));
        // Blanks alone do not count as an answer, so the group below stays at 0 with an error.
        // Choosing an option for the same question replaces the blanks and clears the error.
        w.vm->setCustomAnswer(group[2], QStringLiteral("   "));
        runTask(w.vm->advanceQuestions());
        QCOMPARE(w.vm->error(), CreateProjectViewModel::unansweredText);
        QCOMPARE(w.vm->questionGroup(), 0);
        w.vm->chooseOption(group[2], QStringLiteral("No"));
        QCOMPARE(w.vm->error(), QString());
        runTask(w.vm->advanceQuestions());
        QCOMPARE(w.vm->questionGroup(), 1);
        QCOMPARE(w.vm->currentQuestions().size(), 1);
        // The reply must be scripted before the last group is advanced, because that call sends
        // the profile request itself.
        w.answerIntake(200, overviewReply("one", {"competitors"}));
        w.vm->setCustomAnswer(w.vm->currentQuestions().first(), QStringLiteral("last"));
        runTask(w.vm->advanceQuestions());
        QCOMPARE(w.vm->step(), Step::Review);
        QCOMPARE(w.vm->needsInput(), QStringList{"competitors"});
        const QJsonObject sent = bodyOf(w.f.server.requests("POST", "/api/v2/projects/intake").back());
        QCOMPARE(sent.value("stage").toString(), QStringLiteral("overview"));
        QCOMPARE(sent.value("source").toObject().value("token").toString(), QStringLiteral("tok-1"));
        // Answers go out in the order of the questions, from both groups together, and " first "
        // has lost its blanks.
        const QJsonArray expected{QJsonObject{{"key", "a"}, {"answer", "first"}}, QJsonObject{{"key", "b"}, {"answer", "Yes"}},
                                  QJsonObject{{"key", "c"}, {"answer", "No"}}, QJsonObject{{"key", "d"}, {"answer", "last"}}};
        QCOMPARE(sent.value("answers").toArray(), expected);
        // Back returns to the group last shown; from the first group, to the start.
        w.vm->backFromReview();
        QCOMPARE(w.vm->step(), Step::Questions);
        QCOMPARE(w.vm->questionGroup(), 1);
        // From group 1 the first call goes to group 0 and the second leaves the questions for the
        // first step.
        w.vm->goBackFromQuestions();
        w.vm->goBackFromQuestions();
        QCOMPARE(w.vm->step(), Step::About);
    }

    // With no group on screen (a restored index past the questions), the primary button
    // builds the profile at once.
    void noGroupBuildsAtOnce()
    {
        Wizard w; // its typed texts store a draft: the one below replaces it
        ProjectIntakeDraft draft;
        draft.step = QStringLiteral("questions");
        draft.label = QStringLiteral("Mugs");
        draft.description = QStringLiteral("Hand-thrown mugs");
        draft.questions = {ProjectIntakeQuestion::fromJson(question(QStringLiteral("a")))};
        // With one question the only valid index is 0. Index 5 is restored as it is, so no
        // question is on screen and no group can block the next step.
        draft.questionGroup = 5;
        draft.creationRequestID = CreateProjectViewModel::newCreationRequestID();
        ProjectIntakeDraftStore::save(draft, QDateTime::currentDateTimeUtc());
        w.vm->restoreDraft();
        QCOMPARE(w.vm->step(), Step::Questions);
        QVERIFY(w.vm->currentQuestions().isEmpty());
        // An index past the end is treated like the last group, so the button offers to build the
        // profile instead of showing more questions.
        QCOMPARE(footerText(*w.vm), (QStringList{"Back", "|", "Build profile"}));
        w.answerIntake(200, overviewReply("one"));
        runTask(w.vm->advanceQuestions());
        QCOMPARE(w.vm->step(), Step::Review);
        // The unanswered question is left out of what is sent.
        const QJsonObject sent = bodyOf(w.f.server.requests("POST", "/api/v2/projects/intake").back());
        QCOMPARE(sent.value("answers").toArray(), QJsonArray());
    }

    // A refresh keeps the sections the owner edited and takes the service's text for the
    // rest; a build after the questions overwrites every section.
    void refreshKeepsEdits_data()
    {
        QTest::addColumn<bool>("preserveEdits");
        QTest::newRow("refresh") << true;
        QTest::newRow("build after the questions") << false;
    }
    void refreshKeepsEdits()
    {
        QFETCH(bool, preserveEdits);
        Wizard w;
        w.reviewOf(QStringLiteral("one"), {"competitors", "constraints"});
        // Editing a section does two things: it marks the section as edited and takes it off the
        // list of those needing input, so of the two listed above only "constraints" is left.
        w.vm->setOverviewField(u"competitors", QStringLiteral("mine"));
        QCOMPARE(w.vm->dirtyFields(), QSet<QString>{"competitors"});
        QCOMPARE(w.vm->needsInput(), QStringList{"constraints"});
        QCOMPARE(w.vm->overviewField(u"competitors"), QStringLiteral("mine"));
        w.answerIntake(200, overviewReply("two", {"competitors"}));
        runTask(w.vm->buildOverview(preserveEdits));
        const ProjectOverview& p = w.vm->overview();
        // With true, the edited section keeps "mine" although the reply brought "two competitors";
        // with false, the reply wins. The sections below were never edited and take the new text
        // in both rows.
        QCOMPARE(p.competitors, preserveEdits ? QStringLiteral("mine") : QStringLiteral("two competitors"));
        QCOMPARE(p.description, QStringLiteral("two description"));
        QCOMPARE(p.productAudience, QStringLiteral("two audience"));
        QCOMPARE(p.desiredResult, QStringLiteral("two result"));
        QCOMPARE(p.constraints, QStringLiteral("two constraints"));
        // The reply has no text for these sections, so joining them must give an empty string; a
        // single filled one would show.
        QCOMPARE(p.offerPricing + p.customerPains + p.marketDemand + p.presenceChannels, QString());
        QCOMPARE(w.vm->needsInput(), QStringList{"competitors"}); // as the service sent it
        // The edit mark stays in both rows, also where the build has replaced the edited text.
        QCOMPARE(w.vm->dirtyFields(), QSet<QString>{"competitors"});
        QCOMPARE(w.vm->step(), Step::Review);
        // A failed refresh keeps the profile.
        w.answerIntake(500, R"({"error":"Model down."})");
        runTask(w.vm->buildOverview(true));
        QCOMPARE(w.vm->overview(), p);
        QCOMPARE(w.vm->error(), QStringLiteral("Model down."));
    }

    // "Fill manually" drafts nothing: the description alone, and no marks.
    void fillManually()
    {
        Wizard w;
        // Sets up a drafted profile with an input mark and an edit, then walks back to the start,
        // so that startManual has something to clear.
        w.reviewOf(QStringLiteral("one"), {"competitors"});
        w.vm->setOverviewField(u"constraints", QStringLiteral("mine"));
        w.vm->backFromReview();
        w.vm->goBackFromQuestions();
        w.vm->setDescription(QStringLiteral("  Mugs for cafés \n"));
        w.vm->startManual();
        QCOMPARE(w.vm->step(), Step::Review);
        QCOMPARE(w.vm->overview(), ProjectOverview::withDescription(QStringLiteral("Mugs for cafés")));
        QVERIFY(w.vm->needsInput().isEmpty());
        QVERIFY(w.vm->dirtyFields().isEmpty());
        // The profile and its marks are replaced, but the questions stay and can be returned to.
        QCOMPARE(w.vm->questions().size(), 2);
    }

    void files()
    {
        Wizard w;
        QList<QUrl> many;
        for (int i = 0; i < 25; ++i)
            many.append(QUrl::fromLocalFile(QStringLiteral("/tmp/f%1.txt").arg(i)));
        w.vm->addSelectedFiles(many);
        // Of 25 files the first 20 are kept in order and the rest are dropped with an error,
        // rather than the whole selection being refused.
        QCOMPARE(w.vm->files(), many.mid(0, 20));
        QCOMPARE(w.vm->error(), CreateProjectViewModel::tooManyFilesText);
        // "/tmp/./f3.txt" and "/tmp/f3.txt" name the same file, so paths are compared in
        // normalized form. The removal also clears the error. The next call relies on the same
        // rule: "/tmp//f0.txt" is already in the list and is ignored without an error.
        w.vm->removeSelectedFile(QUrl::fromLocalFile(QStringLiteral("/tmp/./f3.txt")));
        QCOMPARE(w.vm->files().size(), 19);
        QCOMPARE(w.vm->error(), QString());
        w.vm->addSelectedFiles({QUrl::fromLocalFile(QStringLiteral("/tmp//f0.txt"))});
        QCOMPARE(w.vm->files().size(), 19);
        QCOMPARE(w.vm->error(), QString());
        w.vm->addSelectedFiles({QUrl(QStringLiteral("https://shop.example/a.pdf"))});
        QCOMPARE(w.vm->error(), CreateProjectViewModel::tooManyFilesText);
        // Files are not kept in the draft: picking them stores nothing.
        ProjectIntakeDraftStore::forget();
        // The Wizard constructor had stored a draft and forget() has just dropped it, so a draft
        // found now could only come from this call.
        w.vm->addSelectedFiles({QUrl::fromLocalFile(QStringLiteral("/tmp/new.txt"))});
        QVERIFY(!draftStored());
    }

    void creationRequestIDFormat()
    {
        // The anchors and the upper-case class make this strict: the form that QUuid::toString()
        // gives by default, lower case in braces, would not match.
        static const QRegularExpression canonical(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        const QString one = CreateProjectViewModel::newCreationRequestID();
        QVERIFY2(canonical.match(one).hasMatch(), qPrintable(one));
        QVERIFY(one != CreateProjectViewModel::newCreationRequestID());
        Wizard w;
        QVERIFY(canonical.match(w.vm->creationRequestID()).hasMatch());
    }

    // Every attempt to create one project carries one id; a success starts a new one.
    void retryKeepsTheRequestID()
    {
        Wizard w;
        w.reviewOf(QStringLiteral("one"));
        const QString id = w.vm->creationRequestID();
        // The first two attempts fail and the third succeeds. One failure falls to the first view
        // model and one to the restored one, so the id is checked both across a relaunch and
        // across a plain retry.
        w.createAnswers(2);
        runTask(w.vm->create());
        QCOMPARE(w.vm->error(), QStringLiteral("The service is busy right now."));
        QCOMPARE(w.vm->step(), Step::Review);
        QVERIFY(draftStored());
        QCOMPARE(storedDraft()->creationRequestID, id);
        // A relaunch that restores the draft retries with the same id too.
        w.vm = std::make_unique<CreateProjectViewModel>(w.directory.navigation(), [] {}, createProjectServices(*w.f.client));
        // A new view model starts with an id of its own, and restoreDraft replaces it with the
        // stored one. Without this check the comparison after the restore would prove nothing.
        QVERIFY(w.vm->creationRequestID() != id);
        w.vm->restoreDraft();
        QCOMPARE(w.vm->creationRequestID(), id);
        runTask(w.vm->create());
        QCOMPARE(w.vm->step(), Step::Review);
        runTask(w.vm->create());
        QCOMPARE(w.vm->step(), Step::People);
        QCOMPARE(w.vm->error(), QString());
        const auto sent = w.creations();
        QCOMPARE(sent.size(), size_t(3));
        for (const RecordedRequest& request : sent)
            QCOMPARE(bodyOf(request).value("creation_request_id").toString(), id);
        // The next project must not reuse the id of the one just created, so success changes it.
        // The draft goes as well, since there is nothing left to retry.
        QVERIFY(w.vm->creationRequestID() != id);
        QCOMPARE(w.vm->createdProject()->slug, QStringLiteral("mugs"));
        QVERIFY(!draftStored());
        // The people step stores no draft.
        w.vm->setLinks(QStringLiteral("https://later.example"));
        QVERIFY(!draftStored());
    }

    // The profile is checked in UTF-16 code units before anything is sent.
    void profileLimits_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("sent");
        QTest::newRow("4,000 units") << QString(4000, u'a') << true;
        QTest::newRow("4,001 units") << QString(4001, u'a') << false;
        // 3,999 letters plus an emoji are 4,000 characters but 3,999 + 2 = 4,001 UTF-16 units, one
        // over the limit.
        QTest::newRow("an emoji counts two") << QString(3999, u'a') + QStringLiteral("\U0001F600") << false;
    }
    void profileLimits()
    {
        QFETCH(QString, description);
        QFETCH(bool, sent);
        Wizard w;
        w.vm->startManual();
        w.vm->setOverviewField(u"description", description);
        w.createAnswers(0);
        runTask(w.vm->create());
        // A profile that is too long stops before the request, so the server sees no creation at
        // all, not a refused one.
        QCOMPARE(w.creations().size(), size_t(sent ? 1 : 0));
        QCOMPARE(w.vm->error(), sent ? QString() : CreateProjectViewModel::profileTooLongText);
    }

    // Links and files are tried once each after the project exists; what fails is told on
    // the people step and stops nothing.
    void partialFailures_data()
    {
        QTest::addColumn<int>("linksStatus");
        QTest::addColumn<int>("uploadStatus");
        QTest::addColumn<QByteArray>("uploadReply");
        QTest::addColumn<QStringList>("warnings");
        // The upload reply is used only with a success status; for a failing status the handler
        // sends an error body instead.
        const QByteArray stored = R"({"files":[]})";
        const QByteArray twoFailed =
            R"({"files":[],"failed":[{"name":"a.txt","error":"Too big."},{"name":"b.txt","error":"Unsupported."}]})";
        QTest::newRow("everything lands") << 201 << 201 << stored << QStringList();
        QTest::newRow("the links fail") << 500 << 201 << stored << QStringList{CreateProjectViewModel::linksNotSavedText};
        QTest::newRow("the upload fails") << 201 << 500 << stored
                                          << QStringList{CreateProjectViewModel::filesNotUploadedText};
        QTest::newRow("both fail, links first")
            << 500 << 500 << stored
            << QStringList{CreateProjectViewModel::linksNotSavedText, CreateProjectViewModel::filesNotUploadedText};
        // The upload itself succeeds here, but its reply lists a refused file, so warnings come
        // from the reply as well as from the status. The name is wrapped in Unicode isolate marks,
        // which keep a right-to-left file name from reordering the message around it.
        QTest::newRow("the links fail, a file is refused")
            << 500 << 201 << QByteArray(R"({"files":[],"failed":[{"name":"a.txt","error":"Too big."}]})")
            << QStringList{CreateProjectViewModel::linksNotSavedText, "\u2068a.txt\u2069: Too big."};
        QTest::newRow("two files refused: a warning each")
            << 201 << 201 << twoFailed << QStringList{"\u2068a.txt\u2069: Too big.", "\u2068b.txt\u2069: Unsupported."};
    }
    void partialFailures()
    {
        QFETCH(int, linksStatus);
        QFETCH(int, uploadStatus);
        QFETCH(QByteArray, uploadReply);
        QFETCH(QStringList, warnings);
        Wizard w;
        QTemporaryDir dir;
        // A real file is needed because its content is uploaded. The temporary directory must live
        // until the creation has run.
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mugs");
        file.close();
        w.vm->setWebsite(QStringLiteral("shop.example"));
        // Commas and line breaks both separate links. Of these three entries one remains: the
        // second repeats the first, and the last has no scheme.
        w.vm->setLinks(QStringLiteral("https://a.example, https://a.example\nb.example"));
        w.vm->startManual();
        w.vm->addSelectedFiles({QUrl::fromLocalFile(path)});
        // A slug with a slash shows whether it is escaped in the request path. The server matches
        // the decoded path "a/b", while the recorded target keeps the raw "a%2Fb".
        w.createAnswers(0, QStringLiteral("a/b"));
        const std::string upload = uploadReply.toStdString();
        w.f.server.handle("POST", "/api/v2/projects/a/b/files",
                          [=](const httplib::Request& req, httplib::Response& res) {
                              // Links and files are posted to the same path. The content type
                              // tells them apart, JSON for the links, so each can get its own
                              // status.
                              const bool links = req.get_header_value("Content-Type").starts_with("application/json");
                              res.status = links ? linksStatus : uploadStatus;
                              const bool ok = res.status < 300;
                              res.set_content(ok ? (links ? std::string(R"({"files":[]})") : upload)
                                                 : errorBody("Storage is down."),
                                              "application/json");
                          });
        runTask(w.vm->create());
        QCOMPARE(w.vm->warnings(), warnings);
        QCOMPARE(w.vm->step(), Step::People);
        QVERIFY(!draftStored());
        const auto sent = w.f.server.requests("POST", "/api/v2/projects/a/b/files");
        // Two requests in every row: a failed links request does not stop the upload, and neither
        // is tried again.
        QCOMPARE(sent.size(), size_t(2));
        // The website first (https put in front), the repeat and the address without a
        // scheme left out; the slug stays one path segment.
        QCOMPARE(bodyOf(sent[0]).value("links").toArray(),
                 (QJsonArray{QJsonObject{{"url", "https://shop.example"}}, QJsonObject{{"url", "https://a.example"}}}));
        QCOMPARE(sent[0].target, std::string("/api/v2/projects/a%2Fb/files"));
        QCOMPARE(sent[1].files.size(), size_t(1));
        // The directory was refreshed and shows the project open, with no roster to load.
        QCOMPARE(w.f.server.requests("GET", "/api/v2/projects").size(), size_t(1));
        QVERIFY(w.directory.navigation().expandedProjects().contains(QStringLiteral("a/b")));
        // The key is checked first because value() gives an empty roster for an unknown project
        // too, which would let the next check pass.
        QVERIFY(w.directory.directory().projectRosters().contains(QStringLiteral("a/b")));
        QVERIFY(w.directory.directory().projectRosters().value(QStringLiteral("a/b")).isEmpty());
    }

    // Without a website, links or files only the project is created.
    void nothingToAdd()
    {
        Wizard w;
        // The fixture sets a name and a description but no website, links or files, so the
        // creation has nothing to send afterwards.
        w.vm->startManual();
        w.createAnswers(0);
        runTask(w.vm->create());
        QCOMPARE(w.vm->step(), Step::People);
        QVERIFY(w.vm->warnings().isEmpty());
        QVERIFY(w.f.server.requests("POST", "/api/v2/projects/mugs/files").empty());
    }

    // The close control keeps the wizard as the draft; the next wizard takes it in.
    void closeSavesTheDraft()
    {
        Wizard w;
        w.vm->setWebsite(QStringLiteral("shop.example"));
        w.vm->setLinks(QStringLiteral("https://a.example"));
        w.analyzeTo({"q1", "q2"});
        w.vm->setCustomAnswer(w.vm->questions().first(), QStringLiteral("Cafés"));
        w.vm->addSelectedFiles({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
        const QString id = w.vm->creationRequestID();
        // Earlier steps have stored drafts of their own. Dropping them here means that the draft
        // found below was written by close().
        ProjectIntakeDraftStore::forget();
        w.vm->close();
        QCOMPARE(w.closed, 1);
        QVERIFY(draftStored());

        // The first view model stays alive next to this one, so the restored values can be
        // compared directly with the originals.
        CreateProjectViewModel next(w.directory.navigation(), [] {}, createProjectServices(*w.f.client));
        next.restoreDraft();
        QCOMPARE(next.step(), Step::Questions);
        QCOMPARE(next.label(), QStringLiteral("Mugs"));
        QCOMPARE(next.website(), QStringLiteral("shop.example"));
        QCOMPARE(next.description(), QStringLiteral("Hand-thrown mugs"));
        QCOMPARE(next.links(), QStringLiteral("https://a.example"));
        QCOMPARE(next.questions(), w.vm->questions());
        QCOMPARE(next.source(), w.vm->source());
        QCOMPARE(next.answers(), w.vm->answers());
        QCOMPARE(next.creationRequestID(), id);
        // Chosen files are not part of the draft, so the restored wizard starts without the one
        // added above.
        QVERIFY(next.files().isEmpty());
        QVERIFY(!next.workingPhase());
        QCOMPARE(next.error(), QString());
    }

    // An analysis whose wizard closed meanwhile touches nothing of it: the draft stays as
    // the close stored it.
    void anAnalysisOutlivesItsWizard()
    {
        Wizard w;
        HeldReply held;
        const std::string reply = questionsReply({"q1"});
        w.f.server.handle("POST", "/api/v2/projects/intake", [held, reply](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(reply, "application/json");
        });
        // The call runs as far as sending the request before it returns, so the view model is busy
        // at once, while the handler holds the reply.
        QCoro::Task<void> running = w.vm->analyzeProject();
        QVERIFY(w.vm->busy());
        w.vm->close();
        // Destroys the view model while its analysis is still suspended. The reply is released
        // only afterwards, so the rest of the coroutine has to manage without the object that
        // started it.
        w.vm.reset();
        // Copied before the release. If the late reply stored anything, the second load would
        // differ from this copy, for example in its step or questions.
        const ProjectIntakeDraft closedDraft = *storedDraft();
        held.release();
        runTask(std::move(running));
        QCOMPARE(*storedDraft(), closedDraft);
        QCOMPARE(closedDraft.step, QStringLiteral("about"));
    }
};

QTEST_GUILESS_MAIN(TestCreateProjectViewModel)
#include "tst_CreateProjectViewModel.moc"
