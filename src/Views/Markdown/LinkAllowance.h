#pragma once

#include "Views/Markdown/InlineStyle.h"

#include <QString>
#include <QStringView>

// The links one Markdown view draws as links, handed out to its runs of inline text in
// reading order: each run may decorate what is left, and the links it holds are taken off.
// Links past the allowance read as the text around them (InlineDecoration) and still open.
class LinkAllowance {
public:
    // Hands out `links` in all; with `counting` false every run decorates all its links and
    // nothing is counted (see mayExceed).
    LinkAllowance(bool counting, int links);
    LinkAllowance() : LinkAllowance(false, 0) {}

    // Whether a text may hold more than `links` links. Every link is written with "http" or
    // with a character reference ("&#104;ttp"), so a text with fewer of both never does.
    static bool mayExceed(QStringView text, int links);

    // The style of the next run, `markdown` in `style`: its links are taken off what is left.
    InlineStyle take(const QString& markdown, InlineStyle style);

private:
    bool m_counting = false;
    int m_left = 0;
};
