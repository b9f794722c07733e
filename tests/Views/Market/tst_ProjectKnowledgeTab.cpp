// The Knowledge tab as the owner uses it: inside the project's screen over the stand-in
// (its tab shows the seeded knowledge and "Materials" switches tabs), and on its own over
// scripted replies: the spinner until every read is done, the section switch that reads
// nothing, a failed section with its Retry, the add forms and what an archived project hides.
#include "App/Shell/ShellWiring.h"
#include "Models/Text/ShownText.h"
#include "ProjectWorkspaceWindow.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Market/ProjectKnowledgeModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Market/ProjectCompetitorsSection.h"
#include "Views/Market/ProjectFactsSection.h"
#include "Views/Market/ProjectKnowledgeTab.h"
#include "Views/Market/ProjectKnowledgeWidgets.h"
#include "Views/Market/ProjectNewsSection.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Projects/ProjectTabBar.h"
#include "Views/Projects/ProjectTabPill.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Sidebar/SidebarRow.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

using namespace ProjectKnowledgeWidgets;

namespace {

// The replies below are scripted under this path, and show() builds its model for the project id
// "shop". The two must agree, or the tab asks for paths that have no scripted reply.
const std::string shop = "/api/v2/projects/shop";

// Gives one reply to each of the four reads the tab makes when it opens. A test that needs another
// answer scripts the same path again afterwards, and the later reply takes the place of the
// earlier one. The replies must be in place before show(), because the reads start with the tab.
void scriptShop(LocalServer& server)
{
    // The two facts are opposites on purpose: f1 is verified and has a source, f2 is a dismissed
    // guess without one. The counts name only pricing, so the market topic has a row in the list
    // but no number in the menu.
    server.script("GET", shop + "/knowledge",
                  {200, R"({"items":[{"id":"f1","topic":"pricing","text":"Mugs sell at €28.","confidence":"verified",)"
                        R"("source_url":"https://www.shop.example/a"},)"
                        R"({"id":"f2","topic":"market","text":"Old claim","confidence":"guess","status":"dismissed"}],)"
                        R"("counts_by_topic":{"pricing":1}})"});
    // The website has no scheme, which is what anInertWebsite() relies on, and "watch" brings the
    // row its WATCHED mark.
    server.script("GET", shop + "/competitors",
                  {200, R"({"competitors":[{"id":"c1","name":"Kiln & Co","website_url":"kilnandco.example","watch":true}]})"});
    // A run in progress makes the tab show its running text and spinner and keeps the deep read
    // button disabled.
    server.script("GET", shop + "/research", {200, R"({"active_run":{"id":"r1","status":"running"}})"});
    // An industry with no items lets the news section show its "Watching" line and its empty line
    // at the same time.
    server.script("GET", shop + "/news", {200, R"({"industry":"Ceramics","items":[]})"});
}

// Collects the texts a reader of the row would see, in the order findChildren() gives them. Hidden
// labels are left out, so a test can compare the whole list as well as look for one text.
QStringList labels(const QWidget* row)
{
    QStringList out;
    // isVisibleTo(row) asks whether the label would show if the row did. A row in a section that
    // is not on screen therefore still reports its texts, where isVisible() would leave them all
    // out.
    for (const QLabel* label : row->findChildren<QLabel*>())
        if (label->isVisibleTo(row))
            out.append(label->text());
    return out;
}


// A fact of the project's as the service sends it.
QJsonObject fact(const QString& id, const QString& text)
{
    // The id is what ties a fact to itself between two reads: the same id with another text is a
    // changed fact, a new id is an added one. No status is sent, so these facts are not dismissed.
    return {{"id", id}, {"topic", "pricing"}, {"text", text}, {"confidence", "verified"}};
}

// The stand-in answers these facts of the ceramics shop from the next read on.
void serveFacts(LocalServer& server, const QJsonArray& facts)
{
    // The pricing count is taken from the list itself, so the reply stays consistent when a test
    // adds or removes a fact.
    server.script("GET", "/api/v2/projects/ceramics-webshop/knowledge",
                  {200, QJsonDocument(QJsonObject{{"items", facts}, {"counts_by_topic", QJsonObject{{"pricing", facts.size()}}}})
                            .toJson(QJsonDocument::Compact)
                            .toStdString()});
}

// The scroll area the widget scrolls in.
QAbstractScrollArea* scrollAreaOf(QWidget* widget)
{
    // A scroll area's viewport is its child, and the content sits somewhere below that viewport.
    // The walk stops at the first ancestor that is the viewport of its own parent, so the nearest
    // area wins and an area's other children, such as its scroll bars, do not match.
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
            return area;
    // Reached when no ancestor is a viewport. The caller checks for null before it uses the scroll
    // bar.
    return nullptr;
}

} // namespace

class TestProjectKnowledgeTab : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Declared after the fixture, so it is also destroyed before it: the tab's service was made on
    // the fixture's client.
    std::unique_ptr<ProjectKnowledgeTab> tab;
    // Addresses the code under test asked to open, in order. init() points the opener here, so a
    // click on a link starts no browser.
    QList<QUrl> opened;

    // Builds the tab on its own, without the project's screen around it. It is not a slot, so Qt
    // Test does not run it as a test. The reference it returns holds until cleanup() or the next
    // call, since both replace the tab.
    ProjectKnowledgeTab& show(bool archived = false)
    {
        tab = std::make_unique<ProjectKnowledgeTab>(
            new ProjectKnowledgeModel(QStringLiteral("shop"), archived, ProjectKnowledgeService(*f->client)));
        // The size is set before the tab is shown, so the first layout already works with 900 by
        // 700 and row widths do not depend on a default size.
        tab->resize(900, 700);
        tab->show();
        return *tab;
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so scripted replies,
    // counted requests and opened addresses do not carry over.
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        opened.clear();
        AddressOpener::setOpener([this](const QUrl& url) { opened.append(url); });
    }
    void cleanup()
    {
        // The tab goes first because its model may still use the client that the fixture owns.
        tab.reset();
        f.reset();
        // The opener set in init() captures this object. It is replaced so that nothing outside a
        // running test can call into it.
        AddressOpener::setOpener({});
    }

    // Follows one load from start to end, then checks how each field of the scripted facts turns
    // into something on screen.
    void theSpinnerUntilEveryReadIsDone()
    {
        scriptShop(f->server);
        ProjectKnowledgeTab& t = show();
        // Checked before the test waits for anything, while the reads are still out. Waiting first
        // could let the load finish and the spinner go.
        QVERIFY(t.loadingIndicator()->isVisible());
        QVERIFY(!t.factsSection()->isVisible());
        QTRY_VERIFY(!t.model().loading());
        QVERIFY(!t.loadingIndicator()->isVisible());
        QVERIFY(t.factsSection()->isVisible());
        // Four requests are one for each scripted path. A read sent twice would make five and fail
        // here.
        QCOMPARE(f->server.requests().size(), size_t(4));
        QCOMPARE(t.researchText()->text(), ProjectKnowledgeModel::runningText);
        QVERIFY(t.researchSpinner()->isVisible());
        QVERIFY(!t.deepReadButton()->isEnabled()); // a run is going

        ProjectFactsSection* facts = t.factsSection();
        // The dismissed fact keeps its row, so both count. It differs by its action, as the next
        // checks show.
        QCOMPARE(facts->rows().size(), 2);
        QVERIFY(labels(facts->rows().at(0)).contains(QStringLiteral("shop.example")));
        QCOMPARE(facts->rowAction(0)->text(), QStringLiteral("Dismiss"));
        QCOMPARE(facts->rowAction(1)->text(), QStringLiteral("Restore"));
        // The service's word "guess" is shown to the owner as "assumption".
        QVERIFY(labels(facts->rows().at(1)).contains(QStringLiteral("assumption")));
        // The number in the menu comes from counts_by_topic, not from counting rows. Pricing has 1
        // there and reads "Pricing (1)"; market is absent and reads plain "Market", although f2
        // belongs to it.
        QCOMPARE(facts->topicMenu()->itemText(2), QStringLiteral("Pricing (1)"));
        QCOMPARE(facts->topicMenu()->itemText(5), QStringLiteral("Market"));
        QVERIFY(!facts->emptyLine()->isVisible());

        // The source link opens the fact's address.
        for (auto* link : facts->rows().at(0)->findChildren<LinkText*>())
            QTest::mouseClick(link, Qt::LeftButton);
        // Every link in the row was clicked, and the list must hold exactly one address. A second
        // link that opened something would make it longer. The address is the full one, not the
        // shortened text on the label.
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.shop.example/a"))}));
    }

    // The sections are filled by the first load, so moving between them must only show and hide
    // what is already there.
    void theSwitchReadsNothing()
    {
        scriptShop(f->server);
        ProjectKnowledgeTab& t = show();
        QTRY_VERIFY(!t.model().loading());
        // Clears the requests of the first load, so whatever is counted at the end was caused by
        // the switch.
        f->server.clearRequests();
        // The click goes to the middle of the segment's own rectangle, so it tests the control's
        // hit area as well as the model. Segment 1 is competitors and segment 2 is news.
        QTest::mouseClick(t.sectionSwitch(), Qt::LeftButton, {}, t.sectionSwitch()->segmentRect(1).center());
        QVERIFY(t.competitorsSection()->isVisible());
        QVERIFY(!t.factsSection()->isVisible());
        QTest::mouseClick(t.sectionSwitch(), Qt::LeftButton, {}, t.sectionSwitch()->segmentRect(2).center());
        QVERIFY(t.newsSection()->isVisible());
        QCOMPARE(t.newsSection()->watchLine()->text(), QStringLiteral("Watching: Ceramics"));
        QCOMPARE(t.newsSection()->emptyLine()->text(), ProjectKnowledgeModel::noNewsText);
        // Gives a read that was only queued by the clicks the chance to run. Without this the
        // check below could pass too early.
        QCoreApplication::processEvents();
        QVERIFY(f->server.requests().empty());
    }

    // A website kept without a scheme reads as its text and opens nothing.
    void anInertWebsite()
    {
        scriptShop(f->server);
        ProjectKnowledgeTab& t = show();
        QTRY_VERIFY(!t.model().loading());
        // Goes through the model and not the switch, because the switch itself is tested above.
        t.model().setSection(ProjectKnowledgeModel::Section::Competitors);
        QWidget* row = t.competitorsSection()->rows().at(0);
        // The whole list is compared in order, so an extra label, or the website shown twice,
        // fails too.
        QCOMPARE(labels(row), (QStringList{"Kiln & Co", "kilnandco.example", "WATCHED"}));
        for (auto* link : row->findChildren<LinkText*>()) {
            // Without an address the link is only text. The click after it checks that the widget
            // acts accordingly.
            QVERIFY(!link->address());
            QTest::mouseClick(link, Qt::LeftButton);
        }
        QVERIFY(opened.isEmpty());
    }

    // A competitor with a name of 100,000 letters and a positioning of 20,000 words stays in
    // its row: every line of it lies inside the row, the row inside the section's width, and
    // the next row starts below it.
    void longCompetitorTextsStayInTheirRows()
    {
        scriptShop(f->server);
        // One word without a space gives a line break no place to fall, which is the hardest case
        // for a row's width.
        const QString name(100000, u'K');
        // The sentence has 8 words, and 2,500 of them make the 20,000 words, or 120,000
        // characters. It also goes into the pricing note, so two long texts share the row.
        const QString positioning = QStringLiteral("Sells glazed mugs to cafes at wholesale prices. ").repeated(2500);
        const QJsonObject first{{"id", "c1"}, {"name", name}, {"website_url", "https://" + QString(5000, u'k') + ".example"},
                                {"positioning", positioning}, {"pricing_note", positioning}};
        const QJsonObject second{{"id", "c2"}, {"name", "Clay Works"}, {"positioning", "Local studio."}};
        // Scripted after scriptShop(), so this reply replaces the single competitor given there
        // while the other three reads stay as they were.
        f->server.script("GET", shop + "/competitors",
                         {200, QJsonDocument(QJsonObject{{"competitors", QJsonArray{first, second}}})
                                   .toJson(QJsonDocument::Compact)
                                   .toStdString()});
        ProjectKnowledgeTab& t = show();
        QTRY_VERIFY(!t.model().loading());
        t.model().setSection(ProjectKnowledgeModel::Section::Competitors);
        QCoreApplication::processEvents();
        QTRY_COMPARE(t.competitorsSection()->rows().size(), 2);
        // Lets pending layout work run, since the checks below compare positions and not only
        // texts.
        QCoreApplication::processEvents();
        QWidget* row = t.competitorsSection()->rows().at(0);
        QWidget* next = t.competitorsSection()->rows().at(1);
        QVERIFY(row->width() <= t.competitorsSection()->width());
        for (const QLabel* label : row->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(row))
                continue;
            // A label may sit inside nested widgets, so its own position says little. mapTo()
            // gives its place in the row's coordinates, where it can be compared with the row's
            // rectangle.
            const QRect inRow(label->mapTo(row, QPoint(0, 0)), label->size());
            // On failure only the first 40 characters are printed, because the full text could be
            // very long.
            QVERIFY2(row->rect().contains(inRow), qPrintable(label->text().left(40)));
            // The geometry alone would not show that a huge text is held by the label and merely
            // clipped. This limits what one label is given to one step of text and one character
            // more.
            QVERIFY(label->text().size() <= ShownText::stepLength + 1);
        }
        // Compares the bottom of the first row with the top of the second, both in the section's
        // coordinates. Equal values pass, so rows may touch but not overlap.
        QVERIFY(row->mapTo(t.competitorsSection(), QPoint(0, row->height())).y()
                <= next->mapTo(t.competitorsSection(), QPoint(0, 0)).y());
    }

    // A long name gives way to the site beside it: a short site shows whole, at its full width.
    void aLongNameLeavesTheSiteWhole()
    {
        scriptShop(f->server);
        // The phrase has 36 characters, so 40 of them give a name of 1,440, far wider than the 900
        // pixel tab. Unlike the name in the test above it has spaces and could wrap.
        const QJsonObject competitor{{"id", "c1"}, {"name", QStringLiteral("Kiln and Company Handmade Stoneware ").repeated(40)},
                                     {"website_url", "kilnandco.example"}};
        f->server.script("GET", shop + "/competitors",
                         {200, QJsonDocument(QJsonObject{{"competitors", QJsonArray{competitor}}})
                                   .toJson(QJsonDocument::Compact)
                                   .toStdString()});
        ProjectKnowledgeTab& t = show();
        QTRY_VERIFY(!t.model().loading());
        t.model().setSection(ProjectKnowledgeModel::Section::Competitors);
        QTRY_COMPARE(t.competitorsSection()->rows().size(), 1);
        QCoreApplication::processEvents();
        QWidget* row = t.competitorsSection()->rows().at(0);
        const LinkText* site = row->findChild<LinkText*>();
        QVERIFY(site);
        QCOMPARE(site->text(), QStringLiteral("kilnandco.example"));
        QVERIFY(site->isVisibleTo(row));
        // The text being whole is not enough, since a label that is too narrow still returns all
        // of it. The width must be at least what the font needs to draw it on one line.
        QVERIFY2(site->width() >= site->fontMetrics().horizontalAdvance(site->text()), qPrintable(QString::number(site->width())));
        QVERIFY(row->rect().contains(QRect(site->mapTo(row, QPoint(0, 0)), site->size())));
    }

    void aFailedSectionAndItsRetry()
    {
        scriptShop(f->server);
        // Replaces the competitors reply only. The other three reads succeed, so this is the
        // failure of one section and not of the tab.
        f->server.script("GET", shop + "/competitors", {503, errorBody("The knowledge store is busy.")});
        ProjectKnowledgeTab& t = show();
        QTRY_VERIFY(!t.model().loading());
        t.model().setSection(ProjectKnowledgeModel::Section::Competitors);
        FailureRow* failure = t.competitorsSection()->failureRow();
        QVERIFY(failure->isVisible());
        // The line is made of the section's own opening words and the message the service sent.
        QCOMPARE(failure->text()->text(), QStringLiteral("Could not load competitors: The knowledge store is busy."));
        // A list that could not be read must not look like a list with nothing in it.
        QVERIFY(!t.competitorsSection()->emptyLine()->isVisible());
        // The tab's own error line stays hidden, so the owner is told once, in the section it
        // concerns.
        QVERIFY(!t.errorLine()->isVisible());

        // Puts the working replies back before the click. The requests are then cleared so that
        // only those of the Retry are counted.
        scriptShop(f->server);
        f->server.clearRequests();
        QTest::mouseClick(failure->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(!failure->isVisible());
        QCOMPARE(t.competitorsSection()->rows().size(), 1);
        // One request and not four: Retry reads its own section again and leaves the others alone.
        QCOMPARE(f->server.requests().size(), size_t(1));
    }

    // Takes the add form from closed to sent and back to closed, with fields that hold only spaces
    // on the way.
    void addingAFactThroughTheForm()
    {
        scriptShop(f->server);
        // The item in the answer is empty, so the new fact cannot come from it. The list is read
        // again after the add, which the last GET check confirms.
        f->server.script("POST", shop + "/knowledge", {201, R"({"item":{}})"});
        ProjectKnowledgeTab& t = show();
        QTRY_VERIFY(!t.model().loading());
        ProjectFactsSection* facts = t.factsSection();
        QVERIFY(!facts->addForm()->isVisible());
        QTest::mouseClick(facts->addToggle(), Qt::LeftButton);
        QVERIFY(facts->addForm()->isVisible());
        QCOMPARE(facts->addToggle()->text(), QStringLiteral("Cancel"));
        QVERIFY(!facts->addButton()->isEnabled());
        // Three spaces count as no text. They stay in the field, so the real text typed next
        // begins with them.
        QTest::keyClicks(facts->draftField(), QStringLiteral("   "));
        QVERIFY(!facts->addButton()->isEnabled());
        QTest::keyClicks(facts->draftField(), QStringLiteral("Shipping is free above 60 EUR"));
        facts->formTopicMenu()->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user. The test emits it so that the form hears of the choice.
        Q_EMIT facts->formTopicMenu()->activated(1);
        QTest::keyClicks(facts->sourceField(), QStringLiteral("   "));
        QVERIFY(facts->addButton()->isEnabled());
        // From here on the server's list holds only what the add causes: one POST and one new read
        // of the facts.
        f->server.clearRequests();
        QTest::mouseClick(facts->addButton(), Qt::LeftButton);
        QTRY_VERIFY(!facts->addForm()->isVisible());
        const auto posts = f->server.requests("POST", shop + "/knowledge");
        QCOMPARE(posts.size(), size_t(1));
        // Compares the whole body, so extra keys fail as well. The leading spaces of the draft are
        // gone, and the source that held only spaces is left out instead of being sent as an empty
        // value.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(posts.front().body)).object(),
                 (QJsonObject{{"text", "Shipping is free above 60 EUR"}, {"topic", "pricing"}}));
        QTRY_COMPARE(f->server.requests("GET", shop + "/knowledge").size(), size_t(1));
        QVERIFY(facts->draftField()->text().isEmpty());
    }

    // Reading, switching sections and filtering stay possible in an archived project, while each
    // control that would change its knowledge is gone. The replies are the same as for a live
    // project, so the difference comes from the flag alone.
    void archivedHidesWhatChangesKnowledge()
    {
        scriptShop(f->server);
        ProjectKnowledgeTab& t = show(true);
        QTRY_VERIFY(!t.model().loading());
        QVERIFY(t.materialsButton()->isVisible());
        QVERIFY(t.sectionSwitch()->isVisible());
        QVERIFY(!t.deepReadButton()->isVisible());
        QVERIFY(!t.factsSection()->addToggle()->isVisible());
        // The row has no action button at all, so the accessor gives null. The add toggle, by
        // contrast, exists and is hidden.
        QVERIFY(!t.factsSection()->rowAction(0));
        // The topic filter only chooses what is shown, so it stays.
        QVERIFY(t.factsSection()->topicMenu()->isVisible());
        t.model().setSection(ProjectKnowledgeModel::Section::Competitors);
        QVERIFY(!t.competitorsSection()->findButton()->isVisible());
        QVERIFY(!t.competitorsSection()->addToggle()->isVisible());
        QVERIFY(!t.competitorsSection()->removeButton(0));
        t.model().setSection(ProjectKnowledgeModel::Section::News);
        QVERIFY(!t.newsSection()->refreshButton()->isVisible());
    }

    // The facts read again in the project's screen keep the rows whose fact did not change:
    // the row being read keeps its place in the viewport and the keyboard focus on its
    // Dismiss, whatever the read brought; only a changed fact's row is made again, and an
    // unchanged read makes no row at all.
    void aReadKeepsTheRowBeingRead_data()
    {
        // The word picks the edit made to the facts between the two reads. "unchanged" matches no
        // branch there, so the same list is served twice.
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << "unchanged";
        QTest::newRow("one changed") << "changed";
        QTest::newRow("one removed") << "removed";
        QTest::newRow("one added") << "added";
    }
    void aReadKeepsTheRowBeingRead()
    {
        QFETCH(QString, change);
        ProjectWorkspaceWindow w;
        QJsonArray facts;
        // One fact fewer than the limit, so the "added" case brings the list exactly to factLimit
        // and does not go past it.
        for (int i = 0; i < ProjectKnowledgeModel::factLimit - 1; ++i)
            facts.append(fact(QStringLiteral("f%1").arg(i), QStringLiteral("Mugs from batch %1 sell at €28.").arg(i)));
        serveFacts(w.f.server, facts);
        // QApplication::focusWidget() gives null unless a window of the application is active, so
        // the focus checks below need this.
        QApplication::setActiveWindow(w.root.get());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w.root.get()));
        QTRY_VERIFY(w.main());
        QVERIFY(w.openFromSidebar(QStringLiteral("ceramics-webshop")));
        ProjectDetailView* screen = w.screen();
        QTRY_COMPARE(screen->model().screen(), ProjectDetailModel::Screen::Project);
        QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Knowledge), Qt::LeftButton);
        // The cast gives null if the click did not bring up the Knowledge tab, so the next check
        // also proves the tab switch.
        auto* knowledge = qobject_cast<ProjectKnowledgeTab*>(screen->tabView());
        QVERIFY(knowledge);
        QTRY_VERIFY(!knowledge->model().loading());
        drainEvents();
        ProjectFactsSection* section = knowledge->factsSection();
        QAbstractScrollArea* scroll = scrollAreaOf(section);
        QVERIFY(scroll);
        QScrollBar* bar = scroll->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Fewer rows than facts shows that only part of the list has widgets. The test depends on
        // it: an index into rows() is therefore not an index into the facts.
        QVERIFY(section->rows().size() < facts.size());
        // The middle leaves rows above the view, so a fact added or removed at the top would shift
        // the rows on screen if the position were not corrected.
        bar->setValue(bar->maximum() / 2);
        drainEvents();

        // The first row wholly in view is the one being read; the next one is the one changed.
        QWidget* viewport = scroll->viewport();
        // The row's top in viewport coordinates. It is negative for a row that begins above the
        // visible part, which is what the loop below skips.
        const auto top = [viewport](const QWidget* row) { return row->mapTo(viewport, QPoint(0, 0)).y(); };
        const QList<QWidget*> rows = section->rows();
        qsizetype at = 0;
        while (at < rows.size() && top(rows.at(at)) < 0)
            ++at;
        // Both the row being read and the one after it must exist, since the second is the one
        // that gets changed.
        QVERIFY(at + 1 < rows.size());
        // A QPointer turns null when its widget is deleted. This is how the test tells a row that
        // was kept from one made again with the same text.
        QPointer<QWidget> read = rows.at(at);
        QPointer<QWidget> next = rows.at(at + 1);
        CardButton* dismiss = section->rowAction(int(at));
        QVERIFY(dismiss);
        dismiss->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dismiss));
        const int place = top(read);
        WindowedColumn* column = section->findChild<RowColumn*>()->column();
        // A running total, so the later difference counts the rows made by the second read alone.
        const qint64 madeBefore = column->widgetsMade();

        // The row does not say which fact it shows, so the fact is found by its text. If the text
        // is "Mugs from batch 12 sell at €28.", the loop below replaces fact 12 and keeps its id
        // f12.
        const QStringList nextLabels = labels(next).filter(QStringLiteral("Mugs from batch"));
        QCOMPARE(nextLabels.size(), 1);
        const QString nextText = nextLabels.first();
        if (change == QLatin1String("changed")) {
            for (qsizetype i = 0; i < facts.size(); ++i)
                if (QStringLiteral("Mugs from batch %1 sell at €28.").arg(i) == nextText)
                    facts[i] = fact(QStringLiteral("f%1").arg(i), QStringLiteral("Mugs sell out by May."));
        } else if (change == QLatin1String("removed")) {
            // The first fact lies above the view. Taking it out moves every later fact up by one,
            // yet the row being read must not move on screen.
            facts.removeAt(0);
        } else if (change == QLatin1String("added")) {
            // The opposite shift: a new fact above the view pushes the others down by one place.
            facts.insert(0, fact(QStringLiteral("f-new"), QStringLiteral("Bowls sell at €34.")));
        }
        serveFacts(w.f.server, facts);
        // The whole load runs again while the screen stays open, and runTask() returns once it is
        // done.
        runTask(knowledge->model().loadAll());
        drainEvents();

        // These three checks are the promise to the reader: the same widget, still focused, at the
        // same height in the viewport.
        QVERIFY(read);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dismiss));
        QCOMPARE(top(read), place);
        const qint64 made = column->widgetsMade() - madeBefore;
        if (change == QLatin1String("changed")) {
            // Only the changed fact's row is made again. Its neighbours, the row being read among
            // them, are reused.
            QCOMPARE(made, qint64(1));
            // Waits, because the old row may be deleted a little later than its replacement
            // appears.
            QTRY_VERIFY(!next);
            QVERIFY(labels(section->rows().at(at + 1)).contains(QStringLiteral("Mugs sell out by May.")));
        } else {
            // Zero holds for the added fact too: it sits at the top of the list, outside the
            // stretch of rows that have widgets.
            QCOMPARE(made, qint64(0));
            QVERIFY(next);
        }
    }

    // Inside the project's screen, over the stand-in, as the owner opens it.
    void inTheProjectScreen()
    {
        StandInFixture standIn(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        standIn.signIn();
        // Declared outside the block below, because the root view is built on this session and
        // must be gone before it.
        SessionViewModel session{AuthService(*standIn.client)};
        {
            // The inner block ends the window's life before the events are drained and the service
            // is shut down.
            RootView root(session, mainWindowModels(session));
            root.resize(1280, 820);
            root.show();
            runTask(session.bootstrap());
            auto* main = qobject_cast<MainView*>(root.content());
            QVERIFY(main);
            main->agentsVM().navigation().setTab(SidebarTab::Projects);
            main->sidebar()->rebuildNow();
            SidebarRow* row = nullptr;
            // The condition stores the row as it tests it, so row is set once the wait succeeds.
            // The sidebar has five seconds to list the project.
            QVERIFY(QTest::qWaitFor(
                [&] { return (row = main->sidebar()->rowFor(QStringLiteral("project:ceramics-webshop"))); }, 5000));
            QTest::mouseClick(row, Qt::LeftButton);
            // Brings the detail side in line with the selection at once, so the screen can be
            // fetched on the next line.
            main->syncDetailNow();
            auto* screen = qobject_cast<ProjectDetailView*>(main->detailScreen());
            QVERIFY(screen);
            QTRY_COMPARE(screen->model().screen(), ProjectDetailModel::Screen::Project);
            QTest::mouseClick(screen->tabBar()->pill(ProjectTab::Knowledge), Qt::LeftButton);
            auto* knowledge = qobject_cast<ProjectKnowledgeTab*>(screen->tabView());
            QVERIFY(knowledge);
            QTRY_VERIFY(!knowledge->model().loading());
            QCOMPARE(knowledge->factsSection()->rows().size(), 4);
            QCOMPARE(knowledge->researchText()->text(), ProjectKnowledgeModel::runningText);
            QTest::mouseClick(knowledge->materialsButton(), Qt::LeftButton);
            // The button belongs to the knowledge tab, but the change shows in the model of the
            // project's screen, which owns the choice of tab.
            QCOMPARE(screen->model().tab(), ProjectTab::Materials);
        }
        // The window is gone by now. What it left in the event queue is handled while the service
        // still runs.
        drainEvents();
        standIn.service.shutdown();
    }
};

// Makes the application object and runs the private slots in order. The class has Q_OBJECT in a
// source file, so its moc output is included right below.
QTEST_MAIN(TestProjectKnowledgeTab)
#include "tst_ProjectKnowledgeTab.moc"
