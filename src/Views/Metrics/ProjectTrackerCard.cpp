/*
 * Builds a card with a row for each tracked site, followed by a form for adding another. The rows
 * are read from the model's view once, in the constructor; `sync` does not touch them, so a
 * changed site list needs a new card. The form's text, its open state and the running add live in
 * the model: the handlers write there, and `sync` brings the widgets into line. The card does not
 * subscribe to the model, so its owner has to call `sync` after a change.
 */
#include "Views/Metrics/ProjectTrackerCard.h"

#include "ViewModels/Metrics/ProjectMetricsModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ColorDot.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Returns the button without a parent; the layout it is added to gives it one. An empty `symbol`
// makes a button of text alone.
CardButton* linkButton(const QString& text, const QString& symbol, const ThemeColor& tint, const QFont& font)
{
    auto* button = new CardButton(text, CardButton::Look::borderless, tint);
    if (!symbol.isEmpty())
        button->setSymbol(symbol);
    button->setFont(font);
    return button;
}

// Both form fields go through here, so that their padding, colours and focus outline stay alike.
FieldBox* boxed(QLineEdit* field)
{
    auto* box = new FieldBox(field, QMargins(7, 4, 7, 4), 6, Theme::elev, Theme::border);
    box->setFocusOutline(Theme::accent);
    return box;
}

} // namespace

ProjectTrackerCard::ProjectTrackerCard(ProjectMetricsModel* model, QWidget* parent)
    : MetricsCard(QStringLiteral("globe"), QStringLiteral("Traffic sources"), parent), m_model(model)
{
    // The site list is optional in the view. A missing list is treated like an empty one, and both
    // lead to the empty note below.
    const QList<ProjectMetricSite> sites = model->view().sites.value_or(QList<ProjectMetricSite>());
    for (const ProjectMetricSite& site : sites) {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto* first = new QHBoxLayout;
        first->setSpacing(8);
        SiteRow row;
        row.id = site.id;
        // Only the exact status "active" gets the success colour; any other value, an unknown one
        // included, shows faint.
        row.dot = new ColorDot(7, site.status == QLatin1String("active") ? Theme::success : Theme::textFaint);
        first->addWidget(row.dot);
        row.name = new ThemedLabel(site.name, AppFonts::inter(12), Theme::textPrimary);
        first->addWidget(row.name);
        first->addStretch(1);
        row.hit = new ThemedLabel(ProjectMetricsModel::hitText(site), AppFonts::inter(10.5), Theme::textFaint);
        first->addWidget(row.hit);
        column->addLayout(first);
        auto* second = new QHBoxLayout;
        second->setSpacing(12);
        row.copy = linkButton(QStringLiteral("Copy the snippet"), QStringLiteral("doc.on.doc"), Theme::link,
                              AppFonts::inter(11));
        PlainToolTip::set(*row.copy, copyHelp);
        // The handlers capture the snippet and the id by value, because `site` refers into a list
        // local to this constructor, which is gone by the time of a click.
        const QString snippet = site.snippet;
        connect(row.copy, &CardButton::clicked, this, [snippet] {
            // Whatever the clipboard held goes first: only the snippet is left on it.
            QClipboard* clipboard = QGuiApplication::clipboard();
            clipboard->clear();
            clipboard->setText(snippet);
        });
        second->addWidget(row.copy);
        row.newKey = linkButton(QStringLiteral("New key"), QString(), Theme::textSecondary, AppFonts::inter(11));
        const QString id = site.id;
        connect(row.newKey, &CardButton::clicked, this, [this, id] {
            // The click only puts the question to the model; the tab shows the confirmation while
            // the model asks for it.
            if (m_model)
                m_model->askRotation(id);
        });
        second->addWidget(row.newKey);
        second->addStretch(1);
        column->addLayout(second);
        addContent(box);
        m_rows.append(row);
    }
    // `m_empty` stays null when there are sites, so callers of `emptyLabel` have to allow for
    // that.
    if (sites.isEmpty()) {
        m_empty = new ThemedLabel(emptyText, AppFonts::inter(11.5), Theme::textFaint);
        m_empty->setWordWrap(true);
        addContent(m_empty);
    }

    m_open = linkButton(QStringLiteral("Add a site"), QStringLiteral("plus"), Theme::link,
                        AppFonts::inter(11.5, QFont::Medium));
    connect(m_open, &CardButton::clicked, this, [this] {
        if (m_model)
            m_model->setShowTrackerForm(true);
    });
    // The button sits in a line widget of its own, with a stretch that keeps it to the left.
    // `sync` hides that whole line through the button's parent, so moving the button into another
    // container would change what gets hidden.
    auto* openLine = new QWidget;
    auto* openRow = new QHBoxLayout(openLine);
    openRow->setContentsMargins(0, 0, 0, 0);
    openRow->addWidget(m_open);
    openRow->addStretch(1);
    addContent(openLine);

    m_form = new QWidget;
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(7);
    m_name = new ThemedLineEdit(QStringLiteral("Site name"), AppFonts::inter(12));
    m_name->setAccessibleName(QStringLiteral("Site name"));
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_model)
            m_model->setTrackerName(text);
    });
    form->addWidget(boxed(m_name));
    m_origin = new ThemedLineEdit(originPlaceholder, AppFonts::inter(12));
    m_origin->setAccessibleName(QStringLiteral("Site address"));
    connect(m_origin, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_model)
            m_model->setTrackerOrigin(text);
    });
    form->addWidget(boxed(m_origin));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_add = new CardButton(QStringLiteral("Add"), CardButton::Look::prominent, Theme::accent);
    connect(m_add, &CardButton::clicked, this, [this] {
        // Asked again at the click, since the button's enabled state is only as recent as the last
        // `sync`.
        if (m_model && m_model->canAddSite())
            auto adding = m_model->addTrackingSite();
    });
    buttons->addWidget(m_add);
    m_cancel = linkButton(QStringLiteral("Cancel"), QString(), Theme::textSecondary, AppFonts::inter(11.5));
    connect(m_cancel, &CardButton::clicked, this, [this] {
        if (!m_model)
            return;
        // Cancelling also drops both drafts, so the form is blank when it is opened again. The
        // fields themselves are emptied by the next `sync`.
        m_model->setShowTrackerForm(false);
        m_model->setTrackerName(QString());
        m_model->setTrackerOrigin(QString());
    });
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    form->addLayout(buttons);
    addContent(m_form);

    auto* note = new ThemedLabel(countedNote, AppFonts::inter(10.5), Theme::textFaint);
    note->setWordWrap(true);
    addContent(note);
    // Sets the starting state: until this runs, both the form and the line that opens it would
    // show.
    sync();
}

// Can be called at any time after construction, also while the user types: a field is written only
// when its text differs from the model's, since `setText` would throw the cursor to the end.
void ProjectTrackerCard::sync()
{
    if (!m_model)
        return;
    const bool open = m_model->showTrackerForm();
    m_form->setVisible(open);
    // The parent is the line widget made in the constructor, so exactly one of the form and the
    // opening line shows.
    m_open->parentWidget()->setVisible(!open);
    if (m_name->text() != m_model->trackerName())
        m_name->setText(m_model->trackerName());
    if (m_origin->text() != m_model->trackerOrigin())
        m_origin->setText(m_model->trackerOrigin());
    // Only the add's own busy id changes the caption; with another id in `busyId` the button still
    // reads "Add". Whether it can be clicked is decided separately by `canAddSite`.
    const bool adding = m_model->busyId() == ProjectMetricsModel::trackerBusy;
    m_add->setText(adding ? QStringLiteral("Adding\u2026") : QStringLiteral("Add"));
    m_add->setEnabled(m_model->canAddSite());
}
