#pragma once

#include <QUrl>
#include <QWidget>

// A web view of an employee's cloud browser, as the views that show one see it: the web pages'
// module makes it (WebPageFactory). `load` loads an address unless it is the one loaded last.
class LiveWebView : public QWidget {
public:
    using QWidget::QWidget;

    virtual void load(const QUrl& url) = 0;
};
