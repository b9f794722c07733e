// The frame of the employee pages over a context on a loopback directory: which card or the
// picker with the page shows for each state of the list (signed out wins over a listed
// employee), the failure line under each, the body made once and handed every employee
// picked, and the picker's menu writing the pick only for the user's own choice.

#include "HeldReply.h"
#include "TestSupport.h"

#include "ViewModels/Settings/SettingsAgentContext.h"
#include "Views/Media/AvatarView.h"
#include "Views/Settings/AgentScopedBody.h"
#include "Views/Settings/AgentScopedSection.h"
#include "Views/Settings/SettingsAgentPicker.h"
#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsLoadingCard.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString key = QStringLiteral("qx-settings-agent-id");

// A directory of employees by id, each named after its id ("ada" → "Ada").
std::string directory(const QStringList& ids)
{
    QJsonArray agents;
    for (const QString& id : ids)
        agents.append(QJsonObject{{"id", id},
                                  {"name", id.left(1).toUpper() + id.mid(1)},
                                  {"agent_type", "employee"},
                                  {"avatar_url", "http://127.0.0.1:9/" + id + ".png"}});
    return QJsonDocument(QJsonObject{{"agents", agents}}).toJson().toStdString();
}

// A body that counts what it is handed.
class CountingBody : public AgentScopedBody {
public:
    void showAgent(const Agent& agent) override { shown << agent.id; }
    QStringList shown;
};

struct Frame {
    LoopbackFixture loopback;
    SettingsAgentContext context{{AgentService(*loopback.client)}};
    int made = 0;
    std::unique_ptr<AgentScopedSection> view;

    Frame()
    {
        view = std::make_unique<AgentScopedSection>(QStringLiteral("Audit"), QStringLiteral("Runs."), context, [this] {
            ++made;
            return new CountingBody;
        });
        view->resize(880, 660);
    }
    CountingBody* body() const { return static_cast<CountingBody*>(view->body()); }
    // Which of the frame's views show, by name.
    QStringList shown() const
    {
        QStringList out;
        const QList<std::pair<const char*, QWidget*>> views{
            {"sign-in", view->signInCard()}, {"loading", view->loadingCard()}, {"hire", view->hireCard()},
            {"picker", view->picker()},      {"body", view->body()},           {"error", view->errorLine()}};
        for (const auto& [name, widget] : views)
            if (widget && widget->isVisibleTo(view.get()))
                out << QLatin1String(name);
        return out;
    }
};

} // namespace

class TestAgentScopedSection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("tst_AgentScopedSection"));
    }
    void init() { QSettings().clear(); }
    void cleanup() { drainEvents(); }

    // The directory's replies in turn (status and ids; 0: held, still loading), and what the
    // frame shows after the last one.
    void statesFollowTheList_data()
    {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("employees") << QList<int>{200} << QStringList{"ada", "milo"}
                                   << QStringList{"picker", "body"};
        QTest::newRow("no employees") << QList<int>{200} << QStringList{} << QStringList{"hire"};
        QTest::newRow("loading, none yet") << QList<int>{0} << QStringList{} << QStringList{"loading"};
        QTest::newRow("loading again, employees held")
            << QList<int>{200, 0} << QStringList{"ada"} << QStringList{"picker", "body"};
        QTest::newRow("signed out") << QList<int>{401} << QStringList{} << QStringList{"sign-in"};
        // Listed and picked before, then signed out: the sign-in card alone.
        QTest::newRow("signed out over a pick") << QList<int>{200, 401} << QStringList{"ada"} << QStringList{"sign-in"};
        QTest::newRow("failed") << QList<int>{500} << QStringList{} << QStringList{"hire", "error"};
        QTest::newRow("failed over a pick") << QList<int>{200, 500} << QStringList{"ada"}
                                            << QStringList{"picker", "body", "error"};
    }
    void statesFollowTheList()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, shown);
        Frame f;
        QCOMPARE(f.shown(), QStringList{"hire"});
        HeldReply held;
        std::optional<QCoro::Task<void>> pending;
        for (int status : statuses) {
            if (status == 0) {
                f.loopback.server.handle("GET", "/api/v2/custom-agents",
                                         [held](const httplib::Request&, httplib::Response& res) {
                                             held.wait();
                                             res.status = 503;
                                         });
                pending.emplace(f.context.reload());
                continue;
            }
            const std::string body = status == 200 ? directory(listed) : R"({"error": "The directory is down."})";
            f.loopback.server.script("GET", "/api/v2/custom-agents", {status, body});
            runTask(f.context.reload());
        }
        QCOMPARE(f.shown(), shown);
        if (shown.contains(QStringLiteral("error")))
            QCOMPARE(f.view->errorLine()->text(), QStringLiteral("The directory is down."));
        if (shown.contains(QStringLiteral("sign-in")))
            QCOMPARE(f.view->signInCard()->text(), QStringLiteral("Sign in from the main window first."));
        if (shown == QStringList{QStringLiteral("hire")})
            QCOMPARE(f.view->hireCard()->text(),
                     QStringLiteral("Hire or create an employee first — these settings belong to one."));
        held.release();
        if (pending)
            runTask(std::move(*pending));
    }

    // Showing the frame loads the list once; a failed list loads again on the next showing,
    // without the old failure line while it runs.
    void showingLoadsTheList()
    {
        Frame f;
        f.loopback.server.script("GET", "/api/v2/custom-agents", {500, R"({"error": "Down."})"});
        f.view->show();
        QTRY_VERIFY(f.view->errorLine()->isVisible());
        QCOMPARE(f.shown(), (QStringList{"hire", "error"}));
        f.view->hide();
        HeldReply held;
        f.loopback.server.handle("GET", "/api/v2/custom-agents", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 200;
            res.set_content(directory({"ada"}), "application/json");
        });
        f.view->show();
        QTRY_COMPARE(f.loopback.server.requests("GET", "/api/v2/custom-agents").size(), size_t(2));
        QCOMPARE(f.shown(), QStringList{"loading"});
        held.release();
        QTRY_COMPARE(f.shown(), (QStringList{"picker", "body"}));
        f.view->hide();
        f.view->show();
        QTest::qWait(0);
        QCOMPARE(f.loopback.server.requests("GET", "/api/v2/custom-agents").size(), size_t(2));
    }

    // The body is made once and handed each employee picked; the avatar and the menu follow
    // the pick. Choosing in the menu stores the pick; choosing the picked one again, or the
    // list coming again, hands the body nothing new and stores nothing.
    void thePickerWritesOnlyTheUsersChoice()
    {
        QSettings().setValue(key, QStringLiteral("gone"));
        Frame f;
        f.loopback.server.script("GET", "/api/v2/custom-agents", {200, directory({"ada", "milo", "nora"})});
        f.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
        QTRY_VERIFY(f.body());
        // The stored employee is gone: the first one shows, in the menu too.
        QComboBox* menu = f.view->picker()->menu();
        QCOMPARE(menu->count(), 3);
        QCOMPARE(menu->currentText(), QStringLiteral("Ada"));
        QCOMPARE(f.view->picker()->avatar()->name(), QStringLiteral("Ada"));
        QCOMPARE(f.view->picker()->avatar()->avatarSize(), 34.0);
        QVERIFY(!f.view->picker()->avatar()->isCircle());
        QVERIFY(menu->width() <= SettingsAgentPicker::menuMaximumWidth);
        QCOMPARE(f.body()->shown.last(), QStringLiteral("ada"));

        QSignalSpy picks(&f.context, &SettingsAgentContext::selectedIdChanged);
        menu->setFocus();
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(picks.count(), 1);
        QCOMPARE(f.context.selectedId(), std::optional(QStringLiteral("milo")));
        QCOMPARE(QSettings().value(key).toString(), QStringLiteral("milo"));
        QCOMPARE(f.body()->shown.last(), QStringLiteral("milo"));
        QCOMPARE(f.view->picker()->avatar()->urlString(), std::optional(QStringLiteral("http://127.0.0.1:9/milo.png")));

        // The same employee again, and the list read again: nothing is picked or stored anew.
        QSettings().setValue(key, QStringLiteral("elsewhere"));
        Q_EMIT menu->activated(menu->currentIndex());
        runTask(f.context.reload());
        QCOMPARE(picks.count(), 1);
        QCOMPARE(QSettings().value(key).toString(), QStringLiteral("elsewhere"));
        QCOMPARE(menu->currentText(), QStringLiteral("Milo"));
        QCOMPARE(f.made, 1);
        for (const QString& id : f.body()->shown.mid(f.body()->shown.indexOf(QStringLiteral("milo"))))
            QCOMPARE(id, QStringLiteral("milo"));
    }

private:
    QTemporaryDir m_settingsDir;
};

QTEST_MAIN(TestAgentScopedSection)
#include "tst_AgentScopedSection.moc"
