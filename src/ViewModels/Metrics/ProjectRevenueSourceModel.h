#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Metrics/ProjectMetricsView.h"
#include "Services/Metrics/ProjectMetricsService.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The sheet that connects a project's payment account, or replaces the connection: the chosen
// provider (a reconnect starts on the connected one), the API key, the store id Lemon Squeezy
// needs, the connect on its way and the sheet's error line. The key is a secret: it lives here
// only while the sheet does, is never logged, and is emptied once sent through. Main thread only.
//
// A connect runs to its end when the sheet goes meanwhile: its document still reaches the tab.
class ProjectRevenueSourceModel : public QObject {
    Q_OBJECT
public:
    using Saved = std::function<void(std::optional<ProjectMetricsView>)>;

    static inline const QString failureText = QStringLiteral("Could not connect this account.");
    static inline const QString storeProvider = QStringLiteral("lemonsqueezy");

    struct Services {
        ProjectMetricsService metrics;
    };

    // `connectedProvider` empty connects an account for the first time.
    ProjectRevenueSourceModel(QString slug, QString connectedProvider, Services services, Saved onSaved,
                              QObject* parent = nullptr);
    ~ProjectRevenueSourceModel() override;

    // The project's work, held while a write runs.
    void setWork(WorkInFlight* work) { m_work = work; }

    QString title() const;
    // The line under the title, with the service's name.
    static QString explanation();
    const QStringList& providers() const;
    static QString providerLabel(const QString& key);
    const QString& provider() const { return m_provider; }
    QString keyPlaceholder() const;
    // The store id's field shows for the provider that needs one.
    bool showsStoreId() const { return m_provider == storeProvider; }
    const QString& apiKey() const { return m_apiKey; }
    const QString& productID() const { return m_productID; }
    bool busy() const { return m_busy; }
    const QString& error() const { return m_error; }
    // "Connect" may run: a key is typed (blanks aside) and nothing runs.
    bool canConnect() const;

    void setProvider(const QString& provider);
    void setApiKey(const QString& key);
    void setProductID(const QString& id);

    QCoro::Task<void> connectAccount();

    // The sheet went: the key is forgotten, and the model goes as soon as no connect runs.
    void release();

Q_SIGNALS:
    void changed();
    // The connect went through: the sheet closes.
    void finished();

private:
    const QString m_slug;
    const QString m_connected;
    const ProjectMetricsService m_service;
    const Saved m_onSaved;
    QString m_provider;
    QString m_apiKey;
    QString m_productID;
    bool m_busy = false;
    bool m_released = false;
    QString m_error;
    QPointer<WorkInFlight> m_work;
    Lifetime m_lifetime;
};
