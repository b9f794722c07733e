#pragma once

#include <QHash>
#include <QString>

#include <utility>

// What was derived from each entry of a list, kept by the entry's identity beside the input it
// was derived from, so that reading the list again derives only the entries whose inputs
// changed. An input whose texts share their data with the kept one is recognised at the cost
// of a pointer comparison; an input read anew (a reply read again) is compared once and, when
// equal, takes the kept input's place while the derived value stays as it was: its texts keep
// sharing their data with what was shown before, so what is shown compares equal at once too.
// Entries not asked for in a pass are let go when it ends. Two entries of one identity are
// told apart by their order. One thread only.
template <class Input, class Derived>
class EntryMemo {
    struct Entry {
        Input input;
        Derived derived;
    };

public:
    // One reading of the list.
    class Pass {
    public:
        explicit Pass(EntryMemo& memo) : m_memo(memo) {}
        ~Pass() { m_memo.m_entries = std::move(m_kept); }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

        // What `derive(input)` gives, derived now only when the entry is new or its input changed.
        template <class Derive>
        Derived get(const QString& identity, const Input& input, Derive&& derive)
        {
            const int nth = m_seen[identity]++;
            const QString key = nth ? identity + QChar(0) + QString::number(nth) : identity;
            Entry entry;
            if (auto it = m_memo.m_entries.find(key); it != m_memo.m_entries.end() && it->input == input) {
                entry = std::move(*it);
                entry.input = input;
            } else {
                entry = Entry{input, derive(input)};
                ++m_memo.m_derivations;
            }
            Derived value = entry.derived;
            m_kept.insert(key, std::move(entry));
            return value;
        }

    private:
        EntryMemo& m_memo;
        QHash<QString, int> m_seen;
        QHash<QString, Entry> m_kept;
    };

    // How many values were derived since the memo was made.
    qint64 derivations() const { return m_derivations; }

private:
    QHash<QString, Entry> m_entries;
    qint64 m_derivations = 0;
};
