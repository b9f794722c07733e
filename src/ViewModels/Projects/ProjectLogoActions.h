#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Services/Projects/ProjectLogoService.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>

// What the Settings tab's brand card asks of the service for a project: upload a logo file,
// have one drawn, remove it, rebuild the project profile; each throws what the client throws.
// `over` sends through the logo service; tests hand in actions of their own.
struct ProjectLogoActions {
    std::function<QCoro::Task<void>(QString slug, QByteArray data, QString filename, QString mime, CancellationToken)>
        upload;
    std::function<QCoro::Task<void>(QString slug, QString styleHint, CancellationToken)> generate;
    std::function<QCoro::Task<void>(QString slug, CancellationToken)> remove;
    std::function<QCoro::Task<void>(QString slug, CancellationToken)> regenerateProfile;

    static ProjectLogoActions over(ProjectLogoService service);
};
