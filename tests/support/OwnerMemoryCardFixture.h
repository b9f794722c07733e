#pragma once

#include "PendingOutcome.h"
#include "TranscriptFixtures.h"
#include "Views/Cards/OwnerMemoryChoiceCard.h"

#include <QAbstractButton>
#include <QTest>

#include <memory>
#include <type_traits>

// What the tests of the owner-memory card views share: the view of a record written as
// metadata with single quotes ({'kind':'memory_write'}), laid out at the test's width and
// shown, whose request is a PendingOutcome the test settles (with the choice pressed, for
// the cards that offer choices).
template <class View, class Record>
class OwnerMemoryCardFixture {
public:
    explicit OwnerMemoryCardFixture(int width) : m_width(width) {}

    PendingOutcome pending;

    // Before each test function: no request seen yet.
    void reset()
    {
        pending.calls = 0;
        pending.choices.clear();
    }

    static Record record(const QString& metadata) { return *Record::from(MessageMetadata{Fixtures::json(metadata)}); }

    std::unique_ptr<View> make(const QString& metadata)
    {
        std::unique_ptr<View> card;
        if constexpr (std::is_base_of_v<OwnerMemoryChoiceCard, View>)
            card = std::make_unique<View>(record(metadata),
                                          [this](QString choice) { return pending.call(std::move(choice)); });
        else
            card = std::make_unique<View>(record(metadata), [this] { return pending.call(); });
        card->resize(m_width, card->heightForWidth(m_width));
        card->show();
        return card;
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }

private:
    int m_width;
};
