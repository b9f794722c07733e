/*
 * Builds the modal dialog that collects a provider, an API key and a store id, and keeps its
 * widgets equal to the model. An edit calls a setter on the model, and the model's `changed`
 * signal runs `sync`, which redraws from the model's state. `finished` closes the dialog as
 * accepted. The model is held through a QPointer and may go first, so the handlers and `sync`
 * check it before use, and the destructor hands it back with `release`.
 */
#include "Views/Metrics/ProjectRevenueSourceSheet.h"

#include "ViewModels/Metrics/ProjectRevenueSourceModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Stacks a small caption over the field in one parentless box, which gets its owner when it is
// added to a layout; the field becomes a child of the box. Hiding the box hides caption and field
// together, which `sync` relies on for the store id.
QWidget* captioned(const QString& caption, QWidget* field)
{
    auto* box = new QWidget;
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    stack->addWidget(new ThemedLabel(caption, AppFonts::mono(9.5), Theme::textFaint));
    stack->addWidget(field);
    return box;
}

} // namespace

ProjectRevenueSourceSheet::ProjectRevenueSourceSheet(ProjectRevenueSourceModel* model, QWidget* parent)
    : ThemedDialog(parent), m_model(model)
{
    setModal(true);
    setWindowTitle(model->title());
    setFixedSize(sheetSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(16, 14, 16, 10);
    header->setSpacing(2);
    m_title = new ThemedLabel(model->title(), AppFonts::inter(14.5, QFont::DemiBold), Theme::textPrimary);
    header->addWidget(m_title);
    auto* explanation = new ThemedLabel(ProjectRevenueSourceModel::explanation(), AppFonts::inter(11), Theme::textFaint);
    explanation->setWordWrap(true);
    header->addWidget(explanation);
    column->addLayout(header);
    column->addWidget(new OrvDivider(this));

    auto* form = new QVBoxLayout;
    form->setContentsMargins(16, 16, 16, 16);
    form->setSpacing(10);
    m_provider = new QComboBox;
    m_provider->setAccessibleName(QStringLiteral("Provider"));
    m_provider->setFont(AppFonts::inter(12));
    // Each item carries the provider's key as its data beside the visible label, so the rest of
    // the sheet works with keys. The items go in before the handler below is connected: the first
    // item moves the index from -1 to 0, and that must not reach the model as a choice.
    for (const QString& key : model->providers())
        m_provider->addItem(ProjectRevenueSourceModel::providerLabel(key), key);
    form->addWidget(captioned(QStringLiteral("Provider"), m_provider));
    m_key = new QLineEdit;
    m_key->setAccessibleName(QStringLiteral("API key"));
    m_key->setEchoMode(QLineEdit::Password);
    m_key->setFont(AppFonts::mono(12));
    form->addWidget(captioned(QStringLiteral("API key"), m_key));
    m_store = new QLineEdit;
    m_store->setAccessibleName(QStringLiteral("Store ID"));
    m_store->setPlaceholderText(QStringLiteral("store id"));
    m_store->setFont(AppFonts::mono(12));
    m_storeBox = captioned(QStringLiteral("Store ID"), m_store);
    form->addWidget(m_storeBox);
    m_error = new ThemedLabel({}, AppFonts::inter(11.5), Theme::danger);
    m_error->setWordWrap(true);
    form->addWidget(m_error);
    form->addStretch(1);
    column->addLayout(form, 1);
    column->addWidget(new OrvDivider(this));

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 11, 16, 11);
    footer->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused one takes
    // Return. Switching it off leaves Return to "Connect".
    m_cancel->setAutoDefault(false);
    m_connect = new QPushButton(QStringLiteral("Connect"));
    m_connect->setDefault(true);
    footer->addWidget(m_cancel);
    footer->addWidget(m_connect);
    column->addLayout(footer);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_connect, &QPushButton::clicked, this, [this] {
        if (m_model)
            auto connecting = m_model->connectAccount();
    });
    connect(m_provider, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when nothing is selected, which happens when `sync` finds no item for
        // the model's provider. That is not passed on as a choice.
        if (m_model && index >= 0)
            m_model->setProvider(m_provider->itemData(index).toString());
    });
    // `textEdited` fires for the user's typing but not for `setText`, so what `sync` writes into
    // the fields does not come back to the model as an edit.
    connect(m_key, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_model)
            m_model->setApiKey(text);
    });
    connect(m_store, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_model)
            m_model->setProductID(text);
    });
    connect(model, &ProjectRevenueSourceModel::changed, this, &ProjectRevenueSourceSheet::sync);
    connect(model, &ProjectRevenueSourceModel::finished, this, &QDialog::accept);
    // The connections above report later changes only, so the first fill from the model's present
    // state is made here.
    sync();
    retheme();
}

ProjectRevenueSourceSheet::~ProjectRevenueSourceSheet()
{
    m_key->clear();
    if (m_model) {
        // The connections are cut before `release`: Qt would drop them only in the QObject
        // destructor, after this body, and a signal emitted during the release could still run
        // `sync` or `accept` on a dialog that is being destroyed.
        disconnect(m_model, nullptr, this, nullptr);
        m_model->release();
    }
}

void ProjectRevenueSourceSheet::sync()
{
    if (!m_model)
        return;
    // `findData` gives -1 for a provider that is not in the list, which clears the selection. A
    // changed index runs the handler above, which gives the model the provider it already has; on
    // a repeated `sync` the indexes are equal and it ends there.
    const int index = m_provider->findData(m_model->provider());
    if (index != m_provider->currentIndex())
        m_provider->setCurrentIndex(index);
    m_key->setPlaceholderText(m_model->keyPlaceholder());
    // `setText` moves the cursor to the end, so equal text is left alone. With "x" typed between
    // "ab" and "cd", the model and the field both hold "abxcd" and the cursor stays after the "x".
    if (m_key->text() != m_model->apiKey())
        m_key->setText(m_model->apiKey());
    if (m_store->text() != m_model->productID())
        m_store->setText(m_model->productID());
    m_storeBox->setVisible(m_model->showsStoreId());
    m_error->setText(m_model->error());
    // A hidden label takes no room in the layout, so there is no gap while there is no error.
    m_error->setVisible(!m_model->error().isEmpty());
    m_connect->setText(m_model->busy() ? QStringLiteral("Connecting\u2026") : QStringLiteral("Connect"));
    m_connect->setEnabled(m_model->canConnect());
}

// Replaces just the window colour in the current palette, so the other colour roles keep their
// values.
void ProjectRevenueSourceSheet::applyTheme()
{
    QPalette look = palette();
    look.setColor(QPalette::Window, Theme::bg.on(this));
    setPalette(look);
    setAutoFillBackground(true);
}
