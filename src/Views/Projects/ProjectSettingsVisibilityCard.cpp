/*
 * Shows one flag of the settings form as a check box, and the page's address with its two buttons
 * while that flag is set. Clicks go to the model; what the widgets show comes back from it through
 * sync(), which runs at construction and on each changed signal.
 */
#include "Views/Projects/ProjectSettingsVisibilityCard.h"

#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "Views/Projects/ProjectSettingsSaveRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>

ProjectSettingsVisibilityCard::ProjectSettingsVisibilityCard(ProjectSettingsTabModel* model, QWidget* parent)
    : ProjectSettingsCard(QStringLiteral("link"), QStringLiteral("Public page"), parent)
    , m_model(model)
{
    m_public = new QCheckBox(QStringLiteral("Anyone with the link can see this project"));
    m_public->setFont(AppFonts::inter(11.5));
    addContent(m_public);
    auto* note = new ThemedLabel(
        QStringLiteral("Shows the project profile and what it offers. Work, memory, contacts and tables stay private."),
        AppFonts::inter(10.5), Theme::textFaint);
    note->setWordWrap(true);
    addContent(note);

    m_addressRow = new QWidget;
    auto* row = new QHBoxLayout(m_addressRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_address = new ThemedLabel(QString(), AppFonts::mono(11), Theme::accent);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The Ignored width keeps a long address from widening the card: the label takes what the two
    // buttons leave.
    m_address->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_address, 1, Qt::AlignVCenter);
    m_open = new CardButton(QStringLiteral("Open"), CardButton::Look::borderless, Theme::link);
    m_open->setFont(AppFonts::inter(11.5, QFont::Medium));
    m_open->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_open, 0, Qt::AlignVCenter);
    m_copy = new CardButton(QStringLiteral("Copy"), CardButton::Look::borderless, Theme::link);
    m_copy->setFont(AppFonts::inter(11.5, QFont::Medium));
    m_copy->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_copy, 0, Qt::AlignVCenter);
    addContent(m_addressRow);

    m_saveRow = new ProjectSettingsSaveRow(model);
    addContent(m_saveRow);

    // clicked comes from the user's action and not from setChecked(), so sync() can write the box
    // without calling setPublicPage() again.
    connect(m_public, &QCheckBox::clicked, model, &ProjectSettingsTabModel::setPublicPage);
    connect(m_open, &QAbstractButton::clicked, model, [model] { model->openPublicAddress(); });
    // The address is read at the click, so the copy follows the model and not the label.
    connect(m_copy, &QAbstractButton::clicked, this, [model] {
        // Whatever the clipboard held goes first: only the address is left on it.
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(model->publicAddress());
    });
    connect(model, &ProjectSettingsTabModel::changed, this, &ProjectSettingsVisibilityCard::sync);
    sync();
}

void ProjectSettingsVisibilityCard::sync()
{
    const bool on = m_model->form().publicPage;
    if (m_public->isChecked() != on)
        m_public->setChecked(on);
    // Until the model has loaded, the box shows the form's value but cannot be changed.
    m_public->setEnabled(m_model->loaded());
    if (m_address->fullText() != m_model->publicAddress())
        m_address->setText(m_model->publicAddress());
    // The row follows the form's flag, the same value the box shows, and not whether there is an
    // address.
    m_addressRow->setVisible(on);
}
