/*
 * Puts a header card, three sections and an error line in one column and shows at most one section
 * at a time. The tab and its sections share one model: the header's controls call it, and its
 * changed signal runs sync(), which sets the header and picks what is visible. What a section
 * contains is left to the section; sync() just shows or hides it. Loading starts from showEvent(),
 * not from the constructor, and the destructor tells the model that the tab leaves.
 */
#include "Views/Market/ProjectKnowledgeTab.h"

#include "ViewModels/Market/ProjectKnowledgeModel.h"
#include "Views/Market/ProjectCompetitorsSection.h"
#include "Views/Market/ProjectFactsSection.h"
#include "Views/Market/ProjectKnowledgeWidgets.h"
#include "Views/Market/ProjectNewsSection.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/ProjectCardFrame.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace ProjectKnowledgeWidgets;

namespace {

// The order of the header's segments. A segment's index is an index into this array, both when a
// click sets the section and when sync() selects the segment: index 1 is Competitors.
constexpr ProjectKnowledgeModel::Section sections[] = {ProjectKnowledgeModel::Section::Facts,
                                                       ProjectKnowledgeModel::Section::Competitors,
                                                       ProjectKnowledgeModel::Section::News};

// The header's card: the project cards' frame, 18 points inside.
class HeaderCard : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { ProjectCardFrame::paint(*this); }
};

} // namespace

ProjectKnowledgeTab::ProjectKnowledgeTab(ProjectKnowledgeModel* model, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    // A model that already has a parent stays with it and must then outlive the tab, whose
    // destructor still calls it.
    if (!m_model->parent())
        m_model->setParent(this); // a model nobody keeps goes with the tab
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildHeader());

    m_loading = new QWidget;
    auto* spinning = new QHBoxLayout(m_loading);
    spinning->setContentsMargins(0, 12, 0, 12);
    spinning->addWidget(new ThemedSpinner(Theme::accent, 18), 0, Qt::AlignCenter);
    column->addWidget(m_loading);
    m_facts = new ProjectFactsSection(*m_model);
    column->addWidget(m_facts);
    m_competitors = new ProjectCompetitorsSection(*m_model);
    column->addWidget(m_competitors);
    m_news = new ProjectNewsSection(*m_model);
    column->addWidget(m_news);

    m_error = new ThemedLabel({}, AppFonts::inter(12), Theme::danger);
    m_error->setWordWrap(true);
    column->addWidget(m_error);

    // Connected once the widgets exist, because sync() uses them without null checks.
    connect(m_model, &ProjectKnowledgeModel::changed, this, &ProjectKnowledgeTab::sync);
    sync();
}

QWidget* ProjectKnowledgeTab::buildHeader()
{
    auto* header = new HeaderCard;
    auto* rows = new QVBoxLayout(header);
    rows->setContentsMargins(18, 18, 18, 18);
    rows->setSpacing(12);

    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(new SymbolLabel(QStringLiteral("book"), QStringLiteral("Knowledge"),
                                     AppFonts::inter(13.5, QFont::DemiBold), Theme::textPrimary));
    title->addStretch(1);
    m_materials = smallButton(QStringLiteral("Materials"), CardButton::Look::borderless);
    connect(m_materials, &QAbstractButton::clicked, this, [this] { m_model->openMaterials(); });
    title->addWidget(m_materials);
    rows->addLayout(title);

    QStringList labels;
    for (auto section : sections)
        labels.append(ProjectKnowledgeModel::title(section));
    m_switch = new SegmentedControl(labels);
    m_switch->setAccessibleName(QStringLiteral("Section"));
    // The switch has one label for each entry of sections, so a segment's index is also valid in
    // the array.
    connect(m_switch, &SegmentedControl::activated, this, [this](int index) { m_model->setSection(sections[index]); });
    rows->addWidget(m_switch);

    auto* research = new QHBoxLayout;
    research->setSpacing(8);
    m_researchSpinner = new ThemedSpinner(Theme::textSecondary, 12);
    research->addWidget(m_researchSpinner);
    // At most three lines of what the service says of its research: the header keeps its height.
    m_researchText = new ClampedLabel({}, AppFonts::inter(11), Theme::textFaint, 3);
    research->addWidget(m_researchText, 1);
    // Keeps the button at the trailing edge while the line has no text.
    research->addStretch(0);
    m_deepRead = smallButton(QStringLiteral("Run a deep read"), CardButton::Look::bordered);
    connect(m_deepRead, &QAbstractButton::clicked, this, [this] { auto reading = m_model->runDeepRead(); });
    research->addWidget(m_deepRead);
    rows->addLayout(research);
    m_researchFailure = new FailureRow([this] { m_model->retryResearch(); });
    rows->addWidget(m_researchFailure);
    return header;
}

void ProjectKnowledgeTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs at each show, not just the first, so it is left to the model what a repeated start()
    // does.
    m_model->start();
}

ProjectKnowledgeTab::~ProjectKnowledgeTab()
{
    // Cut off first, so that a changed signal sent during leave() cannot run sync() on a tab being
    // destroyed. A model owned by the tab still exists here, since Qt deletes child objects after
    // this body.
    disconnect(m_model, nullptr, this, nullptr);
    m_model->leave();
}

void ProjectKnowledgeTab::sync()
{
    const auto section = m_model->section();
    // The index is set only when it differs, so a change that leaves the section alone does not
    // touch the switch.
    for (int i = 0; i < int(std::size(sections)); ++i)
        if (sections[i] == section && m_switch->currentIndex() != i)
            m_switch->setCurrentIndex(i);

    const auto status = m_model->researchStatus();
    const bool running = m_model->researchRunning();
    // The spinner needs a status as well as a running research: without a status both the line and
    // the spinner are hidden.
    m_researchSpinner->setVisible(status && running);
    m_researchText->setVisible(status.has_value());
    m_researchText->setText(status.value_or(QString()));
    m_researchText->setToken(running ? Theme::textSecondary : Theme::textFaint);
    m_deepRead->setVisible(!m_model->isArchived());
    m_deepRead->setText(m_model->busy() ? QStringLiteral("Starting\u2026") : QStringLiteral("Run a deep read"));
    m_deepRead->setEnabled(m_model->canRunDeepRead());
    m_researchFailure->setFailure(m_model->researchFailure());

    // The spinner stands in for the sections until the project's first load ends; a later
    // load (the tab shown again) reads in place, the rows, focus and scroll kept.
    const bool loading = m_model->loading() && !m_model->everLoaded();
    // With loading() true and everLoaded() false the spinner shows and the sections are hidden;
    // with both true the selected section stays up. Comparing with the one current section then
    // lets at most one of the three through.
    m_loading->setVisible(loading);
    m_facts->setVisible(!loading && section == ProjectKnowledgeModel::Section::Facts);
    m_competitors->setVisible(!loading && section == ProjectKnowledgeModel::Section::Competitors);
    m_news->setVisible(!loading && section == ProjectKnowledgeModel::Section::News);
    m_error->setText(m_model->error());
    m_error->setVisible(!m_model->error().isEmpty());
}
