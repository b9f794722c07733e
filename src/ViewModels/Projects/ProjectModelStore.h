#pragma once

#include "ViewModels/Foundation/KeptModels.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ProjectDetailModel;

// The project screens' models of the signed-in session, by slug. Opening a project again gives
// back its model as it was left: the tab shown, the tabs' models (what was typed, the filters,
// the open forms), and any write still on its way, whose outcome lands in that model even while
// another project is on screen.
//
// At most `capacity` models are kept. When a newly opened project goes over it, the models
// opened longest ago are let go, except a model in use (held outside the store, by a screen) and
// a model with a write in flight (`ProjectDetailModel::hasWorkInFlight`); while every model is
// one of those, the store holds more until they settle. A model let go keeps nothing: the next
// opening of its project starts from a first load.
//
// The store is what the application waits for before it quits, with the chats' store: a window
// closed while a save of a project is on its way lets that write end first (`workSettled`).
class ProjectModelStore : public QObject {
    Q_OBJECT
public:
    static constexpr int capacity = 4;

    using Make = std::function<std::shared_ptr<ProjectDetailModel>()>;

    explicit ProjectModelStore(QObject* parent = nullptr);
    ~ProjectModelStore() override;

    // The project's model: the one kept, else the one `make` makes.
    std::shared_ptr<ProjectDetailModel> open(const QString& slug, const Make& make);
    // The kept model of a project, if any.
    std::shared_ptr<ProjectDetailModel> find(const QString& slug) const;
    // Slugs of the kept models, the most recently opened first.
    QStringList slugs() const;
    bool hasWorkInFlight() const;

Q_SIGNALS:
    // The last write in flight settled: no kept model has any now.
    void workSettled();

private:
    void modelWorkChanged();

    KeptModels<ProjectDetailModel> m_models;
};
