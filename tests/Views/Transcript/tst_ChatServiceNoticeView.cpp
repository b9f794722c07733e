/*
 * Builds service notice views straight from a presentation, with no chat model behind them, and
 * checks what each case leaves in the widget: a time label or none, the height of a wrapped title,
 * a hidden text label.
 */
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Transcript/ChatServiceNoticeView.h"

#include <QTest>

class TestChatServiceNoticeView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A service notice: the time when there is one; a long title wraps inside the row.
    void serviceNotice()
    {
        MessagePresentation notice;
        notice.variant = MessageVariant::service;
        notice.title = QStringLiteral("Turn cancelled");
        ChatServiceNoticeView timed(notice, QStringLiteral("09:15"));
        QVERIFY(timed.timeLabel());
        QCOMPARE(timed.timeLabel()->text(), QStringLiteral("09:15"));
        ChatServiceNoticeView untimed(notice, std::nullopt);
        QVERIFY(!untimed.timeLabel());

        notice.title = QStringLiteral("The team noted a lesson about supplier lead times. ").repeated(6);
        ChatServiceNoticeView wrapped(notice, std::nullopt);
        // The height depends on the width, so both must use the same 320 for the title to wrap
        // inside the row.
        wrapped.resize(320, wrapped.heightForWidth(320));
        wrapped.show();
        QCOMPARE(wrapped.pill()->width(), 320);
        QVERIFY(wrapped.heightForWidth(320) > 3 * wrapped.textLabel()->fontMetrics().lineSpacing());

        notice.title.clear();
        ChatServiceNoticeView empty(notice, QStringLiteral("09:15"));
        // isHidden() reports an explicit hide, so it tells something even though this view is
        // never shown.
        QVERIFY(empty.textLabel()->isHidden());
    }
};

QTEST_MAIN(TestChatServiceNoticeView)
#include "tst_ChatServiceNoticeView.moc"
