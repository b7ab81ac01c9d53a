// The profile screen's replies: the avatar gallery's list and pictures, the changes the service
// took or refused.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateEdit.h"
#include "QuillmarLive/QMLiveState/QMLiveStateProfile.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "game/Global.h"
#include "system/ASprite.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

// Takes the service's replies and moves the screen on. Accepted name and info changes go back to
// ContinueChain, an accepted avatar goes on to SendUserInfo, and the user's data then closes the
// screen, after a new chat login if the name changed. A new avatar list rebuilds m_Pictures and
// m_Failed, which run parallel to the service's list; missing pictures are then fetched one at a
// time, with m_nDownloading holding the slot that waits for its reply. Failures end in a message,
// except for pictures and the keep-alive.
void QMLiveStateProfile::OnAvatarList() {
    XP_DEBUG_OUT("[QMLiveStateProfile] Load avatar info list OK!\n");
    const int count = m_qm_user ? m_qm_user->getNumberAvatarList() : 0;
    int shown = -1, highlighted = -1;
    for (int i = 0; i < count; ++i) {
        const std::string id = m_qm_user->getUserAvatarId(i);
        // The highlight is found again by id, not by index, because a deletion moves the later
        // avatars: without picture 1, picture 3 becomes 2.
        if (!m_sHighlightedId.empty() && SameIgnoringCase(id, m_sHighlightedId)) highlighted = i;
        if (SameIgnoringCase(id, m_sAvatarId)) shown = i;
    }
    if (shown < 0 && m_qm_user) m_sAvatarId = m_qm_user->getAvatarId();
    // With no highlighted id left in the list, the chosen avatar is taken if its index still fits,
    // else the user's own. A result of 0 or more implies a count above 0, so m_qm_user is not null
    // in the lookup.
    if (highlighted < 0) {
        highlighted = m_nChosenAvatar >= 0 && m_nChosenAvatar < count ? m_nChosenAvatar : shown;
        m_sHighlightedId = highlighted >= 0 ? m_qm_user->getUserAvatarId(highlighted) : "";
    }
    // From picture index to gallery entry: -1 becomes 0, the "no avatar" entry, and picture 4
    // becomes entry 5.
    m_nHighlighted = highlighted + 1;
    // m_Pictures owns its images, so they are deleted before the slots are overwritten.
    for (CGLImage* p : m_Pictures) delete p;
    m_Pictures.assign(static_cast<size_t>(count), nullptr);
    m_Failed.assign(static_cast<size_t>(count), false);
    // Pictures stored locally are used first; slots still null afterwards are left for
    // CheckAvatarList to download.
    for (int i = 0; i < count; ++i) m_Pictures[i] = LoadPicFromLocal(m_qm_user->getUserAvatarId(i));
    m_nDownloading = -1;
    m_nSubState = SUB_AVATARS;
    Gallery g;
    g.entries = count + 1;
    g.left = 14;
    g.top = 125;
    g.cell = 51;
    g.gap = 29;
    // Exactly four cells of 51 and three gaps of 29. A page is 58 wider, so at rest nothing of the
    // next page shows.
    g.visible = 291;
    g.pageWidth = 349;
    // Rounds count + 1 entries up to pages of 8: 7 avatars give 15 / 8 = 1 page, 8 avatars give 2.
    g.pages = (count + 8) / 8;
    g.dotsX = (326 - g.pages * 15) / 2;
    g.dotsY = 245;
    g.rowStep = g.cell + 5;
    SetUpGallery(g);
    CheckAvatarList();
}

// Stores the picture in the slot that was waiting and asks for the next. The first byte of the
// reply is skipped, so the picture's text starts at text + 1. A reply without a picture leaves an
// empty CGLImage in the slot: being non-null, it no longer counts as missing and is not requested
// again.
void QMLiveStateProfile::OnAvatarPicture(const char* text, int length) {
    XP_DEBUG_OUT("[QMLiveStateProfile] Download avatar data OK!\n");
    const int i = m_nDownloading;
    m_nDownloading = -1;
    if (i >= 0 && i < GetPictureCount() && !m_Pictures[i]) {
        const char* id = m_qm_user ? m_qm_user->getUserAvatarId(i) : nullptr;
        m_Pictures[i] = length > 1 && text ? PictureFromBase64(text + 1, length - 1, id) : new CGLImage();
    }
    CheckAvatarList();
}

void QMLiveStateProfile::OnRequestSuccess(int id, char* text, int length) {
    switch (id) {
        case REQUEST_CHANGE_NAME: {
            XP_DEBUG_OUT("[QMLiveStateProfile] Change username OK!\n");
            // This must still be the previous name. If it equalled m_szUserName, both saves below
            // would go to one file and cut the stamp just written to a byte.
            const std::string old = m_qm_user ? m_qm_user->getUserName() : "";
            const char* password = m_qm_user ? m_qm_user->getPassword() : "";
            CQMLive::SaveUserInfo(m_bAutoLogin != 0, m_szUserName, password, 0);
            // The terms' stamp goes with the name; the old name keeps only its first byte.
            char* stamp = nullptr;
            int size = 0;
            if (LoadFileFromLocal(("gcTime_" + old).c_str(), stamp, size) && size > 0) {
                SaveFileToLocal((std::string("gcTime_") + m_szUserName).c_str(), stamp, size);
                SaveFileToLocal(("gcTime_" + old).c_str(), stamp, 1);
            }
            // The buffer belongs to this method once loaded. It is null if nothing was allocated,
            // and delete[] accepts that.
            delete[] stamp;
            m_bNameChanged = 1;
            ContinueChain(REQUEST_CHANGE_NAME);
            return;
        }
        case REQUEST_UPDATE_INFO:
            XP_DEBUG_OUT("[QMLiveStateProfile] Change user info OK!\n");
            ContinueChain(REQUEST_UPDATE_INFO);
            return;
        case REQUEST_CHANGE_AVATAR:
            XP_DEBUG_OUT("[QMLiveStateProfile] Change avatar OK!\n");
            // The shared image is replaced, not just dropped, because PaintView falls back on it.
            delete g_pAvatarImage;
            g_pAvatarImage = LoadPicFromLocal(m_sChosenAvatarId.c_str());
            if (m_qm_user) m_qm_user->setAvatarId(m_sChosenAvatarId.c_str());
            SendUserInfo();
            return;
        case REQUEST_USER_INFO:
            XP_DEBUG_OUT("[QMLiveStateProfile] Reget user info OK!\n");
            // After a rename without a chat object there is no connection to wait for, so the
            // screen closes at once below.
            if (m_bNameChanged && m_qm_chat && m_qm_user) {
                // The chat's connection under the new name closes the screen (OnChatConnected).
                m_qm_chat->Logout();
                m_qm_chat->Login(m_qm_user->getUserName(), m_qm_user->getPassword());
                return;
            }
            if (m_pHost) m_pHost->PopQMLiveState(true);
            return;
        case REQUEST_CHANGE_PASSWORD:
            if (m_qm_user) {
                // Set only now that the service has accepted it, so a refused change leaves the
                // old password in use for the chat login and the saved user data.
                m_qm_user->setPassword(m_szNewPassword);
                CQMLive::SaveUserInfo(m_bAutoLogin != 0, m_qm_user->getUserName(), m_szNewPassword, 0);
            }
            m_bPasswordNotice = 1;
            ShowMessage(TEXT_NOTICE, TEXT_SAME_PASSWORD, SUB_PASSWORD);
            return;
        case REQUEST_AVATAR_LIST: OnAvatarList(); return;
        case REQUEST_AVATAR_PICTURE: OnAvatarPicture(text, length); return;
        case REQUEST_DELETE_AVATAR:
            XP_DEBUG_OUT("[QMLiveStateProfile] Delete avatar data OK!\n");
            // Indices after the deleted avatar have shifted, so the list is fetched afresh and
            // OnAvatarList rebuilds the gallery.
            if (m_qm_user) m_qm_user->sendGetAvatarList();
            return;
        default: QMLiveState::OnRequestSuccess(id, text, length);
    }
}

void QMLiveStateProfile::OnRequestFailure(int id, int code) {
    if (id != REQUEST_KEEP_ALIVE && id != REQUEST_AVATAR_PICTURE) {
        // The chain stops here; the screen keeps what the user chose.
        const int back = m_nSubState == SUB_BUSY ? m_nBackSubState : m_nSubState;
        ShowCode(code, back == SUB_BUSY || back == SUB_MESSAGE ? SUB_VIEW : back);
        XP_DEBUG_OUT("[QMLiveStateProfile] OnRequestFailure.\n");
    }
    // A picture that could not be downloaded waits until the screen becomes current again or another
    // request fails; the others go on.
    if (id == REQUEST_AVATAR_PICTURE) {
        // The mark has to be set while m_nDownloading still names the slot, before the reset
        // below.
        if (m_nDownloading >= 0 && m_nDownloading < GetPictureCount()) m_Failed[m_nDownloading] = true;
        m_nDownloading = -1;
        CheckAvatarList();
        return;
    }
    m_nDownloading = -1;
    RetryPictures();
    switch (id) {
        case REQUEST_CHANGE_NAME: XP_DEBUG_OUT("[QMLiveStateProfile] Change username failed!\n"); return;
        case REQUEST_CHANGE_PASSWORD: XP_DEBUG_OUT("[QMLiveStateProfile] Change password failed!\n"); return;
        case REQUEST_CHANGE_AVATAR: XP_DEBUG_OUT("[QMLiveStateProfile] Change avatar failed!\n"); return;
        case REQUEST_UPDATE_INFO: XP_DEBUG_OUT("[QMLiveStateProfile] Change user info failed!\n"); return;
        // The cases above need no more than a trace, since ShowCode has already put up the
        // message; other ids, the keep-alive among them, go to the base class.
        default: QMLiveState::OnRequestFailure(id, code);
    }
}

// Ends the rename path: the user-data reply returns right after Login without closing the screen,
// so it is closed here.
void QMLiveStateProfile::OnChatConnected() {
    XP_DEBUG_OUT("[QMLiveStateProfile] Relogin chat server OK!\n");
    if (m_pHost) m_pHost->PopQMLiveState(true);
}
