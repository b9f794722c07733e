#pragma once

#include "ViewModels/Channels/BrowseTrailLine.h"
#include "ViewModels/Channels/ChatConnectionsModel.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class AlertBox;
class QAbstractButton;
class QLineEdit;
class QVBoxLayout;
class ServiceLoginRow;
class SettingsPanel;
class ThemedLabel;

// The Services panel of an employee's chat header (410 by 570 points): the online services the
// employee can be signed in to inside its cloud browser. The four first services always show;
// under "MORE" and "Search services" the further fourteen that match the search; below them
// "WHERE <NAME> HAS BEEN", the last pages the browser visited, each opening in the user's web
// browser. The model's last failure shows in a strip at the bottom that does not scroll.
//
// A click on a service hands it to the connections model, which either opens its sign-in or,
// when the cloud browser must change engines first, asks: the question "Switch cloud browser?"
// opens over the main window, the popover stepping aside meanwhile and coming back with the
// row's spinner or a failure. What the answer starts belongs to the model and runs to its end
// whatever becomes of the panel. Everything the panel shows is the model's; rows stay as they
// are while their state does not change.
class OnlineServicesPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelWidth = 410;
    static constexpr int panelHeight = 570;
    static inline const QString title = QStringLiteral("Social networks");
    static inline const QString symbol = QStringLiteral("square.grid.2x2.fill");
    static inline const QString subtitle = QStringLiteral("Sign in with the employee browser");
    static inline const QString moreText = QStringLiteral("MORE");
    static inline const QString searchPrompt = QStringLiteral("Search services");

    explicit OnlineServicesPanel(std::shared_ptr<ChatConnectionsModel> model, QWidget* parent = nullptr);
    ~OnlineServicesPanel() override;

    ChatConnectionsModel& model() const { return *m_model; }
    SettingsPanel* frame() const { return m_frame; }
    QLineEdit* searchField() const { return m_search; }
    QList<ServiceLoginRow*> primaryRows() const { return m_primary; }
    // The further services' rows shown for the search, in catalog order.
    QList<ServiceLoginRow*> shownMoreRows() const;
    ServiceLoginRow* row(const QString& serviceId) const;
    ThemedLabel* moreHeading() const { return m_moreHeading; }
    // Hidden while the browser has visited nothing.
    ThemedLabel* trailHeading() const { return m_trailHeading; }
    QList<QAbstractButton*> trailRows() const { return m_trailRows; }
    const QList<BrowseTrailLine>& trailLines() const { return m_trailLines; }
    QWidget* errorStrip() const { return m_errorStrip; }
    // Empty while the strip is hidden.
    QString errorText() const;
    // The engine question while it is open.
    AlertBox* switchQuestion() const;

    // "Switch cloud browser?" with its message, "Switch and continue" (destructive) and "Cancel".
    static AlertBox* makeSwitchQuestion(QWidget* parent);

private:
    void sync();
    void syncTrail();
    void askSwitch();

    std::shared_ptr<ChatConnectionsModel> m_model;
    SettingsPanel* m_frame;
    QList<ServiceLoginRow*> m_primary;
    QList<ServiceLoginRow*> m_more;
    QLineEdit* m_search;
    ThemedLabel* m_moreHeading;
    ThemedLabel* m_trailHeading;
    QWidget* m_trail;
    QVBoxLayout* m_trailColumn;
    QList<QAbstractButton*> m_trailRows;
    QList<BrowseTrailLine> m_trailLines;
    bool m_trailBuilt = false;
    QWidget* m_errorStrip;
    ThemedLabel* m_error;
    QPointer<AlertBox> m_question;
};
