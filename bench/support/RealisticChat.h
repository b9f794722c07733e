#pragma once

// What employees write and what a busy chat holds, for the benchmarks: the same texts and
// the same messages in every run (a fixed generator).
//  - `RealisticText` makes the replies: reports citing sources, lists with emoji and bold
//    labels, tables, code, long prose, glued lists and goal markers, reports in Russian;
//  - `stepOrCard` makes the other messages of a turn: steps (grouped by turn, by actor or as
//    collaboration events), replies, artifacts and media, spend lines, notices, alerts,
//    approvals, a blank reply and a delivery echo;
//  - `realisticChat` puts them together: turns opened by the owner, worked through in steps
//    and cards and answered with one of the texts.
#include "Core/Foundation/JSONValue.h"
#include "Models/Chat/ChatMessage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <iterator>

namespace RealisticChat {

// A small deterministic generator.
class Dice {
public:
    explicit Dice(quint32 seed = 20250304u) : m_state(seed) {}
    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    int below(int n) { return int(next() % quint32(n)); }
    QString pick(const QStringList& list) { return list[below(int(list.size()))]; }

private:
    quint32 m_state;
};

namespace Words {
inline const QStringList companies{QStringLiteral("Northwind"), QStringLiteral("Contoso"), QStringLiteral("Fabrikam"),
                                   QStringLiteral("Tailspin"),  QStringLiteral("Wingtip"), QStringLiteral("Adventure Works"),
                                   QStringLiteral("Litware"),   QStringLiteral("Proseware")};
inline const QStringList people{QStringLiteral("Dana"), QStringLiteral("Miguel"), QStringLiteral("Priya"),
                                QStringLiteral("Olga"), QStringLiteral("Kenji"),  QStringLiteral("Amara")};
inline const QStringList emoji{QStringLiteral("✅"), QStringLiteral("🔥"), QStringLiteral("📌"),
                               QStringLiteral("⚠️"), QStringLiteral("💡"), QStringLiteral("📈")};
inline const QStringList sentences{
    QStringLiteral("I compared the offers line by line and checked the delivery terms against last quarter's orders."),
    QStringLiteral("The cheapest option looks good on paper, but its lead time would push the launch by two weeks."),
    QStringLiteral("Their support team answered within an hour, which matters for a store that runs on weekends."),
    QStringLiteral("I would keep the current supplier for the core range and test the new one on accessories."),
    QStringLiteral("Prices include shipping to the warehouse; customs fees are not in the numbers yet."),
    QStringLiteral("If you agree, I will draft the purchase order today and send it to finance for approval."),
    QStringLiteral("Two reviews mention late deliveries in December, e.g. during the holiday peak, so I asked them about capacity."),
    QStringLiteral("The contract renews automatically unless we cancel thirty days before the end of the term."),
};
} // namespace Words

namespace RealisticText {

inline QString prose(Dice& dice, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(dice.pick(Words::sentences));
    return out.join(u' ');
}

inline QString url(Dice& dice)
{
    return QStringLiteral("https://www.%1.example/%2/%3")
        .arg(dice.pick(Words::companies).toLower().remove(u' '))
        .arg(dice.below(2) ? QStringLiteral("pricing") : QStringLiteral("news"))
        .arg(dice.below(9000) + 1000);
}

inline QString reportWithSources(Dice& dice)
{
    QString text = QStringLiteral("## Supplier comparison\n\nHere is what I found about the offers you asked for.\n\n");
    const int n = 3 + dice.below(4);
    for (int i = 1; i <= n; ++i) {
        text += QStringLiteral("%1. **%2** — %3-day shipping, %4% off above %5 units\n")
                    .arg(i)
                    .arg(dice.pick(Words::companies))
                    .arg(dice.below(10) + 1)
                    .arg(dice.below(15) + 3)
                    .arg((dice.below(9) + 1) * 100);
        text += QStringLiteral("   Source: [%1 price list](%2)\n").arg(dice.pick(Words::companies), url(dice));
    }
    text += QStringLiteral("\n") + prose(dice, 2)
        + QStringLiteral("\n\nSources: [Market overview](%1), %2\n").arg(url(dice), url(dice));
    return text;
}

inline QString dailyList(Dice& dice)
{
    QString text = QStringLiteral("Here's what I did today:\n\n");
    const int n = 4 + dice.below(5);
    for (int i = 0; i < n; ++i) {
        text += QStringLiteral("- %1 **%2** — %3\n")
                    .arg(dice.pick(Words::emoji), dice.pick(Words::companies), dice.pick(Words::sentences));
        if (dice.below(3) == 0)
            text += QStringLiteral("  - follow-up with %1 on %2\n").arg(dice.pick(Words::people), QStringLiteral("Tuesday"));
    }
    text += QStringLiteral("\nNext: call %1 about the **renewal** and send the *summary*.").arg(dice.pick(Words::people));
    return text;
}

inline QString table(Dice& dice)
{
    QString text =
        QStringLiteral("Prices for the **%1** range:\n\n| Supplier | Unit price | Lead time | Rating |\n|---|---:|:---:|---|\n")
            .arg(dice.pick(Words::companies));
    const int n = 5 + dice.below(8);
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("| %1 | $%2.%3 | %4 days | %5 |\n")
                    .arg(dice.pick(Words::companies))
                    .arg(dice.below(20) + 1)
                    .arg(dice.below(90) + 10)
                    .arg(dice.below(14) + 1)
                    .arg(QString(dice.below(5) + 1, u'★'));
    text += QStringLiteral("\nThe cheapest is not the fastest; see the notes below.");
    return text;
}

inline QString codeAnswer(Dice& dice)
{
    QString text = QStringLiteral("I wrote a small script that merges the two exports:\n\n```python\nimport csv\n\n");
    const int n = 8 + dice.below(10);
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("rows_%1 = [r for r in csv.DictReader(open('export_%1.csv')) if r['status'] == 'paid']\n")
                    .arg(i);
    text += QStringLiteral("```\n\nRun it with `python merge.py` in the folder with the exports. ") + prose(dice, 1);
    return text;
}

inline QString longProse(Dice& dice)
{
    QString text;
    const int paragraphs = 2 + dice.below(4);
    for (int i = 0; i < paragraphs; ++i)
        text += prose(dice, 3 + dice.below(6)) + QStringLiteral("\n\n");
    return text + prose(dice, 6);
}

inline QString gluedAndGoals(Dice& dice)
{
    QString text = QStringLiteral("GOAL_OUTPUT_COUNT: 3\nGOAL_ITEM 1: Call %1 about the quote\nGOAL_ITEM 2: Send the %2 "
                                  "contract\nGOAL_ITEM 3: Book the venue\n\n")
                       .arg(dice.pick(Words::people), dice.pick(Words::companies));
    text += QStringLiteral("Plan for tomorrow: 1. Call %1 2) Send the quote to %2 3. Review the ** draft ** together\n\n")
                .arg(dice.pick(Words::people), dice.pick(Words::companies));
    text += QStringLiteral("**1.** First point\n🔥 2. Second point\n3.   Third point\n");
    return text;
}

inline QString russianReport(Dice& dice)
{
    QString text = QStringLiteral("### Итоги недели\n\n");
    const int n = 3 + dice.below(3);
    for (int i = 1; i <= n; ++i)
        text += QStringLiteral("%1. **Продажи %2** — рост на %3%, в т.ч. новые клиенты\nИсточник: [CRM](%4)\n\n")
                    .arg(i)
                    .arg(dice.pick(Words::companies))
                    .arg(dice.below(30) + 1)
                    .arg(url(dice));
    text += QStringLiteral("> Важно: цены растут с 1 июля.\n\nИсточники: %1 — %2").arg(dice.pick(Words::companies), url(dice));
    return text;
}

using Maker = QString (*)(Dice&);
inline constexpr Maker makers[] = {reportWithSources, dailyList, table, codeAnswer, longProse, gluedAndGoals, russianReport};

// One text of a kind drawn from the dice.
inline QString any(Dice& dice)
{
    return makers[dice.below(int(std::size(makers)))](dice);
}

} // namespace RealisticText

inline JSONObject metadata(const QString& singleQuoted)
{
    QByteArray text = singleQuoted.toUtf8();
    text.replace('\'', '"');
    return *JSONValue::parse(text).objectValue();
}

inline ChatMessage message(qint64 id, const char* role, const QString& content, const QString& meta = {})
{
    ChatMessage m;
    m.id = id;
    m.role = QString::fromLatin1(role);
    m.content = content;
    if (!meta.isEmpty())
        m.metadata.raw = metadata(meta);
    m.createdAt = QStringLiteral("2025-03-04T10:%1:00Z").arg(id % 60, 2, 10, QLatin1Char('0'));
    return m;
}

// One message of the running turn `turn`, of a kind drawn from `pick` (0..15): steps
// (0-4: grouped by turn, by actor or as collaboration events), short replies (5-6), a task
// report (7), an artifact (8), media (9), a spend line (10), a notice (11), an alert (12),
// an approval (13), a blank reply (14) and a delivery echo (15, hidden).
inline ChatMessage stepOrCard(qint64 id, int turn, int pick)
{
    const QString work = QStringLiteral("'work_kind':'chat_turn','work_id':'turn-%1'").arg(turn);
    const QString number = QString::number(id);
    switch (pick) {
    case 0:
    case 1:
        return message(id, "step", QStringLiteral("Searching the web for suppliers ") + number,
                       QStringLiteral("{%1,'tool':'web_search','status':'running','from':'ana',"
                                      "'args':{'query':'bulk packaging %2'}}")
                           .arg(work, number));
    case 2:
        return message(id, "step",
                       QStringLiteral("Fetched https://www.northwind.example/pricing and https://contoso.example/a/%1.")
                           .arg(number),
                       QStringLiteral("{%1,'tool':'fetch_page','status':'done','from':'ana'}").arg(work));
    case 3:
        return message(id, "step", QStringLiteral("Reading the brief"),
                       QStringLiteral("{'tool':'read_file','status':'done','from':'%1'}")
                           .arg(turn % 2 ? QStringLiteral("ben") : QStringLiteral("ana")));
    case 4:
        return message(id, "step", QStringLiteral("ana -> ben: please check the numbers ") + number,
                       QStringLiteral("{%1,'tool':'delegate_task','status':'done','delegate_to':'ben'}").arg(work));
    case 5:
    case 6:
        return message(id, "assistant",
                       QStringLiteral("Here is what I found about the suppliers you asked for (%1). The first ships "
                                      "within two days; the second is cheaper but slower.")
                           .arg(number),
                       QStringLiteral("{%1,'member_handle':'ana'}").arg(work));
    case 7:
        return message(id, "assistant",
                       QStringLiteral("## Comparison %1\n\n1. Northwind: 2-day shipping\n2. Contoso: cheaper\n\n"
                                      "Sources: supplier sites\n\nOPTIONS: Call Northwind | Call Contoso")
                           .arg(number),
                       QStringLiteral("{%1,'kind':'task_report'}").arg(work));
    case 8:
        return message(id, "assistant", QStringLiteral("The sheet is ready."),
                       QStringLiteral("{'document':{'filename':'Sheet %1.xlsx','url':'https://files.example.com/d/%1'}}")
                           .arg(number));
    case 9:
        return message(id, "assistant", QStringLiteral("Mock-up"),
                       QStringLiteral("{'image':{'url':'https://files.example.com/i/%1.png','name':'Mock-up'}}").arg(number));
    case 10:
        return message(id, "assistant", QString(),
                       QStringLiteral("{%1,'kind':'turn_spend','cost_usd':0.0%2}").arg(work).arg(id % 97 + 1));
    case 11:
        return message(id, "assistant", QStringLiteral("Lesson noted for the team."), QStringLiteral("{'kind':'team_lesson'}"));
    case 12:
        return message(id, "step", QStringLiteral("Posting to LinkedIn"),
                       QStringLiteral("{'tool':'linkedin_post','status':'failed','error':'403 Forbidden'}"));
    case 13:
        return message(id, "step", QStringLiteral("Hire a bookkeeper"),
                       QStringLiteral("{'kind':'approval_request','status':'pending'}"));
    case 14:
        return message(id, "assistant", QStringLiteral("  \t "));
    default:
        return message(id, "step", QStringLiteral("Delivered"), QStringLiteral("{'tool':'reply_in_chat','status':'done'}"));
    }
}

// `count` messages in turns: the owner asks (now and then at length or in Russian), the
// employee works through a few steps, now and then with an artifact, a notice, an alert or
// an approval, answers with one of the realistic texts (a task report one time in four)
// and the turn's spend line follows.
inline QList<ChatMessage> realisticChat(int count, quint32 seed = 20250304u, qint64 firstId = 1)
{
    Dice dice(seed);
    QList<ChatMessage> out;
    out.reserve(count);
    qint64 id = firstId;
    int turn = 0;
    const auto add = [&](ChatMessage m) {
        if (out.size() < count)
            out.append(std::move(m));
    };
    while (out.size() < count) {
        ++turn;
        const int ask = dice.below(10);
        add(message(id++, "user",
                    ask == 0   ? RealisticText::longProse(dice)
                    : ask == 1 ? QStringLiteral("Сравни поставщиков %1 и %2, пожалуйста.")
                                     .arg(dice.pick(Words::companies), dice.pick(Words::companies))
                               : QStringLiteral("Which supplier should I call first about the %1 order? #%2")
                                     .arg(dice.pick(Words::companies))
                                     .arg(turn)));
        for (int k = dice.below(6); k > 0; --k)
            add(stepOrCard(id++, turn, dice.below(5)));
        switch (dice.below(12)) {
        case 0: add(stepOrCard(id++, turn, 8)); break;
        case 1: add(stepOrCard(id++, turn, 9)); break;
        case 2: add(stepOrCard(id++, turn, 11)); break;
        case 3: add(stepOrCard(id++, turn, 12)); break;
        case 4: add(stepOrCard(id++, turn, 13)); break;
        default: break;
        }
        const QString work = QStringLiteral("'work_kind':'chat_turn','work_id':'turn-%1'").arg(turn);
        add(message(id++, "assistant", RealisticText::any(dice),
                    dice.below(4) == 0 ? QStringLiteral("{%1,'kind':'task_report'}").arg(work)
                                       : QStringLiteral("{%1}").arg(work)));
        add(stepOrCard(id++, turn, 10));
    }
    return out;
}

} // namespace RealisticChat
