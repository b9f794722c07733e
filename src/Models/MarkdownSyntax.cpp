#include "Models/MarkdownSyntax.h"

namespace MarkdownSyntax {

bool isBlank(char16_t c)
{
    if (c == u'\t' || c == u' ')
        return true;
    if (c < 0x80)
        return false;
    return QChar::category(char32_t(c)) == QChar::Separator_Space;
}

bool isIcuSpace(char16_t c)
{
    switch (c) {
    case u'\t': case u'\n': case u'\f': case u'\r': case u' ':
        return true;
    default:
        break;
    }
    if (c < 0x80)
        return false;
    switch (QChar::category(char32_t(c))) {
    case QChar::Separator_Space: case QChar::Separator_Line: case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin].unicode()))
        ++begin;
    while (end > begin && isBlank(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

QStringView trimAll(QStringView text)
{
    // QChar::isSpace: the separators (Z) and U+0009 to U+000D and U+0085.
    return text.trimmed();
}

QString removeBoldMarks(QStringView text)
{
    QString out = text.toString();
    if (out.contains(u"**"))
        out.remove(QStringLiteral("**"));
    if (out.contains(u"__"))
        out.remove(QStringLiteral("__"));
    return out;
}

bool isFence(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && isIcuSpace(line[i].unicode()))
        ++i;
    return line.sliced(i).startsWith(u"```");
}

QString unifyLineBreaks(const QString& text)
{
    if (!text.contains(u"\r\n"))
        return text;
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

QString wellFormed(const QString& text)
{
    if (QStringView(text).isValidUtf16())
        return text;
    QString out = text;
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = out[i];
        if (c.isHighSurrogate() && i + 1 < n && out[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

QRegularExpression compile(const char* pattern, QRegularExpression::PatternOptions options)
{
    QRegularExpression re(QString::fromUtf8(pattern), options | QRegularExpression::UseUnicodePropertiesOption);
    Q_ASSERT_X(re.isValid(), "MarkdownSyntax::compile", qPrintable(re.errorString()));
    re.optimize();
    return re;
}

} // namespace MarkdownSyntax
