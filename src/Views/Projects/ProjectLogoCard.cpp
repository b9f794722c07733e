/*
 * Lets the owner upload, draw or remove a project's logo and give a style hint for it. The card
 * keeps no logo state of its own: clicks and edits go to ProjectLogoCardModel, and its changed
 * signal runs sync, which copies the model's state into the widgets. Uploading takes one more
 * step, as pick first asks the file picker for a file and passes on whatever was chosen.
 */
#include "Views/Projects/ProjectLogoCard.h"

#include "Models/Projects/ProjectLogoFile.h"
#include "ViewModels/Projects/ProjectLogoCardModel.h"
#include "Views/Projects/ProjectLogoPreview.h"
#include "Views/Projects/ProjectSettingsLineField.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Makes a borderless button without a parent; the layout it is added to gives it one. The text may
// be empty when sync supplies the title later.
CardButton* linkButton(const QString& text, const QFont& font, const ThemeColor& tint)
{
    auto* button = new CardButton(text, CardButton::Look::borderless, tint);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The model must not be null, as the connections and the closing sync use it at once. The card
// does not take ownership of it.
ProjectLogoCard::ProjectLogoCard(ProjectLogoCardModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_picker(FilePickers::oneFile(QStringLiteral("Choose a logo"), QStringLiteral("Upload"),
                                    ProjectLogoFile::pickerFilters()))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);

    auto* top = new QHBoxLayout;
    top->setSpacing(11);
    m_preview = new ProjectLogoPreview;
    top->addWidget(m_preview, 0, Qt::AlignVCenter);
    auto* words = new QVBoxLayout;
    words->setSpacing(3);
    words->addWidget(new ThemedLabel(QStringLiteral("Project logo"), AppFonts::inter(12.5, QFont::Medium),
                                     Theme::textPrimary));
    auto* about = new ThemedLabel(QStringLiteral("Shown on the public page and on the sites your employees publish."),
                                  AppFonts::inter(10.5), Theme::textFaint);
    about->setWordWrap(true);
    words->addWidget(about);
    // The texts take all the spare width, which holds the spinner at the right edge and gives the
    // wrapped description room.
    top->addLayout(words, 1);
    top->addSpacing(6);
    m_spinner = new ThemedSpinner(Theme::textSecondary, 14);
    top->addWidget(m_spinner, 0, Qt::AlignVCenter);
    column->addLayout(top);

    m_hint = new ProjectSettingsLineField(QStringLiteral("Style hint \u2014 e.g. calm, dark blue, geometric"));
    m_hint->edit()->setFont(AppFonts::inter(12));
    column->addWidget(m_hint);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_upload = linkButton(QStringLiteral("Upload"), AppFonts::inter(11.5, QFont::Medium), Theme::link);
    m_upload->setSymbol(QStringLiteral("square.and.arrow.up"));
    buttons->addWidget(m_upload, 0, Qt::AlignVCenter);
    // Created without a title, like the hint toggle below, because both titles depend on the
    // model's state and are set by sync.
    m_draw = linkButton(QString(), AppFonts::inter(11.5, QFont::Medium), Theme::link);
    buttons->addWidget(m_draw, 0, Qt::AlignVCenter);
    m_hintToggle = linkButton(QString(), AppFonts::inter(11), Theme::textSecondary);
    buttons->addWidget(m_hintToggle, 0, Qt::AlignVCenter);
    // Pushes Remove to the far right, away from the other actions.
    buttons->addStretch(1);
    m_remove = linkButton(QStringLiteral("Remove"), AppFonts::inter(11.5, QFont::Medium), Theme::danger);
    buttons->addWidget(m_remove, 0, Qt::AlignVCenter);
    column->addLayout(buttons);

    m_error = new ThemedLabel(QString(), AppFonts::inter(11), Theme::danger);
    m_error->setWordWrap(true);
    column->addWidget(m_error);

    connect(m_upload, &QAbstractButton::clicked, this, &ProjectLogoCard::pick);
    // The model is the context object here, so the connection ends with the model or the button,
    // whichever goes first. The returned value is not used; progress and errors reach the card
    // through the model's state in sync.
    connect(m_draw, &QAbstractButton::clicked, model, [model] { auto drawing = model->generate(); });
    connect(m_hintToggle, &QAbstractButton::clicked, model, &ProjectLogoCardModel::toggleHint);
    connect(m_remove, &QAbstractButton::clicked, model, [model] { auto removing = model->remove(); });
    connect(m_hint, &ProjectSettingsLineField::edited, model, &ProjectLogoCardModel::setHint);
    connect(model, &ProjectLogoCardModel::changed, this, &ProjectLogoCard::sync);
    // Gives the widgets their first titles, visibility and enabled state, without waiting for a
    // changed signal.
    sync();
}

// Replaces the picker made in the constructor; it takes effect at the next click on Upload. An
// empty picker makes that click do nothing.
void ProjectLogoCard::setFilePicker(FilePicker picker)
{
    m_picker = std::move(picker);
}

void ProjectLogoCard::pick()
{
    // Checked here as well as through the button's enabled state, so that a call while actions are
    // off opens no dialog.
    if (!m_model->actionsEnabled() || !m_picker)
        return;
    // The dialog may outlive this card (the screen goes while it is open): the model, kept
    // with the screen, takes the file all the same.
    const QPointer<ProjectLogoCardModel> model(m_model);
    // From this line on no member may be touched, since the card may be gone when the picker
    // returns. Only the local QPointer is used, and it turns null if the model was destroyed
    // meanwhile.
    const QList<QUrl> chosen = m_picker(window());
    // An empty list means that no file was chosen, so the logo stays as it is.
    if (model && !chosen.isEmpty()) {
        auto uploading = model->upload(chosen);
    }
}

// Copies the whole state each time instead of tracking what changed, so it can be called at any
// moment and in any number.
void ProjectLogoCard::sync()
{
    m_preview->showLogo(m_model->placeholder(), m_model->pictureAddress());
    m_spinner->setVisible(m_model->busy() != ProjectLogoCardModel::Busy::None);
    m_hint->setVisible(m_model->hintShown());
    m_hint->setShownText(m_model->hint());
    // One flag governs Upload, Draw and Remove together, so no second action can be started from
    // these buttons while the model has them off. The hint field and its toggle are not tied to it
    // and stay usable.
    const bool idle = m_model->actionsEnabled();
    m_upload->setEnabled(idle);
    m_draw->setText(m_model->drawTitle());
    m_draw->setEnabled(idle);
    m_hintToggle->setText(m_model->hintToggleTitle());
    // Visibility and enabling are separate: Remove is shown only when there is something the model
    // can remove, and while shown it is still greyed out with the others.
    m_remove->setVisible(m_model->canRemove());
    m_remove->setEnabled(idle);
    // Compared with the full text, so an unchanged message leaves the label alone when sync runs
    // for some other reason.
    if (m_error->fullText() != m_model->errorText())
        m_error->setText(m_model->errorText());
    // With no error the label is hidden, so the column keeps no empty line or spacing below the
    // buttons.
    m_error->setVisible(!m_model->errorText().isEmpty());
}
