/*
 * Keeps a text field and the model's objective draft equal in both directions. The field starts
 * from the draft, each edit is written to the model, and a change signal from the model updates
 * the field if the texts differ. The sheet holds no copy of its own, so closing it neither saves
 * nor discards anything.
 */
#include "Views/GoalComposerSheet.h"

#include "ViewModels/ChatGoalToolModel.h"
#include "Views/AppFonts.h"
#include "Views/SymbolButton.h"
#include "Views/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

GoalComposerSheet::GoalComposerSheet(ChatGoalToolModel& model, const QString& subjectName, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    setFixedWidth(640);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(22, 16, 22, 16);
    header->setSpacing(12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    // These widgets are made without a parent; they become children of the dialog once their
    // layout is added to the dialog's column.
    titles->addWidget(new ThemedLabel(QStringLiteral("New goal"), AppFonts::inter(16, QFont::DemiBold), Theme::textPrimary));
    titles->addWidget(new ThemedLabel(QStringLiteral("for ") + subjectName, AppFonts::inter(11.5), Theme::textFaint));
    header->addLayout(titles, 1);
    auto* close = new SymbolButton(QStringLiteral("xmark"), 12, QSize(28, 28));
    close->setObjectName(QStringLiteral("closeSheet"));
    close->setToolTip(QStringLiteral("Close"));
    header->addWidget(close);
    column->addLayout(header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(28, 28, 28, 28);
    body->setSpacing(14);
    body->addWidget(new ThemedLabel(QStringLiteral("What should ") + subjectName + QStringLiteral(" achieve?"),
                                    AppFonts::inter(20, QFont::DemiBold), Theme::textPrimary));
    auto* explanation = new ThemedLabel(QStringLiteral("Describe the outcome in plain words \u2014 target, metric and "
                                                       "cadence get clarified in a couple of quick questions."),
                                        AppFonts::inter(12.5), Theme::textSecondary);
    explanation->setWordWrap(true);
    body->addWidget(explanation);
    // Filled before the signals are connected, so opening the sheet doesn't write to the model.
    m_field = new QPlainTextEdit(model.objectiveDraft());
    m_field->setObjectName(QStringLiteral("objectiveField"));
    m_field->setFont(AppFonts::inter(14));
    m_field->setPlaceholderText(QStringLiteral("e.g. Bring 20 qualified leads a month from LinkedIn"));
    m_field->setFixedHeight(96);
    body->addWidget(m_field);
    column->addLayout(body);

    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] { m_model.setObjectiveDraft(m_field->toPlainText()); });
    connect(&m_model, &ChatGoalToolModel::changed, this, [this] {
        // Without this test, a change signal caused by typing would set the text again, which
        // moves the cursor to the start, clears the undo history and emits textChanged once more.
        // After typing, both texts are equal and the field is left alone.
        if (m_field->toPlainText() != m_model.objectiveDraft())
            m_field->setPlainText(m_model.objectiveDraft());
    });
}

void GoalComposerSheet::paintEvent(QPaintEvent*)
{
    // The colour is looked up at each paint, so a repaint is enough to follow a theme change.
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
