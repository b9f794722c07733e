#include "StandInState.h"

#include "LocalServer.h"
#include "StandInChatStore.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>
#include <regex>

namespace {

QJsonObject userRecord(const QJsonObject& entry)
{
    QJsonObject user;
    user.insert(QStringLiteral("id"), entry.value(QLatin1String("id")).toString());
    user.insert(QStringLiteral("email"), entry.value(QLatin1String("email")).toString());
    for (const char* key : {"full_name", "avatar_url", "auth_provider"}) {
        const QJsonValue v = entry.value(QLatin1String(key));
        if (v.isString())
            user.insert(QLatin1String(key), v);
    }
    const QJsonValue verified = entry.value(QLatin1String("email_verified"));
    if (verified.isBool())
        user.insert(QStringLiteral("email_verified"), verified);
    return user;
}

std::vector<QJsonObject> objects(const QJsonValue& value)
{
    std::vector<QJsonObject> out;
    for (const auto& item : value.toArray())
        if (item.isObject())
            out.push_back(item.toObject());
    return out;
}

} // namespace

StandInState::StandInState(const QJsonObject& seedObject, StandInOptions opts)
    : options(std::move(opts)), seed(seedObject)
{
    bool first = true;
    for (const auto& value : seed.value(QLatin1String("accounts")).toArray()) {
        const QJsonObject entry = value.toObject();
        StandInAccount account;
        account.id = entry.value(QLatin1String("id")).toString().toStdString();
        account.user = userRecord(entry);
        const std::string email = lower(entry.value(QLatin1String("email")).toString().toStdString());
        if (account.id.empty() || email.empty())
            continue;
        std::optional<std::string> password;
        if (first && options.password)
            password = options.password;
        else if (entry.value(QLatin1String("password")).isString())
            password = entry.value(QLatin1String("password")).toString().toStdString();
        first = false;
        if (password) {
            account.salt = newSalt();
            account.passwordHash = hashPassword(account.salt, *password);
        }
        StandInDirectory dir;
        dir.agents = objects(entry.value(QLatin1String("agents")));
        dir.unread = entry.value(QLatin1String("unread")).toObject();
        dir.orchestratorUnread = entry.value(QLatin1String("orchestratorUnread")).toObject();
        dir.activity = entry.value(QLatin1String("activity")).toObject();
        directory[account.id] = std::move(dir);
        accounts[email] = std::move(account);
    }
}

std::shared_ptr<StandInChatStore> StandInState::chatStore()
{
    std::call_once(m_chatStoreMade, [this] { m_chatStore = std::make_shared<StandInChatStore>(*this, chatReplyDelay); });
    return m_chatStore;
}

const StandInAccount* StandInState::accountById(const std::string& id) const
{
    for (const auto& [email, account] : accounts)
        if (account.id == id)
            return &account;
    return nullptr;
}

const StandInAccount* StandInState::accountFor(const httplib::Request& req) const
{
    const std::string token = cookie(req, sessionCookie);
    if (token.empty())
        return nullptr;
    auto it = sessions.find(token);
    return it == sessions.end() ? nullptr : accountById(it->second);
}

std::string StandInState::openSession(const std::string& accountId)
{
    std::string token = randomToken();
    sessions[token] = accountId;
    return token;
}

const QJsonObject* StandInState::agentOf(const std::string& accountId, const std::string& agentId) const
{
    auto dir = directory.find(accountId);
    if (dir == directory.end())
        return nullptr;
    for (const auto& agent : dir->second.agents)
        if (agent.value(QLatin1String("id")).toString().toStdString() == agentId)
            return &agent;
    return nullptr;
}

QByteArray StandInState::hashPassword(const QByteArray& salt, const std::string& password)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(QByteArrayView(password.data(), qsizetype(password.size())));
    return hash.result();
}

QByteArray StandInState::newSalt()
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return salt;
}

std::string StandInState::randomToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes.toHex().toStdString();
}

std::string StandInState::lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string StandInState::cookie(const httplib::Request& req, const std::string& name)
{
    auto [begin, end] = req.headers.equal_range("Cookie");
    for (auto it = begin; it != end; ++it) {
        const std::string& header = it->second;
        std::size_t pos = 0;
        while (pos < header.size()) {
            std::size_t next = header.find(';', pos);
            if (next == std::string::npos)
                next = header.size();
            std::string pair = header.substr(pos, next - pos);
            const auto first = pair.find_first_not_of(' ');
            pair = first == std::string::npos ? std::string() : pair.substr(first);
            const auto eq = pair.find('=');
            if (eq != std::string::npos && pair.substr(0, eq) == name)
                return pair.substr(eq + 1);
            pos = next + 1;
        }
    }
    return {};
}

std::string StandInState::setSessionCookie(const std::string& token)
{
    return sessionCookie + "=" + token + "; Path=/; Max-Age=2592000; HttpOnly; SameSite=Lax";
}

std::string StandInState::clearSessionCookie()
{
    return sessionCookie + "=; Path=/; Max-Age=0; HttpOnly; SameSite=Lax";
}

namespace StandInHttp {

void json(httplib::Response& res, int status, const QJsonObject& body)
{
    res.status = status;
    res.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

void error(httplib::Response& res, int status, const std::string& message)
{
    res.status = status;
    res.set_content(errorBody(message), "application/json");
}

void ok(httplib::Response& res)
{
    QJsonObject reply;
    reply.insert(QStringLiteral("ok"), true);
    json(res, 200, reply);
}

const StandInAccount* signedInAccount(const StandInState& state, const httplib::Request& req, httplib::Response& res)
{
    const StandInAccount* account = state.accountFor(req);
    if (!account)
        error(res, 401, "Unauthorized");
    return account;
}

std::optional<QJsonObject> body(const httplib::Request& req)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

std::string capture(const httplib::Request& req, const std::string& pattern)
{
    std::smatch match;
    const std::regex re(pattern);
    if (std::regex_match(req.path, match, re) && match.size() > 1)
        return match[1].str();
    return {};
}

std::string text(const QJsonObject& obj, const char* key)
{
    return obj.value(QLatin1String(key)).toString().toStdString();
}

QString slugOf(const QString& text)
{
    const QString folded = text.simplified().toLower().normalized(QString::NormalizationForm_D);
    QString out;
    bool hyphen = false;
    for (const QChar c : folded) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            if (hyphen && !out.isEmpty())
                out.append(QLatin1Char('-'));
            hyphen = false;
            out.append(c);
        } else {
            hyphen = true;
        }
    }
    return out;
}

QString teamSlugOf(const QString& label)
{
    const QString slug = slugOf(label);
    return slug.isEmpty() ? QStringLiteral("group") : slug;
}

} // namespace StandInHttp
