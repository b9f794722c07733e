#pragma once

#include <QAbstractButton>

// A section header of the sidebar's list: the title, a small chevron that points right
// while the section is collapsed, and the rest of the row; the whole row toggles the
// section.
class SidebarSectionHeader : public QAbstractButton {
    Q_OBJECT
public:
    SidebarSectionHeader(const QString& title, bool collapsed, QWidget* parent = nullptr);

    bool isCollapsed() const { return m_collapsed; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_collapsed;
};
