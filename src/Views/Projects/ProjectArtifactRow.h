#pragma once

#include "Models/Projects/ProjectArtifact.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class ClampedLabel;
class QMenu;
class SymbolButton;
class SymbolView;
class ThemedLabel;

// One artifact on a project's shelf: the kind's symbol, the name on one line (a link when
// the address may be opened, else plain text) over the meta line, and the "…" menu with
// "Rename…", "Copy link" and "Hide from shelf". Clicks elsewhere in the row do nothing.
class ProjectArtifactRow : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        // Null for a name shown as plain text.
        std::function<void()> open;
        std::function<void()> rename;
        std::function<void()> copyLink;
        std::function<void()> hide;
    };

    ProjectArtifactRow(const ProjectArtifact& artifact, const QString& symbol, const QStringList& meta, Actions actions,
                       QWidget* parent = nullptr);

    const ProjectArtifact& artifact() const { return m_artifact; }
    QString symbol() const;
    QString name() const;
    bool isLink() const { return bool(m_actions.open); }
    QString metaText() const;
    ClampedLabel* nameLabel() const { return m_name; }
    SymbolButton* menuButton() const { return m_menuButton; }
    // The row's menu, its items in order (a separator between "Copy link" and "Hide").
    QMenu* menu() const { return m_menu; }

    // The tile the row stands on, over the whole of `tile`, from its paint event; the rows of
    // the project's site forms stand on it too.
    static void paintFrame(QWidget& tile);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProjectArtifact m_artifact;
    Actions m_actions;
    SymbolView* m_icon = nullptr;
    ClampedLabel* m_name = nullptr;
    QList<ThemedLabel*> m_meta;
    SymbolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
};
