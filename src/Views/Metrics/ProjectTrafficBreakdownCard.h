#pragma once

#include "ViewModels/Metrics/TrafficBreakdownSection.h"
#include "Views/Metrics/MetricsCard.h"

#include <QList>

class ThemedLabel;

// The Metrics tab's "Where visitors came from": campaigns (with the note on leads and orders
// when some campaign brought any), referrers, pages and countries, each at most six rows of a
// label shortened in the middle, its count and its share. Shows what it is given; no controls.
class ProjectTrafficBreakdownCard : public MetricsCard {
    Q_OBJECT
public:
    explicit ProjectTrafficBreakdownCard(const ProjectTrafficBreakdowns& breakdowns, QWidget* parent = nullptr);

    const QList<TrafficBreakdownSection>& sections() const { return m_sections; }
    // The section titles as shown, in order.
    QStringList shownTitles() const;
    ThemedLabel* noteLabel() const { return m_note; }

private:
    QList<TrafficBreakdownSection> m_sections;
    QStringList m_titles;
    ThemedLabel* m_note = nullptr;
};
