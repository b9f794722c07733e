#pragma once

#include "Views/Web/WebPageFactory.h"

#include <QUrl>

#include <functional>

class LiveWebView;
class QWidget;

// Where the live cloud-browser views get their web views: from the web pages' module, loaded
// on first use, unless a maker was set here (tests and the gallery, which run no web engine,
// set one that makes nothing; the views then show their black picture area alone).
namespace LiveWebViews {

using CastMaker = std::function<LiveWebView*(const QUrl&, LiveViewCallbacks, QWidget* parent)>;
using PictureMaker = std::function<LiveWebView*(const QUrl&, QWidget* parent)>;

// The side panel's relaying view; nothing when no web view can be made.
LiveWebView* makeCast(const QUrl& url, LiveViewCallbacks callbacks, QWidget* parent);
// The chat card's picture; nothing when no web view can be made.
LiveWebView* makePicture(const QUrl& url, QWidget* parent);

void setMakers(CastMaker cast, PictureMaker picture);

} // namespace LiveWebViews
