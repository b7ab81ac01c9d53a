/*
 * Builds the account, profile, avatar, trophy and game requests and keeps the fields their replies
 * return. Each send method checks its texts, then hands a number and format to Request;
 * OnUpdateSuccess gets the same number back and picks the matching layout. A reply that opens with
 * an "n" pair concerns a named user, which shifts the later tokens by two. Avatar ids change form
 * on the way: CustomAvatarId makes the stored one, RequestAvatarId turns it back for the service.
 */
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "QuillmarLive/Online/Common/QMVarnetPayload.h"
#include "QuillmarLive/Online/Common/XP_API.h"

using QMVarnetPayload::At;
using QMVarnetPayload::Split;

namespace {

// Widths of the fields the replies fill.
const size_t kShort = 15, kLong = 127, kOther = 63, kIconType = 7, kSuggested = 16;

// "|n|NAME|" when a name is given.
std::string NamePart(const char* name) { return name ? std::string("|n|") + name + "|" : std::string(); }

}  // namespace

int QMVarnetUser::Request(int id, const char* operation, bool post, const char* format, ...) {
    // These three requests carry a password, so they get no log line. A new request with a
    // password must be added here.
    const bool password = id == 11 || id == 14 || id == 50;
    // The "%s" stays in the line for the request text; only the operation's name is put in now.
    const std::string line = std::string("QMVarnetUser::") + operation + " before String2Blob -> buffer = %s\n";
    va_list args;
    va_start(args, format);
    const int r = SendRequestV(id, password ? nullptr : line.c_str(), post, format, args);
    va_end(args);
    return r;
}

// Ids starting with 's' get their update time appended, so a changed picture gets a new name:
// "s12" with "10:05" becomes "s12-10@05". Other ids stay as they are. The result must pass as a
// file name, otherwise it is emptied.
std::string QMVarnetUser::CustomAvatarId(const std::string& id, const std::string& updateTime) {
    std::string out = id;
    if (!out.empty() && out[0] == 's') {
        out += "-" + updateTime;
        // Runs over the whole name, so a ':' in the id is replaced too.
        for (char& c : out)
            if (c == ':') c = '@';
    }
    if (!out.empty() && !XP_API_IS_SAFE_FILE_NAME(out.c_str())) {
        XP_DEBUG_OUT("QMVarnetUser: refused the avatar id %s\n", out.c_str());
        return std::string();
    }
    return out;
}

// Undoes CustomAvatarId: "s12-10@05" becomes "s12". Without a hyphen find returns npos and the
// whole id is kept; a null id gives an empty text.
std::string QMVarnetUser::RequestAvatarId(const char* id) {
    std::string out = id ? id : "";
    if (!out.empty() && out[0] == 's') out = out.substr(0, out.find('-'));
    return out;
}

int QMVarnetUser::sendRegister(const char* user, const char* password, const char* email, const char* country,
                               bool emailFlag, const char* d, const char* language) {
    if (!IsFieldText(user) || !IsFieldText(password) || !IsFieldText(email) || !IsFieldText(country) ||
        !IsOptionalText(d) || !IsOptionalText(language))
        return Refuse(11);
    // The optional pair goes last and brings its own closing '|', so leaving it out does not
    // disturb the fields before it.
    std::string extra = d ? std::string("d|") + d + "|" : std::string();
    return Request(11, "sendRegister", false, "f|%d|i|%u|u|%s|p|%s|e|%s|c|%s|ef|%d|o|1|l|%s|%s", 11, m_nGGI, user,
                   password, email, country, emailFlag ? 1 : 0, language ? language : "", extra.c_str());
}

int QMVarnetUser::sendChangeUserName(const char* user, const char* password, const char* newName) {
    if (!IsFieldText(user) || !IsFieldText(password) || !IsFieldText(newName)) return Refuse(14);
    return Request(14, "sendChangeUserName", false, "f|%d|i|%u|u|%s|p|%s|nu|%s|o|1", 14, m_nGGI, user, password,
                   newName);
}

int QMVarnetUser::sendChangePassword(const char* user, const char* password, const char* newPassword,
                                     const char* verify) {
    // A new password that differs from its repetition is refused here, without asking the service.
    if (!IsFieldText(user) || !IsFieldText(password) || !IsFieldText(newPassword) || !IsFieldText(verify) ||
        std::strcmp(newPassword, verify) != 0)
        return Refuse(50);
    return Request(50, "sendChangePassword", false, "f|%d|i|%u|u|%s|p|%s|np|%s|vp|%s|", 50, m_nGGI, user, password,
                   newPassword, verify);
}

// Sends the name given rather than Uid(), so it does not depend on a login reply.
int QMVarnetUser::sendRetrievalPassword(const char* user) {
    if (!IsFieldText(user)) return Refuse(52);
    return Request(52, "sendRetrievalPassword", false, "f|%d|i|%u|u|%s|", 52, m_nGGI, user);
}

int QMVarnetUser::sendGetUserGameList(const char* name, int d, int l) {
    if (d < 0 || l < 0 || !IsOptionalText(name)) return Refuse(63);
    // No '|' stands before the last "%s", because NamePart brings its own: "BOB" adds "|n|BOB|"
    // and null adds nothing.
    return Request(63, "sendGetUserGameList", false, "f|%d|i|%u|u|%s|d|%d|l|%d%s", 63, m_nGGI, Uid(), d, l,
                   NamePart(name).c_str());
}

int QMVarnetUser::sendGetReputation(const char* name) {
    if (!IsOptionalText(name)) return Refuse(67);
    return Request(67, "sendGetReputation", false, "f|%d|i|%u|u|%s%s", 67, m_nGGI, Uid(), NamePart(name).c_str());
}

int QMVarnetUser::sendPointUserReputation(const char* name, int r) {
    // Only the ratings 1 and 5 are accepted.
    if (!IsFieldText(name) || (r != 1 && r != 5)) return Refuse(68);
    return Request(68, "sendPointUserReputation", false, "f|%d|i|%u|u|%s|n|%s|r|%d|", 68, m_nGGI, Uid(), name, r);
}

int QMVarnetUser::sendGetUserPhoto(const char* name) {
    if (!IsOptionalText(name)) return Refuse(70);
    return Request(70, "sendGetUserPhoto", false, "f|%d|i|%u|u|%s%s", 70, m_nGGI, Uid(), NamePart(name).c_str());
}

int QMVarnetUser::sendUploadUserPhoto(const char* avatarId) {
    if (!IsFieldText(avatarId)) return Refuse(71);
    // The stored id may carry the time suffix, which is stripped before sending.
    return Request(71, "sendUploadUserPhoto", true, "f|%d|i|%u|u|%s|d|%s|", 71, m_nGGI, Uid(),
                   RequestAvatarId(avatarId).c_str());
}

int QMVarnetUser::sendGetUserInfo(const char* name) {
    if (!IsOptionalText(name)) return Refuse(81);
    return Request(81, "sendGetUserInfo", false, "f|%d|i|%u|u|%s%s", 81, m_nGGI, Uid(), NamePart(name).c_str());
}

// Sends only the fields to be changed: a null text or a -1 leaves its field out, while 0 is a
// value and is sent.
int QMVarnetUser::sendUpdateUserInfo(const char* email, int emailFlag, const char* country, const char* firstName,
                                     const char* lastName, int sex, const char* birthday) {
    if (!IsOptionalText(email) || !IsOptionalText(country) || !IsOptionalText(firstName) || !IsOptionalText(lastName) ||
        !IsOptionalText(birthday))
        return Refuse(82);
    std::string fields;
    // Each part starts with its own '|', so any selection joins up: country "FR" and sex 1 alone
    // give "|country|FR|sex|1".
    if (email) fields += std::string("|email|") + email;
    if (emailFlag != -1) fields += "|email_flag|" + std::to_string(emailFlag);
    if (country) fields += std::string("|country|") + country;
    if (firstName) fields += std::string("|firstname|") + firstName;
    if (lastName) fields += std::string("|lastname|") + lastName;
    if (sex != -1) fields += "|sex|" + std::to_string(sex);
    if (birthday) fields += std::string("|birthday|") + birthday + "|";
    // With nothing to change no request is made.
    if (fields.empty()) return Refuse(82);
    return Request(82, "sendUpdateUserInfo", false, "f|%d|i|%u|u|%s%s", 82, m_nGGI, Uid(), fields.c_str());
}

int QMVarnetUser::sendGetTrophyIcon(int t) {
    return Request(84, "sendGetTrophyIcon", false, "f|%d|i|%u|u|%s|t|%d|", 84, m_nGGI, Uid(), t);
}

int QMVarnetUser::sendAwardTrophy(const int* list, int count) {
    if (!list || count <= 0) return Refuse(85);
    std::string numbers;
    // The comma goes before each number but the first, so 3, 7 and 9 give "3,7,9".
    for (int i = 0; i < count; ++i) numbers += (i ? "," : "") + std::to_string(list[i]);
    return Request(85, "sendAwardTrophy", false, "f|%d|i|%u|u|%s|t|%s|", 85, m_nGGI, Uid(), numbers.c_str());
}

int QMVarnetUser::sendGetGameTrophyList(int p) {
    // Here, as in the other requests taking p, -1 leaves the "p" pair out.
    if (p == -1) return Request(86, "sendGetGameTrophyList", false, "f|%d|i|%u|u|%s|", 86, m_nGGI, Uid());
    return Request(86, "sendGetGameTrophyList", false, "f|%d|i|%u|u|%s|p|%d|", 86, m_nGGI, Uid(), p);
}

int QMVarnetUser::sendGetUserGameTrophyList(int p, const char* name) {
    if (!IsOptionalText(name)) return Refuse(87);
    // Both optional parts begin with '|' and follow the user id directly, so either can be
    // missing.
    std::string game = p != -1 ? "|p|" + std::to_string(p) : std::string();
    return Request(87, "sendGetUserGameTrophyList", false, "f|%d|i|%u|u|%s%s%s", 87, m_nGGI, Uid(), game.c_str(),
                   NamePart(name).c_str());
}

int QMVarnetUser::sendGetAdvRSS(int p) {
    if (p == -1) return Request(88, "sendGetAdvRSS", true, "f|%d|i|%u|u|%s|", 88, m_nGGI, Uid());
    return Request(88, "sendGetAdvRSS", true, "f|%d|i|%u|u|%s|p|%d|", 88, m_nGGI, Uid(), p);
}

int QMVarnetUser::sendGetGameIcon(int p) {
    if (p == -1) return Request(90, "sendGetGameIcon", false, "f|%d|i|%u|u|%s|", 90, m_nGGI, Uid());
    return Request(90, "sendGetGameIcon", false, "f|%d|i|%u|u|%s|p|%d|", 90, m_nGGI, Uid(), p);
}

int QMVarnetUser::sendGetGeneralCondition(const char* language) {
    if (!IsOptionalText(language)) return Refuse(98);
    // A fixed text takes the place of the user id, so the conditions can be asked for before
    // login.
    return Request(98, "sendGetGeneralCondition", false, "f|%d|i|%u|u|%s|l|%s|", 98, m_nGGI, "12345",
                   language ? language : "");
}

int QMVarnetUser::sendGetAttention() {
    return Request(99, "sendGetAttention", false, "f|%d|i|%u|u|%s|", 99, m_nGGI, Uid());
}

int QMVarnetUser::sendDownloadAvatar(const char* avatarId) {
    if (!IsOptionalText(avatarId)) return Refuse(101);
    // Null sends an empty "d"; a custom id goes out without its time suffix.
    return Request(101, "sendDownloadAvatar", false, "f|%d|i|%u|u|%s|d|%s", 101, m_nGGI, Uid(),
                   RequestAvatarId(avatarId).c_str());
}

int QMVarnetUser::sendDelCustomAvatar(const char* avatarId) {
    // The id is sent exactly as given, with no suffix removed, unlike the upload and download
    // requests.
    if (!IsOptionalText(avatarId)) return Refuse(102);
    return Request(102, "sendDelCustomAvatar", false, "f|%d|i|%u|u|%s|d|%s", 102, m_nGGI, Uid(),
                   avatarId ? avatarId : "");
}

int QMVarnetUser::sendGetAvatarList() {
    return Request(103, "sendGetAvatarList", false, "f|%d|i|%u|u|%s", 103, m_nGGI, Uid());
}

// Resets the profile that reply 81 fills. The other user's name and avatar and the good and bad
// counts are left alone.
void QMVarnetUser::ClearInfo() {
    m_number.clear();
    m_name.clear();
    m_email.clear();
    m_country.clear();
    m_avatarId.clear();
    m_avatarTime.clear();
    m_firstName.clear();
    m_lastName.clear();
    m_birthday.clear();
    m_emailFlag = m_sex = m_onlineTime = m_totalTrophy = 0;
    m_reputation = 0;
}

void QMVarnetUser::OnUpdateSuccess(int id) {
    const std::vector<std::string> t = Split(m_pCursor, RemainingResponseLength(), '|');
    const bool named = At(t, 0) == "n";
    // Index of the first token after the name pair: 2 when the reply names a user, otherwise 0.
    const size_t b = named ? 2 : 0;
    // These four replies may name another user, so the former one's details go first; an unnamed
    // reply leaves them empty.
    if (id == 63 || id == 67 || id == 70 || id == 81) {
        m_otherName.clear();
        m_otherAvatarId.clear();
        m_otherAvatarTime.clear();
        if (named) m_otherName = Cut(At(t, 1), kShort);
    }
    if (id == 81) {
        // The profile fields are filled from this reply even when it names another user;
        // m_otherName then tells whose they are.
        ClearInfo();
        // Labels and values alternate, so values sit at odd offsets from b: the number is token 1
        // in an unnamed reply and token 3 in a named one.
        m_number = Cut(At(t, b + 1), kShort);
        m_name = Cut(At(t, b + 3), kShort);
        m_email = Cut(At(t, b + 5), kLong);
        m_emailFlag = QMVarnetPayload::ToInt(At(t, b + 7)) ? 1 : 0;
        m_country = Cut(At(t, b + 9), kLong);
        // Read before the id, although it comes later in the reply, because CustomAvatarId needs
        // the time.
        m_avatarTime = Cut(At(t, b + 13), kLong);
        m_avatarId = Cut(CustomAvatarId(At(t, b + 11), m_avatarTime), kLong);
        m_reputation = QMVarnetPayload::ToDouble(At(t, b + 15));
        m_firstName = Cut(At(t, b + 17), kLong);
        m_lastName = Cut(At(t, b + 19), kLong);
        m_sex = QMVarnetPayload::ToInt(At(t, b + 21)) ? 1 : 0;
        m_birthday = Cut(At(t, b + 23), kLong);
        m_onlineTime = QMVarnetPayload::ToInt(At(t, b + 25));
        m_totalTrophy = QMVarnetPayload::ToInt(At(t, b + 27));
    } else if (id == 70) {
        // A named photo reply fills only the other user's avatar, an unnamed one only the user's
        // own.
        if (named) {
            m_otherAvatarTime = Cut(At(t, 5), kOther);
            m_otherAvatarId = Cut(CustomAvatarId(At(t, 3), m_otherAvatarTime), kOther);
        } else {
            m_avatarTime = Cut(At(t, 3), kLong);
            m_avatarId = Cut(CustomAvatarId(At(t, 1), m_avatarTime), kLong);
        }
    } else if (id == 67) {
        // One token holds three parts: "4.5,1,8" sets the reputation to 4.5, bad to 1 and good to
        // 8.
        const std::vector<std::string> r = Split(At(t, b), ',');
        m_reputation = QMVarnetPayload::ToDouble(At(r, 0));
        m_bad = QMVarnetPayload::ToInt(At(r, 1));
        m_good = QMVarnetPayload::ToInt(At(r, 2));
    } else if (id == 63) {
        // As many entries as the payload has '|' and one, less one after the name pair.
        const size_t count = t.size() - (named ? 1 : 0);
        m_games.assign(count, Game());
        for (size_t i = 0; i < count; ++i) {
            const std::vector<std::string> e = Split(At(t, b + i), '^');
            m_games[i].id = Cut(At(e, 0), kLong);
            m_games[i].name = Cut(At(e, 1), kLong);
            m_games[i].trophies = QMVarnetPayload::ToInt(At(e, 2));
        }
    } else if (id == 103) {
        // Each token is one avatar, given as id, time and state parted by '^'. The old list is
        // replaced, and the time is again stored before the id is built.
        m_avatars.assign(t.size(), Avatar());
        for (size_t i = 0; i < t.size(); ++i) {
            const std::vector<std::string> e = Split(t[i], '^');
            m_avatars[i].time = Cut(At(e, 1), kLong);
            m_avatars[i].id = Cut(CustomAvatarId(At(e, 0), m_avatars[i].time), kLong);
            m_avatars[i].state = QMVarnetPayload::ToInt(At(e, 2));
        }
    } else if (id == 90) {
        // The icon data is kept at full length; only its type is cut.
        m_iconData = At(t, 1);
        m_iconType = Cut(At(t, 3), kIconType);
        m_iconNumber = QMVarnetPayload::ToInt(At(t, 5));
    } else if (id == 99) {
        // Kept as raw text, so any '|' in the notice stays.
        m_notice.assign(m_pCursor, static_cast<size_t>(RemainingResponseLength()));
    }
    // Runs last, for unhandled numbers too, so the fields are already filled when the base handler
    // takes over.
    QMVarnetWebComponent::OnUpdateSuccess(id);
}

void QMVarnetUser::OnUpdateFailure(int id) {
    // The code must be read first, since it is the next token and the suggested name follows it.
    const int code = GetNextResponseIntToken();
    // Only a refused registration looks for a suggestion; other failures leave the remaining
    // tokens unread.
    if (id == 11 && code == CODE_NAME_TAKEN && IsNextResponseStringToken("u")) {
        char name[kTokenBytes];
        GetNextResponseToken(name, sizeof name);
        m_suggestedName = Cut(name, kSuggested);
    }
    // Called after the suggestion is stored, so the observer can already use it.
    if (m_pObserver) m_pObserver->OnRequestFailure(id, code);
}
