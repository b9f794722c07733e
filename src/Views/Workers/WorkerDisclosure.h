#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

// A collapsible part of the worker review ("Full procedure", "Full knowledge base", "Full
// system instructions"): its title in the accent behind a chevron, pressed to show or hide
// what is under it, 6 points below. It starts collapsed, and what it holds is made only when
// it first opens, so a long document is not laid out until the owner asks for it.
class WorkerDisclosure : public QWidget {
    Q_OBJECT
public:
    WorkerDisclosure(const QString& title, std::function<QWidget*()> makeContent, QWidget* parent = nullptr);

    QString title() const;
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QAbstractButton* toggle() const { return m_toggle; }
    // What it holds, once made.
    QWidget* content() const { return m_content; }

private:
    QAbstractButton* m_toggle = nullptr;
    QVBoxLayout* m_column = nullptr;
    std::function<QWidget*()> m_makeContent;
    QWidget* m_content = nullptr;
    bool m_expanded = false;
};
