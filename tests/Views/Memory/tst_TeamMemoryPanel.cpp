// The memory panel of a team: the first member shows until another is chosen; each choice
// makes a new member panel with a new model that loads afresh, and a panel that goes lets
// the edits it started (a forget, an import) reach the service.

#include "App/Shell/MemoryWiring.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "Views/Media/AvatarView.h"
#include "Views/Memory/MemoryPanelView.h"
#include "Views/Memory/TeamMemoryPanel.h"

#include <QAbstractButton>
#include <QFile>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

namespace {

// Runs the team panel with a maker that builds real member panels on the fixture's client and
// notes every model it makes. The notes are weak references, so a test can see both how many
// panels were made and whether an old one is really gone. Loads are counted from the requests the
// server recorded. The last test holds the server's replies back, switches member in the meantime
// and then checks what still arrived. Each team panel is local to its test and so is gone before
// cleanup() drops the fixture.
QList<TeamMemorySwitcher::Entry> members(int n)
{
    QList<TeamMemorySwitcher::Entry> entries;
    for (int i = 0; i < n; ++i) {
        const QString id = QStringLiteral("m%1").arg(i);
        entries.append({QStringLiteral("member%1").arg(i), std::nullopt, id});
    }
    return entries;
}

} // namespace

class tst_TeamMemoryPanel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // One entry per panel made, in order. Strong references here would keep every model alive and
    // make the expired() checks useless.
    QList<std::weak_ptr<MemoryPanelModel>> models;

    // The maker's own reference to the model ends when it returns, so from then on the model lives
    // only as long as the panel and the work it has started hold it.
    TeamMemoryPanel::MemberPanelMaker maker()
    {
        return [this](const QString& agentId, const QString& agentName) -> QWidget* {
            auto model = std::make_shared<MemoryPanelModel>(agentId, agentName, memoryPanelServices(*f->client));
            models.append(model);
            auto* view = new MemoryPanelView(model, nullptr, f->baseURL());
            // Answers yes at once, so a forget goes ahead without a dialog.
            view->setConfirm([](QWidget*, const QString&, const QString&) { return true; });
            return view;
        };
    }
    // Null when there is no member panel.
    static MemoryPanelView* shown(TeamMemoryPanel& panel)
    {
        return qobject_cast<MemoryPanelView*>(panel.memberPanel());
    }
    // One flag per chip, in chip order, read from the chip's "current" property; all are false
    // when no member is chosen.
    static QList<bool> highlighted(TeamMemoryPanel& panel)
    {
        QList<bool> flags;
        for (QAbstractButton* chip : panel.chips())
            flags.append(chip->property("current").toBool());
        return flags;
    }
    // Counts the reads of one member's details since the fixture was made, so a member loaded
    // twice gives 2.
    std::size_t detailReads(const QString& id) const
    {
        return f->server.requests("GET", "/api/v2/custom-agents/" + id.toStdString()).size();
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        models.clear();
    }
    void cleanup()
    {
        // Lets replies and deletions that are still queued run before the server goes.
        drainEvents();
        f.reset();
    }

    void eachChoiceMakesAFreshPanelThatLoads()
    {
        TeamMemoryPanel panel(members(3), maker());
        panel.resize(560, 660);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(panel.chips().size(), 3);
        QCOMPARE(highlighted(panel), (QList<bool>{true, false, false}));
        // Turns null when the panel is deleted, which is how the switch below is checked.
        QPointer<MemoryPanelView> first = shown(panel);
        QVERIFY(first);
        QCOMPARE(first->model().agentId(), QStringLiteral("m0"));
        // The entry holds the bare handle "member0"; the maker is given the name with "@" in
        // front.
        QCOMPARE(first->model().agentName(), QStringLiteral("@member0"));
        QTRY_COMPARE(detailReads(QStringLiteral("m0")), std::size_t(1));

        // The current member's chip changes nothing.
        QTest::mouseClick(panel.chips()[0], Qt::LeftButton);
        QCOMPARE(shown(panel), first.data());
        QCOMPARE(models.size(), 1);

        QTest::mouseClick(panel.chips()[1], Qt::LeftButton);
        QCOMPARE(highlighted(panel), (QList<bool>{false, true, false}));
        // No event loop runs in between, so the old panel must be deleted during the switch itself
        // and not later.
        QVERIFY(!first);
        QVERIFY(models[0].expired());
        QCOMPARE(shown(panel)->model().agentId(), QStringLiteral("m1"));
        QTRY_COMPARE(detailReads(QStringLiteral("m1")), std::size_t(1));

        // Back to the first member: a new panel and model again, loading from scratch.
        QTest::mouseClick(panel.chips()[0], Qt::LeftButton);
        // One model each for m0, m1 and m0 again; the first one is not reused.
        QCOMPARE(models.size(), 3);
        QVERIFY(models[1].expired());
        QCOMPARE(shown(panel)->model().agentId(), QStringLiteral("m0"));
        QCOMPARE(shown(panel)->model().tab(), MemoryPanelModel::Tab::knowledgeBase);
        // The record was not cleared, so the count is one read from the first panel and one from
        // this new one.
        QTRY_COMPARE(detailReads(QStringLiteral("m0")), std::size_t(2));
    }

    void aChosenMemberThatGoesLeavesNoPanel()
    {
        TeamMemoryPanel panel(members(3), maker());
        QTest::mouseClick(panel.chips()[2], Qt::LeftButton);
        QCOMPARE(shown(panel)->model().agentId(), QStringLiteral("m2"));
        // The new list ends at m1, so the chosen m2 is no longer in it.
        panel.switcher().setEntries(members(2));
        QCOMPARE(panel.chips().size(), 2);
        // No other member takes its place: nothing is highlighted and no panel shows until a chip
        // is clicked.
        QCOMPARE(highlighted(panel), (QList<bool>{false, false}));
        QVERIFY(!panel.memberPanel());
        QTest::mouseClick(panel.chips()[1], Qt::LeftButton);
        QCOMPARE(shown(panel)->model().agentId(), QStringLiteral("m1"));
    }

    void noMembersNoPanel()
    {
        TeamMemoryPanel panel({}, maker());
        QVERIFY(panel.chips().isEmpty());
        QVERIFY(!panel.memberPanel());
        // The maker was not called at all, not even for an empty id.
        QVERIFY(models.isEmpty());
    }

    // Many members scroll sideways, with no scroll bar in sight; a member without a
    // picture shows the initials of the handle.
    void manyMembersScrollSideways()
    {
        TeamMemoryPanel panel(members(30), maker());
        panel.resize(560, 660);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QScrollArea* area = panel.switcherArea();
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The bar is hidden, but its range still shows that the chips are wider than the area.
        QVERIFY(area->horizontalScrollBar()->maximum() > 0);
        auto* avatar = panel.chips()[0]->findChild<AvatarView*>();
        QVERIFY(avatar);
        QCOMPARE(avatar->name(), QStringLiteral("member0"));
        // The entry has no picture, so there is nothing to fetch.
        QVERIFY(!avatar->request());
        QVERIFY(!avatar->isCircle());
    }

    // The members listed again keep their chips, the keyboard focus on one and where the strip
    // is scrolled; a member whose handle changed gets a new chip, one that left loses its
    // chip, one that joined gets one at its place.
    void aNewListRemakesOnlyTheChipsThatChanged_data()
    {
        QTest::addColumn<int>("change"); // 0 none, 1 a handle, 2 one leaves, 3 one joins
        QTest::addColumn<QList<int>>("kept"); // the earlier chips kept, by place in the new list
        QTest::newRow("unchanged") << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        // -1 marks a chip that must be new: here the one at place 3, whose handle changes.
        QTest::newRow("one changed") << 1 << QList<int>{0, 1, 2, -1, 4, 5, 6, 7, 8, 9, 10, 11};
        // With the fourth member gone, place 3 holds what was chip 4, and so on to the end; 3 is
        // missing from the list, so that chip must be deleted.
        QTest::newRow("one removed") << 2 << QList<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11};
        // The newcomer takes place 3, so the earlier chip 3 moves to place 4 and there are 13
        // places.
        QTest::newRow("one added") << 3 << QList<int>{0, 1, 2, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    }
    void aNewListRemakesOnlyTheChipsThatChanged()
    {
        QFETCH(int, change);
        QFETCH(QList<int>, kept);
        TeamMemoryPanel panel(members(12), maker());
        panel.resize(360, 500);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Plain pointers, used mainly to compare addresses. Only chip 8 is also called through one
        // later, and it is kept in every case.
        const QList<QAbstractButton*> before = panel.chips();
        // These turn null on deletion, so they can tell a deleted chip where a plain pointer
        // can't.
        QList<QPointer<QAbstractButton>> watched;
        for (QAbstractButton* chip : before)
            watched.append(chip);
        QScrollBar* sideways = panel.switcherArea()->horizontalScrollBar();
        // setValue stops at the maximum, so without this check the bar might never have reached
        // 40.
        QVERIFY(sideways->maximum() > 40);
        sideways->setValue(40);
        // Chip 8 lies after the changed place, so its place shifts to 7 or 9 when a member leaves
        // or joins, and the focus has to move with it.
        before[8]->setFocus();
        QVERIFY(before[8]->hasFocus());

        QList<TeamMemorySwitcher::Entry> entries = members(12);
        if (change == 1)
            entries[3].handle = QStringLiteral("renamed");
        else if (change == 2)
            entries.removeAt(3);
        else if (change == 3)
            entries.insert(3, {QStringLiteral("newcomer"), std::nullopt, QStringLiteral("m99")});
        panel.switcher().setEntries(entries);
        // Lets deferred deletions and the new layout happen before chips, focus and scroll
        // position are compared.
        drainEvents();

        const QList<QAbstractButton*> after = panel.chips();
        QCOMPARE(after.size(), entries.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            // Checks the order too: the chip at each place must carry the name of the entry at
            // that place.
            QCOMPARE(after[i]->text(), TeamMemorySwitcher::shownName(entries[i]));
            if (kept[i] >= 0)
                QCOMPARE(after[i], before[kept[i]]);
            else
                QVERIFY(!before.contains(after[i]));
        }
        // An earlier chip must be alive exactly when its number appears in the kept list, so
        // removed chips may not linger unseen.
        for (qsizetype i = 0; i < watched.size(); ++i)
            QCOMPARE(bool(watched[i]), kept.contains(int(i)));
        QVERIFY(before[8]->hasFocus());
        QCOMPARE(sideways->value(), 40);
    }

    // Another member chosen while the first member's forget or import is under way: the
    // old panel and its model go at once, and what the user asked for still reaches the
    // service, for the first member.
    void anEditInFlightOutlivesTheSwitch_data()
    {
        QTest::addColumn<bool>("import");
        QTest::newRow("forget") << false;
        QTest::newRow("import") << true;
    }
    void anEditInFlightOutlivesTheSwitch()
    {
        QFETCH(bool, import);
        // Both handlers wait on this, so the edit stays unanswered until the test releases it.
        HeldReply held;
        // Shared because the handlers stay with the server after this function returns, and atomic
        // because they run on the server's threads while the test reads the count.
        auto answered = std::make_shared<std::atomic<int>>(0);
        f->server.handle("DELETE", "/api/v2/notes/n1", [held, answered](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 204;
            ++*answered;
        });
        f->server.handle("POST", "/api/v2/notes", [held, answered](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"note":{"id":"n9","title":"a.md","body":"x"}})", "application/json");
            ++*answered;
        });
        QTemporaryDir dir;
        QList<QUrl> files;
        for (const char* name : {"prices.md", "terms.txt"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            // The file is closed, and its text written out, when it goes out of scope at the end
            // of each pass, so the import finds it complete.
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Wholesale from 24 units.");
            files.append(QUrl::fromLocalFile(file.fileName()));
        }

        TeamMemoryPanel panel(members(2), maker());
        MemoryPanelView* first = shown(panel);
        if (import) {
            // The handle ends with this block without being waited for, so the import has to carry
            // on by itself.
            auto importing = first->model().importFiles(files);
        } else {
            MemoryEntryItem note;
            // Made by hand and not loaded; its scope names note n1, which leads to the path
            // handled above.
            note.id = QStringLiteral("note-n1");
            note.raw = QStringLiteral("Ship on Mondays");
            note.scope = MemoryEntryItem::Scope::note(QStringLiteral("n1"));
            first->askForget(note);
        }
        QTest::mouseClick(panel.chips()[1], Qt::LeftButton);
        // The replies are still held here, so the running edit must not keep the old model alive.
        QVERIFY(models[0].expired());
        QCOMPARE(shown(panel)->model().agentId(), QStringLiteral("m1"));

        held.release();
        // Each imported file is a request of its own, so two files make two; a forget makes one.
        const int expected = import ? 2 : 1;
        QTRY_COMPARE(answered->load(), expected);
        drainEvents();
        const std::vector<RecordedRequest> sent = import ? f->server.requests("POST", "/api/v2/notes")
                                                         : f->server.requests("DELETE", "/api/v2/notes/n1");
        QCOMPARE(int(sent.size()), expected);
        // Every request must name m0 although m1 is showing by now: an import carries the id in
        // its JSON body, a forget in its query.
        for (const RecordedRequest& request : sent) {
            if (import)
                QVERIFY(request.body.find(R"("agent_id":"m0")") != std::string::npos);
            else
                QCOMPARE(request.params.find("agent_id")->second, std::string("m0"));
        }
        // What came back for the first member must not turn up in the second one's notes.
        QVERIFY(shown(panel)->model().notes().isEmpty());
    }
};

QTEST_MAIN(tst_TeamMemoryPanel)
#include "tst_TeamMemoryPanel.moc"
