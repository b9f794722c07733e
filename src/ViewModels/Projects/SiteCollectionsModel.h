#pragma once

#include "Models/Projects/SiteCollection.h"
#include "ViewModels/Foundation/RemoteSection.h"
#include "ViewModels/Projects/ProjectReads.h"

#include <QCoroTask>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimeZone>

// What the forms of a project's published sites collect, read once for its card: the first
// appearance reads the list and, once a read succeeded, later ones read nothing. A failed read
// leaves the card empty and does not count as read, and neither does a read cut short because
// the card went: the next appearance reads again. Main thread only.
class SiteCollectionsModel : public QObject {
    Q_OBJECT
public:
    static inline const QString headingText = QStringLiteral("WHAT THE SITE COLLECTS");
    static inline const QString footnoteText =
        QStringLiteral("Rows land in the project's own table. Nothing here is readable from the public page.");
    static inline const QString collectingOffText =
        QStringLiteral("Collecting is off \u2014 anything submitted here is dropped.");

    SiteCollectionsModel(QString slug, ProjectReads::Read<QList<SiteCollection>> read, QObject* parent = nullptr);
    ~SiteCollectionsModel() override;

    const QString& slug() const { return m_slug; }
    const QList<SiteCollection>& collections() const;
    // A read succeeded: a failed one leaves the next appearance to read again.
    bool loaded() const { return m_collections.loaded(); }

    // The card came on screen: reads the list unless it is read.
    void appear();
    // The card left the screen: a read on its way is dropped.
    void disappear();

    // A row's texts. The name: the receiving table's, or the collection's when the reply names
    // no table (a table named "" shows as "").
    static QString title(const SiteCollection& collection);
    // The attribute a form carries to feed the collection: data-varnel-record="<collection>".
    static QString snippet(const SiteCollection& collection);
    // "1 row received", else the count and " rows received".
    static QString countText(const SiteCollection& collection);
    // "· last " and the day ("d MMM") the last row came; empty when the time does not read.
    static QString lastText(const SiteCollection& collection, const QLocale& locale = QLocale(),
                            const QTimeZone& zone = QTimeZone::systemTimeZone());
    // "· " and the column names joined by ", "; empty without columns.
    static QString columnsText(const SiteCollection& collection);

Q_SIGNALS:
    void changed();

private:
    using Section = RemoteSection<QList<SiteCollection>>;

    const QString m_slug;
    const ProjectReads::Read<QList<SiteCollection>> m_read;
    Section m_collections{QStringLiteral("site collections"), [this] { Q_EMIT changed(); }, {},
                          Section::OnRefusal::Clear};
};
