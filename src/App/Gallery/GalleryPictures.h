#pragma once

#include <QByteArray>
#include <QColor>

class RemoteImageStore;

// Pictures for the gallery without a network: an image store whose "host" draws a picture
// for every address it is asked for. Addresses ending in "ada.png" or "maya.png" are
// portraits; "chart.png" a bar chart; anything else a landscape.
namespace Gallery {

RemoteImageStore& pictureStore();

} // namespace Gallery
