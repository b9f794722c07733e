#include "Views/Channels/EmailConnectionPanel.h"

#include "ViewModels/Mail/EmailInboxModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/Channels/ConnectionButton.h"
#include "Views/Channels/ConnectionInlineError.h"
#include "Views/Channels/ConnectionSummary.h"
#include "Views/Mail/EmailInboxView.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/LaidOutButton.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// "Disconnect this mailbox": plain text in `danger`, a small spinner in its place while the
// mailbox is being removed.
class DisconnectButton : public LaidOutButton {
public:
    DisconnectButton()
    {
        setObjectName(QStringLiteral("emailDisconnect"));
        setAccessibleName(EmailConnectionPanel::disconnectText);
        setCursor(Qt::PointingHandCursor);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(0, 2, 0, 2);
        label = new ThemedLabel(EmailConnectionPanel::disconnectText, AppFonts::inter(11.5), Theme::danger);
        spinner = new ThemedSpinner(Theme::danger, 12);
        spinner->hide();
        line->addWidget(label);
        line->addWidget(spinner);
        passClicks({label, spinner});
    }
    void paintEvent(QPaintEvent*) override {}

    ThemedLabel* label;
    ThemedSpinner* spinner;
};

} // namespace

EmailConnectionPanel::EmailConnectionPanel(std::shared_ptr<ChatConnectionsModel> model, QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model))
{
    setObjectName(QStringLiteral("emailConnectionPanel"));
    setFixedSize(emptySize);

    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    m_column = new QVBoxLayout(page);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(14);

    m_summary = new ConnectionSummary(noMailboxTitle, emptyDetail(), BrowserConnectionState::Disconnected);
    m_column->addWidget(m_summary);

    m_form = new QWidget;
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(14);
    auto* prefixBlock = new QVBoxLayout;
    prefixBlock->setSpacing(6);
    prefixBlock->addWidget(
        new ThemedLabel(QStringLiteral("Address prefix"), AppFonts::inter(11, QFont::Medium), Theme::textSecondary));
    auto* prefixLine = new QHBoxLayout;
    prefixLine->setSpacing(6);
    auto* prefix = new ThemedLineEdit(QStringLiteral("automatic"), AppFonts::inter(12.5));
    prefix->setObjectName(QStringLiteral("emailPrefix"));
    prefix->setAccessibleName(QStringLiteral("Address prefix"));
    m_prefix = prefix;
    auto* box = new FieldBox(prefix, QMargins(9, 6, 9, 6), 7, Theme::surface, Theme::border);
    box->setFocusOutline(Theme::accent);
    prefixLine->addWidget(box, 1);
    auto* domain = new ThemedLabel(domainSuffix(), AppFonts::mono(10.5), Theme::textFaint);
    domain->setObjectName(QStringLiteral("emailDomain"));
    prefixLine->addWidget(domain);
    prefixBlock->addLayout(prefixLine);
    form->addLayout(prefixBlock);
    m_create = new ConnectionButton(QStringLiteral("emailCreate"));
    form->addWidget(m_create, 0, Qt::AlignLeft);
    m_column->addWidget(m_form);
    connect(prefix, &QLineEdit::textEdited, this, [this](const QString& text) { m_model->setEmailLocalPart(text); });
    connect(m_create, &QAbstractButton::clicked, this, [model = m_model] {
        // The mailbox is made with the model, whatever happens to the panel.
        auto creating = model->provisionEmail();
    });

    auto* disconnect = new DisconnectButton;
    m_disconnect = disconnect;
    m_disconnectLabel = disconnect->label;
    m_disconnectSpinner = disconnect->spinner;
    m_column->addWidget(disconnect, 0, Qt::AlignLeft);
    connect(disconnect, &QAbstractButton::clicked, this, [this] {
        if (const std::optional<AgentChannel> mailbox = m_model->emailChannel()) {
            auto removing = m_model->removeChannel(*mailbox);
        }
    });

    m_error = new ConnectionInlineError;
    m_column->addWidget(m_error);
    m_divider = new OrvDivider(Theme::borderSoft, Qt::Horizontal);
    m_column->addWidget(m_divider);
    m_column->addStretch(1);

    m_frame = new SettingsPanel(title, symbol, m_model->agentName(), emptySize, page, this);
    auto* shell = new QVBoxLayout(this);
    shell->setContentsMargins(0, 0, 0, 0);
    shell->addWidget(m_frame);

    m_address = ChatConnectionsModel::mailboxAddress(m_model->emailChannel());
    connect(m_model.get(), &ChatConnectionsModel::changed, this, &EmailConnectionPanel::sync);
    sync();
}

EmailConnectionPanel::~EmailConnectionPanel()
{
    // The view goes before the model it draws.
    delete m_inboxView;
}

void EmailConnectionPanel::setSidePanel(SidePanelModel* panel)
{
    m_sidePanel = panel;
    if (m_inboxView)
        m_inboxView->setSidePanel(panel);
}

QAbstractButton* EmailConnectionPanel::createButton() const
{
    return m_create;
}

bool EmailConnectionPanel::disconnectSpinning() const
{
    return !m_disconnectSpinner->isHidden();
}

QString EmailConnectionPanel::inboxDetail(const EmailInboxModel* inbox)
{
    if (inbox && inbox->unreadTotal() >= 1)
        return QString::number(inbox->unreadTotal()) + unreadSuffix;
    return activeDetail;
}

QString EmailConnectionPanel::emptyDetail()
{
    return QStringLiteral("Create a managed @") + ChatConnectionsModel::mailDomain() + QStringLiteral(" mailbox.");
}

QString EmailConnectionPanel::domainSuffix()
{
    return QStringLiteral("@") + ChatConnectionsModel::mailDomain();
}

void EmailConnectionPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_appeared)
        return;
    m_appeared = true;
    if (!m_model->emailChannel())
        return;
    if (!m_inbox || m_inbox->agentId() != m_model->agentId())
        setInbox(m_model->makeInbox());
    auto loading = m_inbox->reload();
}

void EmailConnectionPanel::setInbox(std::unique_ptr<EmailInboxModel> inbox)
{
    delete m_inboxView;
    m_inboxView = nullptr;
    m_inbox = std::move(inbox);
    if (m_inbox) {
        m_inboxView = new EmailInboxView(*m_inbox);
        m_inboxView->setSidePanel(m_sidePanel);
        // Before the closing stretch, which the reader takes the place of.
        m_column->insertWidget(m_column->count() - 1, m_inboxView, 1);
        connect(m_inbox.get(), &EmailInboxModel::unreadTotalChanged, this, &EmailConnectionPanel::sync);
    }
    sync();
}

void EmailConnectionPanel::sync()
{
    const ChatConnectionsModel& model = *m_model;
    const std::optional<AgentChannel> mailbox = model.emailChannel();
    const std::optional<QString> address = ChatConnectionsModel::mailboxAddress(mailbox);
    if (address != m_address) {
        m_address = address;
        if (address) {
            setInbox(m_model->makeInbox());
            auto loading = m_inbox->reload();
        } else {
            setInbox(nullptr);
        }
        return; // shown by setInbox
    }

    const bool hasMailbox = mailbox.has_value();
    m_summary->set(hasMailbox ? address.value_or(noMailboxTitle) : noMailboxTitle,
                   hasMailbox ? inboxDetail(m_inbox.get()) : emptyDetail(),
                   hasMailbox ? BrowserConnectionState::Connected : BrowserConnectionState::Disconnected);

    m_form->setVisible(!hasMailbox);
    if (m_prefix->text() != model.emailLocalPart())
        m_prefix->setText(model.emailLocalPart());
    m_create->present(createText, model.busyAction() == ChatConnectionsModel::emailAction,
                      !model.busyAction() && !model.isLoading());

    m_disconnect->setVisible(hasMailbox);
    const bool removing = hasMailbox && model.busyAction() == QStringLiteral("remove-") + mailbox->id;
    m_disconnectLabel->setVisible(!removing);
    m_disconnectSpinner->setVisible(removing);
    m_disconnect->setEnabled(!model.busyAction());

    m_error->setError(model.error());
    const bool reader = hasMailbox && m_inboxView;
    m_divider->setVisible(reader);
    if (m_inboxView)
        m_inboxView->setVisible(reader);
    // The closing space keeps the items at the top, and gives way to the reader.
    m_column->setStretch(m_column->count() - 1, reader ? 0 : 1);

    const QSize size = hasMailbox ? mailboxSize : emptySize;
    if (this->size() != size || m_frame->size() != size) {
        m_frame->setFixedSize(size);
        setFixedSize(size);
    }
}
