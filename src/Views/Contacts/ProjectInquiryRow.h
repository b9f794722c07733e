#pragma once

#include "Models/Contacts/ProjectInquiry.h"

#include <QDateTime>
#include <QWidget>

class CardButton;
class QMenu;
class ThemedLabel;

// One inquiry of a project's inbox: the sender (or "Someone") with the order badge and the
// day, what the sender left to reach them (selectable), the message, the site and page, and
// the status menu. Everything a visitor typed is shown as plain text.
class ProjectInquiryRow : public QWidget {
    Q_OBJECT
public:
    ProjectInquiryRow(const ProjectInquiry& inquiry, bool busy, const QDateTime& now = QDateTime::currentDateTime(),
                      QWidget* parent = nullptr);

    const ProjectInquiry& inquiry() const { return m_inquiry; }
    ThemedLabel* nameLabel() const { return m_name; }
    ThemedLabel* dayLabel() const { return m_day; }
    ThemedLabel* contactLabel() const { return m_contact; }
    ThemedLabel* messageLabel() const { return m_message; }
    bool hasOrderBadge() const { return m_badge != nullptr; }
    CardButton* statusButton() const { return m_status; }
    QMenu* statusMenu() const { return m_menu; }

Q_SIGNALS:
    void statusChosen(const QString& status);

private:
    ProjectInquiry m_inquiry;
    ThemedLabel* m_name = nullptr;
    ThemedLabel* m_day = nullptr;
    ThemedLabel* m_contact = nullptr;
    ThemedLabel* m_message = nullptr;
    QWidget* m_badge = nullptr;
    CardButton* m_status = nullptr;
    QMenu* m_menu = nullptr;
};
