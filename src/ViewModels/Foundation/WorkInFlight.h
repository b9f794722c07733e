#pragma once

#include <QObject>
#include <QPointer>

#include <utility>

// The writes of an owner (a screen's model) that are still on their way: each takes a hold for
// as long as it runs, so whoever keeps the owner (a store of screens, the application before it
// quits) knows not to let it go before they end. Main thread only.
class WorkInFlight : public QObject {
    Q_OBJECT
public:
    // Counts while it lives; moved, the count moves with it. A hold outliving its counter counts
    // nothing.
    class Hold {
    public:
        Hold() = default;
        ~Hold() { release(); }
        Hold(Hold&& other) noexcept : m_owner(std::exchange(other.m_owner, nullptr)) {}
        Hold& operator=(Hold&& other) noexcept
        {
            if (this != &other) {
                release();
                m_owner = std::exchange(other.m_owner, nullptr);
            }
            return *this;
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        bool holds() const { return !m_owner.isNull(); }

    private:
        friend class WorkInFlight;
        explicit Hold(WorkInFlight* owner) : m_owner(owner) {}
        void release()
        {
            if (WorkInFlight* owner = std::exchange(m_owner, nullptr))
                owner->drop();
        }
        QPointer<WorkInFlight> m_owner;
    };

    using QObject::QObject;

    Hold hold()
    {
        if (m_count++ == 0)
            Q_EMIT changed();
        return Hold(this);
    }
    // Holds `hold` while `busy`, lets it go otherwise: for a model that says whether a write of
    // its own runs.
    void follow(Hold& hold, bool busy)
    {
        if (busy && !hold.holds())
            hold = this->hold();
        else if (!busy)
            hold = Hold();
    }
    bool any() const { return m_count > 0; }
    // A hold on `work`, or one that counts nothing without it.
    static Hold holdOn(WorkInFlight* work) { return work ? work->hold() : Hold(); }

Q_SIGNALS:
    // The first hold was taken, or the last one let go.
    void changed();

private:
    void drop()
    {
        if (--m_count == 0)
            Q_EMIT changed();
    }

    int m_count = 0;
};
