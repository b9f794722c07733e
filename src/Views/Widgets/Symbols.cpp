#include "Views/Widgets/Symbols.h"

#include "Views/Widgets/AppFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QtMath>

namespace {

struct Entry {
    const char16_t* name;
    char16_t glyph;
};

// System symbol name → Material Icons glyph (the icon's own name in the comment).
// Add a line here for a symbol a screen needs; keep the list sorted.
constexpr Entry table[] = {
    {u"antenna.radiowaves.left.and.right", 0xEBBA}, // cell_tower
    {u"archivebox", 0xE1A1}, // inventory_2
    {u"archivebox.fill", 0xE149}, // archive
    {u"arrow.clockwise", 0xE5D5}, // refresh
    {u"arrow.down", 0xE5DB}, // arrow_downward
    {u"arrow.down.circle", 0xF181}, // arrow_circle_down
    {u"arrow.down.circle.fill", 0xF181}, // arrow_circle_down
    {u"arrow.down.doc", 0xE2C4}, // file_download
    {u"arrow.down.right.and.arrow.up.left", 0xF1CF}, // close_fullscreen
    {u"arrow.down.to.line", 0xF090}, // download
    {u"arrow.left", 0xE5C4}, // arrow_back
    {u"arrow.right", 0xE5C8}, // arrow_forward
    {u"arrow.right.circle", 0xEAAA}, // arrow_circle_right
    {u"arrow.triangle.2.circlepath", 0xE627}, // sync
    {u"arrow.up", 0xE5D8}, // arrow_upward
    {u"arrow.up.doc", 0xE9FC}, // upload_file
    {u"arrow.up.forward.square", 0xE89E}, // open_in_new
    {u"arrow.up.left.and.arrow.down.right", 0xF1CE}, // open_in_full
    {u"arrow.up.right", 0xF1E1}, // north_east
    {u"arrow.up.right.square", 0xE89E}, // open_in_new
    {u"arrow.uturn.backward", 0xE166}, // undo
    {u"at", 0xE0E6}, // alternate_email
    {u"bag.fill", 0xF1CC}, // shopping_bag
    {u"banknote", 0xEF63}, // payments
    {u"binoculars.fill", 0xE2DB}, // travel_explore
    {u"book", 0xE865}, // book
    {u"books.vertical", 0xE02F}, // library_books
    {u"brain", 0xEA4A}, // psychology
    {u"brain.head.profile", 0xEA4A}, // psychology
    {u"bubble.left.and.bubble.right", 0xE0B7}, // chat
    {u"bubble.left.and.bubble.right.fill", 0xE0BF}, // forum
    {u"calendar", 0xE935}, // calendar_today
    {u"camera.fill", 0xE412}, // photo_camera
    {u"chart.bar", 0xE26B}, // bar_chart
    {u"chart.line.uptrend.xyaxis", 0xE8E5}, // trending_up
    {u"chart.pie", 0xE6C4}, // pie_chart
    {u"checklist", 0xE6B1}, // checklist
    {u"checkmark", 0xE5CA}, // check
    {u"checkmark.circle", 0xE92D}, // check_circle_outline
    {u"checkmark.circle.fill", 0xE86C}, // check_circle
    {u"checkmark.seal", 0xEF76}, // verified
    {u"checkmark.seal.fill", 0xEF76}, // verified
    {u"checkmark.shield", 0xE8E8}, // verified_user
    {u"checkmark.shield.fill", 0xE8E8}, // verified_user
    {u"checkmark.square.fill", 0xE834}, // check_box
    {u"chevron.backward", 0xE5CB}, // chevron_left
    {u"chevron.down", 0xE5CF}, // expand_more
    {u"chevron.forward", 0xE5CC}, // chevron_right
    {u"chevron.left", 0xE5CB}, // chevron_left
    {u"chevron.right", 0xE5CC}, // chevron_right
    {u"chevron.up", 0xE5CE}, // expand_less
    {u"circle", 0xE836}, // radio_button_unchecked
    {u"circle.fill", 0xEF4A}, // circle
    {u"circle.slash", 0xE14B}, // block
    {u"clock", 0xE8B5}, // schedule
    {u"clock.arrow.circlepath", 0xE889}, // history
    {u"clock.badge.exclamationmark", 0xF1BB}, // pending_actions
    {u"cloud", 0xE2C2}, // cloud_queue
    {u"creditcard", 0xE870}, // credit_card
    {u"creditcard.fill", 0xE870}, // credit_card
    {u"diamond", 0xEAD5}, // diamond
    {u"diamond.fill", 0xEAD5}, // diamond
    {u"doc", 0xE24D}, // insert_drive_file
    {u"doc.on.doc", 0xE14D}, // content_copy
    {u"doc.plaintext", 0xE26C}, // notes
    {u"doc.richtext", 0xEF42}, // article
    {u"doc.text", 0xE873}, // description
    {u"doc.text.magnifyingglass", 0xE880}, // find_in_page
    {u"dot.radiowaves.left.and.right", 0xE51E}, // sensors
    {u"ellipsis", 0xE5D3}, // more_horiz
    {u"envelope", 0xE158}, // mail_outline
    {u"envelope.fill", 0xE0BE}, // email
    {u"exclamationmark.arrow.triangle.2.circlepath", 0xE629}, // sync_problem
    {u"exclamationmark.bubble", 0xE87F}, // feedback
    {u"exclamationmark.circle", 0xE001}, // error_outline
    {u"exclamationmark.circle.fill", 0xE000}, // error
    {u"exclamationmark.triangle", 0xF083}, // warning_amber
    {u"exclamationmark.triangle.fill", 0xE002}, // warning
    {u"eye", 0xE8F4}, // visibility
    {u"film", 0xE02C}, // movie
    {u"folder", 0xE2C8}, // folder_open
    {u"folder.badge.checkmark", 0xF1C9}, // rule_folder
    {u"folder.badge.plus", 0xE2CC}, // create_new_folder
    {u"folder.fill", 0xE2C7}, // folder
    {u"folder.fill.badge.plus", 0xE2CC}, // create_new_folder
    {u"g.circle.fill", 0xF010}, // g_mobiledata
    {u"gearshape", 0xE8B8}, // settings
    {u"gearshape.2", 0xF05E}, // settings_suggest
    {u"gearshape.fill", 0xE8B8}, // settings
    {u"globe", 0xE80B}, // public
    {u"globe.badge.chevron.backward", 0xE2DB}, // travel_explore
    {u"hand.raised", 0xE925}, // pan_tool
    {u"house.fill", 0xE88A}, // home
    {u"image", 0xE3F4}, // image
    {u"info.circle", 0xE88F}, // info_outline
    {u"iphone.gen3", 0xE32C}, // smartphone
    {u"largecircle.fill.circle", 0xE837}, // radio_button_checked
    {u"lightbulb", 0xE0F0}, // lightbulb
    {u"link", 0xE157}, // link
    {u"link.badge.plus", 0xE178}, // add_link
    {u"list.bullet.rectangle", 0xE0EE}, // list_alt
    {u"lock", 0xE899}, // lock_outline
    {u"lock.fill", 0xE897}, // lock
    {u"lock.shield", 0xE32A}, // security
    {u"macwindow", 0xE069}, // web_asset
    {u"magnifyingglass", 0xE8B6}, // search
    {u"map", 0xE55B}, // map
    {u"map.fill", 0xE55B}, // map
    {u"megaphone.fill", 0xEF49}, // campaign
    {u"message.fill", 0xE625}, // sms
    {u"mic", 0xE02A}, // mic_none
    {u"minus", 0xE15B}, // remove
    {u"minus.circle", 0xE15D}, // remove_circle_outline
    {u"moon.stars", 0xE51C}, // dark_mode
    {u"newspaper", 0xEB81}, // newspaper
    {u"note.text", 0xF1FC}, // sticky_note_2
    {u"note.text.badge.plus", 0xE89C}, // note_add
    {u"paintbrush", 0xE3AE}, // brush
    {u"paintpalette", 0xE40A}, // palette
    {u"paperclip", 0xE226}, // attach_file
    {u"paperplane.fill", 0xE163}, // send
    {u"pause.circle", 0xE036}, // pause_circle_outline
    {u"pencil", 0xE3C9}, // edit
    {u"person", 0xE7FD}, // person
    {u"person.2", 0xE7FC}, // people_outline
    {u"person.2.fill", 0xE7FB}, // people
    {u"person.2.slash", 0xE747}, // group_off
    {u"person.3.fill", 0xF233}, // groups
    {u"person.badge.minus", 0xEF66}, // person_remove
    {u"person.badge.plus", 0xEA4D}, // person_add_alt
    {u"person.crop.circle", 0xE853}, // account_circle
    {u"person.crop.circle.badge.checkmark", 0xE174}, // how_to_reg
    {u"person.crop.circle.badge.plus", 0xE7FE}, // person_add
    {u"person.crop.rectangle.stack", 0xE03F}, // recent_actors
    {u"person.crop.square.fill", 0xE851}, // account_box
    {u"person.fill", 0xE7FD}, // person
    {u"phone", 0xE0CD}, // phone
    {u"phone.badge.plus", 0xE97C}, // add_ic_call
    {u"phone.bubble.fill", 0xE61D}, // phone_in_talk
    {u"phone.connection", 0xE61D}, // phone_in_talk
    {u"phone.down.fill", 0xE0B1}, // call_end
    {u"phone.fill", 0xE0CD}, // phone
    {u"photo", 0xE3F4}, // image
    {u"pin.fill", 0xF10D}, // push_pin
    {u"play", 0xE037}, // play_arrow
    {u"play.circle", 0xE039}, // play_circle_outline
    {u"play.fill", 0xE037}, // play_arrow
    {u"play.rectangle", 0xF06A}, // smart_display
    {u"plus", 0xE145}, // add
    {u"plus.circle.fill", 0xE147}, // add_circle
    {u"puzzlepiece.extension", 0xE87B}, // extension
    {u"puzzlepiece.extension.fill", 0xE87B}, // extension
    {u"questionmark.circle", 0xE8FD}, // help_outline
    {u"rectangle.portrait.and.arrow.right", 0xE9BA}, // logout
    {u"safari", 0xE87A}, // explore
    {u"scope", 0xE55C}, // my_location
    {u"shield.lefthalf.filled", 0xE9E0}, // shield
    {u"shippingbox.fill", 0xE558}, // local_shipping
    {u"sidebar.left", 0xF114}, // view_sidebar
    {u"sidebar.trailing", 0xF114}, // view_sidebar
    {u"slider.horizontal.3", 0xE429}, // tune
    {u"sparkles", 0xE65F}, // auto_awesome
    {u"square", 0xE835}, // check_box_outline_blank
    {u"square.3.layers.3d", 0xE53B}, // layers
    {u"square.and.arrow.down", 0xE171}, // save_alt
    {u"square.and.arrow.up", 0xE6B8}, // ios_share
    {u"square.and.pencil", 0xE745}, // edit_note
    {u"square.grid.2x2", 0xE9B0}, // grid_view
    {u"square.grid.2x2.fill", 0xE9B0}, // grid_view
    {u"square.stack", 0xE53B}, // layers
    {u"star.bubble.fill", 0xE560}, // rate_review
    {u"star.fill", 0xE838}, // star
    {u"stop.fill", 0xE047}, // stop
    {u"storefront", 0xEA12}, // storefront
    {u"sun.max", 0xE518}, // light_mode
    {u"tablecells", 0xE265}, // table_chart
    {u"tag", 0xE54E}, // local_offer
    {u"target", 0xE8E1}, // track_changes
    {u"trash", 0xE92E}, // delete_outline
    {u"tray", 0xE156}, // inbox
    {u"tray.and.arrow.down", 0xE168}, // move_to_inbox
    {u"tray.and.arrow.down.fill", 0xE168}, // move_to_inbox (filled in the font)
    {u"video", 0xE04B}, // videocam
    {u"wand.and.stars", 0xE663}, // auto_fix_high
    {u"waveform", 0xE1B8}, // graphic_eq
    {u"waveform.path.ecg", 0xEAA2}, // monitor_heart
    {u"wrench.and.screwdriver", 0xE869}, // build
    {u"xmark", 0xE5CD}, // close
    {u"xmark.circle.fill", 0xE5C9}, // cancel
    {u"xmark.octagon", 0xE99A}, // dangerous
};

const QHash<QString, char16_t>& glyphs()
{
    static const QHash<QString, char16_t> map = [] {
        QHash<QString, char16_t> m;
        for (const Entry& e : table)
            m.insert(QString::fromUtf16(e.name), e.glyph);
        return m;
    }();
    return map;
}

} // namespace

namespace Symbols {

std::optional<char16_t> glyph(QStringView name)
{
    const auto& map = glyphs();
    auto it = map.constFind(name.toString());
    if (it == map.constEnd())
        return std::nullopt;
    return *it;
}

bool contains(QStringView name)
{
    return glyph(name).has_value();
}

QStringList names()
{
    QStringList list;
    for (const Entry& e : table)
        list << QString::fromUtf16(e.name);
    return list;
}

QFont font(qreal points)
{
    QFont f = AppFonts::font(AppFonts::symbolFamily, points);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

void paint(QPainter& painter, const QRectF& rect, QStringView name, const QColor& color)
{
    const auto g = glyph(name);
    if (!g)
        return;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font(qMin(rect.width(), rect.height())));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, QString(QChar(*g)));
    painter.restore();
}

QPixmap pixmap(QStringView name, const QColor& color, qreal points, qreal devicePixelRatio)
{
    if (!glyph(name) || points <= 0)
        return {};
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QString key = QStringLiteral("orv-symbol|%1|%2|%3|%4")
                            .arg(name)
                            .arg(color.rgba(), 8, 16, QLatin1Char('0'))
                            .arg(points)
                            .arg(ratio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const int side = qCeil(points * ratio);
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    pm.setDevicePixelRatio(ratio);
    {
        QPainter painter(&pm);
        paint(painter, QRectF(0, 0, points, points), name, color);
    }
    QPixmapCache::insert(key, pm);
    return pm;
}

QIcon icon(QStringView name, const QColor& color, qreal points)
{
    if (!glyph(name))
        return {};
    QIcon result;
    result.addPixmap(pixmap(name, color, points, 1.0));
    result.addPixmap(pixmap(name, color, points, 2.0));
    return result;
}

} // namespace Symbols
