// A message's option line, read once per message text and kept: what is kept must never
// outlive the text it was read from.

#include "Models/Transcript/BubbleText.h"
#include "Models/Transcript/MessageChoices.h"
#include "Models/Transcript/RecoveryChips.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

Q_DECLARE_METATYPE(ChatMessage)

namespace {

ChatMessage reply(const QString& content, const QString& metadata = {})
{
    QJsonObject json{{"id", 31}, {"role", "assistant"}, {"content", content}};
    if (!metadata.isEmpty())
        json.insert("metadata", QJsonDocument::fromJson(metadata.toUtf8()).object());
    return ChatMessage::fromJson(json);
}

} // namespace

class tst_MessageChoices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The same message (its identifier) read once, then changed in place: the answers and
    // the bubble's text follow the change, never the first reading.
    void aChangedMessageIsReadAgain_data()
    {
        QTest::addColumn<ChatMessage>("first");
        QTest::addColumn<ChatMessage>("changed");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("shown");
        QTest::newRow("answers edited") << reply("Which?\nOPTIONS: A | B") << reply("Which?\nOPTIONS: C | D")
                                        << QStringList{"C", "D"} << QStringLiteral("Which?");
        QTest::newRow("answer line removed") << reply("Which?\nOPTIONS: A | B") << reply("Which?")
                                             << QStringList() << QStringLiteral("Which?");
        QTest::newRow("answers from the metadata") << reply("Which?") << reply("Which?", R"({"choice_options":["E","F"]})")
                                                   << QStringList{"E", "F"} << QStringLiteral("Which?");
        QTest::newRow("parts replace the content")
            << reply("Which?\nOPTIONS: A | B") << reply("Which?\nOPTIONS: A | B", R"({"msg_parts":["One.","Two?\nOPTIONS: G | H"]})")
            << QStringList{"G", "H"} << QStringLiteral("One.\n\nTwo?");
    }
    void aChangedMessageIsReadAgain()
    {
        QFETCH(ChatMessage, first);
        QFETCH(ChatMessage, changed);
        QFETCH(QStringList, options);
        QFETCH(QString, shown);
        MessageChoices::clearCache();
        BubbleText::clearCache();
        // Read (and kept) as it first was.
        MessageChoices::of(first);
        BubbleText::of(first);

        const std::optional<ChatChoiceParse::Result> parsed = MessageChoices::of(changed);
        QCOMPARE(parsed ? parsed->options : QStringList(), options);
        QCOMPARE(BubbleText::of(changed).text, shown);
        DerivedRowsBox box;
        box.rendered = {changed};
        QStringList chips;
        for (const SoloChoiceChip& chip : RecoveryChips::soloChoiceChips(RecoveryChips::Chat{false, false, true}, box))
            chips.append(chip.label);
        QCOMPARE(chips, options);
    }
};

QTEST_GUILESS_MAIN(tst_MessageChoices)
#include "tst_MessageChoices.moc"
