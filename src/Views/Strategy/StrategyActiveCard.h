#pragma once

#include "Models/Strategy/ProjectStrategyVersion.h"
#include "Views/Strategy/StrategySurface.h"

class StrategyDisclosure;
class ThemedLabel;
class ThemedSpinner;

// The version in force: "STRATEGY vN" with where it came from and a small spinner while the
// tab reads again, the focus line, the decisions, the rationale and the full document behind
// its disclosure. Every text can be selected.
class StrategyActiveCard : public StrategySurface {
    Q_OBJECT
public:
    explicit StrategyActiveCard(const ProjectStrategyVersion& version, QWidget* parent = nullptr);

    void setLoading(bool loading);
    // The document's disclosure follows the tab's one flag.
    void setDocumentShown(bool shown);
    StrategyDisclosure* document() const { return m_document; }
    ThemedLabel* title() const { return m_title; }
    ThemedLabel* origin() const { return m_origin; }

Q_SIGNALS:
    void documentToggled(bool shown);

private:
    ThemedLabel* m_title;
    ThemedLabel* m_origin = nullptr;
    ThemedSpinner* m_spinner;
    StrategyDisclosure* m_document = nullptr;
};
