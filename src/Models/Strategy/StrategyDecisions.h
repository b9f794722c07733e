#pragma once

#include "Models/Strategy/StrategyGrowth.h"
#include "Models/Strategy/StrategyProof.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The structured decisions of a strategy version or a proposal. Each field reads on its own;
// the lists are read whole, so one element that does not read empties its list.
struct StrategyDecisions {
    // An open question and a cheap test that would answer it; two with the same question
    // are the same question.
    struct Unknown {
        QString question;
        QString cheapTest;

        static Unknown fromJson(const QJsonValue& value);
        bool operator==(const Unknown&) const = default;
    };

    struct Line {
        QString title;
        QString value;
        bool operator==(const Line&) const = default;
    };

    QString segment;
    QString reach;
    QString offer;
    QString price;
    QString wedge;
    std::optional<StrategyProof> proof;
    QStringList notDoing;
    QList<Unknown> unknowns;
    std::optional<StrategyGrowth> growth;

    // Nothing to show: the five texts have no characters (blanks count as something), and
    // there is no proof, growth, left-out item or open question.
    bool isEmpty() const;
    // The titled rows of the five texts that have a character, in their fixed order, values
    // as sent.
    QList<Line> lines() const;

    static StrategyDecisions fromJson(const QJsonValue& value);
    bool operator==(const StrategyDecisions&) const = default;
};
