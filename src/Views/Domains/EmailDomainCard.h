#pragma once

#include "Models/Domains/EmailDomain.h"

#include <QList>
#include <QWidget>

#include <functional>

class CardButton;
class DnsRecordRow;
class ThemedLabel;

// One sending domain: a dot (success once verified, else warning), its name and, while its own
// check or removal runs, a small spinner; its status line; while it is not verified and has
// records, the "DNS records to add (N)" disclosure with one row per record when unfolded; and
// its actions ("Check DNS" until verified, "Remove"), both disabled while any operation of the
// page runs. Its texts can be selected. The card shows one state; a changed state is a new card
// (only the lock changes in place).
class EmailDomainCard : public QWidget {
    Q_OBJECT
public:
    struct State {
        EmailDomain domain;
        bool open = false;     // the DNS records
        bool busy = false; // this domain's check or removal runs
        bool operator==(const State&) const = default;
    };
    struct Actions {
        std::function<void()> toggleRecords;
        std::function<void()> check;
        std::function<void()> remove;
    };

    EmailDomainCard(State state, const Actions& actions, QWidget* parent = nullptr);

    // Some operation of the page runs: "Check DNS" and "Remove" stand disabled. Changes the
    // buttons only; the card stays.
    void setLocked(bool locked);

    const State& state() const { return m_state; }
    QWidget* dot() const { return m_dot; }
    ThemedLabel* statusLine() const { return m_status; }
    // Null unless shown.
    QWidget* busyMark() const { return m_busy; }
    CardButton* recordsToggle() const { return m_toggle; }
    CardButton* checkButton() const { return m_check; }
    CardButton* removeButton() const { return m_remove; }
    QList<DnsRecordRow*> recordRows() const { return m_rows; }

private:
    State m_state;
    QWidget* m_dot;
    ThemedLabel* m_status;
    QWidget* m_busy = nullptr;
    CardButton* m_toggle = nullptr;
    CardButton* m_check = nullptr;
    CardButton* m_remove;
    QList<DnsRecordRow*> m_rows;
};
