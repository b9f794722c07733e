// The wizard's review on screen over a flow with a generated draft: the blocks each kind
// of draft shows, the name fields written straight into the flow, the team address
// preview, a worker's pipeline and schedule, the team's member rows and the error line.

#include "CreateAgentViewModelTestSupport.h"

#include "Models/Teams/GroupSlug.h"
#include "ViewModels/Foundation/MotionPreference.h"
#include "Views/Media/AvatarView.h"
#include "Views/Creation/ContractRowView.h"
#include "Views/Creation/DraftChip.h"
#include "Views/Creation/ReviewStepView.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Creation/TeamMemberRowView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Creation/WorkerScheduleBlock.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

using namespace CreateFlowTest;
using Step = CreateAgentViewModel::Step;
using Kind = CreateAgentViewModel::Kind;

namespace {

QJsonObject parsed(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// A full employee draft: every block but a worker's.
const char* fullDraft = R"({"mode": "ready", "name": "Ines", "role": "Market researcher",
  "description": "Tracks competitor prices.", "system_prompt": "You research markets.",
  "response_language": "en", "knowledge_base": "Price history",
  "knowledge_urls": ["https:\/\/a.example/1", "https:\/\/a.example/2", "https:\/\/a.example/3", "https:\/\/a.example/4",
                     "https:\/\/a.example/5", "https:\/\/a.example/6", "https:\/\/a.example/7", "https:\/\/a.example/8",
                     "https:\/\/a.example/9", "https:\/\/a.example/10"],
  "skills": [{"name": "Scan", "description": "When asked", "content": "Do it"},
             {"name": "Half", "description": "When", "content": ""},
             {"name": "Check", "description": "Later", "content": "Again"}],
  "tools": ["web_search", "", "browser"],
  "work_profile": {"outcome": "A weekly picture", "inputs": "", "shared_inputs": ["Briefs", "", "Notes"]},
  "trigger": {"type": "schedule", "intervalMinutes": 360},
  "playbook": [{"type": "browse", "name": "Open", "url": "https:\/\/shop.example"}, {"type": "llm", "prompt": "Compare"}]})";

const char* teamDraft = R"({"mode": "ready", "name": "Content Studio", "tagline": "One article a week.",
  "summary": "Steps:n01 research n02 write",
  "members": [
    {"handle": "@researcher", "role": "Researcher", "out": "Sources", "boundaries": "Writing",
     "knowledge_urls": ["https:\/\/a.example"], "builtin_tools": ["web_search", "browser"],
     "skills": [{"name": "Digest", "description": "When a topic arrives", "content": "Summarise"},
                {"name": "Empty", "description": "d", "content": ""}],
     "work_profile": {"outcome": "Facts", "handoff_rules": "Mention @writer"}, "system_prompt": "Find sources."},
    {"handle": "writer", "builtin_tools": [], "skills": [{"name": "Only", "description": "d", "content": ""}]},
    {"role": "Editor"}]})";

// A flow on a loopback server, at the review of the draft it generated, and the review over it.
struct Review {
    FlowBench bench;
    std::unique_ptr<ReviewStepView> view;

    explicit Review(Kind kind, const QJsonObject& draft, const QString& mode = QStringLiteral("employee"))
        : bench(kind)
    {
        bench.vm->setMode(mode);
        bench.generation.answerAtOnce(draft);
        runTask(bench.vm->generate(false));
        view = std::make_unique<ReviewStepView>(*bench.vm);
        view->resize(1000, 900);
        view->show();
    }
    ~Review()
    {
        endAndDrain(view);
        endAndDrain(bench.vm);
    }
    template <class T>
    QList<T*> in(const QString& caption) const
    {
        SettingsBlock* block = view->block(caption);
        return block ? block->content()->findChildren<T*>() : QList<T*>();
    }
};

// Types each character as a key press (keyClicks takes Latin-1 keys only).
void type(QWidget* field, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QStringList texts(const QList<DraftChip*>& chips)
{
    QStringList out;
    for (DraftChip* chip : chips)
        out << chip->text();
    return out;
}

} // namespace

class TestReviewStepView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { drainEvents(); }

    // Which blocks each draft shows, in grid order; what the draft lacks leaves no gap.
    void blocks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QJsonObject>("draft");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("typeLine");
        QTest::newRow("full employee")
            << int(Kind::Solo) << "employee" << parsed(fullDraft) << "Review employee"
            << QStringList{"Name", "About", "Work contract", "How it works", "Skills", "Knowledge", "Tools"}
            << "Market researcher";
        QTest::newRow("full worker")
            << int(Kind::Solo) << "worker" << parsed(fullDraft) << "Review employee"
            << QStringList{"Name",      "About", "Work contract", "How it works", "Skills",
                           "Knowledge", "Tools", "Pipeline",      "Schedule"}
            << "Worker \u00B7 2 pipeline steps";
        QTest::newRow("bare employee") << int(Kind::Solo) << "employee" << QJsonObject{{"mode", "ready"}}
                                       << "Review employee" << QStringList{"Name"}
                                       << "Employee \u00B7 reactive assistant";
        QTest::newRow("bare worker") << int(Kind::Solo) << "worker" << QJsonObject{{"mode", "ready"}}
                                     << "Review employee" << QStringList{"Name", "Schedule"}
                                     << "Worker \u00B7 0 pipeline steps";
        QTest::newRow("no skill complete, a profile of no use")
            << int(Kind::Solo) << "employee"
            << parsed(R"({"mode": "ready", "skills": [{"name": "Half", "description": "d"}],
                       "work_profile": {"outcome": 3}})")
            << "Review employee" << QStringList{"Name"} << "Employee \u00B7 reactive assistant";
        QTest::newRow("team") << int(Kind::Team) << "employee" << parsed(teamDraft) << "Review team"
                              << QStringList{"Team name", "Mission", "How the pipeline works", "Members \u00B7 3"}
                              << "";
    }
    void blocks()
    {
        QFETCH(int, kind);
        QFETCH(QString, mode);
        QFETCH(QJsonObject, draft);
        QFETCH(QString, title);
        QFETCH(QStringList, captions);
        QFETCH(QString, typeLine);
        Review r(Kind(kind), draft, mode);
        QCOMPARE(r.bench.vm->step(), Step::Review);
        QCOMPARE(r.view->title(), title);
        QCOMPARE(r.view->captions(), captions);
        QCOMPARE(r.view->typeLine(), typeLine);
    }

    // A team flow that holds no team draft shows the employee review.
    void aTeamWithoutItsDraftShowsTheEmployeeReview()
    {
        Review r(Kind::Solo, parsed(fullDraft));
        r.bench.vm->setKind(Kind::Team);
        QCOMPARE(r.view->title(), QStringLiteral("Review employee"));
        QCOMPARE(r.view->subtitle(), QStringLiteral("Confirm the role, work contract and runtime settings."));
        QCOMPARE(r.view->captions().first(), QStringLiteral("Name"));
    }

    // What the employee's blocks hold: the contract rows by the value rule, the complete
    // skills only, every tool (blank ones too), eight of ten links with all ten counted.
    void employeeBlockContents()
    {
        Review r(Kind::Solo, parsed(fullDraft));
        QStringList contract;
        for (ContractRowView* row : r.in<ContractRowView>(QStringLiteral("Work contract")))
            contract << row->label() + QLatin1Char('=') + row->value();
        QCOMPARE(contract, (QStringList{"Outcome=A weekly picture", "Inputs=\u2022 Briefs\n\u2022 Notes"}));
        QCOMPARE(texts(r.in<DraftChip>(QStringLiteral("Skills"))), (QStringList{"Scan", "Check"}));
        QCOMPARE(r.in<DraftChip>(QStringLiteral("Skills")).first()->toolTip(), QStringLiteral("When asked"));
        QCOMPARE(texts(r.in<DraftChip>(QStringLiteral("Tools"))), (QStringList{"web_search", "", "browser"}));
        const QList<QLabel*> knowledge = r.in<QLabel>(QStringLiteral("Knowledge"));
        QStringList links;
        QString summary;
        for (QLabel* label : knowledge) {
            if (label->objectName() == QLatin1String("knowledgeLink"))
                links << label->text();
            if (label->objectName() == QLatin1String("knowledgeSummary"))
                summary = label->text();
        }
        QCOMPARE(summary, QStringLiteral("Knowledge base + 10 sources"));
        QCOMPARE(links.size(), ReviewStepView::maxLinkRows);
        QCOMPARE(links.last(), QStringLiteral("https://a.example/8"));
    }

    // The name field writes the flow's edited name on every keystroke; the avatar follows the
    // final name, and a blank field falls back to the generated name.
    void theNameIsWrittenIntoTheFlow()
    {
        Review r(Kind::Solo, parsed(fullDraft));
        QCOMPARE(r.view->nameField()->text(), QStringLiteral("Ines"));
        r.view->nameField()->selectAll();
        QTest::keyClicks(r.view->nameField(), QStringLiteral("Mira K"));
        QCOMPARE(r.bench.vm->editedName(), QStringLiteral("Mira K"));
        QCOMPARE(r.view->avatar()->name(), QStringLiteral("Mira K"));
        QCOMPARE(r.view->avatar()->urlString(), std::optional(GroupSlug::dicebearURL(QStringLiteral("Mira K"))));
        QVERIFY(r.view->avatar()->urlString()->startsWith(QStringLiteral("https://")));
        QVERIFY(!r.view->avatar()->isCircle());
        r.view->nameField()->selectAll();
        QTest::keyClick(r.view->nameField(), Qt::Key_Backspace);
        QCOMPARE(r.bench.vm->editedName(), QString());
        QCOMPARE(r.view->avatar()->name(), QStringLiteral("Ines"));
        // A name set by the flow shows in the field.
        r.bench.vm->setEditedName(QStringLiteral("Ada"));
        QCOMPARE(r.view->nameField()->text(), QStringLiteral("Ada"));
    }

    // The address preview follows every keystroke and shows the address the hire will use:
    // the name with its blanks folded and cut to 80 characters, in the slug the directory
    // gives it (accents folded, a name of Cyrillic letters only "group"), which ends every
    // member's name.
    void theTeamAddressPreview_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("preview");
        QTest::newRow("plain") << "Growth Team" << "growth-team";
        QTest::newRow("an accent folds") << "Café Team" << "cafe-team";
        QTest::newRow("Cyrillic only") << "Отдел продаж" << "group";
        QTest::newRow("nothing to make a slug of") << "!!!" << "";
        // 81 characters: the 81st is a letter the request never carries.
        QTest::newRow("past 80 characters") << QStringLiteral("a").repeated(79) + QStringLiteral(" bc")
                                            << QStringLiteral("a").repeated(79);
    }
    void theTeamAddressPreview()
    {
        QFETCH(QString, typed);
        QFETCH(QString, preview);
        Review r(Kind::Team, parsed(teamDraft));
        QCOMPARE(r.view->addressPreview(), QStringLiteral("Becomes the URL: /team/content-studio"));
        r.view->teamNameField()->selectAll();
        QTest::keyClick(r.view->teamNameField(), Qt::Key_Backspace);
        QCOMPARE(r.view->addressPreview(), QStringLiteral("Becomes the URL: /team/"));
        type(r.view->teamNameField(), typed);
        QCOMPARE(r.bench.vm->editedTeamName(), typed);
        QCOMPARE(r.view->addressPreview(), QStringLiteral("Becomes the URL: /team/") + preview);
        if (preview.isEmpty())
            return;
        // The hire names every member after the address the preview showed.
        r.bench.loop.server.script("POST", "/api/v2/teams", {201, R"({"group_slug":"x"})"});
        runTask(r.bench.vm->createTeam());
        const QJsonArray members = lastBody(r.bench.loop, "/api/v2/teams").value("members").toArray();
        QVERIFY(!members.isEmpty());
        for (const QJsonValue& member : members)
            QVERIFY2(member["name"].toString().endsWith(QLatin1Char('-') + preview),
                     qPrintable(member["name"].toString()));
    }

    // The member rows: the avatar seeded without "@", the complete skills only, folded at
    // first; the header unfolds the contract, knowledge and tools rows.
    void memberRows()
    {
        Review r(Kind::Team, parsed(teamDraft));
        const QList<TeamMemberRowView*> rows = r.view->memberRows();
        QCOMPARE(rows.size(), 3);
        QStringList seeds;
        for (TeamMemberRowView* row : rows)
            seeds << row->avatar()->name();
        QCOMPARE(seeds, (QStringList{"researcher", "writer", "worker"}));
        QCOMPARE(rows[0]->avatar()->urlString(), std::optional(GroupSlug::dicebearURL(QStringLiteral("researcher"))));
        // The header is a button, but its lines draw in their own colours.
        const QList<QLabel*> lines = rows[0]->header()->findChildren<QLabel*>();
        const auto handle = std::find_if(lines.begin(), lines.end(),
                                         [](QLabel* line) { return line->text() == QLatin1String("@researcher"); });
        QVERIFY(handle != lines.end());
        QCOMPARE((*handle)->palette().color((*handle)->foregroundRole()), Theme::accent.on(*handle));
        // The header button is named after the member and its role.
        QStringList names;
        for (TeamMemberRowView* row : rows)
            names << row->header()->accessibleName();
        QCOMPARE(names, (QStringList{"@researcher, Researcher", "writer", "@worker, Editor"}));
        QCOMPARE(rows[0]->chipNames(), QStringList{"Digest"});
        QVERIFY(!rows[1]->showsChips()); // its only skill has no content
        for (TeamMemberRowView* row : rows)
            QVERIFY(!row->isExpanded() && !row->showsDetails());

        QTest::mouseClick(rows[0]->header(), Qt::LeftButton, {}, QPoint(200, 5));
        QVERIFY(rows[0]->isExpanded() && rows[0]->showsDetails());
        QTRY_COMPARE(rows[0]->chevronAngle(), 90.0);
        using Row = std::pair<QString, QString>;
        QCOMPARE(rows[0]->detailRows(), (QList<Row>{{"Outcome", "Facts"},
                                                    {"Collaboration & handoffs", "Mention @writer"},
                                                    {"Knowledge", "https://a.example"},
                                                    {"Tools", "web_search \u00B7 browser"}}));
        QCOMPARE(rows[1]->detailRows(), QList<Row>{}); // an empty tool list shows no row
        // A member with nothing to unfold still folds and unfolds.
        QTest::mouseClick(rows[2]->header(), Qt::LeftButton, {}, QPoint(200, 5));
        QVERIFY(rows[2]->isExpanded());
        QTest::mouseClick(rows[2]->header(), Qt::LeftButton, {}, QPoint(200, 5));
        QVERIFY(!rows[2]->isExpanded());
        QTRY_COMPARE(rows[2]->chevronAngle(), 0.0);
    }

    // The details open from no height as the chevron turns and close the same way; with
    // reduced motion both happen at once.
    void foldingAnimatesTheDetails_data()
    {
        QTest::addColumn<bool>("reduce");
        QTest::newRow("motion") << false;
        QTest::newRow("reduced motion") << true;
    }
    void foldingAnimatesTheDetails()
    {
        QFETCH(bool, reduce);
        MotionPreference::setReduceMotion(reduce);
        Review r(Kind::Team, parsed(teamDraft));
        TeamMemberRowView* row = r.view->memberRows().first();
        row->header()->click();
        QVERIFY(row->showsDetails());
        QCOMPARE(row->details()->maximumHeight(), reduce ? QWIDGETSIZE_MAX : 0);
        QTRY_COMPARE(row->details()->maximumHeight(), QWIDGETSIZE_MAX);
        QCOMPARE(row->chevronAngle(), 90.0);
        QTRY_VERIFY(row->details()->height() >= row->details()->minimumSizeHint().height());

        row->header()->click();
        QCOMPARE(row->showsDetails(), !reduce);
        QTRY_VERIFY(!row->showsDetails());
        QCOMPARE(row->chevronAngle(), 0.0);
        MotionPreference::setReduceMotion(false);
    }

    // A long generated role wraps onto a second line and is cut there; it never makes the
    // page wider than the view, which does not scroll sideways.
    void aLongRoleStaysInsideTheView_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("cut");
        QTest::newRow("two lines") << QStringLiteral("Senior competitive intelligence analyst for consumer electronics "
                                                     "pricing and promotions")
                                   << false;
        QTest::newRow("more than two") << QStringLiteral("Researcher of markets, prices and promotions ").repeated(6)
                                       << true;
    }
    void aLongRoleStaysInsideTheView()
    {
        QFETCH(QString, role);
        QFETCH(bool, cut);
        QJsonObject draft = parsed(fullDraft);
        draft.insert(QStringLiteral("role"), role);
        Review r(Kind::Solo, draft);
        r.view->resize(600, 900);
        drainEvents(); // the page is laid out anew
        QCOMPARE(r.view->widget()->width(), r.view->viewport()->width());
        QCOMPARE(r.view->typeLine(), role);
        const QStringList shown = r.view->typeLineShown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.last().endsWith(QChar(0x2026)), cut);
        if (!cut)
            QCOMPARE(shown.join(QLatin1Char(' ')), role);
    }

    // A member's long role shortens its tag instead of widening the page.
    void aLongMemberRoleIsCut()
    {
        QJsonObject draft = parsed(teamDraft);
        QJsonArray members = draft.value(QStringLiteral("members")).toArray();
        QJsonObject first = members.first().toObject();
        const QString role = QStringLiteral("Lead researcher for markets, prices, promotions and competitors");
        first.insert(QStringLiteral("role"), role);
        members.replace(0, first);
        draft.insert(QStringLiteral("members"), members);
        Review r(Kind::Team, draft);
        r.view->resize(600, 900);
        drainEvents(); // the page is laid out anew
        QCOMPARE(r.view->widget()->width(), r.view->viewport()->width());
        DraftChip* tag = r.view->memberRows().first()->roleTag();
        QVERIFY(tag);
        QCOMPARE(tag->text(), role.toUpper());
        QVERIFY(tag->shownText().endsWith(QChar(0x2026)));
        QCOMPARE(tag->toolTip(), role.toUpper());
    }

    // A refused hire adds the error cell and leaves the rest of the review as the user left
    // it: an unfolded member stays unfolded, the name field keeps the keyboard.
    void aRefusedHireKeepsTheReviewAsItWas()
    {
        Review r(Kind::Team, parsed(teamDraft));
        r.view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(r.view.get()));
        r.view->memberRows().first()->header()->click();
        const QPointer<QLineEdit> field = r.view->teamNameField();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("!!!"));
        runTask(r.bench.vm->createTeam()); // refused: no address can be made
        drainEvents();
        QVERIFY(r.view->errorText().startsWith(QStringLiteral("Use a Latin team name")));
        QCOMPARE(r.view->captions().last(), QString());
        QVERIFY(field && r.view->teamNameField() == field);
        QVERIFY(field->hasFocus());
        QVERIFY(r.view->memberRows().first()->isExpanded());
        // Another refusal changes the text of the one error cell.
        QTest::keyClicks(field, QStringLiteral("?"));
        runTask(r.bench.vm->createTeam());
        QVERIFY(r.view->errorText().contains(QStringLiteral("!!!?")));
        QCOMPARE(r.view->captions().count(QString()), 1);
        QVERIFY(r.view->memberRows().first()->isExpanded());
    }

    // A worker's schedule: the trigger menu writes the flow's trigger; the interval row
    // stands only for a schedule and writes the interval.
    void workerSchedule()
    {
        Review r(Kind::Solo, parsed(fullDraft), QStringLiteral("worker"));
        WorkerScheduleBlock* schedule = r.view->scheduleBlock();
        QVERIFY(schedule);
        QCOMPARE(schedule->triggerButton()->text(), QStringLiteral("Schedule"));
        QVERIFY(schedule->showsInterval());
        QCOMPARE(schedule->intervalButton()->text(), QStringLiteral("Every 6 hours"));
        const auto pick = [](QPushButton* button, const QString& text) {
            for (QAction* action : button->menu()->actions()) {
                if (action->text() == text)
                    action->trigger();
            }
        };
        pick(schedule->intervalButton(), QStringLiteral("Every 1 day"));
        QCOMPARE(r.bench.vm->intervalMinutes(), qint64(1440));
        QCOMPARE(schedule->intervalButton()->text(), QStringLiteral("Every 1 day"));
        pick(schedule->triggerButton(), QStringLiteral("On chat"));
        QCOMPARE(r.bench.vm->triggerType(), QStringLiteral("chat"));
        QVERIFY(!schedule->showsInterval());
        r.bench.vm->setTriggerType(QStringLiteral("webhook"));
        QCOMPARE(schedule->triggerButton()->text(), QStringLiteral("Webhook"));
    }

    // The flow's failure stands as the last cell; when it is cleared the cell goes, and the
    // names typed stay.
    void theErrorLine()
    {
        Review r(Kind::Team, parsed(teamDraft));
        r.view->teamNameField()->selectAll();
        QTest::keyClicks(r.view->teamNameField(), QStringLiteral("!!!"));
        runTask(r.bench.vm->createTeam()); // refused: no address can be made
        QCOMPARE(r.view->captions().last(), QString());
        QVERIFY(r.view->errorText().startsWith(QStringLiteral("Use a Latin team name \u2014 \u201C!!!")));
        QCOMPARE(r.view->teamNameField()->text(), QStringLiteral("!!!"));
        r.bench.vm->backToDescribe();
        QVERIFY(r.view->errorText().isEmpty());
        QVERIFY(!r.view->captions().contains(QString()));
    }

    // Two columns from 696 points of column width, one below.
    void columns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("wide") << 1200 << 2;
        QTest::newRow("at 696 of column") << 696 + 64 << 2;
        QTest::newRow("one point less") << 695 + 64 << 1;
        QTest::newRow("narrow") << 500 << 1;
    }
    void columns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        Review r(Kind::Solo, parsed(fullDraft));
        r.view->resize(width, 800);
        QCOMPARE(r.view->columnCount(), columns);
    }
};

QTEST_MAIN(TestReviewStepView)
#include "tst_ReviewStepView.moc"
