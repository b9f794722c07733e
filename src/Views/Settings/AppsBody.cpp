/*
 * Builds the page's widgets once in the constructor, then copies the model's state into them
 * through the sync methods, which the model's signals call. Data goes from the model into a member
 * list, and from there into a windowed column that builds rows through the row methods as it needs
 * them. Clicks and search edits travel the other way, into the model, and their results return as
 * further signals, so no button handler edits a list itself. The columns read the member lists
 * whenever they make a row, so a list has to be filled before its column is given new identities,
 * and has to outlive that column.
 */
#include "Views/Settings/AppsBody.h"

#include "Models/Text/OutsideName.h"
#include "ViewModels/Settings/AppsSettingsModel.h"
#include "Views/Settings/AppsSearchRow.h"
#include "Views/Settings/KeyEntrySheet.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Settings/SettingsLoadingCard.h"
#include "Views/Sidebar/SidebarTextButton.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QVBoxLayout>

namespace {

// The leading space joins it to the number that overflowText puts in front, as in "+8 more".
const QString more = QStringLiteral(" more \u2014 narrow it down with search");
// A button that `busy` does not disable.
const char* const staysEnabled = "appsStaysEnabled";

// Passing the owner to the layout installs it at once, so widgets added later become the owner's
// children. Spacing starts at zero; the constructor widens it to 22 where blocks need a gap.
QVBoxLayout* column(QWidget* owner)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A card's opening line.
ThemedLabel* description(const QString& text)
{
    auto* label = new ThemedLabel(text, AppFonts::inter(12), Theme::textSecondary);
    label->setWordWrap(true);
    label->setContentsMargins(16, 13, 16, 11);
    return label;
}

// A failed read's line in its card.
ThemedLabel* failureLine()
{
    auto* label = new ThemedLabel(QString(), AppFonts::inter(12), Theme::danger);
    label->setWordWrap(true);
    label->setContentsMargins(16, 0, 16, 11);
    label->hide();
    return label;
}

// An empty-list or overflow line under its divider, hidden until it has something to say;
// the label (its parent holds the divider too).
ThemedLabel* trailer(bool overflow)
{
    // The label's parent is this holder, and showTrailer, shownTrailer and the cards all reach the
    // holder through parentWidget(). Putting another widget between the two would leave the
    // divider standing when the line is hidden.
    auto* holder = new QWidget;
    QVBoxLayout* layout = column(holder);
    layout->addWidget(new OrvDivider);
    auto* label = new ThemedLabel(QString(), AppFonts::inter(overflow ? 11.5 : 12.5), Theme::textFaint);
    label->setWordWrap(true);
    label->setContentsMargins(16, overflow ? 11 : 13, 16, overflow ? 11 : 13);
    layout->addWidget(label);
    holder->hide();
    return label;
}

// Shows or hides the holder, not the label, so the divider goes with the line. Without a text the
// label keeps its old one, so whether a line is there must be asked of shownTrailer, not of the
// text.
void showTrailer(ThemedLabel* label, const std::optional<QString>& text)
{
    if (text && label->text() != *text)
        label->setText(*text);
    label->parentWidget()->setVisible(text.has_value());
}

ThemedLabel* shownTrailer(ThemedLabel* label)
{
    // isHidden() reads the holder's own hidden flag. isVisible() would also be false while the
    // page itself is off screen, and a line that is set would then count as missing.
    return label->parentWidget()->isHidden() ? nullptr : label;
}

// Gives just the rows the column holds at this moment, which can be fewer than the items in its
// list.
QList<AppsListRow*> rowsOf(const WindowedColumn* list)
{
    QList<AppsListRow*> rows;
    for (QWidget* widget : list->liveWidgets())
        if (auto* row = qobject_cast<AppsListRow*>(widget))
            rows.append(row);
    return rows;
}

void showFailure(ThemedLabel* label, const std::optional<QString>& text)
{
    // These lines have no divider, so the label itself is toggled, and its text is cleared when
    // the read has no error.
    label->setVisible(text.has_value());
    label->setText(text.value_or(QString()));
}

AppsListRow::Button disconnectButton()
{
    return {QStringLiteral("Disconnect"), AppFonts::inter(12, QFont::Medium), Theme::danger};
}

AppsListRow::Button connectButton()
{
    return {QStringLiteral("Connect"), AppFonts::inter(12, QFont::DemiBold), Theme::ink};
}

} // namespace

AppsBody::AppsBody(AppsSettingsModel* model, QWidget* parent)
    : AgentScopedBody(parent)
    , m_model(model)
{
    // The model becomes a child of this body and is deleted with it, after the destructor's own
    // code has run.
    m_model->setParent(this);
    // The row builders run later, when the column wants a row, and not here, where the lists are
    // still empty. They capture this, which is why the destructor deletes the columns itself.
    m_accountList = new WindowedColumn(
        KeyedRows::source(m_accounts, [this](const ConnectedAccount& account) { return accountRow(account); }));
    m_payoutList = new WindowedColumn(
        KeyedRows::source(m_payouts, [this](const PaymentAccount& payout) { return payoutRow(payout); }));
    m_connectorList = new WindowedColumn(
        KeyedRows::source(m_connectors, [this](const Connector& connector) { return connectorRow(connector); }));
    m_keyList = new WindowedColumn(KeyedRows::source(m_keys, [this](const ExternalApiKey& key) { return keyRow(key); }));
    m_apiList = new WindowedColumn(
        KeyedRows::source(m_apis, [this](const ExternalApiCatalogEntry& entry) { return apiRow(entry); }));

    // The card methods below place the five columns, so those have to exist by now.
    QVBoxLayout* layout = column(this);
    layout->setSpacing(22);
    m_loading = new SettingsLoadingCard;
    layout->addWidget(m_loading);
    m_blocks = new QWidget;
    QVBoxLayout* blocks = column(m_blocks);
    blocks->setSpacing(22);
    blocks->addWidget(new SettingsBlock(QStringLiteral("Connected accounts"), connectedCard()));
    blocks->addWidget(new SettingsBlock(QStringLiteral("Payouts"), payoutsCard()));
    blocks->addWidget(new SettingsBlock(QStringLiteral("Connect an app"), connectorsCard()));
    blocks->addWidget(new SettingsBlock(QStringLiteral("API-ready sites"), apiCard()));
    layout->addWidget(m_blocks);
    m_notice = new ThemedLabel(QString(), AppFonts::inter(12.5, QFont::Medium), Theme::success);
    m_notice->setWordWrap(true);
    layout->addWidget(m_notice);
    m_error = new ThemedLabel(QString(), AppFonts::inter(12.5), Theme::danger);
    m_error->setWordWrap(true);
    layout->addWidget(m_error);

    // syncFrame depends on the loading flag, the accounts and the connectors, so it is tied to the
    // signals of all three.
    connect(m_model, &AppsSettingsModel::loadingChanged, this, &AppsBody::syncFrame);
    connect(m_model, &AppsSettingsModel::accountsChanged, this, [this] {
        syncFrame();
        syncAccounts();
        syncConnectors(); // a connected app leaves the catalogue
    });
    connect(m_model, &AppsSettingsModel::payoutsChanged, this, &AppsBody::syncPayouts);
    connect(m_model, &AppsSettingsModel::connectorsChanged, this, [this] {
        syncFrame();
        syncConnectors();
    });
    connect(m_model, &AppsSettingsModel::connectorQueryChanged, this, &AppsBody::syncConnectors);
    // A change to the stored keys also reads the catalogue entries again, since the two lists
    // share a card and the model decides which entries are visible.
    connect(m_model, &AppsSettingsModel::apiKeysChanged, this, [this] {
        syncKeys();
        syncApis();
    });
    connect(m_model, &AppsSettingsModel::apiCatalogChanged, this, &AppsBody::syncApis);
    connect(m_model, &AppsSettingsModel::apiQueryChanged, this, &AppsBody::syncApis);
    connect(m_model, &AppsSettingsModel::busyChanged, this, &AppsBody::syncBusy);
    connect(m_model, &AppsSettingsModel::feedbackChanged, this, &AppsBody::syncFeedback);
    connect(m_model, &AppsSettingsModel::listErrorsChanged, this, &AppsBody::syncListErrors);
    // The model may already hold data when it is handed over, so everything is drawn once without
    // waiting for a signal. syncBusy is not needed here: the row builders apply the busy state to
    // the rows they make.
    syncFrame();
    syncAccounts();
    syncPayouts();
    syncConnectors();
    syncKeys();
    syncApis();
    syncFeedback();
    syncListErrors();
}

AppsBody::~AppsBody()
{
    // The rows are made from this body's lists, gone after this: none may be made any more,
    // and the model, which goes with the children, tells this body nothing.
    disconnect(m_model, nullptr, this, nullptr);
    // Deleting a child widget takes it off its parent, so the QWidget destructor does not delete
    // it a second time.
    for (WindowedColumn* list : {m_accountList, m_payoutList, m_connectorList, m_keyList, m_apiList})
        delete list;
}

void AppsBody::showAgent(const Agent& agent)
{
    // True for the first employee as well, when there is no earlier name to compare with.
    const bool renamed = !m_agent || m_agent->name != agent.name;
    m_agent = agent;
    // The returned task is not awaited; what it loads arrives through the model's signals.
    auto loading = m_model->load(agent);
    // The employee's name appears in the API description, and no model signal reports a change of
    // it, so it is refreshed here. m_agent has to be set before this call.
    if (renamed)
        syncApis();
}

QWidget* AppsBody::connectedCard()
{
    m_accountsEmpty = trailer(false);
    // The trailer's holder goes into the card, not the label alone, which would leave its divider
    // behind.
    return new SettingsCard({description(QStringLiteral("Connections for this employee \u2014 account-wide apps stay "
                                                          "available to every employee.")),
                             m_accountList, m_accountsEmpty->parentWidget()});
}

QWidget* AppsBody::payoutsCard()
{
    m_payoutsFailure = failureLine();
    // The title is provisional: syncPayouts swaps "Set up" for "Manage" once there is a payout
    // account.
    m_payoutsButton = new SettingsButtonRow(payoutsTitle(true, m_model->serviceHost()),
                                            QStringLiteral("Lemon Squeezy or Paddle store credentials"),
                                            QStringLiteral("arrow.up.right"));
    connect(m_payoutsButton, &QAbstractButton::clicked, this, [this] { openWeb(AppsSettingsModel::dashboardPath); });
    return new SettingsCard({description(QStringLiteral("Where payment links your employees create pay out.")),
                             m_payoutsFailure, m_payoutList, new OrvDivider, m_payoutsButton});
}

QWidget* AppsBody::connectorsCard()
{
    m_connectorsFailure = failureLine();
    // This line follows the search row and not a description, whose bottom margin would give the
    // gap, so it needs a top margin of its own.
    m_connectorsFailure->setContentsMargins(16, 11, 16, 11);
    m_connectorsTrailer = trailer(false);
    // The count of 0 stands until the first syncConnectors puts in the real one.
    m_connectorSearch = new AppsSearchRow(connectorPlaceholder(0), m_model->connectorQuery());
    // An edit only sets the model's query; the list is filtered when connectorQueryChanged comes
    // back and runs syncConnectors.
    connect(m_connectorSearch, &AppsSearchRow::edited, m_model, &AppsSettingsModel::setConnectorQuery);
    return new SettingsCard({m_connectorSearch, m_connectorsFailure, m_connectorList, m_connectorsTrailer->parentWidget()});
}

QWidget* AppsBody::apiCard()
{
    // Left empty here because the text needs the catalogue's size and the employee's name;
    // syncApis fills it.
    m_apiDescription = description(QString());
    m_keysFailure = failureLine();
    m_apiCatalogFailure = failureLine();
    m_apiCatalogFailure->setContentsMargins(16, 11, 16, 11);
    // This trailer only ever shows the overflow line, so its small font is fixed here, while the
    // connectors' trailer changes its look in syncConnectors.
    m_apiTrailer = trailer(true);
    m_apiSearch = new AppsSearchRow(QStringLiteral("Search services\u2026"), m_model->apiQuery());
    connect(m_apiSearch, &AppsSearchRow::edited, m_model, &AppsSettingsModel::setApiQuery);
    return new SettingsCard({m_apiDescription, m_keysFailure, m_keyList, new OrvDivider, m_apiSearch,
                             m_apiCatalogFailure, m_apiList, m_apiTrailer->parentWidget()});
}

QList<AppsListRow*> AppsBody::accountRows() const
{
    return rowsOf(m_accountList);
}

QList<AppsListRow*> AppsBody::payoutRows() const
{
    return rowsOf(m_payoutList);
}

QList<AppsListRow*> AppsBody::connectorRowsShown() const
{
    return rowsOf(m_connectorList);
}

QList<AppsListRow*> AppsBody::keyRows() const
{
    return rowsOf(m_keyList);
}

QList<AppsListRow*> AppsBody::apiRowsShown() const
{
    return rowsOf(m_apiList);
}

ThemedLabel* AppsBody::accountsEmptyLine() const
{
    return shownTrailer(m_accountsEmpty);
}

ThemedLabel* AppsBody::connectorsTrailer() const
{
    return shownTrailer(m_connectorsTrailer);
}

ThemedLabel* AppsBody::apiTrailer() const
{
    return shownTrailer(m_apiTrailer);
}

// The first match wins: a message that isn't empty is shown even for a healthy account, and may
// take two lines. A missing status counts as active. An unhealthy account with an empty message
// and the status "expired" reads "expired" in the danger colour.
AppsListRow::Line AppsBody::accountLine(const ConnectedAccount& account)
{
    const QFont font = AppFonts::inter(11);
    if (account.errorMessage && !account.errorMessage->isEmpty())
        return {*account.errorMessage, Theme::danger, font, 2};
    if (account.healthy() || !account.status)
        return {QStringLiteral("active"), Theme::textSecondary, font, 1};
    return {*account.status, Theme::danger, font, 1};
}

// A missing currency reads as "USD". An account in "eur" that is marked invalid gives "EUR · needs
// reconnect".
QString AppsBody::payoutLine(const PaymentAccount& payout)
{
    QString line = payout.currency ? payout.currency->toUpper() : QStringLiteral("USD");
    if (payout.isValid == false)
        line += QStringLiteral(" \u00B7 needs reconnect");
    return line;
}

QString AppsBody::payoutsTitle(bool none, const QString& host)
{
    return (none ? QStringLiteral("Set up payouts on ") : QStringLiteral("Manage payouts on ")) + host;
}

QString AppsBody::connectorKind(const Connector& connector)
{
    // Basic auth is asked first, so a connector that answers yes to both questions reads "login".
    // openConnectorSheet asks the same question to choose between the login and the key form.
    if (connector.isBasicAuth())
        return QStringLiteral("login");
    if (connector.isKeyAuth())
        return QStringLiteral("api key");
    return QStringLiteral("oauth");
}

// With the category "CRM" and neither login nor key auth this gives "CRM · oauth"; without a
// category, just "oauth".
QString AppsBody::connectorLine(const Connector& connector)
{
    if (!connector.category)
        return connectorKind(connector);
    return *connector.category + QStringLiteral(" \u00B7 ") + connectorKind(connector);
}

// Takes the number left out, not the total: 20 matches with 12 rows shown are passed as 8 and read
// "+8 more" and the search hint.
QString AppsBody::overflowText(qsizetype hidden)
{
    return QLatin1Char('+') + QString::number(hidden) + more;
}

QString AppsBody::connectorPlaceholder(qsizetype count)
{
    return QStringLiteral("Search ") + QString::number(count) + QStringLiteral(" connectors\u2026");
}

QString AppsBody::apiDescriptionText(qsizetype count, const QString& name)
{
    return QString::number(count) + QStringLiteral(" services ") + OutsideName::inText(name)
           + QStringLiteral(" can call directly \u2014 paste an API key to connect.");
}

QString AppsBody::connectorSheetTitle(const Connector& connector)
{
    return QStringLiteral("Connect ") + OutsideName::inText(connector.name);
}

QString AppsBody::connectorSheetHint(const Connector& connector)
{
    return connector.isBasicAuth() ? QStringLiteral("Password") : QStringLiteral("Paste an API key");
}

QString AppsBody::apiSheetTitle(const ExternalApiCatalogEntry& entry)
{
    return QStringLiteral("Connect ") + OutsideName::inText(entry.label);
}

QString AppsBody::apiSheetHint(const ExternalApiCatalogEntry& entry)
{
    return QStringLiteral("Paste your ") + OutsideName::inText(entry.label) + QStringLiteral(" API key");
}

AppsListRow* AppsBody::accountRow(const ConnectedAccount& account) const
{
    auto* row = new AppsListRow(AppsSettingsModel::accountName(account), accountLine(account), disconnectButton());
    // The account is captured by value, because m_accounts is replaced on the next sync while this
    // row may live on. The model is the connection's context, so the click handler goes when the
    // model does.
    connect(row->button(), &QAbstractButton::clicked, m_model,
            [model = m_model, account] { auto disconnecting = model->disconnect(account); });
    // Rows are also made while an action runs, as they come near the view, so each new one takes
    // the busy state here; syncBusy reaches only rows that exist already.
    applyBusy(row);
    return row;
}

// Has no button, which is why syncBusy can pass over the payout list.
AppsListRow* AppsBody::payoutRow(const PaymentAccount& payout) const
{
    return new AppsListRow(payout.title(),
                           AppsListRow::Line{payoutLine(payout), Theme::textFaint, AppFonts::mono(10.5), 1}, std::nullopt);
}

AppsListRow* AppsBody::connectorRow(const Connector& connector)
{
    const AppsListRow::Line line{connectorLine(connector), Theme::textFaint, AppFonts::inter(11), 1};
    if (!connector.isKeyAuth()) {
        auto* row = new AppsListRow(connector.name, line,
                                    AppsListRow::Button{QStringLiteral("Connect \u2197"),
                                                        AppFonts::inter(12, QFont::Medium), Theme::textSecondary});
        // Opening the web page doesn't go through a model action, so the button is marked for
        // applyBusy to leave alone. Without the mark syncBusy would disable it along with the
        // others.
        row->button()->setProperty(staysEnabled, true);
        connect(row->button(), &QAbstractButton::clicked, this, [this] { openWeb(AppsSettingsModel::dashboardPath); });
        return row;
    }
    auto* row = new AppsListRow(connector.name, line, connectButton());
    // Captures the connector by value, as the list it came from may be replaced before the click.
    connect(row->button(), &QAbstractButton::clicked, this, [this, connector] { openConnectorSheet(connector); });
    applyBusy(row);
    return row;
}

AppsListRow* AppsBody::keyRow(const ExternalApiKey& key) const
{
    const bool invalid = key.isValid == false;
    const AppsListRow::Line line = invalid
        ? AppsListRow::Line{QStringLiteral("invalid key"), Theme::danger, AppFonts::inter(11), 1}
        : AppsListRow::Line{QStringLiteral("connected"), Theme::success, AppFonts::inter(11), 1};
    auto* row = new AppsListRow(AppsSettingsModel::keyName(key), line, disconnectButton());
    connect(row->button(), &QAbstractButton::clicked, m_model,
            [model = m_model, key] { auto removing = model->disconnectApi(key); });
    applyBusy(row);
    return row;
}

AppsListRow* AppsBody::apiRow(const ExternalApiCatalogEntry& entry)
{
    // An empty summary is treated like a missing one, so the row has no second line at all instead
    // of a blank one.
    std::optional<AppsListRow::Line> summary;
    if (entry.summary && !entry.summary->isEmpty())
        summary = AppsListRow::Line{*entry.summary, Theme::textFaint, AppFonts::inter(11), 1};
    auto* row = new AppsListRow(entry.label, summary, connectButton());
    connect(row->button(), &QAbstractButton::clicked, this, [this, entry] { openApiSheet(entry); });
    applyBusy(row);
    return row;
}

void AppsBody::syncFrame()
{
    // The spinner needs all three: a reload that still has accounts or connectors to show keeps
    // the blocks on screen.
    const bool spinner = m_model->isLoading() && m_model->accounts().isEmpty() && m_model->connectors().isEmpty();
    m_loading->setVisible(spinner);
    m_blocks->setVisible(!spinner);
}

void AppsBody::syncAccounts()
{
    // The copy comes before setRows, since the column builds its rows from this member; in the
    // other order new identities would meet old items.
    m_accounts = m_model->accounts();
    m_accountList->setRows(KeyedRows::identities(m_accounts, [](const ConnectedAccount& a) { return a.id; }));
    showTrailer(m_accountsEmpty, m_accounts.isEmpty()
                                     ? std::optional<QString>(QStringLiteral("No accounts connected yet \u2014 pick one below."))
                                     : std::nullopt);
}

void AppsBody::syncPayouts()
{
    m_payouts = m_model->payouts();
    m_payoutList->setRows(KeyedRows::identities(m_payouts, [](const PaymentAccount& p) { return p.id; }));
    const QString title = payoutsTitle(m_payouts.isEmpty(), m_model->serviceHost());
    // The title is written only when it differs, which spares a repaint and layout on syncs that
    // change nothing in it.
    if (m_payoutsButton->titleLabel()->text() != title)
        m_payoutsButton->titleLabel()->setText(title);
}

void AppsBody::syncConnectors()
{
    m_connectorSearch->setPlaceholder(connectorPlaceholder(m_model->connectors().size()));
    // Text typed by the user is already equal to the query and is left alone; setting it again
    // would throw the cursor to the end in the middle of typing.
    if (m_connectorSearch->field()->text() != m_model->connectorQuery())
        m_connectorSearch->field()->setText(m_model->connectorQuery());
    const QList<Connector> visible = m_model->visibleConnectors();
    // Only the first twelve matches become rows, but the full list is kept for the count of those
    // left out.
    m_connectors = visible.mid(0, connectorRows);
    m_connectorList->setRows(KeyedRows::identities(m_connectors, [](const Connector& c) { return c.id; }));
    std::optional<QString> line;
    // Tells apart two reasons for an empty list: a catalogue that has entries but no match, and
    // one that has no entries yet.
    if (visible.isEmpty()) {
        // A failed catalogue read says so in its own line instead.
        if (!m_model->connectors().isEmpty())
            line = QStringLiteral("No connectors match your search.");
        else if (!m_model->connectorsError())
            line = QStringLiteral("Loading connectors\u2026");
    }
    // One label serves for both the message and the overflow line, so font and margins are set
    // again each time the text changes role.
    if (line) {
        m_connectorsTrailer->setFont(AppFonts::inter(12.5));
        m_connectorsTrailer->setContentsMargins(16, 13, 16, 13);
    } else if (visible.size() > connectorRows) {
        // 30 matches give 12 rows and "+18 more". From 1 to 12 matches no line is set, and
        // showTrailer hides the holder.
        line = overflowText(visible.size() - connectorRows);
        m_connectorsTrailer->setFont(AppFonts::inter(11.5));
        m_connectorsTrailer->setContentsMargins(16, 11, 16, 11);
    }
    showTrailer(m_connectorsTrailer, line);
}

void AppsBody::syncKeys()
{
    m_keys = m_model->apiKeys();
    m_keyList->setRows(KeyedRows::identities(m_keys, [](const ExternalApiKey& k) { return k.id; }));
}

void AppsBody::syncApis()
{
    // Before the first showAgent there is no employee, and the name is empty.
    const QString description = apiDescriptionText(m_model->apiCatalog().size(), m_agent ? m_agent->name : QString());
    if (m_apiDescription->text() != description)
        m_apiDescription->setText(description);
    if (m_apiSearch->field()->text() != m_model->apiQuery())
        m_apiSearch->field()->setText(m_model->apiQuery());
    const QList<ExternalApiCatalogEntry> visible = m_model->visibleApiEntries();
    m_apis = visible.mid(0, apiRows);
    // Catalogue entries are told apart by slug, where the other lists use an id.
    m_apiList->setRows(KeyedRows::identities(m_apis, [](const ExternalApiCatalogEntry& e) { return e.slug; }));
    // Exactly ten matches show no line; eleven show "+1 more". A search without a match leaves the
    // list empty with no message.
    showTrailer(m_apiTrailer, visible.size() > apiRows ? std::optional<QString>(overflowText(visible.size() - apiRows))
                                                       : std::nullopt);
}

void AppsBody::applyBusy(AppsListRow* row) const
{
    // Rows without a button, and buttons marked to stay enabled, are left as they are.
    if (SidebarTextButton* button = row->button(); button && !button->property(staysEnabled).toBool())
        button->setEnabled(!m_model->busy());
}

void AppsBody::syncBusy()
{
    // Goes over the live rows only. Rows made later read the model's busy state in their builder.
    for (const WindowedColumn* list : {m_accountList, m_connectorList, m_keyList, m_apiList})
        for (AppsListRow* row : rowsOf(list))
            applyBusy(row);
}

void AppsBody::syncFeedback()
{
    m_notice->setText(m_model->notice());
    // The notice counts as absent when empty, while the error is optional and shows whenever it
    // has a value.
    m_notice->setVisible(!m_model->notice().isEmpty());
    m_error->setText(m_model->error().value_or(QString()));
    m_error->setVisible(m_model->error().has_value());
}

void AppsBody::syncListErrors()
{
    showFailure(m_payoutsFailure, m_model->payoutsError());
    showFailure(m_keysFailure, m_model->apiKeysError());
    showFailure(m_connectorsFailure, m_model->connectorsError());
    showFailure(m_apiCatalogFailure, m_model->apiCatalogError());
    syncConnectors(); // a failed catalogue read stands in for "Loading connectors…"
}

void AppsBody::present(KeyEntrySheet* sheet)
{
    // Closes the earlier sheet first, so that one at most is open.
    if (m_sheet)
        m_sheet->reject();
    m_sheet = sheet;
    // open() returns at once, so the sheet can't live on the stack and deletes itself on closing.
    // m_sheet is a QPointer and turns null then, which keeps the check above valid.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

void AppsBody::openConnectorSheet(const Connector& connector)
{
    // The callbacks capture the model and a copy of the connector, not this body or a row, because
    // the row that was clicked may be gone by the time the user submits.
    AppsSettingsModel* model = m_model;
    // The callbacks hand back the model's own tasks, which hold what they need: a sheet closed
    // meanwhile leaves them running.
    present(new KeyEntrySheet(
        connectorSheetTitle(connector), connectorSheetHint(connector), connector.isBasicAuth(),
        [model, connector](QString secret) { return model->connect(connector, secret, std::nullopt, std::nullopt); },
        [model, connector](QString username, QString secret) {
            // A login leaves the key slot empty and passes the password last; the key callback
            // above does the reverse and leaves both login slots empty.
            return model->connect(connector, std::nullopt, username, secret);
        },
        this));
}

void AppsBody::openApiSheet(const ExternalApiCatalogEntry& entry)
{
    AppsSettingsModel* model = m_model;
    // These entries take a key and no user name, so the login flag is false and the login callback
    // is left empty.
    present(new KeyEntrySheet(apiSheetTitle(entry), apiSheetHint(entry), false,
                              [model, entry](QString secret) { return model->connectApi(entry, secret); }, {}, this));
}

void AppsBody::openWeb(const QString& path)
{
    m_model->openWeb(path);
}
