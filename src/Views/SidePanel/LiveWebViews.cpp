/*
 * Decides on each call who builds a live web view: a maker installed through setMakers if there is
 * one, otherwise the factory from WebPages. The makers sit in function-local statics, so both are
 * constructed on first use and shared by all callers.
 */
#include "Views/SidePanel/LiveWebViews.h"

#include "Views/Web/LiveWebView.h"
#include "Views/Web/WebPages.h"

namespace LiveWebViews {
namespace {

CastMaker& castMaker()
{
    static CastMaker maker;
    return maker;
}

PictureMaker& pictureMaker()
{
    static PictureMaker maker;
    return maker;
}

} // namespace

LiveWebView* makeCast(const QUrl& url, LiveViewCallbacks callbacks, QWidget* parent)
{
    // A set maker decides alone: if it returns null, the factory is not tried.
    if (castMaker())
        return castMaker()(url, std::move(callbacks), parent);
    WebPageFactory* factory = WebPages::factory();
    return factory ? factory->makeLiveCastView(url, std::move(callbacks), parent) : nullptr;
}

LiveWebView* makePicture(const QUrl& url, QWidget* parent)
{
    if (pictureMaker())
        return pictureMaker()(url, parent);
    WebPageFactory* factory = WebPages::factory();
    return factory ? factory->makeLivePictureView(url, parent) : nullptr;
}

// Replaces both makers at once; an empty function brings the factory back for its kind of view.
void setMakers(CastMaker cast, PictureMaker picture)
{
    castMaker() = std::move(cast);
    pictureMaker() = std::move(picture);
}

} // namespace LiveWebViews
