#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class ThemedLabel;

// The one line of feedback under a form: the error in `danger` when there is one (it hides a
// status given with it), else the status in `success`; with neither it draws nothing and takes
// no space. Both in Inter 12 medium, wrapped.
class SettingsStatusLine : public QWidget {
    Q_OBJECT
public:
    explicit SettingsStatusLine(const QString& status = {}, const std::optional<QString>& error = std::nullopt,
                                QWidget* parent = nullptr);

    void set(const QString& status, const std::optional<QString>& error);
    // What shows now (empty when nothing does), and whether it is the error.
    QString shownText() const;
    bool showsError() const { return m_showsError; }
    ThemedLabel* label() const { return m_label; }

private:
    ThemedLabel* m_label;
    bool m_showsError = false;
    bool m_shows = false;
};
