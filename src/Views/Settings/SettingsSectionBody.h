#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;
class SettingsScaffold;

// A settings section that is either a whole page (a SettingsScaffold with its title, at the
// leading edge) or, embedded in a page that has its own header, only its entries: 22 points
// apart across the whole width, with no title, scrolling, padding or background of its own.
class SettingsSectionBody : public QWidget {
    Q_OBJECT
public:
    static constexpr int embeddedSpacing = 22;

    SettingsSectionBody(const QString& title, const std::optional<QString>& subtitle, bool embedded,
                        QWidget* parent = nullptr);

    void addContent(QWidget* entry);
    bool isEmbedded() const { return !m_scaffold; }
    // The page, when not embedded.
    SettingsScaffold* scaffold() const { return m_scaffold; }

private:
    SettingsScaffold* m_scaffold = nullptr;
    QVBoxLayout* m_entries = nullptr;
};
