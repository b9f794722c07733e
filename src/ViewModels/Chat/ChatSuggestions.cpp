/*
 * Keeps a chat's row of prompt chips filled. load() picks a language, asks the goal service and
 * passes the answer through normalize() into setChips(); when the row is still empty, fallback()
 * supplies the built-in set instead. scheduleRefresh() starts a coroutine that waits and then runs
 * the same load(). Both coroutines take a lifetime watch before their first wait and test it
 * afterwards, since the object may be destroyed meanwhile, and a ticket lets only the newest load
 * write the chips and the context hash.
 */
#include "ViewModels/Chat/ChatSuggestions.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Text/TextTrim.h"
#include "Models/Text/UnicodeRegex.h"
#include "ViewModels/Chat/ChatContext.h"
#include "ViewModels/Foundation/PropertyChange.h"

#include <QHash>
#include <QLocale>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// One language's built-in prompts. `opening` needs four entries because fallback() overwrites
// index 3 for a team; four and four make maxChips, so normalize() has no surplus to drop.
struct FallbackSet {
    QStringList opening;  // four
    QString teamPrompt;   // takes the fourth opening prompt's place in a team chat
    QStringList closing;  // four
};

const QHash<QString, FallbackSet>& fallbackTable()
{
    // Built on the first call and shared from then on. The keys are lower-case two-letter codes,
    // the form language() cuts from a system language. Every prompt must survive normalize():
    // "继续推进" has exactly the four characters required there, so a shorter wording would vanish
    // from the row.
    static const QHash<QString, FallbackSet> table{
        {QStringLiteral("en"),
         {{QStringLiteral("continue the work"), QStringLiteral("find the next action"), QStringLiteral("verify the key fact"), QStringLiteral("prepare the next result")},
          QStringLiteral("coordinate owners and handoff"),
          {QStringLiteral("show progress"), QStringLiteral("name the blocker"), QStringLiteral("request the needed decision"), QStringLiteral("prove the result with evidence")}}},
        {QStringLiteral("ru"),
         {{QStringLiteral("продолжи работу"), QStringLiteral("найди следующий шаг"), QStringLiteral("проверь ключевой вывод"), QStringLiteral("подготовь следующий результат")},
          QStringLiteral("распредели следующий шаг"),
          {QStringLiteral("покажи прогресс"), QStringLiteral("назови блокер"), QStringLiteral("запроси нужное решение"), QStringLiteral("подтверди результат фактами")}}},
        {QStringLiteral("es"),
         {{QStringLiteral("continúa el trabajo"), QStringLiteral("define la siguiente acción"), QStringLiteral("verifica el dato clave"), QStringLiteral("prepara el siguiente resultado")},
          QStringLiteral("coordina responsables y entrega"),
          {QStringLiteral("muestra el progreso"), QStringLiteral("nombra el bloqueo"), QStringLiteral("solicita una decisión"), QStringLiteral("demuestra el resultado")}}},
        {QStringLiteral("fr"),
         {{QStringLiteral("poursuis le travail"), QStringLiteral("trouve l’action suivante"), QStringLiteral("vérifie le fait clé"), QStringLiteral("prépare le prochain résultat")},
          QStringLiteral("coordonne les responsables"),
          {QStringLiteral("montre l’avancement"), QStringLiteral("nomme le blocage"), QStringLiteral("demande une décision"), QStringLiteral("prouve le résultat")}}},
        {QStringLiteral("de"),
         {{QStringLiteral("setze die Arbeit fort"), QStringLiteral("finde den nächsten Schritt"), QStringLiteral("prüfe den Kernfakt"), QStringLiteral("liefere das nächste Ergebnis")},
          QStringLiteral("koordiniere Zuständige"),
          {QStringLiteral("zeige den Fortschritt"), QStringLiteral("nenne den Blocker"), QStringLiteral("fordere eine Entscheidung an"), QStringLiteral("belege das Ergebnis")}}},
        {QStringLiteral("pt"),
         {{QStringLiteral("continue o trabalho"), QStringLiteral("defina a próxima ação"), QStringLiteral("verifique o fato-chave"), QStringLiteral("prepare o próximo resultado")},
          QStringLiteral("coordene os responsáveis"),
          {QStringLiteral("mostre o progresso"), QStringLiteral("indique o bloqueio"), QStringLiteral("peça uma decisão"), QStringLiteral("comprove o resultado")}}},
        {QStringLiteral("it"),
         {{QStringLiteral("continua il lavoro"), QStringLiteral("trova la prossima azione"), QStringLiteral("verifica il dato chiave"), QStringLiteral("prepara il prossimo risultato")},
          QStringLiteral("coordina i responsabili"),
          {QStringLiteral("mostra i progressi"), QStringLiteral("indica il blocco"), QStringLiteral("richiedi una decisione"), QStringLiteral("dimostra il risultato")}}},
        {QStringLiteral("zh"),
         {{QStringLiteral("继续推进"), QStringLiteral("确定下一步"), QStringLiteral("核实关键事实"), QStringLiteral("准备下一项结果")},
          QStringLiteral("协调负责人和交接"),
          {QStringLiteral("显示进展"), QStringLiteral("指出阻碍"), QStringLiteral("请求必要决策"), QStringLiteral("用证据确认结果")}}},
        {QStringLiteral("ja"),
         {{QStringLiteral("作業を進めて"), QStringLiteral("次の行動を決めて"), QStringLiteral("重要事実を確認して"), QStringLiteral("次の成果を準備して")},
          QStringLiteral("担当者と引継ぎを調整して"),
          {QStringLiteral("進捗を見せて"), QStringLiteral("障害を示して"), QStringLiteral("必要な判断を求めて"), QStringLiteral("成果を根拠で示して")}}},
        {QStringLiteral("ko"),
         {{QStringLiteral("작업을 계속해줘"), QStringLiteral("다음 행동을 정해줘"), QStringLiteral("핵심 사실을 확인해줘"), QStringLiteral("다음 결과를 준비해줘")},
          QStringLiteral("담당자와 인계를 조율해줘"),
          {QStringLiteral("진행 상황을 보여줘"), QStringLiteral("장애물을 알려줘"), QStringLiteral("필요한 결정을 요청해줘"), QStringLiteral("결과를 근거로 증명해줘")}}},
        {QStringLiteral("ar"),
         {{QStringLiteral("تابع العمل"), QStringLiteral("حدد الإجراء التالي"), QStringLiteral("تحقق من الحقيقة الأساسية"), QStringLiteral("جهّز النتيجة التالية")},
          QStringLiteral("نسّق المسؤولين والتسليم"),
          {QStringLiteral("اعرض التقدم"), QStringLiteral("حدد العائق"), QStringLiteral("اطلب القرار المطلوب"), QStringLiteral("أثبت النتيجة بالأدلة")}}},
        {QStringLiteral("hi"),
         {{QStringLiteral("काम आगे बढ़ाएँ"), QStringLiteral("अगला कदम तय करें"), QStringLiteral("मुख्य तथ्य जाँचें"), QStringLiteral("अगला परिणाम तैयार करें")},
          QStringLiteral("जिम्मेदार और हैंडऑफ तय करें"),
          {QStringLiteral("प्रगति दिखाएँ"), QStringLiteral("रुकावट बताएँ"), QStringLiteral("ज़रूरी निर्णय माँगें"), QStringLiteral("नतीजे का प्रमाण दें")}}},
        {QStringLiteral("id"),
         {{QStringLiteral("lanjutkan pekerjaan"), QStringLiteral("tentukan langkah berikutnya"), QStringLiteral("verifikasi fakta utama"), QStringLiteral("siapkan hasil berikutnya")},
          QStringLiteral("koordinasikan pemilik tugas"),
          {QStringLiteral("tampilkan progres"), QStringLiteral("sebutkan hambatan"), QStringLiteral("minta keputusan"), QStringLiteral("buktikan hasil")}}},
        {QStringLiteral("tr"),
         {{QStringLiteral("çalışmayı sürdür"), QStringLiteral("sonraki adımı bul"), QStringLiteral("temel gerçeği doğrula"), QStringLiteral("sonraki sonucu hazırla")},
          QStringLiteral("sorumluları ve devri koordine et"),
          {QStringLiteral("ilerlemeyi göster"), QStringLiteral("engeli belirt"), QStringLiteral("gerekli kararı iste"), QStringLiteral("sonucu kanıtla")}}},
        {QStringLiteral("uk"),
         {{QStringLiteral("продовж роботу"), QStringLiteral("знайди наступний крок"), QStringLiteral("перевір ключовий факт"), QStringLiteral("підготуй наступний результат")},
          QStringLiteral("узгодь відповідальних і передачу"),
          {QStringLiteral("покажи прогрес"), QStringLiteral("назви блокер"), QStringLiteral("запроси потрібне рішення"), QStringLiteral("підтвердь результат доказами")}}},
        {QStringLiteral("vi"),
         {{QStringLiteral("tiếp tục công việc"), QStringLiteral("chọn hành động tiếp theo"), QStringLiteral("xác minh dữ kiện chính"), QStringLiteral("chuẩn bị kết quả tiếp theo")},
          QStringLiteral("điều phối người phụ trách"),
          {QStringLiteral("hiển thị tiến độ"), QStringLiteral("nêu trở ngại"), QStringLiteral("yêu cầu quyết định"), QStringLiteral("chứng minh kết quả")}}}
    };
    return table;
}

// The user-perceived characters of the text, at most `limit` of them.
QStringList graphemesOf(const QString& text, qsizetype limit)
{
    // Counting boundaries instead of QChars keeps an emoji or a letter with combining marks whole
    // and counts it as one. The finder starts at position 0, so each boundary it returns ends the
    // character begun at `start`; a negative one means the text is used up. Stopping at `limit`
    // spares the rest of a long text.
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (out.size() < limit) {
        const qsizetype end = finder.toNextBoundary();
        if (end < 0)
            break;
        out.append(text.mid(start, end - start));
        start = end;
    }
    return out;
}

// Punctuation, dashes and spaces that a cut leaves dangling at either end.
QString trimCutEnds(const QString& text)
{
    static const QString dangling = QStringLiteral(",:;.!?\u2013\u2014- ");
    qsizetype from = 0;
    qsizetype to = text.size();
    // Narrows the half-open range [from, to) from both ends: ", find it - " becomes "find it", and
    // text made only of these marks becomes empty. Each mark is a single QChar, so testing one at
    // a time cannot split a surrogate pair.
    while (from < to && dangling.contains(text[from]))
        ++from;
    while (to > from && dangling.contains(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

} // namespace

// The context is kept by reference and must outlive this object. load() reads the backend from it
// on every call, so a backend replaced by the chat model counts from the next load on.
ChatSuggestions::ChatSuggestions(const ChatContext& context, LanguagesFunction preferredLanguages, Services services,
                                 QObject* parent)
    : QObject(parent),
      m_context(context),
      m_preferredLanguages(std::move(preferredLanguages)),
      m_goals(std::move(services.goals))
{
}

ChatSuggestions::~ChatSuggestions()
{
    // A load or a refresh still out ends as cancelled and finds the suggestions gone.
    m_lifetime.end();
}

// ---- Loading -----------------------------------------------------------------------------

QCoro::Task<void> ChatSuggestions::load()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_requested = true;
    const LatestWins::Ticket ticket = m_load.begin();
    // Language and team state are fixed before the wait, so that a fallback chosen after it
    // matches what was asked even if the backend changes meanwhile.
    const QString asked = language(m_context.backend, preferredLanguages());
    const bool team = m_context.isTeam();
    const Outcome<ChatSuggestionsResponse> reply =
        co_await attempt(m_goals.chatSuggestions(m_context.scope(), asked, m_contextHash, ticket.token()));
    // The watch is tested first, because no member may be touched once the object is gone.
    if (!watch || !ticket.isCurrent())
        co_return; // a newer load went out meanwhile: its answer decides
    // A cancelled request changes nothing, not even an empty row.
    if (!reply) {
        // Silent, whatever the failure; the built-in chips fill an empty row.
        if (!reply.cancelled() && m_chips.isEmpty())
            setChips(fallback(asked, team));
        co_return;
    }
    // An answer with no hash or an empty one leaves the earlier hash in place for the next
    // request.
    if (reply->contextHash && !reply->contextHash->isEmpty())
        m_contextHash = reply->contextHash;
    // "Unchanged" ends the load only while chips are shown. With an empty row the code goes on, so
    // that the row gets the prompts sent along or the built-in ones.
    if (reply->unchanged == std::optional<bool>(true) && !m_chips.isEmpty())
        co_return;
    QStringList offered = normalize(reply->chatSuggestions);
    if (!offered.isEmpty())
        setChips(std::move(offered));
    else if (m_chips.isEmpty())
        setChips(fallback(asked, team));
}

void ChatSuggestions::scheduleRefresh(int afterMilliseconds)
{
    // A negative delay counts as zero. reset() ends the wait of an earlier run, so several calls
    // within the delay lead to one load.
    runRefresh(std::chrono::milliseconds(std::max(0, afterMilliseconds)), m_refreshRun.reset()); // runs on by itself
}

QCoro::Task<void> ChatSuggestions::runRefresh(std::chrono::milliseconds delay, CancellationToken token)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const Outcome<void> waited = co_await attempt(m_context.time.sleepFor(delay, token));
    // A cancellation that comes just as the sleep finishes can leave `waited` successful, so the
    // token is tested as well.
    if (!waited || !watch || token.isCancelled())
        co_return;
    // The refresh token is not passed on: rescheduling during this load does not cut it short, and
    // it is the newer load's ticket that supersedes it.
    auto loading = load();
    co_await loading;
}

void ChatSuggestions::setChips(QStringList chips)
{
    // Setting the same list again is silent, so a refresh that brings the same prompts does not
    // disturb the row.
    if (changes(m_chips, std::move(chips)))
        Q_EMIT chipsChanged();
}

QStringList ChatSuggestions::preferredLanguages() const
{
    return m_preferredLanguages ? m_preferredLanguages() : QLocale::system().uiLanguages();
}

// ---- Language, clean-up, built-in chips --------------------------------------------------

QString ChatSuggestions::language(const ChatBackend& backend, const QStringList& preferredLanguages)
{
    // An employee's language is used whole, only lower-cased: "PT" gives "pt", while "Mixed" or an
    // empty value falls through to the preferred languages.
    if (const Agent* agent = backend.agent(); agent && agent->responseLanguage()) {
        const QString own = agent->responseLanguage()->toLower();
        if (!own.isEmpty() && own != QLatin1String("mixed"))
            return own;
    }
    // "zh-Hans-CN" gives "zh", which is how the built-in table is keyed.
    const QString first = preferredLanguages.isEmpty() ? QStringLiteral("en") : preferredLanguages.first();
    return first.left(2).toLower();
}

QStringList ChatSuggestions::normalize(const QStringList& suggestions)
{
    static const QRegularExpression whiteSpace = UnicodeRegex::compile(QStringLiteral(R"(\s+)"));
    // A short label and an em dash before the prompt: "Next step — find the supplier".
    static const QRegularExpression label =
        UnicodeRegex::compile(QStringLiteral(R"(^[^\x{2014}\r\n]{1,24}\s+\x{2014}\s+)"));
    // One more than the limit: reading 49 characters is enough to know that a text is too long,
    // and a space in the 49th place still lets a full 48 characters stand before it.
    constexpr qsizetype cutWindow = maxLength + 1;
    constexpr qsizetype shortestHead = 8;
    constexpr qsizetype shortest = 4;

    QStringList out;
    QSet<QString> taken;
    for (const QString& suggestion : suggestions) {
        // Only kept chips count towards the limit, so a rejected or repeated suggestion does not
        // use up a place.
        if (out.size() >= maxChips)
            break;
        QString text = suggestion;
        text.replace(whiteSpace, QStringLiteral(" "));
        text = TextTrim::spacesAndTabs(text);
        // White space is already single spaces here, so line breaks around the dash do not hide a
        // label. Only the first lead goes: "Plan — find — check" becomes "find — check". A dash
        // without spaces, or a label over 24 characters, stays.
        if (const auto lead = label.match(text); lead.hasMatch())
            text = TextTrim::spacesAndTabs(QStringView(text).mid(lead.capturedLength()));

        QStringList characters = graphemesOf(text, cutWindow);
        // A text of exactly 48 characters is not cut and keeps its closing question mark, since
        // trimCutEnds() runs only on cut text.
        if (characters.size() >= cutWindow) {
            // Cut at the last space within the first 49 characters when at least 8 come
            // before it; otherwise after 48. No ellipsis.
            const qsizetype space = characters.lastIndexOf(QStringLiteral(" "));
            // With the last space at index 45 the first 45 characters stay. With it at index 5, or
            // with none (-1), the cut falls after 48, inside a word if need be.
            characters = characters.mid(0, space >= shortestHead ? space : maxLength);
            text = trimCutEnds(characters.join(QString()));
            // Trimming may have shortened the text, so its characters are read again, only as many
            // as the minimum check needs.
            characters = graphemesOf(text, shortest);
        }
        if (characters.size() < shortest)
            continue;
        // Compared after the cut, so two long prompts that differ only beyond it count as one.
        const QString folded = text.toLower();
        if (taken.contains(folded))
            continue; // the first spelling met stays
        taken.insert(folded);
        out.append(text);
    }
    return out;
}

QStringList ChatSuggestions::fallback(const QString& language, bool team)
{
    const auto& table = fallbackTable();
    auto found = table.constFind(language);
    // The lookup is exact, and any code that is not a key takes English. The "en" entry must
    // therefore stay in the table, as the result is dereferenced without another check.
    if (found == table.cend())
        found = table.constFind(QStringLiteral("en"));
    const FallbackSet& set = *found;
    QStringList chips = set.opening;
    if (team)
        chips[3] = set.teamPrompt;
    chips += set.closing;
    // The built-in prompts pass the same clean-up as the service's, so both kinds of chip keep the
    // same limits.
    return normalize(chips);
}
