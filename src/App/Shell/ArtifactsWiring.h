#pragma once

#include "ViewModels/Artifacts/ArtifactPreviewModel.h"

class APIClient;

// An artifact's preview on a client: the workspace's notes and tables and the documents it
// downloads read as the session.
ArtifactPreviewModel::Services artifactPreviewServices(APIClient& api);
