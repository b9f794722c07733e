/*
 * Shows a chat's artifacts as a filterable list, or a status line while there is nothing to list.
 * The panel keeps a fixed outer frame and swaps the body inside m_content: every changed signal
 * from the model runs rebuild, which reads the model afresh. Clicks go the other way, a chip
 * setting the model's type filter and a row asking the model to open its item or file. The status
 * label and the list widgets exist in turn, never together.
 */
#include "Views/ChatScreen/ChatArtifactsPanel.h"

#include "ViewModels/ChatScreen/ChatArtifactsPanelModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Artifacts/ArtifactTypeChips.h"
#include "Views/ChatScreen/ChatArtifactsPanelRow.h"
#include "Views/Tools/ChatToolPanel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int stateMinHeight = 56;
constexpr int rowSpacing = 6;

// The list's column: as tall as its rows at the list's width.
class RowColumn : public QWidget {
public:
    RowColumn()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(rowSpacing);
        setAttribute(Qt::WA_NoSystemBackground);
    }
};

} // namespace

ChatArtifactsPanel::ChatArtifactsPanel(std::shared_ptr<ChatArtifactsPanelModel> model, QWidget* parent)
    : QWidget(parent), m_model(std::move(model))
{
    m_content = new QWidget;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ChatToolPanel(titleText, subtitleText, panelWidth, std::nullopt, m_content));
    connect(m_model.get(), &ChatArtifactsPanelModel::changed, this, &ChatArtifactsPanel::rebuild);
    // The model may already hold results, so the first body is built without waiting for a signal.
    rebuild();
}

// The rows go before a shelf load that outlives them could rebuild them; the model goes
// first when nothing else keeps it.
ChatArtifactsPanel::~ChatArtifactsPanel()
{
    disconnect(m_model.get(), nullptr, this, nullptr);
    m_model.reset();
}

void ChatArtifactsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Started when the panel is shown, not when it is built. Each show event calls it, so a panel
    // hidden and shown again starts the model again.
    m_model->start();
}

void ChatArtifactsPanel::rebuild()
{
    // A chip's click may be what changed the model: the old body goes later.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    // These point into the old body, which is about to be deleted. The branches below set either
    // m_status or the chips and list, so whatever is left null tells which state is drawn.
    m_status = nullptr;
    m_chips = nullptr;
    m_list = nullptr;
    m_rows.clear();

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(11);
    const ChatArtifactsPanelModel& model = *m_model;

    // An unfinished scan wins over the rest: the spinner stays even if the model already has
    // something to list.
    if (!model.isScanned() || model.isEmpty()) {
        auto* line = new QWidget;
        line->setMinimumHeight(stateMinHeight);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(7);
        row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (!model.isScanned())
            row->addWidget(new ThemedSpinner(Theme::textFaint, 12), 0, Qt::AlignVCenter);
        m_status = new ThemedLabel(model.isScanned() ? ChatArtifactsPanelModel::emptyText
                                                     : ChatArtifactsPanelModel::scanningText,
                                   AppFonts::inter(11.5), Theme::textFaint);
        m_status->setObjectName(QStringLiteral("artifactsStatus"));
        m_status->setWordWrap(model.isScanned());
        row->addWidget(m_status, 1, Qt::AlignTop);
        column->addWidget(line);
    } else {
        // A single type needs no chips: the row stays out of the column and out of sight.
        m_chips = new ArtifactTypeChips(model.presentTypes(), model.typeFilter(),
                                        [this](const QString& key) { m_model->setTypeFilter(key); }, body);
        // The chips have `body` as parent from the start, so they are freed with it even when they
        // never join the column. Left visible outside the layout, they would lie over the list's
        // corner.
        if (!m_chips->chips().isEmpty())
            column->addWidget(m_chips);
        else
            m_chips->hide();

        auto* rows = new RowColumn;
        // Connects a row, puts it in the column and records it in m_rows, so the three stay in
        // step for items and files alike.
        const auto add = [&](ChatArtifactsPanelRow* row, std::function<void()> open) {
            connect(row, &QAbstractButton::clicked, this, std::move(open));
            rows->layout()->addWidget(row);
            m_rows.append(row);
        };
        // The click handlers copy the item or file, as the model's lists may have changed by the
        // time of the click.
        for (const ChatArtifactsPanelModel::Item& item : model.shownItems())
            add(new ChatArtifactsPanelRow(ChatArtifactsPanelModel::symbol(item), ChatArtifactsPanelModel::title(item),
                                          ChatArtifactsPanelModel::subtitle(item), true),
                [this, item] { m_model->openItem(item); });
        for (const AgentFileItem& file : model.shownServerFiles()) {
            if (!file.hasAddress())
                continue; // counted for the chips and the empty sentence, never drawn
            // A file with an address but no link from the model still gets a row, with the last
            // argument false.
            add(new ChatArtifactsPanelRow(file.symbol(), file.displayName(), ChatArtifactsPanelModel::subtitle(file),
                                          model.linkOf(file).has_value()),
                [this, file] { m_model->openFile(file); });
        }
        m_list = new QScrollArea;
        m_list->setObjectName(QStringLiteral("artifactsList"));
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->setWidgetResizable(true);
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_list->viewport()->setAutoFillBackground(false);
        m_list->setWidget(rows);
        // Has to come after setWidget, which switches the widget's background fill on. With this
        // and the viewport's fill off, the panel's own surface shows through.
        rows->setAutoFillBackground(false);
        const int contentWidth = panelWidth - 32;
        // totalHeightForWidth gives -1 when no row's height depends on its width, and the plain
        // size hint serves instead. Three rows of 40 with spacing 6 want 3 * 40 + 2 * 6 = 132.
        const int wanted = rows->layout()->totalHeightForWidth(contentWidth) > 0
                               ? rows->layout()->totalHeightForWidth(contentWidth)
                               : rows->layout()->totalSizeHint().height();
        m_list->setFixedHeight(std::min(listMaxHeight, wanted));
        // The bar follows the same comparison as the height: a list that fits has exactly its
        // wanted height and no bar, a taller one is cut at listMaxHeight and scrolls.
        m_list->setVerticalScrollBarPolicy(wanted > listMaxHeight ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        column->addWidget(m_list);
    }
    m_content->layout()->addWidget(body);
    // Shown now rather than on the layout's later turn, so what the model says is on
    // screen from this call on.
    body->show();
    // Remembered so that the next rebuild can hide and delete it.
    m_body = body;
}
