// The project brief driven through the overview it stands in: its four contents by the
// host's load state, "Edit", typing in the editor against the limit label and Save, the
// keys, the host's answers in the error line, the read-only empty texts and the two
// arrangements of the overview.

#include "PendingAnswer.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectBriefModel.h"
#include "ViewModels/Projects/ProjectMaterialsModel.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Projects/ProjectBriefCard.h"
#include "Views/Projects/ProjectBriefEditorField.h"
#include "Views/Projects/ProjectMaterialsCard.h"
#include "Views/Projects/ProjectOverviewTextCard.h"
#include "Views/Projects/ProjectOverviewView.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Projects/ProjectErrorLine.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

using Content = ProjectBriefCard::Content;

ProjectOverview stored()
{
    ProjectOverview p;
    p.description = QStringLiteral("A ceramics studio.");
    p.competitors = QStringLiteral("Etsy potters");
    p.constraints = QStringLiteral("  \n ");
    return p;
}

} // namespace

class TestProjectBriefCard : public QObject {
    Q_OBJECT
    std::unique_ptr<PendingAnswer> host;
    std::unique_ptr<ProjectBriefModel> brief;
    std::unique_ptr<ProjectMaterialsModel> materials;
    std::unique_ptr<ProjectOverviewView> view;
    QList<ProjectOverview> saved;
    int retries = 0;

    ProjectBriefCard& card() const { return *view->briefCard(); }
    ComposerField& field(int index) const { return *card().editorFields().at(index)->field(); }
    void show(int width = 1100)
    {
        view->resize(width, 1000);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    void loaded(const ProjectOverview& profile = stored())
    {
        brief->setOverview(profile);
        brief->setReady(true);
    }

private Q_SLOTS:
    void init()
    {
        saved.clear();
        retries = 0;
        host = std::make_unique<PendingAnswer>();
        brief = std::make_unique<ProjectBriefModel>(
            [this](ProjectOverview draft) {
                saved.append(draft);
                return host->call();
            },
            [this]() -> QCoro::Task<void> {
                ++retries;
                co_return;
            });
        materials = std::make_unique<ProjectMaterialsModel>(ProjectMaterialsModel::Host{});
        view = std::make_unique<ProjectOverviewView>(*brief, *materials);
    }
    void cleanup()
    {
        view.reset();
        brief.reset();
        materials.reset();
        host.reset();
        drainEvents();
    }

    // Loading: no "Edit", the loading row. Failed: still no "Edit", the stored description
    // (or its empty text) over the failure row, whose "Try again" asks the host. Once ready,
    // the failure is not drawn any more.
    void loadStates_data()
    {
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("content");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("shown");
        const QString empty = QStringLiteral("Add a clear description of what this project is and why it exists.");
        QTest::newRow("loading") << false << false << "A studio." << int(Content::loading) << false << "A studio.";
        QTest::newRow("failed") << false << true << "A studio." << int(Content::failed) << false << "A studio.";
        QTest::newRow("failed without a description") << false << true << " \n" << int(Content::failed) << false << empty;
        QTest::newRow("ready") << true << false << "A studio." << int(Content::readOnly) << true << "A studio.";
        QTest::newRow("ready after a failure") << true << true << "A studio." << int(Content::readOnly) << true
                                               << "A studio.";
    }
    void loadStates()
    {
        QFETCH(bool, ready);
        QFETCH(bool, failed);
        QFETCH(QString, description);
        QFETCH(int, content);
        QFETCH(bool, edit);
        QFETCH(QString, shown);
        brief->setOverview(ProjectOverview::withDescription(description));
        brief->setReady(ready);
        brief->setLoadFailed(failed);
        show();
        QCOMPARE(int(card().content()), content);
        QCOMPARE(card().editButton()->isVisible(), edit);
        QCOMPARE(card().descriptionShown(), shown);
        QCOMPARE(card().retryButton()->isVisible(), content == int(Content::failed));
        if (content == int(Content::failed)) {
            QTest::mouseClick(card().retryButton(), Qt::LeftButton);
            QCOMPARE(retries, 1);
        }
    }

    // All eight sections always show; one holding only blanks shows its empty text.
    void readOnlySections()
    {
        loaded();
        show();
        const QList<ProjectOverviewTextCard*> cards = card().textCards();
        QCOMPARE(cards.size(), 8);
        QCOMPARE(cards.at(0)->title(), QStringLiteral("Product & audience"));
        QVERIFY(cards.at(0)->showsEmptyText());
        QCOMPARE(cards.at(0)->shownText(), QStringLiteral("Add the product, audience and the problem worth solving."));
        QCOMPARE(cards.at(2)->title(), QStringLiteral("Competitors & alternatives"));
        QCOMPARE(cards.at(2)->shownText(), QStringLiteral("Etsy potters"));
        QVERIFY(!cards.at(2)->showsEmptyText());
        QCOMPARE(cards.at(3)->title(), QStringLiteral("Constraints"));
        QVERIFY(cards.at(3)->showsEmptyText());
        for (ProjectOverviewTextCard* text : cards)
            QVERIFY(text->isVisible());
    }

    // Right after "Edit" the draft equals the stored profile: Save is off. A character
    // turns it on, taking it away turns it off again. The label counts as the draft grows.
    void typingInTheEditor()
    {
        loaded(ProjectOverview());
        show();
        QTest::mouseClick(card().editButton(), Qt::LeftButton);
        QCOMPARE(int(card().content()), int(Content::editor));
        QVERIFY(!card().editButton()->isVisible());
        QCOMPARE(card().limitLabel()->text(), QStringLiteral("898 / 8,000 context \u00B7 0 / 4,000 description"));
        QCOMPARE(card().limitLabel()->color(), Theme::textFaint.on(card().limitLabel()));
        QVERIFY(!card().saveButton()->isEnabled());
        QCOMPARE(card().saveButton()->text(), QStringLiteral("Save overview"));

        QTest::keyClicks(&field(0), QStringLiteral("K"));
        QVERIFY(card().saveButton()->isEnabled());
        QCOMPARE(card().limitLabel()->text(), QStringLiteral("898 / 8,000 context \u00B7 1 / 4,000 description"));
        QTest::keyClick(&field(0), Qt::Key_Backspace);
        QVERIFY(!card().saveButton()->isEnabled());

        QTest::keyClicks(&field(8), QStringLiteral("Etsy")); // presence and channels
        QCOMPARE(brief->draft().presenceChannels, QStringLiteral("Etsy"));
        QCOMPARE(card().limitLabel()->text(), QStringLiteral("903 / 8,000 context \u00B7 0 / 4,000 description"));
        // Return breaks the line in a field; it does not save.
        QTest::keyClick(&field(8), Qt::Key_Return);
        QCOMPARE(brief->draft().presenceChannels, QStringLiteral("Etsy\n"));
        QCOMPARE(host->calls, 0);
    }

    // One unit past a limit turns the label to the danger colour and Save off; the editor
    // itself keeps every character.
    void pastALimit_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::newRow("a description of 4,000") << 0 << QString(4000, u'd') << true;
        QTest::newRow("an emoji past 4,000") << 0 << QString(3999, u'd') + QStringLiteral("😀") << false;
        QTest::newRow("a section past 8,000") << 5 << QString(8000 - 898, u'o') << false;
    }
    void pastALimit()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(bool, fits);
        loaded(ProjectOverview());
        show();
        QTest::mouseClick(card().editButton(), Qt::LeftButton);
        this->field(field).setPlainText(text);
        QCOMPARE(this->field(field).toPlainText(), text);
        QCOMPARE(card().saveButton()->isEnabled(), fits);
        QCOMPARE(card().limitLabel()->color(), (fits ? Theme::textFaint : Theme::danger).on(card().limitLabel()));
    }

    // Ctrl+Return saves a draft that can be saved, and nothing else; Escape leaves the
    // editor unless a save waits. A failed save keeps the editor and shows the host's text.
    void keysAndAnswers()
    {
        loaded();
        show();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QTest::mouseClick(card().editButton(), Qt::LeftButton);
        field(0).setFocus();
        QTest::keyClick(&field(0), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(host->calls, 0); // nothing changed

        QTest::keyClicks(&field(0), QStringLiteral(" In Leeds."));
        QTest::keyClick(&field(0), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(host->calls, 1);
        QCOMPARE(saved.last().description, QStringLiteral("A ceramics studio. In Leeds."));
        QCOMPARE(card().saveButton()->text(), QStringLiteral("Saving\u2026"));
        QVERIFY(!card().saveButton()->isEnabled());
        QVERIFY(!card().cancelButton()->isEnabled());
        QTest::keyClick(&field(0), Qt::Key_Escape);
        QCOMPARE(int(card().content()), int(Content::editor));

        host->answer(QStringLiteral("Project context could not be saved."));
        QCOMPARE(int(card().content()), int(Content::editor));
        QCOMPARE(card().errorText(), QStringLiteral("Project context could not be saved."));
        QCOMPARE(card().errorLine()->accessibleName(),
                 QStringLiteral("Project brief error: Project context could not be saved."));
        QCOMPARE(field(0).toPlainText(), QStringLiteral("A ceramics studio. In Leeds."));

        QTest::mouseClick(card().saveButton(), Qt::LeftButton);
        QVERIFY(card().errorText().isEmpty());
        host->answer(std::nullopt);
        QCOMPARE(int(card().content()), int(Content::readOnly));

        QTest::mouseClick(card().editButton(), Qt::LeftButton);
        QTest::keyClicks(&field(0), QStringLiteral("x"));
        QTest::keyClick(&field(0), Qt::Key_Escape);
        QCOMPARE(int(card().content()), int(Content::readOnly));
        QCOMPARE(host->calls, 2);
    }

    // In a window shorter than the editor, the failure of a save pressed at the top of the
    // editor comes into view under the card, where the line stands.
    void aFailedSaveComesIntoView()
    {
        loaded();
        QScrollArea area;
        area.setWidgetResizable(true);
        area.setWidget(view.release());
        QPointer<ProjectOverviewView> overview = static_cast<ProjectOverviewView*>(area.widget());
        area.resize(1100, 420);
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        ProjectBriefCard& brief = *overview->briefCard();
        QTest::mouseClick(brief.editButton(), Qt::LeftButton);
        ComposerField& description = *brief.editorFields().at(0)->field();
        description.setFocus();
        QTest::keyClicks(&description, QStringLiteral(" In Leeds."));
        drainEvents();
        QWidget* line = brief.errorLine();
        const auto inView = [&area, line] {
            const QRect box(line->mapTo(area.viewport(), QPoint(0, 0)), line->size());
            return line->isVisible() && area.viewport()->rect().contains(box);
        };
        QTest::keyClick(&description, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(host->calls, 1);
        host->answer(QStringLiteral("Description could not be saved."));
        QCOMPARE(brief.errorText(), QStringLiteral("Description could not be saved."));
        QTRY_VERIFY(inView());
        QVERIFY(area.verticalScrollBar()->value() > 0);
        area.takeWidget();
        view.reset(overview);
    }

    // Saving from the foot of an editor taller than the window closes the editor under the
    // pointer: the card's lower edge stays where the Save button's row ended, with the stored
    // brief above it, instead of the page left scrolled past the shorter card.
    void savingKeepsTheCardUnderThePointer()
    {
        loaded();
        // The page goes on under the overview, as the project screen's does.
        QScrollArea area;
        area.setWidgetResizable(true);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        QPointer<ProjectOverviewView> overview = view.release();
        column->addWidget(overview);
        auto* below = new QWidget;
        below->setFixedHeight(1500);
        column->addWidget(below);
        area.setWidget(page);
        area.resize(1100, 420);
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        ProjectBriefCard& brief = *overview->briefCard();
        QTest::mouseClick(brief.editButton(), Qt::LeftButton);
        QTest::keyClicks(brief.editorFields().at(0)->field(), QStringLiteral(" In Leeds."));
        drainEvents();
        area.ensureWidgetVisible(brief.saveButton(), 0, 48);
        const auto lowerEdge = [&area, &brief] { return brief.mapTo(area.viewport(), QPoint(0, brief.height())).y(); };
        const int before = lowerEdge();
        QVERIFY(area.verticalScrollBar()->value() > 0);
        QVERIFY(before <= area.viewport()->height());
        QTest::mouseClick(brief.saveButton(), Qt::LeftButton);
        host->answer(std::nullopt);
        QCOMPARE(int(brief.content()), int(Content::readOnly));
        QTRY_COMPARE(lowerEdge(), before);
        overview->setParent(nullptr);
        view.reset(overview);
    }

    // A reload arriving while the owner types leaves the fields as typed; Cancel shows it.
    void aReloadWhileEditing()
    {
        loaded();
        show();
        QTest::mouseClick(card().editButton(), Qt::LeftButton);
        QTest::keyClicks(&field(3), QStringLiteral(" and Amazon"));
        ProjectOverview reloaded = stored();
        reloaded.competitors = QStringLiteral("Etsy potters and chains");
        brief->setOverview(reloaded);
        QCOMPARE(field(3).toPlainText(), QStringLiteral("Etsy potters and Amazon"));
        QTest::mouseClick(card().cancelButton(), Qt::LeftButton);
        QCOMPARE(card().textCards().at(2)->shownText(), QStringLiteral("Etsy potters and chains"));
        QTest::mouseClick(card().editButton(), Qt::LeftButton);
        QCOMPARE(field(3).toPlainText(), QStringLiteral("Etsy potters and chains"));
    }

    // The host falling back to loading while the editor is open hides the editor, and
    // "Edit" with it; once the profile is ready again the editor returns with the draft.
    void theEditorSurvivesAReload()
    {
        loaded();
        show();
        QTest::mouseClick(card().editButton(), Qt::LeftButton);
        QTest::keyClicks(&field(0), QStringLiteral(" In Leeds."));
        brief->setReady(false);
        QCOMPARE(int(card().content()), int(Content::loading));
        QVERIFY(!card().editButton()->isVisible());
        brief->setReady(true);
        QCOMPARE(int(card().content()), int(Content::editor));
        QCOMPARE(field(0).toPlainText(), QStringLiteral("A ceramics studio. In Leeds."));
        QVERIFY(card().saveButton()->isEnabled());
    }

    // The materials stand beside the brief, 300 wide, while the brief keeps 520; else below.
    void arrangements_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("side");
        QTest::newRow("room for both") << 1100 << true;
        QTest::newRow("exactly enough") << 836 << true;
        QTest::newRow("one point short") << 835 << false;
        QTest::newRow("narrow") << 600 << false;
    }
    void arrangements()
    {
        QFETCH(int, width);
        QFETCH(bool, side);
        loaded();
        show(width);
        QCOMPARE(view->isSideBySide(), side);
        const QRect b = card().geometry();
        const QRect m = view->materialsCard()->geometry();
        if (side) {
            QCOMPARE(m.width(), 300);
            QCOMPARE(m.left(), b.right() + 1 + 16);
            QCOMPARE(m.top(), b.top());
            QVERIFY(b.width() >= 520);
        } else {
            QCOMPARE(m.width(), width);
            QCOMPARE(b.width(), width);
            QCOMPARE(m.top(), b.bottom() + 1 + 16);
        }
        QCOMPARE(view->heightForWidth(width), std::max(b.bottom(), m.bottom()) + 1);
    }

    // The section grids take as many columns at least 300 wide as the brief holds.
    void gridColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("wide") << 1400 << 3;
        QTest::newRow("two") << 1100 << 2;
        QTest::newRow("stacked, one") << 600 << 1;
    }
    void gridColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        loaded();
        show(width);
        QCOMPARE(card().gridColumns(), columns);
        const QList<ProjectOverviewTextCard*> cards = card().textCards();
        int firstRow = 0;
        for (ProjectOverviewTextCard* text : cards)
            firstRow += text->y() == cards.first()->y() ? 1 : 0;
        QCOMPARE(firstRow, columns);
    }
};

QTEST_MAIN(TestProjectBriefCard)
#include "tst_ProjectBriefCard.moc"
