// The login screen's replies: the login chain (user data, counts, trophies, avatar, advert) and
// the registration, the terms and the new password.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "Online/OnlineUtility.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateEdit.h"
#include "QuillmarLive/QMLiveState/QMLiveStateLogin.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMenu.h"
#include "QuillmarLive/QMLiveState/QMLiveStateProfile.h"
#include "QuillmarLive/QMLiveState/QMLiveStateTrophy.h"
#include "QuillmarLive/ServiceFiles.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/menu_iphone/MenuFactory.h"
#include "osp/Locales.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

namespace {

void Log(const char* text) { XP_DEBUG_OUT("[QMLiveStateLogin] %s", text); }

}  // namespace

// ---- replies ----

void QMLiveStateLogin::OnRequestSuccess(int id, char* text, int length) {
    XP_DEBUG_OUT("[QMLiveStateLogin] OnRequestSuccess, fun_id = %d\n", id);
    if (id == REQUEST_KEEP_ALIVE) {
        QMLiveState::OnRequestSuccess(id, text, length);
        return;
    }
    if (id == REQUEST_LOGOUT) {
        Log("Logout OK!!!\n");
        SetSubState(SUB_LOGIN);
        return;
    }
    if (!IsChainRunning()) {
        XP_DEBUG_OUT("[QMLiveStateLogin] OnRequestSuccess, fun_id = %d, but already time out!", id);
        return;
    }
    const std::string reply(text ? text : "", text && length > 0 ? static_cast<size_t>(length) : 0);
    switch (id) {
        case REQUEST_LOGIN: OnLoggedIn(reply.c_str(), static_cast<int>(reply.size())); break;
        case REQUEST_TERMS: {
            Log("Get general condition OK!\n");
            StopChain();
            char* terms = nullptr;
            XP_API_PARSE_DATA_NEW(reply.c_str(), &terms, 1, '|');
            delete[] m_szTerms;
            m_szTerms = terms;
            XP_API_PARSE_DATA(reply.c_str(), m_szTermsStamp, sizeof m_szTermsStamp, 3, '|');
            SetSubState(SUB_TERMS);
            break;
        }
        case REQUEST_ATTENTION:
            Log("Get attention OK!\n");
            if (m_qm_userFriend) m_qm_userFriend->sendGetUserFriendsCount();
            break;
        case REQUEST_FRIEND_COUNT:
            Log("Get friend count OK!\n");
            if (m_qm_message) m_qm_message->SendGetMessageCount(63, 1);
            break;
        case REQUEST_MESSAGE_COUNT:
            Log("Get message count OK!\n");
            if (m_qm_user) m_qm_user->sendGetGameTrophyList(-1);
            break;
        case REQUEST_TROPHIES: OnTrophyList(reply.c_str(), static_cast<int>(reply.size())); break;
        case REQUEST_AWARD:
            Log("Upload trophy list OK!\n");
            if (m_qm_user) m_qm_user->sendGetUserInfo(nullptr);
            break;
        case REQUEST_USER_INFO: {
            Log("Get user info OK!\n");
            CGLImage* avatar = LoadPicFromLocal(m_qm_user ? m_qm_user->getAvatarId() : "");
            delete g_pAvatarImage;
            g_pAvatarImage = avatar;
            if (avatar) {
                if (m_qm_user) m_qm_user->sendGetAdvRSS(-1);
            } else if (m_qm_user) {
                m_qm_user->sendDownloadAvatar(m_qm_user->getAvatarId());
            }
            break;
        }
        case REQUEST_AVATAR: OnAvatar(reply.c_str(), static_cast<int>(reply.size())); break;
        case REQUEST_ADVERT: OnAdvertisement(reply.c_str(), static_cast<int>(reply.size())); break;
        case REQUEST_REGISTER: {
            StopChain();
            SetSubState(SUB_MESSAGE);
            m_pMessageBox->SetTitle(GetString(TEXT_NOTICE));
            m_pMessageBox->SetText(GetString(TEXT_REGISTERED));
            m_bConfirm = 1;
            m_nPrevSubState = SUB_REGISTER;
            SaveFileToLocal(TermsFile(m_szUserName).c_str(), m_szTermsStamp,
                            static_cast<int>(std::strlen(m_szTermsStamp)));
            break;
        }
        case REQUEST_RETRIEVE:
            Log("Retrieval passowrd OK!\n");
            StopChain();
            SetSubState(SUB_MESSAGE);
            m_pMessageBox->SetTitle(GetString(TEXT_NOTICE));
            m_pMessageBox->SetText(GetString(TEXT_NEW_PASSWORD_SENT));
            m_bNotice = 1;
            m_nPrevSubState = SUB_FORGOT;
            break;
        default: QMLiveState::OnRequestSuccess(id, text, length); break;
    }
}

void QMLiveStateLogin::OnLoggedIn(const char* text, int length) {
    Log("Login OK!!!\n");
    if (m_qm_user) m_qm_user->setPassword(m_szPassword);
    const char* uid = m_qm_login ? m_qm_login->GetUID() : nullptr;
    for (QMVarnetComponent* c :
         {static_cast<QMVarnetComponent*>(m_qm_user), static_cast<QMVarnetComponent*>(m_qm_message),
          static_cast<QMVarnetComponent*>(m_qm_userFriend)})
        if (c) c->SetUID(uid);
    if (CGame* game = GameApp())
        if (COnlineUtility* profile = game->GetOnlinePlayerProfile()) profile->SetUID(uid);
    if (m_qm_login) m_nTimeStamp = m_qm_login->GetTimeStamp();
    SaveProfile();
    // The rest of the reply: key and value pairs.
    std::string stamp;
    const std::string rest(text, static_cast<size_t>(length > 0 ? length : 0));
    std::vector<std::string> fields;
    for (size_t start = 0; start <= rest.size();) {
        const size_t bar = rest.find('|', start);
        fields.push_back(rest.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i] == "gct") stamp = fields[i + 1].substr(0, STAMP_BYTES - 1);
        if (fields[i] == "un" && m_qm_user) m_qm_user->setUserNumber(fields[i + 1].c_str());
    }
    std::snprintf(m_szTermsStamp, sizeof m_szTermsStamp, "%s", stamp.c_str());
    std::string accepted;
    char* data = nullptr;
    int size = 0;
    if (LoadFileFromLocal(TermsFile(m_szUserName).c_str(), data, size)) {
        accepted.assign(data, static_cast<size_t>(size));
        delete[] data;
    }
    if (accepted != stamp) {
        m_bTermsChanged = 1;
        SendTerms();
    } else if (m_qm_user) {
        m_qm_user->sendGetAttention();
    }
}

void QMLiveStateLogin::OnTrophyList(const char* text, int length) {
    Log("Get current game all trophy list OK!\n");
    delete[] m_pTrophyList;
    m_pTrophyList = QMLiveStateTrophy::processTrophyList(text, length, m_nTrophyCount);
    const std::vector<int> earned =
        QMLiveStateTrophy::EarnedOffline(m_pTrophyList, m_nTrophyCount, m_qm_user ? m_qm_user->getUserNumber() : -1);
    if (!earned.empty() && m_qm_user)
        m_qm_user->sendAwardTrophy(earned.data(), static_cast<int>(earned.size()));
    else if (m_qm_user)
        m_qm_user->sendGetUserInfo(nullptr);
}

void QMLiveStateLogin::OnAvatar(const char* text, int length) {
    Log("Download user avatar OK!\n");
    CGLImage* avatar = nullptr;
    if (length > 1) {
        std::vector<unsigned char> bytes(static_cast<size_t>(length) * 3 / 4 + 3);
        const int n = XP_API_BASE64_DECODE(text + 1, length - 1, bytes.data(), static_cast<int>(bytes.size()));
        if (n > 0) {
            avatar = new CGLImage(reinterpret_cast<char*>(bytes.data()), n);
            if (m_qm_user) SavePicToLocal(m_qm_user->getAvatarId(), reinterpret_cast<const char*>(bytes.data()), n);
        }
    }
    delete g_pAvatarImage;
    g_pAvatarImage = avatar ? avatar : new CGLImage();
    if (m_qm_user) m_qm_user->sendGetAdvRSS(-1);
}

void QMLiveStateLogin::getXMLContent(char* dest, int destSize, const char* text, const char* name) {
    if (!dest || destSize <= 0) return;
    dest[0] = 0;
    if (!text || !name || !*name) return;
    const std::string open = std::string("<") + name, close = std::string("</") + name;
    const char* start = std::strstr(text, open.c_str());
    if (!start) return;
    const char* gt = std::strchr(start + open.size(), '>');
    if (!gt) return;
    const char* end = std::strstr(gt + 1, close.c_str());
    if (!end) return;
    const size_t n = static_cast<size_t>(end - (gt + 1));
    const size_t keep = n < static_cast<size_t>(destSize - 1) ? n : static_cast<size_t>(destSize - 1);
    std::memcpy(dest, gt + 1, keep);
    dest[keep] = 0;
}

void QMLiveStateLogin::OnAdvertisement(const char* text, int length) {
    Log("Get adv OK!\n");
    CQMLive* live = Live();
    if (live && length > 0) {
        std::vector<char> item(static_cast<size_t>(length) + 1);
        getXMLContent(item.data(), static_cast<int>(item.size()), text, "item");
        getXMLContent(live->m_szAdvTitle, sizeof live->m_szAdvTitle, item.data(), "title");
        getXMLContent(live->m_szAdvDescription, sizeof live->m_szAdvDescription, item.data(), "description");
        getXMLContent(live->m_szAdvLink, sizeof live->m_szAdvLink, item.data(), "link");
        getXMLContent(live->m_szAdvFileType, sizeof live->m_szAdvFileType, item.data(), "fileType");
        char number[32];
        int* const values[] = {&live->m_nAdvAttachment, &live->m_nAdvFileSize, &live->m_nAdvWidth, &live->m_nAdvHeight,
                               &live->m_nAdvTimes};
        const char* const names[] = {"attachment_id", "fileSize", "width", "height", "times"};
        for (int i = 0; i < 5; ++i) {
            getXMLContent(number, sizeof number, item.data(), names[i]);
            *values[i] = XP_API_ATOI(number);
        }
    }
    if (m_qm_chat && m_qm_user) m_qm_chat->Login(m_qm_user->getUserName(), m_qm_user->getPassword());
}

void QMLiveStateLogin::OnRequestFailure(int id, int code) {
    if (id == REQUEST_LOGOUT) {
        Log("Logout failed!!!\n");
        SetSubState(SUB_LOGIN);
        return;
    }
    if (id == REQUEST_KEEP_ALIVE) {
        QMLiveState::OnRequestFailure(id, code);
        return;
    }
    StopChain();
    m_nErrorCode = code;
    SetSubState(SUB_MESSAGE);
    m_pMessageBox->SetTitle(GetString(TEXT_ERROR));
    m_pMessageBox->SetText(GetErrorString(code));
    if (m_qm_login) m_qm_login->SetLoggedIn(false);
    XP_DEBUG_OUT("[QMLiveStateLogin] OnRequestFailure: %d\n", code);
    static const struct {
        int id;
        const char* line;
    } kLines[] = {
        {REQUEST_REGISTER, "Register failed!!!\n"},
        {REQUEST_LOGIN, "Login failed!!!\n"},
        {REQUEST_RETRIEVE, "Retrieval passowrd failed!\n"},
        {REQUEST_REPUTATION, "Get reputation failed!\n"},
        {REQUEST_PHOTO, "Get user avatar failed!\n"},
        {REQUEST_FRIEND_COUNT, "Get friend count failed!\n"},
        {REQUEST_MESSAGE_COUNT, "Get message count failed!\n"},
        {REQUEST_USER_INFO, "Get user info failed!\n"},
        {REQUEST_TERMS, "Get general condition failed!\n"},
        {REQUEST_ATTENTION, "Get attention failed!\n"},
    };
    for (const auto& l : kLines)
        if (l.id == id) Log(l.line);
}

void QMLiveStateLogin::OnChatConnected() {
    Log("Login chat server OK!\n");
    if (!IsChainRunning()) {
        Log("But it have been timeout already!\n");
        // Nothing uses a chat that came too late: it is closed again.
        if (m_qm_chat) m_qm_chat->Logout();
        return;
    }
    CGame* game = GameApp();
    if (game && game->m_bOnlineShown) game->SwitchToOnlineMainMenu();
    if (game && m_qm_login) game->SetQMLiveUID(m_qm_login->GetUID());
    const bool registered = m_nPrevSubState == SUB_REGISTER;
    if (m_pHost) m_pHost->PushQMLiveState(new QMLiveStateMenu(m_pHost));
    if (m_pHost && registered) m_pHost->PushQMLiveState(new QMLiveStateProfile(m_pHost));
    SetSubState(SUB_LOGIN);
    StopChain();
    std::memset(m_szUserName, 0, sizeof m_szUserName);
    std::memset(m_szPassword, 0, sizeof m_szPassword);
}

void QMLiveStateLogin::OnChatDisconnect(int code) {
    XP_DEBUG_OUT("[QMLiveStateLogin] Login chat server failed, e_code = %d!\n", code);
    if (m_nSubState != SUB_BUSY) return;
    StopChain();
    m_nErrorCode = code;
    SetSubState(SUB_MESSAGE);
    m_nPrevSubState = SUB_LOGIN;
    if (m_qm_login) m_qm_login->SetLoggedIn(false);
}
