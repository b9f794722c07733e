// The Materials tab inside the project's screen over the stand-in, as the owner uses it: the
// three cards, adding a link (its scheme, one request at a time, a refused one keeping its
// text), uploads whose refused files are named line by line, removing a material (every row
// with its identifier goes; a failure keeps the row) and the inert open button of an address
// that may not be opened.
#include "Core/Foundation/KeyedIdentities.h"
#include "HeldReply.h"
#include "ProjectWorkspaceWindow.h"
#include "ViewModels/Projects/ProjectMaterialsTabModel.h"
#include "ViewModels/Projects/SiteCollectionsModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Projects/ProjectArtifactRow.h"
#include "Views/Projects/ProjectArtifactsPanel.h"
#include "Views/Projects/ProjectFileDropZone.h"
#include "Views/Projects/ProjectMaterialsTab.h"
#include "Views/Projects/ProjectMaterialsTabRow.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Projects/SiteCollectionsCard.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
const std::string files = "/api/v2/projects/ceramics-webshop/files";

QStringList names(const ProjectMaterialsTab* tab)
{
    QStringList out;
    for (const ProjectMaterialsTabRow* row : tab->rows())
        out.append(row->file().name);
    return out;
}

// A local file to upload.
QUrl localFile(const QTemporaryDir& dir, const QString& name)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("price list");
    return QUrl::fromLocalFile(file.fileName());
}


// A material of the shop's as the service sends it.
QJsonObject material(const QString& id, const QString& name)
{
    return {{"id", id}, {"url", "https://cdn.example/" + id}, {"name", name}, {"source", "upload"}};
}

// The stand-in answers these materials of the shop from the next read on.
void serveMaterials(LocalServer& server, const QJsonArray& materials)
{
    server.script("GET", files,
                  {200, QJsonDocument(QJsonObject{{"files", materials}}).toJson(QJsonDocument::Compact).toStdString()});
}

// The scroll area the widget scrolls in.
QAbstractScrollArea* scrollAreaOf(QWidget* widget)
{
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
            return area;
    return nullptr;
}

} // namespace

class TestProjectMaterialsTab : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<ProjectWorkspaceWindow> w;

    ProjectMaterialsTab* openTab()
    {
        w = std::make_unique<ProjectWorkspaceWindow>();
        if (!w->main() || !w->openFromSidebar(webshop))
            return nullptr;
        ProjectDetailView* screen = w->screen();
        if (!QTest::qWaitFor([&] { return screen->model().screen() == ProjectDetailModel::Screen::Project; }, 5000))
            return nullptr;
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Materials), Qt::LeftButton);
        // Its lists make their rows once the screen's layout has placed them.
        drainEvents();
        return qobject_cast<ProjectMaterialsTab*>(screen->tabView());
    }
    ProjectDetailView* screen() const { return w->screen(); }
    QString errorLine() const
    {
        return screen()->errorLine()->isVisible() ? screen()->errorLine()->text() : QString();
    }
    void type(ProjectMaterialsTab* tab, const QString& text)
    {
        tab->linkField()->clear();
        QTest::keyClicks(tab->linkField(), text);
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_ProjectMaterialsTab")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup()
    {
        w.reset();
        drainEvents();
    }

    // The materials read again keep the rows whose material did not change: the row being
    // read keeps its place in the viewport and the keyboard focus on its open button, whatever
    // the read brought; only a changed material's row is made again, an unchanged read makes
    // none, and of many materials only the rows near the viewport exist.
    void aReadKeepsTheRowBeingRead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << "unchanged";
        QTest::newRow("one changed") << "changed";
        QTest::newRow("one removed") << "removed";
        QTest::newRow("one added") << "added";
    }
    void aReadKeepsTheRowBeingRead()
    {
        QFETCH(QString, change);
        w = std::make_unique<ProjectWorkspaceWindow>();
        QJsonArray materials;
        for (int i = 0; i < 600; ++i)
            materials.append(material(QStringLiteral("file-%1").arg(i), QStringLiteral("Glaze test %1.pdf").arg(i)));
        serveMaterials(w->f.server, materials);
        QApplication::setActiveWindow(w->root.get());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w->root.get()));
        QVERIFY(w->main() && w->openFromSidebar(webshop));
        QTRY_COMPARE(screen()->model().screen(), ProjectDetailModel::Screen::Project);
        QTest::mouseClick(screen()->tabBar()->pill(ProjectTab::Materials), Qt::LeftButton);
        auto* tab = qobject_cast<ProjectMaterialsTab*>(screen()->tabView());
        QVERIFY(tab);
        QTRY_COMPARE(tab->rowsColumn()->identities().size(), materials.size());
        drainEvents();
        QVERIFY2(tab->rows().size() < 120, qPrintable(QString::number(tab->rows().size())));
        QAbstractScrollArea* scroll = scrollAreaOf(tab);
        QVERIFY(scroll);
        QScrollBar* bar = scroll->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        drainEvents();

        // The first row wholly in view is the one being read; the next one is the one changed.
        QWidget* viewport = scroll->viewport();
        const auto top = [viewport](const QWidget* row) { return row->mapTo(viewport, QPoint(0, 0)).y(); };
        const QList<ProjectMaterialsTabRow*> rows = tab->rows();
        qsizetype at = 0;
        while (at < rows.size() && top(rows.at(at)) < 0)
            ++at;
        QVERIFY(at + 1 < rows.size());
        QPointer<ProjectMaterialsTabRow> read = rows.at(at);
        QPointer<ProjectMaterialsTabRow> next = rows.at(at + 1);
        read->openButton()->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(read->openButton()));
        const int place = top(read);
        const qint64 madeBefore = tab->rowsColumn()->widgetsMade();

        const QString nextId = next->file().id;
        if (change == QLatin1String("changed")) {
            for (qsizetype i = 0; i < materials.size(); ++i)
                if (materials.at(i).toObject().value("id").toString() == nextId)
                    materials[i] = material(nextId, QStringLiteral("Glaze test, final.pdf"));
        } else if (change == QLatin1String("removed")) {
            materials.removeAt(0);
        } else if (change == QLatin1String("added")) {
            materials.insert(0, material(QStringLiteral("file-new"), QStringLiteral("Kiln log.pdf")));
        }
        serveMaterials(w->f.server, materials);
        runTask(tab->model().retryLoad());
        drainEvents();

        QCOMPARE(tab->rowsColumn()->identities().size(), materials.size());
        QVERIFY(read);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(read->openButton()));
        QCOMPARE(top(read), place);
        const qint64 made = tab->rowsColumn()->widgetsMade() - madeBefore;
        if (change == QLatin1String("changed")) {
            QCOMPARE(made, qint64(1));
            QTRY_VERIFY(!next);
            QCOMPARE(tab->rows().at(at + 1)->file().name, QStringLiteral("Glaze test, final.pdf"));
        } else {
            QCOMPARE(made, qint64(0));
            QVERIFY(next);
        }
    }

    // A list the service sent, short (listed at once) or long (its identities made off the
    // main thread), lists every material under the identities a short list gets on the main
    // thread: a material sent twice stays apart from the first. A read that changed the list
    // lists the new one.
    void aListComesWithItsIdentities_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("short") << 6;
        QTest::newRow("long") << int(ProjectMaterialsTabModel::builtAtOnce) + 500;
    }
    void aListComesWithItsIdentities()
    {
        QFETCH(int, count);
        w = std::make_unique<ProjectWorkspaceWindow>();
        QJsonArray materials;
        QStringList ids;
        for (int i = 0; i < count; ++i) {
            // The third material is sent again as the last.
            const QString id = i == count - 1 ? QStringLiteral("file-2") : QStringLiteral("file-%1").arg(i);
            materials.append(material(id, QStringLiteral("Glaze test %1.pdf").arg(i)));
            ids.append(id);
        }
        serveMaterials(w->f.server, materials);
        QVERIFY(w->main() && w->openFromSidebar(webshop));
        QTRY_COMPARE(screen()->model().screen(), ProjectDetailModel::Screen::Project);
        QTest::mouseClick(screen()->tabBar()->pill(ProjectTab::Materials), Qt::LeftButton);
        auto* tab = qobject_cast<ProjectMaterialsTab*>(screen()->tabView());
        QVERIFY(tab);
        QTRY_COMPARE(tab->rowsColumn()->identities(), KeyedIdentities::distinct(ids));
        QCOMPARE(tab->rowsColumn()->identities().count(QStringLiteral("file-2")), 1);

        materials.removeAt(0);
        ids.removeAt(0);
        serveMaterials(w->f.server, materials);
        runTask(tab->model().retryLoad());
        QTRY_COMPARE(tab->rowsColumn()->identities(), KeyedIdentities::distinct(ids));
        QCOMPARE(tab->model().listedFiles().size(), ids.size());
    }

    void threeCards()
    {
        ProjectMaterialsTab* tab = openTab();
        QVERIFY(tab);
        QCOMPARE(tab->cardTitles(), (QStringList{QStringLiteral("Materials"), QStringLiteral("Delivered by the project"),
                                                 QStringLiteral("Site forms")}));
        QCOMPARE(names(tab), (QStringList{QStringLiteral("lindqvist-ceramics.example.com"),
                                          QStringLiteral("Brand guide 2025.pdf"),
                                          QStringLiteral("lindqvist-ceramics.example.com/blog"),
                                          QStringLiteral("Price list spring 2025.xlsx")}));
        QCOMPARE(tab->rows().at(0)->symbol(), QStringLiteral("link"));
        QCOMPARE(tab->rows().at(1)->symbol(), QStringLiteral("paperclip"));
        QVERIFY(!tab->showsEmptyLine());
        QTRY_COMPARE(tab->shelf()->rows().size(), 3);
        QTRY_COMPARE(tab->siteForms()->rows().size(), 2);
        // The collecting form by its table, the one switched off by its name, with the warning.
        const QStringList collecting = SiteCollectionsCard::texts(tab->siteForms()->rows().at(0));
        QCOMPARE(collecting.mid(0, 3),
                 (QStringList{QStringLiteral("Wholesale leads"),
                              QStringLiteral("data-varnel-record=\"\u2068Wholesale inquiries\u2069\""),
                              QStringLiteral("14 rows received")}));
        QVERIFY(collecting.at(3).startsWith(QStringLiteral("\u00B7 last ")));
        QCOMPARE(collecting.at(4),
                 QStringLiteral("\u00B7 \u2068Name\u2069, \u2068Email\u2069, \u2068Monthly volume\u2069"));
        QCOMPARE(SiteCollectionsCard::texts(tab->siteForms()->rows().at(1)),
                 (QStringList{QStringLiteral("Newsletter sign-ups"),
                              QStringLiteral("data-varnel-record=\"\u2068Newsletter sign-ups\u2069\""),
                              QStringLiteral("1 row received"), SiteCollectionsModel::collectingOffText}));
        QCOMPARE(w->requests("GET", "/api/v2/projects/ceramics-webshop/site-collections"), size_t(1));
    }

    // The typed text goes to the service trimmed, only with a web scheme; the field keeps a
    // refused text and empties once the service took the link.
    void links_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<QString>("error");
        const QString scheme = ProjectDetailModel::linkSchemeText;
        QTest::newRow("empty") << QString() << 0 << QString() << scheme;
        QTest::newRow("no scheme") << "lindqvist.example/shop" << 0 << "lindqvist.example/shop" << scheme;
        QTest::newRow("another scheme") << "ftp://files.example/a" << 0 << "ftp://files.example/a" << scheme;
        QTest::newRow("capital scheme") << "HTTPS://shop.example" << 0 << "HTTPS://shop.example" << scheme;
        QTest::newRow("blanks around") << "   https://shop.example/about  " << 1 << QString() << QString();
    }
    void links()
    {
        QFETCH(QString, typed);
        QFETCH(int, sent);
        QFETCH(QString, fieldAfter);
        QFETCH(QString, error);
        ProjectMaterialsTab* tab = openTab();
        QVERIFY(tab);
        type(tab, typed);
        QTest::mouseClick(tab->addButton(), Qt::LeftButton);
        QTRY_VERIFY(!tab->model().isAddingLink());
        QTRY_COMPARE(errorLine(), error);
        QCOMPARE(tab->linkField()->text(), fieldAfter);
        const auto posts = w->f.server.requests("POST", files);
        QCOMPARE(int(posts.size()), sent);
        QCOMPARE(tab->rows().size(), 4 + sent);
        if (sent)
            QVERIFY(posts.front().body.find("\"https://shop.example/about\"") != std::string::npos);
    }

    // A second "Add" while the first waits sends nothing; a refused link keeps its text.
    void oneLinkAtATime()
    {
        ProjectMaterialsTab* tab = openTab();
        QVERIFY(tab);
        HeldReply held;
        auto posts = std::make_shared<std::atomic<int>>(0);
        w->f.server.handle("POST", files, [held, posts](const httplib::Request&, httplib::Response& res) {
            ++*posts;
            held.wait();
            res.status = 502;
            res.set_content(errorBody("Bad gateway"), "application/json");
        });
        type(tab, QStringLiteral("https://shop.example/press"));
        QTest::mouseClick(tab->addButton(), Qt::LeftButton);
        QTRY_COMPARE(posts->load(), 1);
        QVERIFY(!tab->addButton()->isEnabled());
        auto second = tab->model().addLink(); // as a click that got through would
        held.release();
        QTRY_VERIFY(!tab->model().isAddingLink());
        QCOMPARE(posts->load(), 1);
        QCOMPARE(errorLine(), ProjectDetailModel::linkFailedText);
        QCOMPARE(tab->linkField()->text(), QStringLiteral("https://shop.example/press"));
        QVERIFY(tab->addButton()->isEnabled());
        QCOMPARE(tab->rows().size(), 4);
    }

    // The link went as it stood when "Add" was pressed; what the owner typed on while it was
    // on its way stays in the field.
    void typingOnWhileAddingKeepsTheNewerLink()
    {
        ProjectMaterialsTab* tab = openTab();
        QVERIFY(tab);
        HeldReply held;
        auto posts = std::make_shared<std::atomic<int>>(0);
        w->f.server.handle("POST", files, [held, posts](const httplib::Request&, httplib::Response& res) {
            ++*posts;
            held.wait();
            res.set_content(R"({"files":[{"id":"file_press","url":"https://shop.example/press","name":"shop.example",)"
                            R"("source":"link"}]})",
                            "application/json");
        });
        type(tab, QStringLiteral("https://shop.example/press"));
        QTest::mouseClick(tab->addButton(), Qt::LeftButton);
        QTRY_COMPARE(posts->load(), 1);
        QTest::keyClicks(tab->linkField(), QStringLiteral("/2025"));
        held.release();
        QTRY_VERIFY(!tab->model().isAddingLink());
        QCOMPARE(errorLine(), QString());
        QCOMPARE(tab->rows().size(), 1);
        QCOMPARE(tab->linkField()->text(), QStringLiteral("https://shop.example/press/2025"));
        const auto sent = w->f.server.requests("POST", files);
        QCOMPARE(sent.size(), size_t(1));
        QVERIFY(sent.front().body.find("\"https://shop.example/press\"") != std::string::npos);
    }

    // The files the service refused are named one per line; the files it took replace the
    // list. A reply without a list keeps the one shown. A second upload waits for the first.
    void uploads()
    {
        ProjectMaterialsTab* tab = openTab();
        QVERIFY(tab);
        QTemporaryDir dir;
        const QUrl a = localFile(dir, QStringLiteral("a.pdf"));
        const QUrl b = localFile(dir, QStringLiteral("b.pdf"));
        HeldReply held;
        w->f.server.handle("POST", files, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"files":[{"id":"f1","url":"https://files.example.com/a.pdf","name":"a.pdf","source":"upload"}],)"
                            R"("failed":[{"name":"b.pdf","error":"Unsupported file type."},)"
                            R"({"name":"c.exe","error":"Files like this are not accepted."}]})",
                            "application/json");
        });
        tab->dropZone()->setFilePicker([a, b](QWidget*) { return QList<QUrl>{a, b}; });
        QTest::mouseClick(tab->dropZone(), Qt::LeftButton);
        QTRY_VERIFY(tab->dropZone()->isBusy());
        auto second = tab->model().uploadFiles({a}); // a drop while it runs
        held.release();
        QTRY_VERIFY(!tab->dropZone()->isBusy());
        QCOMPARE(w->requests("POST", files), size_t(1));
        QCOMPARE(names(tab), QStringList{QStringLiteral("a.pdf")});
        QCOMPARE(errorLine(), QStringLiteral("\u2068b.pdf\u2069: Unsupported file type.\n\u2068c.exe\u2069: Files like this are not accepted."));

        w->f.server.script("POST", files, {200, R"({"failed":[]})"});
        auto third = tab->model().uploadFiles({b});
        QTRY_COMPARE(w->requests("POST", files), size_t(2));
        QTRY_VERIFY(!tab->model().isUploading());
        QCOMPARE(names(tab), QStringList{QStringLiteral("a.pdf")});
        QCOMPARE(errorLine(), QString()); // the start of an upload clears the line

        w->f.server.script("POST", files, {413, errorBody("The upload is too large.")});
        auto fourth = tab->model().uploadFiles({b});
        QTRY_COMPARE(errorLine(), QStringLiteral("The upload is too large."));
        QCOMPARE(names(tab), QStringList{QStringLiteral("a.pdf")});
    }

    // A name cannot disguise itself: a right-to-left override in a refused file's name leaves
    // the words of its sentence in their order, and a stored file's row draws the override
    // as a visible mark, so the list does not read "report-txt.pdf" for a text file.
    void disguisedNames()
    {
        ProjectMaterialsTab* tab = openTab();
        QVERIFY(tab);
        QTemporaryDir dir;
        const QUrl script = localFile(dir, QStringLiteral("invoice-\u202Efdp.sh"));
        const QUrl text = localFile(dir, QStringLiteral("report-\u202Efdp.txt"));
        tab->dropZone()->setFilePicker([script, text](QWidget*) { return QList<QUrl>{script, text}; });
        QTest::mouseClick(tab->dropZone(), Qt::LeftButton);
        QTRY_VERIFY(!errorLine().isEmpty());

        const QString line = errorLine();
        QCOMPARE(line, QStringLiteral("\u2068invoice-\uFFFDfdp.sh\u2069: Programs and scripts cannot be added to a project."));
        // As drawn: each word of the sentence to the right of the one before.
        QTextLayout layout(line, screen()->errorLine()->font());
        layout.beginLayout();
        layout.createLine().setLineWidth(100000);
        layout.endLayout();
        qreal previous = -1;
        for (const QString& word : {QStringLiteral("Programs"), QStringLiteral("scripts"), QStringLiteral("project")}) {
            const qreal x = layout.lineAt(0).cursorToX(int(line.indexOf(word)) + 1);
            QVERIFY2(x > previous, qPrintable(word));
            previous = x;
        }

        ProjectMaterialsTabRow* stored = nullptr;
        for (ProjectMaterialsTabRow* row : tab->rows())
            if (row->file().name == QStringLiteral("report-\u202Efdp.txt"))
                stored = row;
        QVERIFY(stored);
        QCOMPARE(stored->nameLabel()->text(), QStringLiteral("report-\uFFFDfdp.txt"));
    }

    // A file refused before it is sent is named where the owner looks: the screen's error line
    // stays under the tab's cards and scrolls into view when it appears.
    void aRefusalComesIntoView()
    {
        ProjectMaterialsTab* tab = openTab();
        QVERIFY(tab);
        QTemporaryDir dir;
        QFile big(dir.filePath(QStringLiteral("big50mb.bin")));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(50 * 1024 * 1024));
        big.close();
        const QUrl picked = QUrl::fromLocalFile(big.fileName());
        tab->dropZone()->setFilePicker([picked](QWidget*) { return QList<QUrl>{picked}; });
        QWidget* viewport = screen()->contentScroll()->viewport();
        const auto inView = [this, viewport] {
            const QWidget* line = screen()->errorLine();
            const QRect box(line->mapTo(viewport, QPoint(0, 0)), line->size());
            return line->isVisible() && viewport->rect().contains(box);
        };
        QTRY_COMPARE(tab->siteForms()->rows().size(), 2); // the last card as it stands
        drainEvents();
        QTest::mouseClick(tab->dropZone(), Qt::LeftButton);
        QTRY_COMPARE(errorLine(), QStringLiteral("\u2068big50mb.bin\u2069: File too large (max 10 MB)."));
        QTRY_VERIFY(inView());
        QVERIFY(screen()->contentScroll()->verticalScrollBar()->value() > 0);
        QCOMPARE(w->requests("POST", files), size_t(0));
    }

    // Two rows with one identifier both go with one request; an address that may not be
    // opened leaves its open button inert; a failed removal keeps the row.
    void removing()
    {
        w = std::make_unique<ProjectWorkspaceWindow>();
        const QJsonArray listed{
            QJsonObject{{"id", "dup"}, {"url", "https://shop.example/a"}, {"name", "First copy"}, {"source", "link"}},
            QJsonObject{{"id", "keep"}, {"url", "javascript:alert(1)"}, {"name", "Odd address"}, {"source", "Link"}},
            QJsonObject{{"id", "dup"}, {"url", "https://shop.example/b"}, {"name", "Second copy"}, {"source", "upload"}}};
        w->f.server.script("GET", files, {200, QJsonDocument(QJsonObject{{"files", listed}}).toJson().toStdString()});
        QVERIFY(w->openFromSidebar(webshop));
        QTRY_COMPARE(screen()->model().screen(), ProjectDetailModel::Screen::Project);
        QTest::mouseClick(screen()->tabBar()->pill(ProjectTab::Materials), Qt::LeftButton);
        auto* tab = qobject_cast<ProjectMaterialsTab*>(screen()->tabView());
        QVERIFY(tab);
        QTRY_COMPARE(tab->rows().size(), 3);
        QCOMPARE(tab->rows().at(1)->symbol(), QStringLiteral("paperclip")); // "Link" is not "link"
        QVERIFY(!tab->rows().at(1)->openButton()->isEnabled());
        QVERIFY(tab->rows().at(0)->openButton()->isEnabled());

        w->f.server.script("DELETE", files, {500, errorBody("Storage is busy")});
        QTest::mouseClick(tab->rows().at(1)->removeButton(), Qt::LeftButton);
        QTRY_COMPARE(errorLine(), ProjectMaterialsTabModel::removeFailedText);
        QCOMPARE(tab->rows().size(), 3);

        w->f.server.script("DELETE", files, {200, R"({"ok":true})"});
        QTest::mouseClick(tab->rows().at(0)->removeButton(), Qt::LeftButton);
        QTRY_COMPARE(names(tab), QStringList{QStringLiteral("Odd address")});
        const auto deletes = w->f.server.requests("DELETE", files);
        QCOMPARE(deletes.size(), size_t(2));
        QCOMPARE(deletes.back().params.find("id")->second, std::string("dup"));
        // A successful removal leaves the error line alone.
        QCOMPARE(errorLine(), ProjectMaterialsTabModel::removeFailedText);
    }

    // The typed link and the list survive switching tabs; an empty list says so.
    void survivesTabs()
    {
        ProjectMaterialsTab* tab = openTab();
        QVERIFY(tab);
        type(tab, QStringLiteral("https://shop.example/half"));
        QTest::mouseClick(screen()->tabBar()->pill(ProjectTab::Tasks), Qt::LeftButton);
        QTest::mouseClick(screen()->tabBar()->pill(ProjectTab::Materials), Qt::LeftButton);
        tab = qobject_cast<ProjectMaterialsTab*>(screen()->tabView());
        QVERIFY(tab);
        QCOMPARE(tab->linkField()->text(), QStringLiteral("https://shop.example/half"));
        screen()->model().replaceFiles({});
        QVERIFY(tab->rows().isEmpty());
        QVERIFY(tab->showsEmptyLine());
    }
};

QTEST_MAIN(TestProjectMaterialsTab)
#include "tst_ProjectMaterialsTab.moc"
