#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

// The edits a model has under way on each of the sources it reads, so that a read which
// overlapped an edit of its source is not taken over what the edit left: the service may have
// answered the read before it saw the write (a panel shown again while a note's deletion is on
// its way would bring the note back). A read takes a snapshot when it starts and asks, once
// answered, whether its source was edited meanwhile; if so the source stays as the edit left it
// and the next read brings the rest. Marks may outlive the model (an edit runs to its end after
// its view goes). Main thread only.
template <typename Source>
class SourceEdits {
    struct Counts {
        int underWay = 0;
        std::uint64_t changes = 0; // each start and end of an edit
        bool operator==(const Counts&) const = default;
    };
    using State = std::map<Source, Counts>;

public:
    // Marks its source as edited while it lives.
    class Mark {
    public:
        Mark() = default;
        ~Mark() { release(); }
        Mark(Mark&& other) noexcept : m_state(std::move(other.m_state)), m_source(other.m_source) {}
        Mark& operator=(Mark&& other) noexcept
        {
            if (this != &other) {
                release();
                m_state = std::move(other.m_state);
                m_source = other.m_source;
            }
            return *this;
        }
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;

    private:
        friend class SourceEdits;
        Mark(std::shared_ptr<State> state, Source source) : m_state(std::move(state)), m_source(source)
        {
            Counts& counts = (*m_state)[m_source];
            ++counts.underWay;
            ++counts.changes;
        }
        void release()
        {
            if (const std::shared_ptr<State> state = std::exchange(m_state, nullptr)) {
                Counts& counts = (*state)[m_source];
                --counts.underWay;
                ++counts.changes;
            }
        }
        std::shared_ptr<State> m_state;
        Source m_source{};
    };

    // What was under way when a read started.
    class Snapshot {
        friend class SourceEdits;
        State m_at;
    };

    Mark begin(Source source) { return Mark(m_state, source); }
    Snapshot snapshot() const
    {
        Snapshot taken;
        taken.m_at = *m_state;
        return taken;
    }
    // Whether an edit of `source` was under way when the snapshot was taken, or started or ended
    // since.
    bool overlapped(const Snapshot& since, Source source) const
    {
        const auto now = m_state->find(source);
        const auto then = since.m_at.find(source);
        const Counts current = now == m_state->end() ? Counts{} : now->second;
        const Counts before = then == since.m_at.end() ? Counts{} : then->second;
        return before.underWay > 0 || current != before;
    }

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
