#pragma once

#include <QWidget>

class SessionViewModel;

// The content of the settings window. An empty page for now; the account, employee and
// application pages come with the settings window's own screens.
class SettingsWindowView : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWindowView(SessionViewModel& session, QWidget* parent = nullptr);

    SessionViewModel& session() const { return m_session; }
    QSize sizeHint() const override { return {880, 660}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SessionViewModel& m_session;
};
