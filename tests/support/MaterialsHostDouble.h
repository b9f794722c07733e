#pragma once

#include "PendingAnswer.h"
#include "ViewModels/Projects/ProjectMaterialsModel.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// The host of a materials card as a test plays it: what the card hands it is recorded, and
// each link and upload waits until the test answers it (see PendingAnswer).
struct MaterialsHostDouble {
    PendingAnswer links;
    PendingAnswer uploads;
    QStringList linksSent;
    QList<QList<QUrl>> uploadsSent;
    int materialsOpened = 0;

    ProjectMaterialsModel::Host host()
    {
        ProjectMaterialsModel::Host out;
        out.addLink = [this](QString link) {
            linksSent.append(link);
            return links.call();
        };
        out.upload = [this](QList<QUrl> urls) {
            uploadsSent.append(urls);
            return uploads.call();
        };
        out.openMaterials = [this] { ++materialsOpened; };
        return out;
    }
};
