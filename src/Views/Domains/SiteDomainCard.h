#pragma once

#include "Models/Domains/SiteDomain.h"
#include "Models/Domains/SiteHostname.h"

#include <QList>
#include <QWidget>

#include <functional>

class CardButton;
class SiteDnsRecordsBlock;
class ThemedLabel;

// One connected domain: a dot (success once validated, else warning), its name and what it
// covers, its state line, the certificate's error and the service's DNS note, the records
// still to add (while unvalidated), the hosts pointed at sites, and its actions. All its text
// can be selected. The card shows one state; a changed state is a new card.
class SiteDomainCard : public QWidget {
    Q_OBJECT
public:
    struct State {
        SiteDomain domain;
        QList<SiteHostname> hosts;
        bool open = false; // the DNS records block
        bool busy = false; // a check or a removal of this domain runs
        bool operator==(const State&) const = default;
    };
    struct Actions {
        std::function<void()> toggleRecords;
        std::function<void()> check;
        std::function<void()> pointSite;
        std::function<void()> remove;
        std::function<void(const SiteHostname&)> unlink;
    };

    SiteDomainCard(State state, const Actions& actions, QWidget* parent = nullptr);

    const State& state() const { return m_state; }
    ThemedLabel* statusLine() const { return m_status; }
    QWidget* busyMark() const { return m_busy; }
    // Null when the card has no such button or block.
    CardButton* checkButton() const { return m_check; }
    CardButton* pointButton() const { return m_point; }
    CardButton* removeButton() const { return m_remove; }
    SiteDnsRecordsBlock* recordsBlock() const { return m_records; }
    QList<CardButton*> unlinkButtons() const { return m_unlinks; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    State m_state;
    ThemedLabel* m_status;
    QWidget* m_busy = nullptr;
    CardButton* m_check = nullptr;
    CardButton* m_point = nullptr;
    CardButton* m_remove;
    SiteDnsRecordsBlock* m_records = nullptr;
    QList<CardButton*> m_unlinks;
};
