#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>

#include <exception>

namespace Json {

// The elements of an array in a reply, handed out one at a time: those of an array already
// parsed, or those of an array that stands in a reply's bytes, where each element is parsed
// only when its turn comes and let go after it (a long list is never parsed whole beside
// what is read from it).
class Elements {
public:
    // An element in the bytes is not JSON: the reply is for the whole parse to refuse.
    struct NotJson : std::exception {
        const char* what() const noexcept override { return "an element of the reply is not JSON"; }
    };

    explicit Elements(QJsonArray array) : m_array(std::move(array)), m_count(m_array.size()) {}
    // The `count` elements of the array at [begin, end) of `body`, brackets included, whose
    // outline (brackets, commas) was checked.
    Elements(QByteArray body, qsizetype begin, qsizetype end, qsizetype count)
        : m_body(std::move(body)), m_begin(begin), m_end(end), m_count(count), m_inBytes(true)
    {
    }

    qsizetype size() const { return m_count; }

    // Calls visit(const QJsonValue&) with each element in order. Throws NotJson.
    template <class Visit>
    void forEach(Visit&& visit) const
    {
        qsizetype at = 0;
        QJsonValue element;
        while (next(at, element))
            visit(std::as_const(element));
    }

    // Whether every element is JSON (each is parsed and let go).
    bool allJson() const;

private:
    // The element after `at` (0 before the first) into `out`; false past the last.
    bool next(qsizetype& at, QJsonValue& out) const;

    QJsonArray m_array;
    QByteArray m_body;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    qsizetype m_count = 0;
    bool m_inBytes = false;
};

} // namespace Json
