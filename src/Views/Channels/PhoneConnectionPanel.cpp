/*
 * Lays out the phone panel once and keeps it in step with the connections model, which holds the
 * provider, the typed values and the connection's progress. The picker, the fields and the button
 * call the model, and its `changed` signal comes back through sync(). The form is the part that
 * gets replaced: buildForm() makes its fields anew for another provider. sync() has to do that
 * before it refreshes the inputs, since it pairs them with the provider's fields by index.
 */
#include "Views/Channels/PhoneConnectionPanel.h"

#include "Models/Channels/ChannelCatalog.h"
#include "Views/Channels/ConnectionButton.h"
#include "Views/Channels/ConnectionInlineError.h"
#include "Views/Channels/ConnectionSummary.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/OrvCapsuleButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/ThinScrollBar.h"

#include <QComboBox>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The provider picker: the wheel scrolls the panel, never the choice.
class ProviderPicker : public QComboBox {
public:
    // Each entry carries the provider's id as item data beside the label, so the rest of the panel
    // works with ids and does not depend on the order of the catalog.
    ProviderPicker()
    {
        setObjectName(QStringLiteral("phoneProvider"));
        setAccessibleName(QStringLiteral("Provider"));
        setFont(AppFonts::inter(12));
        setSizeAdjustPolicy(QComboBox::AdjustToContents);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        for (const ChannelProvider& provider : ChannelCatalog::carriers())
            addItem(provider.label, provider.id);
    }

protected:
    // An ignored wheel event travels on to the parent and so reaches the scroll area; QComboBox's
    // own handling would change the provider as the pointer passes over it.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

ThemedLabel* caption(const QString& text)
{
    auto* label = new ThemedLabel(text, AppFonts::inter(11, QFont::Medium), Theme::textSecondary);
    label->setObjectName(QStringLiteral("phoneCaption"));
    return label;
}

} // namespace

PhoneConnectionPanel::PhoneConnectionPanel(std::shared_ptr<ChatConnectionsModel> model, QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model))
{
    setObjectName(QStringLiteral("phoneConnectionPanel"));
    setFixedSize(panelWidth, panelHeight);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("phoneScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical, scroll));
    scroll->viewport()->setAutoFillBackground(false);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    scroll->setWidget(page);

    m_summary = new ConnectionSummary(noPhoneTitle, emptyDetail, BrowserConnectionState::Disconnected);
    column->addWidget(m_summary);

    auto* providerBlock = new QVBoxLayout;
    providerBlock->setSpacing(6);
    providerBlock->addWidget(caption(QStringLiteral("Provider")));
    m_picker = new ProviderPicker;
    providerBlock->addWidget(m_picker, 0, Qt::AlignLeft);
    column->addLayout(providerBlock);
    // `activated` is sent for a choice by the user and not for setCurrentIndex(), so sync() can
    // move the picker without setting the provider again.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        m_model->setPhoneProviderId(m_picker->itemData(index).toString());
    });

    m_blurb = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::textFaint);
    m_blurb->setObjectName(QStringLiteral("phoneBlurb"));
    m_blurb->setWordWrap(true);
    column->addWidget(m_blurb);

    // Stays empty until the first sync(). Having its own column, the form can be replaced without
    // disturbing the blurb above or the button below.
    m_form = new QWidget;
    m_formColumn = new QVBoxLayout(m_form);
    m_formColumn->setContentsMargins(0, 0, 0, 0);
    m_formColumn->setSpacing(14);
    column->addWidget(m_form);

    auto* button = new ConnectionButton(QStringLiteral("phoneConnect"));
    // Kept as the base type; sync() casts it back, so nothing but a ConnectionButton may be stored
    // here.
    m_button = button;
    column->addWidget(button, 0, Qt::AlignLeft);
    connect(button, &QAbstractButton::clicked, this, [model = m_model] {
        // The connection runs to its end with the model, whatever happens to the panel.
        auto connecting = model->connectPhone();
    });

    m_error = new ConnectionInlineError;
    column->addWidget(m_error);
    column->addStretch(1);

    m_frame = new SettingsPanel(title, symbol, m_model->agentName(), QSize(panelWidth, panelHeight), scroll, this);
    auto* shell = new QVBoxLayout(this);
    shell->setContentsMargins(0, 0, 0, 0);
    shell->addWidget(m_frame);

    connect(m_model.get(), &ChatConnectionsModel::changed, this, &PhoneConnectionPanel::sync);
    sync();
}

// A line without a usable number falls back step by step: one named "Front desk" shows that name,
// and one with no name either shows noPhoneTitle, just as no line does.
QString PhoneConnectionPanel::lineTitle(const std::optional<AgentChannel>& line)
{
    if (!line)
        return noPhoneTitle;
    if (line->metadata) {
        const auto number = line->metadata->constFind(QStringLiteral("phone_number"));
        if (number != line->metadata->cend())
            if (const std::optional<QString> text = number->stringValue())
                return *text;
    }
    return line->displayName.value_or(noPhoneTitle);
}

// The spinner belongs to the phone action alone, while any busy action disables the button. With a
// line, a complete form and some other action running, the result is {updateText, false, false};
// with the phone action running it is {updateText, true, false}.
PhoneConnectionPanel::ButtonFace PhoneConnectionPanel::buttonFace(bool hasLine,
                                                                  const std::optional<QString>& busyAction,
                                                                  bool formComplete)
{
    return {hasLine ? updateText : connectText, busyAction == ChatConnectionsModel::phoneAction,
            !busyAction && formComplete};
}

void PhoneConnectionPanel::buildForm(const ChannelProvider& provider)
{
    // takeAt() hands over the layout item, which does not own its widget, so the two are deleted
    // separately. deleteLater() lets a widget that is still handling an event finish first.
    while (QLayoutItem* item = m_formColumn->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // The old captions and inputs go with their groups, so these pointers must be dropped before
    // anyone reads the lists again.
    m_captions.clear();
    m_inputs.clear();
    // Appends one input per field in the provider's order; sync() relies on input i belonging to
    // field i.
    for (const ChannelField& field : provider.fields) {
        auto* group = new QWidget;
        group->setObjectName(QStringLiteral("phoneField:") + field.key);
        auto* stack = new QVBoxLayout(group);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(5);
        ThemedLabel* label = caption(field.optional ? field.label + optionalSuffix : field.label);
        stack->addWidget(label);
        auto* input = new ThemedLineEdit(field.placeholder, AppFonts::inter(12.5));
        input->setObjectName(field.key);
        input->setAccessibleName(field.label);
        if (field.secure) {
            input->setEchoMode(QLineEdit::Password);
            // Keeps a secret from passing through an input method, which could show or suggest
            // what is typed.
            input->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
        input->setText(m_model->phoneFields().value(field.key));
        // The key is captured by value, because the handler outlives this loop's reference to the
        // field.
        connect(input, &QLineEdit::textEdited, this,
                [this, key = field.key](const QString& text) { m_model->setPhoneField(key, text); });
        auto* box = new FieldBox(input, QMargins(9, 6, 9, 6), 7, Theme::surface, Theme::border);
        box->setFocusOutline(Theme::accent);
        stack->addWidget(box);
        m_formColumn->addWidget(group);
        m_captions.append(label);
        m_inputs.append(input);
    }
    // Records which provider the inputs now match; sync() compares it to decide on a rebuild.
    m_formProvider = provider.id;
}

void PhoneConnectionPanel::sync()
{
    const ChatConnectionsModel& model = *m_model;
    const std::optional<AgentChannel> line = model.phoneChannel();
    m_summary->set(lineTitle(line), line ? activeDetail : emptyDetail,
                   line ? BrowserConnectionState::Connected : BrowserConnectionState::Disconnected);

    // findData() gives -1 for an id the picker lacks, and setting index -1 clears the choice.
    const int index = m_picker->findData(model.phoneProviderId());
    if (m_picker->currentIndex() != index)
        m_picker->setCurrentIndex(index);

    const ChannelProvider& provider = model.phoneProvider();
    if (m_blurb->text() != provider.blurb)
        m_blurb->setText(provider.blurb);
    // m_formProvider starts empty, so the first run builds the form. Further down, the loop
    // indexes provider.fields by the inputs' positions, which holds only once the form is this
    // provider's.
    if (m_formProvider != provider.id)
        buildForm(provider);
    for (int i = 0; i < m_inputs.size(); ++i) {
        const QString text = model.phoneFields().value(provider.fields.at(i).key);
        // While the user types, field and model agree and nothing is set; setText() would throw
        // the cursor to the end.
        if (m_inputs.at(i)->text() != text)
            m_inputs.at(i)->setText(text);
    }

    const ButtonFace face = buttonFace(line.has_value(), model.busyAction(), model.phoneFormComplete());
    static_cast<ConnectionButton*>(m_button)->present(face.text, face.spinner, face.enabled);
    m_error->setError(model.error());
}
