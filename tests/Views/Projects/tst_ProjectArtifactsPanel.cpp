// The artifact shelf on the project's Materials tab over the stand-in, as the owner uses it:
// what the type chips and the name filter leave, the count and the filter field from nine
// artifacts on; renaming and hiding through the row's menu, each one request naming the
// artifact its dialog was opened for; refresh clicked twice with the answers in reverse
// order; a refused session on refresh; and copying an address.
#include "HeldReply.h"
#include "ProjectWorkspaceWindow.h"
#include "StandInState.h"
#include "ViewModels/Projects/ProjectArtifactShelfModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Artifacts/ArtifactTypeChip.h"
#include "Views/Artifacts/ArtifactTypeChips.h"
#include "Views/Projects/ProjectArtifactRow.h"
#include "Views/Projects/ProjectArtifactsPanel.h"
#include "Views/Projects/ProjectMaterialsTab.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/SidebarPromptDialog.h"
#include "Views/Widgets/SymbolButton.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

// The slug has to agree with the one written out in the path below: the first opens the project,
// the second is what requests are scripted and counted by.
const QString webshop = QStringLiteral("ceramics-webshop");
const std::string artifacts = "/api/v2/projects/ceramics-webshop/artifacts";
// These two addresses belong to artifacts the service starts with. The reordered answer in the
// rename test reuses them, so the panel sees the same artifacts in a new order and not two new
// ones.
const std::string pdfURL = "https://files.example.com/projects/ceramics-webshop/art_51c2/shipping-faq-germany.pdf";
const std::string siteURL = "https://ceramics-webshop.varnel.site/";

// `count` artifacts: a third PDFs, a third sheets, a third sites; names "<Kind> n".
std::string shelfOf(int count)
{
    // Read in step through i % 3, so the kind and the label of an artifact always agree. Artifact
    // 7 has 7 % 3 = 1 and becomes the sheet "Buyers 7"; with twelve artifacts the sites are 2, 5,
    // 8 and 11. The expected lists in filters_data rest on this order.
    const char* kinds[] = {"pdf", "sheet", "site"};
    const char* labels[] = {"Price list", "Buyers", "Landing page"};
    QJsonArray shelf;
    for (int i = 0; i < count; ++i)
        shelf.append(QJsonObject{{"url", QStringLiteral("https://files.example.com/a%1").arg(i)},
                                 {"name", QStringLiteral("%1 %2").arg(QLatin1String(labels[i % 3])).arg(i)},
                                 {"kind", QLatin1String(kinds[i % 3])}});
    return QJsonDocument(QJsonObject{{"artifacts", shelf}}).toJson().toStdString();
}

// Keeps the order of the rows, so a comparison with the result checks the order as well as the
// choice.
QStringList names(const ProjectArtifactsPanel* shelf)
{
    QStringList out;
    for (const ProjectArtifactRow* row : shelf->rows())
        out.append(row->name());
    return out;
}

// Returns the first row of that name, or null. Tests that use a row again after a reload or a
// dialog look it up anew.
ProjectArtifactRow* rowOf(const ProjectArtifactsPanel* shelf, const QString& name)
{
    for (ProjectArtifactRow* row : shelf->rows())
        if (row->name() == name)
            return row;
    return nullptr;
}

QAction* item(const ProjectArtifactRow* row, const QString& text)
{
    for (QAction* action : row->menu()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Goes by the key, which is the artifact's kind ("pdf", "sheet", "site"), and not by the text on
// the chip. Null when the shelf has no such chip.
ArtifactTypeChip* chip(const ProjectArtifactsPanel* shelf, const QString& key)
{
    for (ArtifactTypeChip* chip : shelf->chips()->chips())
        if (chip->key() == key)
            return chip;
    return nullptr;
}

} // namespace

class TestProjectArtifactsPanel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    // Held by the fixture and not by the test body, because openShelf hands out a panel that lives
    // inside this window. The panel pointer is good until cleanup resets it.
    std::unique_ptr<ProjectWorkspaceWindow> w;

    // The webshop's shelf, with the artifacts read replaced by `reply` when given.
    ProjectArtifactsPanel* openShelf(std::optional<ScriptedReply> reply = std::nullopt)
    {
        w = std::make_unique<ProjectWorkspaceWindow>();
        // Scripted before the project is opened, so the very first read of the artifacts already
        // gets this reply.
        if (reply)
            w->f.server.script("GET", artifacts, *reply);
        // Every step that fails or times out ends in null, which is why each test verifies the
        // panel before using it.
        if (!w->main() || !w->openFromSidebar(webshop))
            return nullptr;
        ProjectDetailView* screen = w->screen();
        if (!QTest::qWaitFor([&] { return screen->model().screen() == ProjectDetailModel::Screen::Project; }, 5000))
            return nullptr;
        // The tab can be clicked once the project itself is on screen, hence the wait above. The
        // second wait lets the first read finish, so tests start from a filled shelf and a request
        // count of one.
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Materials), Qt::LeftButton);
        auto* tab = qobject_cast<ProjectMaterialsTab*>(screen->tabView());
        if (!tab || !QTest::qWaitFor([&] { return !tab->shelf()->model().loading(); }, 5000))
            return nullptr;
        return tab->shelf();
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectArtifactsPanel")); }
    // openShelf goes through the sidebar, so it has to be open whatever an earlier run of the
    // setting left behind.
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup()
    {
        // The window goes first, so that events posted while it is torn down are drained here and
        // do not reach the next test.
        w.reset();
        drainEvents();
    }

    void filters_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("chipKey"); // clicked first; empty for none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("filterField");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("placeholder");
        // Eight artifacts stay below the limit for the filter field, so this row must leave
        // `typed` empty: there is no field to type into.
        QTest::newRow("eight: no filter field") << 8 << QString() << QString() << false << "8 of 8"
                                                << QStringList{"Price list 0", "Buyers 1", "Landing page 2", "Price list 3",
                                                               "Buyers 4", "Landing page 5", "Price list 6", "Buyers 7"}
                                                << QString();
        // The second number of the count is the whole shelf, the first what the filter leaves:
        // four sites out of twelve.
        QTest::newRow("twelve, a chip") << 12 << "site" << QString() << true << "4 of 12"
                                        << QStringList{"Landing page 2", "Landing page 5", "Landing page 8",
                                                       "Landing page 11"}
                                        << QString();
        // The outer blanks and the case of the typed text do not count: "  PRICE " finds 0, 3, 6
        // and 9, the four price lists.
        QTest::newRow("twelve, a name in capitals") << 12 << QString() << "  PRICE " << true << "4 of 12"
                                                    << QStringList{"Price list 0", "Price list 3", "Price list 6",
                                                                   "Price list 9"}
                                                    << QString();
        // Chip and name must both agree. The chip leaves the price lists 0, 3, 6 and 9, and "list
        // 9" keeps the last of them.
        QTest::newRow("twelve, a chip and a name") << 12 << "pdf" << "list 9" << true << "1 of 12"
                                                   << QStringList{"Price list 9"} << QString();
        // Each part alone would find four artifacts, but every sheet is called "Buyers n", so
        // together they find none. The text shown then differs from that of an empty shelf in the
        // next row.
        QTest::newRow("twelve, nothing matches") << 12 << "sheet" << "landing" << true << "0 of 12" << QStringList{}
                                                 << ProjectArtifactShelfModel::noMatchText;
        // With no artifacts the count is blank and not "0 of 0".
        QTest::newRow("none") << 0 << QString() << QString() << false << QString() << QStringList{}
                              << ProjectArtifactShelfModel::emptyText;
    }
    void filters()
    {
        QFETCH(int, count);
        QFETCH(QString, chipKey);
        QFETCH(QString, typed);
        QFETCH(bool, filterField);
        QFETCH(QString, countText);
        QFETCH(QStringList, shown);
        QFETCH(QString, placeholder);
        ProjectArtifactsPanel* shelf = openShelf(ScriptedReply{200, shelfOf(count)});
        QVERIFY(shelf);
        // filterField() is null on a short shelf, so its existence is what is compared. Typing
        // further down relies on it, and the rows with text to type are all ones that expect the
        // field.
        QCOMPARE(bool(shelf->filterField()), filterField);
        if (!chipKey.isEmpty()) {
            QVERIFY(chip(shelf, chipKey));
            QTest::mouseClick(chip(shelf, chipKey), Qt::LeftButton);
            QVERIFY(chip(shelf, chipKey)->isSelected());
        }
        if (!typed.isEmpty())
            QTest::keyClicks(shelf->filterField(), typed);
        QCOMPARE(shelf->countText(), countText);
        QCOMPARE(names(shelf), shown);
        QCOMPARE(shelf->placeholderText(), placeholder);
        // Nothing of the filtering goes to the service.
        QCOMPARE(w->requests("GET", artifacts), size_t(1));
    }

    // The dialog names its artifact: a reload that reorders the shelf while it is open does
    // not change what "Save" renames. One PATCH, then the shelf is read again.
    void renameSendsOneRequestForItsArtifact()
    {
        ProjectArtifactsPanel* shelf = openShelf();
        QVERIFY(shelf);
        ProjectArtifactRow* pdf = rowOf(shelf, QStringLiteral("Shipping FAQ for Germany"));
        QVERIFY(pdf && pdf->isLink());
        item(pdf, QStringLiteral("Rename\u2026"))->trigger();
        QTRY_VERIFY(shelf->renameDialog());
        // QPointer becomes null when the dialog is deleted, which is how the test sees that it is
        // gone; a plain pointer would dangle.
        QPointer<SidebarPromptDialog> dialog = shelf->renameDialog();
        QCOMPARE(dialog->titleText(), ProjectArtifactsPanel::renameTitle);
        QCOMPARE(dialog->field()->text(), QStringLiteral("Shipping FAQ for Germany"));

        // Meanwhile the shelf comes back in another order.
        const QJsonArray reordered{
            QJsonObject{{"url", QString::fromStdString(siteURL)}, {"name", "Landing"}, {"kind", "site"}},
            QJsonObject{{"url", QString::fromStdString(pdfURL)}, {"name", "Shipping FAQ for Germany"}, {"kind", "pdf"}}};
        w->f.server.script("GET", artifacts,
                           {200, QJsonDocument(QJsonObject{{"artifacts", reordered}}).toJson().toStdString()});
        QTest::mouseClick(shelf->refreshButton(), Qt::LeftButton);
        // The site's name is changed to "Landing" in the scripted answer, so finding it first
        // proves that the new order is on the shelf before Save is pressed.
        QTRY_COMPARE(names(shelf).first(), QStringLiteral("Landing"));

        // The blanks at both ends are there to be trimmed: the request below must carry "Shipping
        // FAQ (DE)".
        dialog->field()->setText(QStringLiteral("  Shipping FAQ (DE)  "));
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        // The three reads are opening the tab, the refresh and the reload after the rename.
        // Waiting for the third also means the PATCH is through before it is counted.
        QTRY_COMPARE(w->requests("GET", artifacts), size_t(3)); // the reload after the rename
        const auto patches = w->f.server.requests("PATCH", artifacts);
        QCOMPARE(patches.size(), size_t(1));
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(patches.front().body)).object();
        // The PDF has moved to second place by now, so a rename that went by position would name
        // the site's address here.
        QCOMPARE(body.value(QLatin1String("url")).toString(), QString::fromStdString(pdfURL));
        // The new name travels as "title", though the shelf's own JSON calls the same thing
        // "name".
        QCOMPARE(body.value(QLatin1String("title")).toString(), QStringLiteral("Shipping FAQ (DE)"));
    }

    void blankRenameSendsNothing()
    {
        ProjectArtifactsPanel* shelf = openShelf();
        QVERIFY(shelf);
        item(shelf->rows().first(), QStringLiteral("Rename\u2026"))->trigger();
        QTRY_VERIFY(shelf->renameDialog());
        QPointer<SidebarPromptDialog> dialog = shelf->renameDialog();
        // Nothing but white space, a line break included. Confirming it closes the dialog like a
        // Save, but without a request and without an error line.
        dialog->field()->setText(QStringLiteral(" \n "));
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!dialog);
        // A request count of zero proves little right after the dialog closes; work still queued
        // gets to run first.
        drainEvents();
        QCOMPARE(w->requests("PATCH", artifacts), size_t(0));
        QCOMPARE(shelf->errorText(), QString());
    }

    // "Hide" sends one DELETE naming the artifact it was asked for; the row goes when the
    // service answers, with no reload. "Cancel" sends nothing.
    void hideSendsOneRequestForItsArtifact()
    {
        ProjectArtifactsPanel* shelf = openShelf();
        QVERIFY(shelf);
        ProjectArtifactRow* site = rowOf(shelf, QStringLiteral("Ceramics webshop landing page"));
        QVERIFY(site);
        item(site, QStringLiteral("Hide from shelf"))->trigger();
        QTRY_VERIFY(shelf->hideConfirmation());
        QCOMPARE(shelf->hideConfirmation()->text(), ProjectArtifactsPanel::hideTitle);
        // Escape stands for Cancel here: the box goes and no DELETE has been sent.
        QTest::keyClick(shelf->hideConfirmation(), Qt::Key_Escape);
        QTRY_VERIFY(!shelf->hideConfirmation());
        QCOMPARE(w->requests("DELETE", artifacts), size_t(0));

        // Asks a second time for the same artifact, with its row looked up again instead of
        // reusing `site`.
        item(rowOf(shelf, QStringLiteral("Ceramics webshop landing page")), QStringLiteral("Hide from shelf"))->trigger();
        QTRY_VERIFY(shelf->hideConfirmation());
        QPushButton* hide = nullptr;
        for (QAbstractButton* button : shelf->hideConfirmation()->buttons())
            if (button->text() == QLatin1String("Hide"))
                hide = qobject_cast<QPushButton*>(button);
        // The button must be marked destructive as well as be found by its text; `hide` stays null
        // if no button reads "Hide".
        QVERIFY(hide && AlertBox::isDestructive(hide));
        hide->click();
        // The shelf starts with three artifacts, so two rows are left once the service has
        // answered.
        QTRY_COMPARE(shelf->rows().size(), 2);
        QVERIFY(!rowOf(shelf, QStringLiteral("Ceramics webshop landing page")));
        const auto deletes = w->f.server.requests("DELETE", artifacts);
        QCOMPARE(deletes.size(), size_t(1));
        // DELETE names its artifact in the request's parameters, where the rename puts the address
        // in a JSON body.
        QCOMPARE(deletes.front().params.find("url")->second, siteURL);
        // Still the read of the opening: the row and the count are brought up to date from the
        // shelf already held.
        QCOMPARE(w->requests("GET", artifacts), size_t(1));
        QCOMPARE(shelf->countText(), QStringLiteral("2 of 2"));
    }

    // The load started last decides the list, even when the one before answers after it.
    void refreshTwiceRepliesReversed()
    {
        ProjectArtifactsPanel* shelf = openShelf();
        QVERIFY(shelf);
        // The handler below takes a copy and the test releases its own, so copies of a HeldReply
        // have to share one state.
        HeldReply first;
        // The handler runs on the server's threads, so the counter is atomic, and the shared
        // pointer keeps it alive for as long as the handler holds it.
        auto calls = std::make_shared<std::atomic<int>>(0);
        w->f.server.handle("GET", artifacts, [first, calls](const httplib::Request&, httplib::Response& res) {
            // The handler is put in after the shelf was opened, so call 1 is the first refresh and
            // not the opening read. It blocks its thread until released, while later calls answer
            // at once.
            if (++*calls == 1) {
                first.wait();
                res.set_content(R"({"artifacts":[{"url":"https://files.example.com/old","name":"Old answer"}]})",
                                "application/json");
            } else {
                res.set_content(R"({"artifacts":[{"url":"https://files.example.com/new","name":"New answer"}]})",
                                "application/json");
            }
        });
        QTest::mouseClick(shelf->refreshButton(), Qt::LeftButton);
        // The first request must have reached the handler before the second click, or the two
        // could swap places and the newer load would be the one held.
        QTRY_COMPARE(calls->load(), 1);
        QTest::mouseClick(shelf->refreshButton(), Qt::LeftButton);
        // The second answer shows while the first is still held, so a newer load does not wait for
        // the older one.
        QTRY_COMPARE(names(shelf), QStringList{QStringLiteral("New answer")});
        first.release();
        QTRY_COMPARE(w->requests("GET", artifacts), size_t(3));
        // Gives the late "Old answer" its chance to arrive, so that the next comparison would
        // notice if it replaced the list.
        drainEvents();
        QCOMPARE(names(shelf), QStringList{QStringLiteral("New answer")});
        // The spinner must be off too, even though the superseded load was the last to end.
        QVERIFY(!shelf->showsHeaderSpinner());
    }

    // A refused session replaces the rows with the sign-in line; the count still counts the
    // shelf read before, and no error shows.
    void unauthorizedOnRefresh()
    {
        ProjectArtifactsPanel* shelf = openShelf();
        QVERIFY(shelf);
        QCOMPARE(shelf->countText(), QStringLiteral("3 of 3"));
        w->f.server.script("GET", artifacts, {401, errorBody("Not signed in")});
        QTest::mouseClick(shelf->refreshButton(), Qt::LeftButton);
        QTRY_COMPARE(shelf->placeholderText(), QStringLiteral("Sign in from the main window first."));
        // Either way of clearing the shelf passes: the rows may be removed, or kept and hidden
        // behind the sign-in line.
        QVERIFY(shelf->rows().isEmpty() || !shelf->rows().first()->isVisibleTo(shelf));
        QCOMPARE(shelf->countText(), QStringLiteral("3 of 3"));
        QCOMPARE(shelf->errorText(), QString());
        QVERIFY(w->screen()); // the main window stays signed in: only the shelf says so
    }

    void copyLinkCopiesTheAddressAsSent()
    {
        // One address is a path with an escaped blank, the other a mailto. The path must come out
        // of the clipboard with "%20" intact and no host put in front.
        ProjectArtifactsPanel* shelf = openShelf(ScriptedReply{
            200, R"({"artifacts":[{"url":"/files/Price%20list.pdf","name":"Price list","kind":"pdf"},)"
                 R"({"url":"mailto:owner@example.com","name":"Write to us"}]})"});
        QVERIFY(shelf);
        QCOMPARE(shelf->rows().size(), 2);
        QVERIFY(shelf->rows().at(0)->isLink()); // a path of the service
        QVERIFY(!shelf->rows().at(1)->isLink());
        item(shelf->rows().at(0), QStringLiteral("Copy link"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("/files/Price%20list.pdf"));
        // Not being a link does not take "Copy link" away: the address can still be copied.
        item(shelf->rows().at(1), QStringLiteral("Copy link"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("mailto:owner@example.com"));
    }

    // A reload keeps every row whose artifact came back as it was; an artifact renamed
    // elsewhere gets a new row in its place, and only it.
    void aReloadKeepsTheRowsItDidNotChange_data()
    {
        QTest::addColumn<bool>("renamed");
        QTest::newRow("the same shelf") << false;
        QTest::newRow("one artifact renamed") << true;
    }
    void aReloadKeepsTheRowsItDidNotChange()
    {
        QFETCH(bool, renamed);
        ProjectArtifactsPanel* shelf = openShelf();
        QVERIFY(shelf);
        // The artifact to rename is the second row, so the shelf needs at least two.
        QTRY_VERIFY(shelf->rows().size() >= 2);
        // Keyed by address because the name is what may change. The QPointer turns null if a row
        // is deleted, so a row that was remade is told from one that was kept.
        QHash<QString, QPointer<ProjectArtifactRow>> made;
        for (ProjectArtifactRow* row : shelf->rows())
            made.insert(row->artifact().url, row);
        const QString changed = shelf->rows().at(1)->artifact().url;
        if (renamed) {
            StandInState& state = w->f.service.state();
            // The service reads this state on its own threads, so the change is made under its
            // mutex. The lock ends with this block, before the refresh asks for the shelf.
            std::lock_guard lock(state.mutex);
            for (auto& [account, projects] : state.projects)
                for (StandInProject& project : projects)
                    for (qsizetype i = 0; i < project.data.artifacts.size(); ++i) {
                        // toObject() returns a copy; the change reaches the project through the
                        // replace() below.
                        QJsonObject artifact = project.data.artifacts.at(i).toObject();
                        if (artifact.value(QLatin1String("url")).toString() != changed)
                            continue;
                        artifact.insert(QStringLiteral("name"), QStringLiteral("Renamed elsewhere"));
                        project.data.artifacts.replace(i, artifact);
                    }
        }
        const size_t reads = w->requests("GET", artifacts);
        QTest::mouseClick(shelf->refreshButton(), Qt::LeftButton);
        // Both halves are needed: the count shows that the reload's request went out, and
        // loading() that its answer has been dealt with. The first alone could be true with the
        // answer still under way.
        QTRY_VERIFY(w->requests("GET", artifacts) > reads && !shelf->model().loading());
        drainEvents();
        for (auto it = made.cbegin(); it != made.cend(); ++it) {
            if (renamed && it.key() == changed)
                continue;
            // Compares the widgets themselves, not just the names: a row rebuilt with the same
            // text fails here. The artifact's address is printed to show which one.
            QVERIFY2(it.value() && rowOf(shelf, it.value()->name()) == it.value(), qPrintable(it.key()));
        }
        if (renamed) {
            ProjectArtifactRow* remade = rowOf(shelf, QStringLiteral("Renamed elsewhere"));
            // If the old row was deleted its QPointer gives null, which also differs from the new
            // row, so the check holds whether or not the old widget is gone yet.
            QVERIFY(remade && remade != made.value(changed));
        }
    }
};

QTEST_MAIN(TestProjectArtifactsPanel)
#include "tst_ProjectArtifactsPanel.moc"
