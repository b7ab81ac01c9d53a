/*
 * Lets the user edit the account's name, e-mail address, country, avatar and password, and sends
 * requests for what differs from m_qm_user. m_nSubState decides which view gets the events and the
 * updates, while boxes and busy waits keep the view to return to in m_nBackSubState. The go button
 * checks the fields and starts a chain of requests, name, info, avatar, that ends by reloading the
 * user info. Avatars and countries share one paged gallery laid out by m_Gallery: touches change
 * its offset and page, and the per-frame update slides it to rest and flies the picked entry to
 * the target.
 */
#include "QuillmarLive/QMLiveState/QMLiveStateProfile.h"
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
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "game/Global.h"
#include "system/ASprite.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

namespace {

// While avatars are in delete mode, a press outside this rectangle ends the mode.
const _TouchRect kGalleryArea = {47, 23, 386, 254};

// The selected picture is placed 9 pixels further left and up than the normal one, so the two
// frames need different origins.
MenuItem* AddButton(Menu* menu, QMVarnetObserver* observer, int id, const _TouchRect& r, const char* title) {
    MenuItem* item = menu->AddMenuItem(observer, id, title, r);
    item->SetPic(CQMLive::SPRITE_MENU, QMLiveStateProfile::FRAME_BUTTON, r.x, r.y);
    item->SetSelPic(CQMLive::SPRITE_MENU, QMLiveStateProfile::FRAME_BUTTON_DOWN, r.x - 9, r.y - 9);
    return item;
}

// Null becomes an empty string, and text longer than the buffer is cut with its terminating zero
// kept. The size must be that of the whole array.
void CopyField(char* out, size_t size, const char* text) { std::snprintf(out, size, "%s", text ? text : ""); }

}  // namespace

// Used to compare avatar ids. The casts matter because tolower is undefined for negative char
// values, which bytes above 127 can be.
bool QMLiveStateProfile::SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

QMLiveStateProfile::QMLiveStateProfile(QMLiveStateHandler* host) : QMLiveState(host, true) {
    // The fields are working copies. Editing changes only these, and the Send methods compare them
    // with m_qm_user to find out what to send.
    if (m_qm_user) {
        CopyField(m_szEmail, sizeof m_szEmail, m_qm_user->getEmail());
        CopyField(m_szUserName, sizeof m_szUserName, m_qm_user->getUserName());
        m_sAvatarId = m_qm_user->getAvatarId();
        m_bEmailFlag = m_qm_user->getEmailFlag() ? 1 : 0;
        m_nCountry = CountryToIndex(m_qm_user->getCountry());
    }
    m_nHighlightCountry = m_nCountry;
    const char* go = GetString(TEXT_GO);
    m_pMainMenu = new Menu(0, 0);
    AddButton(m_pMainMenu, this, ITEM_AVATAR, {150, 113, 79, 26}, go);
    AddButton(m_pMainMenu, this, ITEM_COUNTRY, {320, 113, 79, 26}, go);
    AddButton(m_pMainMenu, this, ITEM_NAME, {320, 158, 79, 26}, go);
    AddButton(m_pMainMenu, this, ITEM_PASSWORD, {320, 191, 79, 26}, go);
    AddButton(m_pMainMenu, this, ITEM_EMAIL, {320, 224, 79, 26}, go);
    m_pMainMenu->AddMenuItem(this, ITEM_EMAIL_FLAG, "", {98, 263, 308, 32});
    m_pPasswordMenu = new Menu(0, 0);
    // The three fields take consecutive ids from ITEM_OLD_PASSWORD and lie 60 pixels apart, with
    // tops at 65, 125 and 185. OnMenuItemClicked turns the id back into an index, so the ids must
    // stay consecutive and in this order.
    for (int i = 0; i < 3; ++i) {
        MenuItem* field = m_pPasswordMenu->AddMenuItem(this, ITEM_OLD_PASSWORD + i, "",
                                                       {105, static_cast<short>(65 + 60 * i), 266, 55});
        field->SetPic(CQMLive::SPRITE_MENU, FRAME_FIELD, 105, 90 + 60 * i);
        field->SetSelPic(CQMLive::SPRITE_MENU, FRAME_FIELD_DOWN, 99, 84 + 60 * i);
    }
    MenuItem* change =
        m_pPasswordMenu->AddMenuItem(this, ITEM_CHANGE_PASSWORD, GetString(TEXT_PASSWORD_TITLE), {105, 255, 266, 35});
    change->SetPic(CQMLive::SPRITE_MENU, FRAME_CHANGE, -2, 52);
    change->SetSelPic(CQMLive::SPRITE_MENU, FRAME_CHANGE_DOWN, -2, 52);
    change->SetFont(BUTTON_FONT);
    m_pPair = new Menu(0, 0);
    MenuItem* no = m_pPair->AddMenuItem(this, ITEM_NO, GetString(TEXT_NO), {136, 190, 79, 32});
    no->SetPic(CQMLive::SPRITE_MENU, 60, 0, 9);
    no->SetSelPic(CQMLive::SPRITE_MENU, 161, 0, 9);
    MenuItem* yes = m_pPair->AddMenuItem(this, ITEM_YES, GetString(TEXT_YES), {263, 190, 79, 32});
    yes->SetPic(CQMLive::SPRITE_MENU, 61, 0, 9);
    yes->SetSelPic(CQMLive::SPRITE_MENU, 162, 0, 9);
    if (MenuItem* back = m_pMenu->GetItemById(ITEM_BACK)) back->SetTitle(GetString(TEXT_CANCEL));
    m_pMessageBox = new CQMLiveMessageBox("", "");
}

QMLiveStateProfile::~QMLiveStateProfile() {
    delete m_pMainMenu;
    delete m_pPasswordMenu;
    delete m_pPair;
    for (CGLImage* p : m_Pictures) delete p;
}

// Shows a box over the view given in back; the next press returns there. m_nErrorText holds a text
// id here, whereas ShowCode stores an error code in the same field.
void QMLiveStateProfile::ShowMessage(int title, int text, int back) {
    m_pMessageBox->SetTitle(GetString(title));
    m_pMessageBox->SetText(GetString(text));
    m_nErrorText = text;
    m_nBackSubState = static_cast<unsigned char>(back);
    m_nSubState = SUB_MESSAGE;
}

void QMLiveStateProfile::ShowCode(int code, int back) {
    m_pMessageBox->SetTitle(GetString(TEXT_ERROR));
    m_pMessageBox->SetText(GetErrorString(code));
    m_nErrorText = code;
    m_nBackSubState = static_cast<unsigned char>(back);
    m_nSubState = SUB_MESSAGE;
}

// Reports the first failing check only. An empty e-mail address ends in code 54 without the name
// having gone through CheckInput, since both middle checks need an address.
bool QMLiveStateProfile::CheckProfile() {
    int code = 0;
    if (!m_szUserName[0])
        code = 46;
    else if (m_szEmail[0] && !CheckEmail(m_szEmail))
        code = 55;
    else if (m_szEmail[0] && !CheckInput(m_szUserName))
        code = 1003;
    else if (!m_szEmail[0])
        code = 54;
    if (code) ShowCode(code, SUB_VIEW);
    return code == 0;
}

// In the three SendChange methods, false means that nothing was sent, usually because nothing
// changed, and the caller then tries the next step. True means a request is under way and the
// chain must wait for its reply.
bool QMLiveStateProfile::SendChangeUsername() {
    if (!m_qm_user || !std::strcmp(m_szUserName, m_qm_user->getUserName())) return false;
    m_nLastRequest = REQUEST_CHANGE_NAME;
    m_qm_user->sendChangeUserName(m_qm_user->getUserName(), m_qm_user->getPassword(), m_szUserName);
    return true;
}

bool QMLiveStateProfile::SendChangeUserInfo() {
    if (!m_qm_user) return false;
    // Address, flag and country travel in one request, so a change in one of them sends all three.
    // The user's flag is brought to 0 or 1 first to be comparable with m_bEmailFlag.
    if (!std::strcmp(m_szEmail, m_qm_user->getEmail()) && m_bEmailFlag == (m_qm_user->getEmailFlag() ? 1 : 0) &&
        m_nCountry == CountryToIndex(m_qm_user->getCountry()))
        return false;
    m_nLastRequest = REQUEST_UPDATE_INFO;
    m_qm_user->sendUpdateUserInfo(m_szEmail, m_bEmailFlag, IndexToCountry(m_nCountry), nullptr, nullptr, -1, nullptr);
    return true;
}

bool QMLiveStateProfile::SendChangeAvatar() {
    // A negative m_nChosenAvatar means no avatar has been taken over from the gallery. Choosing
    // the current one again sends nothing either.
    if (!m_qm_user || m_nChosenAvatar < 0 || SameIgnoringCase(m_sChosenAvatarId, m_qm_user->getAvatarId()))
        return false;
    m_nLastRequest = REQUEST_CHANGE_AVATAR;
    m_qm_user->sendUploadUserPhoto(m_sChosenAvatarId.c_str());
    return true;
}

void QMLiveStateProfile::SendUserInfo() {
    m_nLastRequest = REQUEST_USER_INFO;
    if (m_qm_user) m_qm_user->sendGetUserInfo(nullptr);
}

// The rest of go's chain after the request given.
void QMLiveStateProfile::ContinueChain(int after) {
    // After the name comes the info, after either of them the avatar, and after the avatar only
    // the reload. If only name and avatar changed, the info step returns false and the avatar
    // request follows the name directly.
    if (after == REQUEST_CHANGE_NAME && SendChangeUserInfo()) return;
    if ((after == REQUEST_CHANGE_NAME || after == REQUEST_UPDATE_INFO) && SendChangeAvatar()) return;
    SendUserInfo();
}

// Fetches the missing pictures one at a time. It returns false while a download is running or has
// just been started, and true once each picture is loaded, marked as failed or without an id.
bool QMLiveStateProfile::CheckAvatarList() {
    if (m_nDownloading >= 0) return false;
    for (int i = 0; i < GetPictureCount(); ++i) {
        if (m_Pictures[i] || m_Failed[i]) continue;
        const char* id = m_qm_user ? m_qm_user->getUserAvatarId(i) : nullptr;
        if (!id) continue;
        m_nDownloading = i;
        m_qm_user->sendDownloadAvatar(id);
        return false;
    }
    return true;
}

void QMLiveStateProfile::RetryPictures() {
    // Clearing the marks makes CheckAvatarList ask again for failed pictures, while loaded ones
    // are kept. The marks must be as many as the pictures, because both are read with the same
    // index.
    m_Failed.assign(m_Pictures.size(), false);
    CheckAvatarList();
}

void QMLiveStateProfile::SetUpGallery(const Gallery& g) {
    m_Gallery = g;
    m_Gallery.total = g.pages * g.pageWidth;
    m_nEntries = g.entries;
    m_bDragging = m_bDragged = m_bLeftPressed = m_bRightPressed = m_bFlying = m_bDeleteMode = 0;
    m_nSpeed = 0;
    m_nLongPress = -1;
    // Reads m_nSubState, so callers must set the view first. Avatar highlights are entry numbers
    // already, but country highlights count from 1 and are lowered by one.
    const int current = m_nSubState == SUB_AVATARS ? m_nHighlighted : m_nHighlightCountry - 1;
    m_nPage = current > 0 && g.pages > 0 ? std::min(current / PAGE_ENTRIES, g.pages - 1) : 0;
    // Offsets are zero or negative, as later pages lie to the right: page 2 of the countries rests
    // at -756.
    m_nOffset = m_nPrevOffset = -m_nPage * g.pageWidth;
}

void QMLiveStateProfile::OpenCountries() {
    m_nHighlightCountry = m_nCountry;
    m_nSubState = SUB_COUNTRIES;
    Gallery g;
    g.entries = COUNTRY_COUNT;
    g.left = 87;
    g.top = 125;
    g.cell = 63;
    g.gap = 18;
    // Four cells of 63 and three gaps of 18 make 306. Pages are 378 wide, so 72 empty pixels
    // separate neighbouring pages while sliding.
    g.visible = 306;
    g.pageWidth = 378;
    g.pages = 11;
    g.dotsX = 160;
    g.dotsY = 251;
    g.rowStep = g.cell;
    SetUpGallery(g);
}

void QMLiveStateProfile::OnMenuItemClicked(int id) {
    switch (id) {
        case ITEM_GO:
            if (m_nSubState == SUB_VIEW) {
                if (!CheckProfile()) return;
                m_nSubState = SUB_BUSY;
                m_nBackSubState = SUB_VIEW;
                // The first method that sends stops the evaluation, so one request starts here and
                // ContinueChain takes up the rest. With nothing changed, the user info is still
                // reloaded.
                if (!SendChangeUsername() && !SendChangeUserInfo() && !SendChangeAvatar()) SendUserInfo();
            } else if (m_nSubState == SUB_AVATARS) {
                // Entry 0 of the avatars stands for no picture, so picture indexes are one less
                // than entry numbers. Without a highlighted picture, the earlier choice stays.
                if (m_nHighlighted >= 1) {
                    m_nChosenAvatar = m_nHighlighted - 1;
                    m_sChosenAvatarId = m_sHighlightedId;
                }
                m_nSubState = SUB_VIEW;
            } else if (m_nSubState == SUB_COUNTRIES) {
                m_nCountry = m_nHighlightCountry;
                m_nSubState = SUB_VIEW;
            }
            return;
        case ITEM_BACK:
            if (m_nSubState == SUB_VIEW) {
                QMLiveState::OnMenuItemClicked(id);
            } else if (m_nSubState == SUB_AVATARS || m_nSubState == SUB_COUNTRIES) {
                m_nHighlightCountry = m_nCountry;
                m_nSubState = SUB_VIEW;
            } else if (m_nSubState == SUB_PASSWORD) {
                // The password view has its own change button and switches go off on entry, so
                // leaving by back must switch it on again.
                EnableGo(true);
                m_nSubState = SUB_VIEW;
            }
            return;
        case ITEM_AVATAR:
            m_nSubState = SUB_BUSY;
            m_nBackSubState = SUB_VIEW;
            if (m_qm_user) m_qm_user->sendGetAvatarList();
            return;
        case ITEM_COUNTRY: OpenCountries(); return;
        // The name and the e-mail address are typed on the service's edit screen, as every field is.
        case ITEM_NAME:
            if (m_pHost)
                m_pHost->PushQMLiveState(
                    new QMLiveStateEdit(m_pHost, GetString(TEXT_NAME), m_szUserName, false, 15, false));
            return;
        case ITEM_EMAIL:
            if (m_pHost)
                m_pHost->PushQMLiveState(
                    new QMLiveStateEdit(m_pHost, GetString(TEXT_EMAIL), m_szEmail, false, EMAIL_BYTES - 1, false));
            return;
        case ITEM_PASSWORD:
            m_szOldPassword[0] = m_szNewPassword[0] = m_szConfirmation[0] = 0;
            EnableGo(false);
            m_nSubState = SUB_PASSWORD;
            return;
        // The flag can be set only while there is an e-mail address; without one, a tap clears it.
        case ITEM_EMAIL_FLAG: m_bEmailFlag = m_szEmail[0] ? !m_bEmailFlag : 0; return;
        case ITEM_OLD_PASSWORD:
        case ITEM_NEW_PASSWORD:
        case ITEM_CONFIRMATION: {
            char* fields[] = {m_szOldPassword, m_szNewPassword, m_szConfirmation};
            if (m_pHost)
                m_pHost->PushQMLiveState(new QMLiveStateEdit(m_pHost, GetString(TEXT_FIELD + id - ITEM_OLD_PASSWORD),
                                                             fields[id - ITEM_OLD_PASSWORD], true, 15, false));
            return;
        }
        case ITEM_CHANGE_PASSWORD: {
            // The old password is compared with the one held by m_qm_user, so a wrong one is
            // reported without a request. The checks run in a fixed order, and the first to fail
            // picks the message.
            const char* current = m_qm_user ? m_qm_user->getPassword() : "";
            if (!m_szOldPassword[0]) return ShowCode(1001, SUB_PASSWORD);
            if (std::strcmp(m_szOldPassword, current) != 0)
                return ShowMessage(TEXT_ERROR, TEXT_WRONG_PASSWORD, SUB_PASSWORD);
            if (!m_szNewPassword[0]) return ShowCode(1002, SUB_PASSWORD);
            if (!CheckInput(m_szOldPassword) || !CheckInput(m_szNewPassword) || !CheckInput(m_szConfirmation))
                return ShowCode(1003, SUB_PASSWORD);
            if (std::strcmp(m_szNewPassword, m_szConfirmation) != 0) return ShowCode(1000, SUB_PASSWORD);
            if (!std::strcmp(m_szNewPassword, m_szOldPassword)) {
                m_bPasswordNotice = 1;
                return ShowMessage(TEXT_NOTICE, TEXT_SAME_PASSWORD, SUB_PASSWORD);
            }
            m_nSubState = SUB_BUSY;
            m_nBackSubState = SUB_PASSWORD;
            m_nLastRequest = REQUEST_CHANGE_PASSWORD;
            if (m_qm_user)
                m_qm_user->sendChangePassword(m_qm_user->getUserName(), m_szOldPassword, m_szNewPassword,
                                              m_szConfirmation);
            return;
        }
        case ITEM_YES:
            if (m_nDeleteEntry >= 1 && m_qm_user) {
                m_nSubState = SUB_BUSY;
                m_nBackSubState = SUB_AVATARS;
                m_qm_user->sendDelCustomAvatar(m_qm_user->getUserAvatarId(m_nDeleteEntry - 1));
            }
            m_nDeleteEntry = -1;
            return;
        case ITEM_NO:
            m_nDeleteEntry = -1;
            m_nSubState = SUB_AVATARS;
            return;
        default: return;
    }
}

// Entries run down each column of two, then to the right. In the countries, a touch at (250, 200)
// gives column 163 / 81 = 2 and row 75 / 63 = 1, entry 5 of the page. A touch in a gap counts for
// the cell on its left. The position is reckoned from m_nPage, as for a page at rest.
int QMLiveStateProfile::EntryAt(int x, int y) const {
    const Gallery& g = m_Gallery;
    if (x < g.left || x >= g.left + g.visible || y < g.top || g.rowStep <= 0 || g.cell + g.gap <= 0) return -1;
    const int column = (x - g.left) / (g.cell + g.gap), row = (y - g.top) / g.rowStep;
    if (column > 3 || row > 1) return -1;
    const int entry = m_nPage * PAGE_ENTRIES + column * 2 + row;
    return entry < m_nEntries ? entry : -1;
}

void QMLiveStateProfile::TakeEntry(int entry) {
    if (entry < 0) return;
    const bool avatars = m_nSubState == SUB_AVATARS;
    if (avatars && m_bDeleteMode) {
        const char* id = m_qm_user ? m_qm_user->getUserAvatarId(entry - 1) : nullptr;
        CGLImage* picture = GetPicture(entry - 1);
        // Not offered for deletion are entry 0, ids starting with 's', the user's current avatar
        // and entries whose picture is missing or null.
        if (entry < 1 || !id || id[0] == 's' || SameIgnoringCase(id, m_qm_user->getAvatarId()) || !picture ||
            picture->IsNull())
            return;
        m_nDeleteEntry = entry;
        m_pMessageBox->SetTitle(GetString(TEXT_CONFIRM));
        m_pMessageBox->SetText(GetString(TEXT_DELETE));
        m_nSubState = SUB_DELETE;
        return;
    }
    if (avatars) {
        if (entry < 1 || entry == m_nHighlighted) return;
        CGLImage* picture = GetPicture(entry - 1);
        if (!picture || !picture->HasPixels()) return;
        const int state = m_qm_user ? m_qm_user->getUserAvatarState(entry - 1) : 0;
        if (state == 1 || state == 2)
            return ShowMessage(TEXT_ERROR, state == 1 ? TEXT_PENDING : TEXT_REFUSED, SUB_AVATARS);
    } else if (entry + 1 == m_nHighlightCountry) {
        return;
    }
    // The entry flies to the target spot in three steps.
    const Gallery& g = m_Gallery;
    const int page = entry / PAGE_ENTRIES, column = entry % PAGE_ENTRIES / 2, row = entry % 2;
    // Turns the entry into its present screen position, including the scroll offset. Country
    // column 2, row 1 on a resting page starts at x 87 + 2 * 81 = 249 and y 125 + 63 = 188.
    m_nFlyX = g.left + page * g.pageWidth + m_nOffset + column * (g.cell + g.gap);
    m_nFlyY = g.top + row * g.rowStep;
    m_nFlyStepX = (kTarget.x - m_nFlyX) / 3;
    m_nFlyStepY = (kTarget.y - m_nFlyY) / 3;
    m_nFlyEntry = entry;
    m_bFlying = 1;
}

void QMLiveStateProfile::HandleGallery(const _event& e) {
    const Gallery& g = m_Gallery;
    const _TouchPoint p = {static_cast<short>(e.x), static_cast<short>(e.y)};
    const bool avatars = m_nSubState == SUB_AVATARS;
    // The avatar grid accepts presses 10 pixels above and below its two rows; the country grid
    // ends exactly at its cells.
    const _TouchRect grid = avatars ? _TouchRect{static_cast<short>(g.left), static_cast<short>(g.top - 10),
                                                 static_cast<short>(g.visible), static_cast<short>(2 * g.cell + 20)}
                                    : _TouchRect{static_cast<short>(g.left), static_cast<short>(g.top),
                                                 static_cast<short>(g.visible), static_cast<short>(2 * g.cell)};
    // The arrows react only when the gallery rests on a page boundary, so a page change cannot
    // start in the middle of a slide.
    const bool onPage = g.pageWidth > 0 && m_nOffset % g.pageWidth == 0;
    switch (e.nState) {
        case _event::STATE_PRESSED:
            if (m_bDeleteMode && !kGalleryArea.Contain(p)) {
                m_bDeleteMode = 0;
                return;
            }
            if (kLeftArrow.Contain(p) && onPage && m_nPage > 0) {
                m_bLeftPressed = 1;
                return;
            }
            if (kRightArrow.Contain(p) && onPage && m_nPage < g.pages - 1) {
                m_bRightPressed = 1;
                return;
            }
            if (!grid.Contain(p)) return;
            m_bDragging = 1;
            m_bDragged = 0;
            m_nDownX = e.x;
            m_nDragStart = m_nOffset;
            m_nPrevOffset = m_nOffset;
            m_nPressEntry = EntryAt(e.x, e.y);
            // Zero starts the long-press count that UpdateGallery advances; -1 keeps it off, as
            // for countries and for presses beside an entry.
            m_nLongPress = avatars && m_nPressEntry >= 0 ? 0 : -1;
            return;
        case _event::STATE_HELD:
            if (m_bLeftPressed && !kLeftArrow.Contain(p)) m_bLeftPressed = 0;
            if (m_bRightPressed && !kRightArrow.Contain(p)) m_bRightPressed = 0;
            if (!m_bDragging) return;
            // Keeps the offset between the last page and the first: for the countries, 378 - 4158
            // = -3780 up to 0.
            m_nOffset = std::max(g.pageWidth - g.total, std::min(0, m_nDragStart + e.x - m_nDownX));
            // One pixel of movement is tolerated as a tap. Beyond that, the touch is a drag and
            // can no longer become a long press.
            if (std::abs(e.x - m_nDownX) > 1) {
                m_bDragged = 1;
                m_nLongPress = -1;
            }
            return;
        case _event::STATE_RELEASED: {
            if (m_bLeftPressed || m_bRightPressed) {
                m_nPage += m_bLeftPressed ? -1 : 1;
                m_bLeftPressed = m_bRightPressed = 0;
                return;
            }
            if (!m_bDragging) return;
            m_bDragging = 0;
            m_nLongPress = -1;
            // This is the distance from the current page's resting place. On page 2 of the
            // countries, offset -920 gives -164, past half of 306, so page 3 follows. A quick
            // flick of more than 3 pixels a frame turns the page over a shorter distance too. Only
            // m_nPage changes here; UpdateGallery does the sliding.
            const int pageOffset = m_nOffset + m_nPage * g.pageWidth;
            if ((pageOffset < -g.visible / 2 || (m_bDragged && m_nSpeed < -3)) && m_nPage < g.pages - 1) {
                ++m_nPage;
                return;
            }
            if ((pageOffset > g.visible / 2 || (m_bDragged && m_nSpeed > 3)) && m_nPage > 0) {
                --m_nPage;
                return;
            }
            if (m_bDragged) return;
            TakeEntry(EntryAt(e.x, e.y));
            return;
        }
        default: return;
    }
}

void QMLiveStateProfile::UpdateGallery() {
    const Gallery& g = m_Gallery;
    if (m_bDragging) {
        // The speed is the movement since the last frame. It outlives the release, where
        // HandleGallery judges the flick by it and the slide below takes its pace from it.
        m_nSpeed = m_nOffset - m_nPrevOffset;
        m_nPrevOffset = m_nOffset;
        if (m_nLongPress >= 0 && ++m_nLongPress > LONG_PRESS_FRAMES) {
            m_bDeleteMode = 1;
            m_nLongPress = -1;
        }
    } else {
        const int rest = -m_nPage * g.pageWidth;
        // Slow releases slide at 20 pixels a frame, faster ones at their own speed. The min and
        // max below stop exactly at the resting place, which the arrows' boundary test depends on.
        const int step = std::abs(m_nSpeed) < 3 ? 20 : std::abs(m_nSpeed);
        if (m_nOffset < rest) m_nOffset = std::min(rest, m_nOffset + step);
        if (m_nOffset > rest) m_nOffset = std::max(rest, m_nOffset - step);
        if (m_nOffset == rest) m_nSpeed = 0;
    }
    if (m_bDeleteMode) {
        m_nWobble += m_nWobbleStep;
        if (m_nWobble >= 1 || m_nWobble <= -1) m_nWobbleStep = -m_nWobbleStep;
    }
    if (m_bFlying) {
        // The flight ends once both axes are within one step of the target. A distance of 99 has
        // step 33: two moves leave 33, and the next frame lands. Only then does the highlight
        // change.
        if (std::abs(kTarget.x - m_nFlyX) <= std::abs(m_nFlyStepX) &&
            std::abs(kTarget.y - m_nFlyY) <= std::abs(m_nFlyStepY)) {
            m_bFlying = 0;
            if (m_nSubState == SUB_AVATARS) {
                m_nHighlighted = m_nFlyEntry;
                const char* id = m_qm_user ? m_qm_user->getUserAvatarId(m_nFlyEntry - 1) : nullptr;
                m_sHighlightedId = id ? id : "";
            } else {
                m_nHighlightCountry = m_nFlyEntry + 1;
            }
            m_bPulsing = 1;
            m_fPulse = 0;
        } else {
            m_nFlyX += m_nFlyStepX;
            m_nFlyY += m_nFlyStepY;
        }
    } else if (m_bPulsing) {
        m_fPulse += 0.1f;
        if (m_fPulse >= 0.8f) m_bPulsing = 0;
    }
}

int QMLiveStateProfile::HandleEvent(const _event& e) {
    switch (m_nSubState) {
        case SUB_BUSY: return 1;
        case SUB_MESSAGE:
            // Releases and moves are swallowed, so the release of the touch that opened the box
            // does not close it.
            if (e.nState == _event::STATE_PRESSED) m_nSubState = m_nBackSubState;
            return 1;
        case SUB_DELETE: return m_pPair->HandleEvent(e) ? 1 : 1;
        case SUB_PASSWORD:
            if (m_pPasswordMenu->HandleEvent(e)) return 1;
            return QMLiveState::HandleEvent(e);
        case SUB_AVATARS:
        case SUB_COUNTRIES:
            // The base class goes first, so its menu's buttons win over the gallery. In the
            // password and main views, the view's own menu is asked before the base class.
            if (QMLiveState::HandleEvent(e)) return 1;
            HandleGallery(e);
            return 1;
        default:
            if (m_pMainMenu->HandleEvent(e)) return 1;
            return QMLiveState::HandleEvent(e);
    }
}

int QMLiveStateProfile::UpdateAnimation() {
    switch (m_nSubState) {
        case SUB_VIEW:
            // The address is changed on the edit screen, which does not touch the flag, so the
            // flag is brought into line here on each update of the main view.
            if (!m_szEmail[0]) m_bEmailFlag = 0;
            m_pMainMenu->Update();
            break;
        case SUB_PASSWORD: m_pPasswordMenu->Update(); break;
        case SUB_DELETE: m_pPair->Update(); break;
        case SUB_AVATARS:
        case SUB_COUNTRIES: UpdateGallery(); break;
        default: break;
    }
    return QMLiveState::UpdateAnimation();
}
