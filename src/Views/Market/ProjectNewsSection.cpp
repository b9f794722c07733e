/*
 * Shows the market news held by a ProjectKnowledgeModel as a card with a status line, a refresh
 * button, a failure row, an empty line and the article rows. User actions go only to the model;
 * its changed signal then leads back to sync(), which copies the model's state into the widgets.
 * The article list is kept in m_shown as well, so sync() can tell whether the rows must be set
 * again. Rows are built on demand by articleRow().
 */
#include "Views/Market/ProjectNewsSection.h"

#include "ViewModels/Market/ProjectKnowledgeModel.h"
#include "ViewModels/Market/ProjectKnowledgeTexts.h"
#include "Views/Market/ProjectKnowledgeCard.h"
#include "Views/Market/ProjectKnowledgeWidgets.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/SyncWhenShown.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace ProjectKnowledgeWidgets;

ProjectNewsSection::ProjectNewsSection(ProjectKnowledgeModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new ProjectKnowledgeCard(QStringLiteral("Market news"), QStringLiteral("newspaper"));
    outer->addWidget(card);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    m_watch = new ThemedLabel({}, AppFonts::inter(11), Theme::textFaint);
    m_watch->setWordWrap(true);
    top->addWidget(m_watch, 1);
    m_refresh = smallButton(QStringLiteral("Refresh"), CardButton::Look::bordered);
    // The returned value is dropped when the lambda ends; the section follows progress and outcome
    // through the model's changed signal instead.
    connect(m_refresh, &QAbstractButton::clicked, this, [this] { auto refreshing = m_model.refreshNews(); });
    top->addWidget(m_refresh);
    card->addContent(top);

    m_failure = new FailureRow([this] { m_model.retryNews(); });
    card->addContent(m_failure);
    m_empty = noRowsLine(QString());
    card->addContent(m_empty);

    m_rows = new RowColumn(KeyedRows::source(m_shown, [this](const ProjectNewsItem& item) { return articleRow(item); }));
    card->addContent(m_rows);

    // Must exist before the first sync(), which dereferences it at once.
    m_whenShown = new SyncWhenShown(*this, [this] { sync(); });
    connect(&m_model, &ProjectKnowledgeModel::changed, this, &ProjectNewsSection::sync);
    // Fills the rows directly, because the sync() that follows may be deferred and return before
    // it reaches them.
    showRows();
    sync();
}

// Brings every widget in line with the model, unless defer() says to put it off; the callback
// given to m_whenShown runs it again later.
void ProjectNewsSection::sync()
{
    if (m_whenShown->defer())
        return;
    // The changed signal also covers state such as busy, so the rows are set again only when the
    // articles themselves differ.
    if (m_model.newsItems() != m_shown)
        showRows();
    m_watch->setText(m_model.watchLine());
    m_refresh->setVisible(!m_model.isArchived());
    m_refresh->setText(m_model.busy() ? QStringLiteral("Reading\u2026") : QStringLiteral("Refresh"));
    m_refresh->setEnabled(m_model.canRefreshNews());
    m_failure->setFailure(m_model.newsFailure());
    // No value hides the line altogether; a value both sets its text and shows it.
    const auto empty = m_model.noNewsLine();
    m_empty->setText(empty.value_or(QString()));
    m_empty->setVisible(empty.has_value());
}

QList<QWidget*> ProjectNewsSection::rows() const
{
    return m_rows->rows();
}

void ProjectNewsSection::showRows()
{
    m_shown = m_model.newsItems();
    // The url identifies a row, so an article keeps its identity when its place in the list
    // changes.
    m_rows->setRows(KeyedRows::identities(m_shown, [](const ProjectNewsItem& item) { return item.url; }));
}

QWidget* ProjectNewsSection::articleRow(const ProjectNewsItem& item)
{
    QVBoxLayout* column = nullptr;
    QWidget* row = stackedRow(column);
    const auto address = ProjectKnowledgeModel::articleAddress(item);
    auto* headline = new LinkText(item.title, address, AppFonts::inter(12, QFont::DemiBold), Theme::textPrimary);
    // A headline that opens nothing still reads as a headline.
    if (!address)
        headline->setToken(Theme::textPrimary);
    headline->setWordWrap(true);
    column->addWidget(headline);
    if (item.snippet && !item.snippet->isEmpty()) {
        auto* snippet = new ClampedLabel(*item.snippet, AppFonts::inter(11), Theme::textSecondary, 3);
        column->addWidget(snippet);
    }
    // A date that is present but empty counts as missing. Without a host as well, the whole line
    // is left out, so no blank gap stays under the excerpt.
    const bool dated = item.publishedAt && !item.publishedAt->isEmpty();
    if (item.host || dated) {
        auto* meta = new QHBoxLayout;
        meta->setSpacing(6);
        if (item.host)
            meta->addWidget(new ThemedLabel(*item.host, AppFonts::inter(10), Theme::textFaint));
        if (dated)
            meta->addWidget(new ThemedLabel(ProjectKnowledgeTexts::day(*item.publishedAt), AppFonts::inter(10),
                                            Theme::textFaint));
        meta->addStretch(1);
        column->addLayout(meta);
    }
    return row;
}
