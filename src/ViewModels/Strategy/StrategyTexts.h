#pragma once

#include "Models/Strategy/ProjectStrategyProposal.h"
#include "Models/Strategy/ProjectStrategyVersion.h"
#include "Models/Strategy/StrategyGrowth.h"

#include <QString>

// What the Strategy tab writes about a strategy, one function per text.
namespace StrategyTexts {

inline const QString signInText = QStringLiteral("Sign in from the main window first.");
inline const QString loadFallback = QStringLiteral("Could not load the strategy");
inline const QString acceptFallback = QStringLiteral("Could not accept this proposal");
inline const QString dismissFallback = QStringLiteral("Could not dismiss this proposal");
inline const QString waitingTitle = QStringLiteral("WAITING FOR YOU");
inline const QString newFocusTitle = QStringLiteral("New focus");
inline const QString proposedDocumentTitle = QStringLiteral("What it would say");
inline const QString documentTitle = QStringLiteral("Full document");
inline const QString originNote = QStringLiteral("from a proposal you accepted");
inline const QString proofTitle = QStringLiteral("How we will know it worked");
inline const QString growthTitle = QStringLiteral("Where we are going");
inline const QString notDoingTitle = QStringLiteral("NOT DOING THIS PERIOD");
inline const QString unknownsTitle = QStringLiteral("STILL UNKNOWN");
inline const QString emptyTitle = QStringLiteral("No strategy yet");
inline const QString emptyText = QStringLiteral(
    "A strategy is the decisions the project runs on: who you take first, what you offer them, at what "
    "price, and how you will know it worked. Build one on the web \u2014 the app shows it here and lets you "
    "decide on changes.");

// A figure: whole digits within the 64-bit range, else two decimals ("7", "7.50").
QString number(double value);
// The goal: "N paying customers" and "N <currency>" (trimmed) for the figures above 0, joined
// by " · ", or "growth target"; then " in N months" for 1 month or more.
QString growthLine(const StrategyGrowth& growth, const StrategyGrowth::Target& target);
// "Now: not known yet", or today's customers and revenue with the source tag, as they are.
QString todayLine(const StrategyGrowth& growth);
// "STRATEGY v3".
QString versionTitle(const ProjectStrategyVersion& version);
// "v2" and "accepted" or "saved by you", for a row of the earlier versions.
QString rowVersion(const ProjectStrategyVersion& version);
QString rowOrigin(const ProjectStrategyVersion& version);
// "EARLIER VERSIONS (N)", N the versions after the first.
QString historyTitle(qsizetype historyCount);
// "based on v3".
QString basedOn(const ProjectStrategyProposal& proposal);
// The two answers' labels, with their busy forms while that answer runs.
QString acceptTitle(const QString& busy);
QString dismissTitle(const QString& busy);

} // namespace StrategyTexts
