#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class CardButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SiteDomain;
class SiteDomainCard;
class SiteDomainsModel;
class SymbolButton;
class ThemedLabel;
class ThemedSpinner;

// The owner's connected domains: a toolbar ("Connect a domain", a spinner while a list loads,
// refresh), then the sign-in hint, a centred spinner before the first list, the empty text or
// one card per domain, and the page's one error line. The first showing loads the lists.
// Cards are kept by domain: a change remakes only the cards whose domain, hosts, open records
// or busy mark changed, so focus and the scroll position stay.
class SiteDomainsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr auto signInText = "Sign in from the main window first.";
    static constexpr auto emptyText =
        "Sites your employees publish live on a service address. Connect your own domain to put them on it.";

    explicit SiteDomainsPanel(SiteDomainsModel& model, QWidget* parent = nullptr);

    CardButton* connectButton() const { return m_connect; }
    SymbolButton* refreshButton() const { return m_refresh; }
    ThemedSpinner* toolbarSpinner() const { return m_toolbarSpinner; }
    // What the content shows now: the placeholder, the spinner or the cards.
    QWidget* shownContent() const;
    QWidget* placeholderPage() const { return m_placeholderPage; }
    ThemedLabel* placeholder() const { return m_placeholder; }
    QWidget* centredSpinner() const { return m_spinnerPage; }
    QList<SiteDomainCard*> cards() const;
    SiteDomainCard* cardFor(const QString& domainID) const { return m_cards.value(domainID); }
    ThemedLabel* errorLine() const { return m_error; }
    // The sheet on screen, if any (tests).
    QWidget* openSheet() const { return m_sheet; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    void syncCards();
    void openConnectSheet();
    void openAttachSheet(const SiteDomain& domain);

    SiteDomainsModel& m_model;
    CardButton* m_connect;
    ThemedSpinner* m_toolbarSpinner;
    SymbolButton* m_refresh;
    QStackedWidget* m_content;
    QWidget* m_placeholderPage;
    ThemedLabel* m_placeholder;
    QWidget* m_spinnerPage;
    QScrollArea* m_scroll;
    QVBoxLayout* m_cardColumn;
    QHash<QString, SiteDomainCard*> m_cards;
    ThemedLabel* m_error;
    QPointer<QWidget> m_sheet;
    bool m_loadedOnce = false;
};
