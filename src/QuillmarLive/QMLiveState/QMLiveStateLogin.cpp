/*
 * Runs the sign-in screen as a small state machine: SetSubState picks a form, a busy wait or a
 * message and remembers the two states before it, so that a failed request can return to its form.
 * Clicks arrive in OnMenuItemClicked, which checks the typed fields locally, sends a request,
 * starts the chain clock and goes busy. UpdateAnimation gives the chain up when its time has run
 * out and also moves the scrolled terms. The name and password buffers are shared by the login,
 * registration and password-request forms, so it matters which state changes clear them.
 */
#include "QuillmarLive/QMLiveState/QMLiveStateLogin.h"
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

char g_country[3] = {};

// The area where a touch may drag the terms. Its corner and height are those of the clip in
// PaintTerms, so the two have to be changed together.
const _TouchRect QMLiveStateLogin::kTermsView = {55, 30, 370, TERMS_VIEW};

namespace {

// The usual country of the phone's language, when its locale names no region.
const char* CountryOfLanguage(Osp::Locales::LanguageCode code) {
    switch (code) {
        case Osp::Locales::LANGUAGE_FRA:
        case Osp::Locales::LANGUAGE_FRE:
        case Osp::Locales::LANGUAGE_FRM: return "FR";
        case Osp::Locales::LANGUAGE_DEU: return "DE";
        case Osp::Locales::LANGUAGE_ITA: return "IT";
        case Osp::Locales::LANGUAGE_SPA: return "ES";
        case Osp::Locales::LANGUAGE_JPN: return "JP";
        default: return "US";
    }
}

}  // namespace

// One file per user: "ann" gives "gcTime_ann", and a null user just "gcTime_". The name becomes
// part of a file name, which is why it has to pass CheckInput before a login is sent.
std::string QMLiveStateLogin::TermsFile(const char* user) { return std::string("gcTime_") + (user ? user : ""); }

QMLiveStateLogin::QMLiveStateLogin(QMLiveStateHandler* host) : QMLiveState(host, true) {
    EnableGo(false);
    // The box starts empty; SetSubState fills in its title and text each time it enters
    // SUB_MESSAGE.
    m_pMessageBox = new CQMLiveMessageBox("", "");
    // The registration's country: the phone's region when it names one of the service's countries.
    Osp::Locales::LocaleManager locales;
    // Osp objects are built in two phases: the locale manager can't be asked for anything before
    // Construct.
    locales.Construct();
    const Osp::Locales::Locale locale = locales.GetSystemLocale();
    const char* region = locale.GetCountryCode();
    // With an empty region the language decides: LANGUAGE_FRA goes on with "FR", a language
    // outside the list with "US". Index 1 counts as no match here, so such a region is also
    // replaced by the language's country.
    const char* country = *region && CountryToIndex(region) != 1 ? region : CountryOfLanguage(locale.GetLanguageCode());
    // The trip through the index and back turns the code into an entry of the service's own table.
    // g_country has room for two letters and the terminator, and snprintf keeps to that.
    std::snprintf(g_country, sizeof g_country, "%s", IndexToCountry(CountryToIndex(country)));

    BuildLoginMenu();
    bool remember = true;
    const bool profile = LoadProfile(&remember);
    // The remember box starts as the profile left it, ticked on a first run.
    m_bAutoLogin = !profile || remember ? 1 : 0;
    // A stored name and password sign in at once, without a click. The name is checked again here
    // because it comes from a file and not from the form.
    if (m_szUserName[0] && m_szPassword[0] && CheckInput(m_szUserName)) {
        SendLogin();
        StartChain();
        // The states are set directly, with the login form as the previous one: Paint draws it
        // under the loading sign, and an error box closes back to it.
        m_nPrevSubState = SUB_LOGIN;
        m_nSubState = SUB_BUSY;
    } else {
        // Without an automatic login the password has to be typed again, while the loaded name
        // stays in the form.
        std::memset(m_szPassword, 0, sizeof m_szPassword);
    }
    // These two menus are built up front because HandleEvent uses them without a null check. The
    // register and forgot menus wait until SetSubState first opens their forms.
    BuildConfirmMenu();
    BuildTermsMenu();
}

QMLiveStateLogin::~QMLiveStateLogin() {
    delete m_pLoginMenu;
    delete m_pRegisterMenu;
    delete m_pForgotMenu;
    delete m_pConfirmMenu;
    delete m_pTermsMenu;
    delete[] m_pTrophyList;
    delete[] m_szTerms;
}

// Stores whatever the fields hold at this moment, so it should be called only while they hold the
// login form's input; SwitchState checks for that.
void QMLiveStateLogin::SaveProfile() {
    CQMLive::SaveUserInfo(m_bAutoLogin != 0, m_szUserName, m_szPassword, m_nTimeStamp);
}

bool QMLiveStateLogin::LoadProfile(bool* remember) {
    return CQMLive::ReadUserInfo(m_szUserName, sizeof m_szUserName, m_szPassword, sizeof m_szPassword, &m_nTimeStamp,
                                 remember);
}

// ---- menus ----

void QMLiveStateLogin::BuildLoginMenu() {
    // A menu is built once and kept until the destructor. Coming back to the form finds it here,
    // and a second one would leak the first.
    if (m_pLoginMenu) return;
    m_pLoginMenu = new Menu(0, 0);
    // The login items have neither title nor picture: PaintLoginForm draws the form itself with
    // the same numbers. Moving a rectangle here means moving its drawing there too.
    m_pLoginMenu->AddMenuItem(this, ITEM_USER, nullptr, {103, 129, 283, 25});
    m_pLoginMenu->AddMenuItem(this, ITEM_PASSWORD, nullptr, {103, 179, 283, 25});
    m_pLoginMenu->AddMenuItem(this, ITEM_REMEMBER, nullptr, {105, 212, 158, 25});
    m_pLoginMenu->AddMenuItem(this, ITEM_LOGIN, nullptr, {250, 208, 158, 39});
    m_pLoginMenu->AddMenuItem(this, ITEM_REGISTER, nullptr, {83, 255, 158, 39});
    m_pLoginMenu->AddMenuItem(this, ITEM_FORGOT, nullptr, {250, 255, 158, 39});
}

void QMLiveStateLogin::BuildRegisterMenu() {
    if (m_pRegisterMenu) return;
    m_pRegisterMenu = new Menu(0, 0);
    m_pRegisterMenu->AddMenuItem(this, ITEM_NEW_USER, nullptr, {56, 97, 172, 45});
    m_pRegisterMenu->AddMenuItem(this, ITEM_EMAIL, nullptr, {251, 97, 172, 45});
    m_pRegisterMenu->AddMenuItem(this, ITEM_NEW_PASSWORD, nullptr, {56, 152, 172, 45});
    m_pRegisterMenu->AddMenuItem(this, ITEM_CONFIRM, nullptr, {251, 152, 172, 45});
    m_pRegisterMenu->AddMenuItem(this, ITEM_EMAIL_FLAG, nullptr, {56, 205, 250, 40});
    // Only this item brings its own title and pictures and is drawn by the menu's Repaint. The
    // items above it are touch areas whose fields PaintRegisterForm draws.
    MenuItem* create = m_pRegisterMenu->AddMenuItem(this, ITEM_CREATE, GetString(TEXT_REGISTER), {107, 248, 247, 36});
    create->SetPic(CQMLive::SPRITE_MENU, FRAME_CREATE, 0, 0);
    create->SetSelPic(CQMLive::SPRITE_MENU, FRAME_CREATE_DOWN, 0, 0);
    create->SetFont(BUTTON_FONT);
}

void QMLiveStateLogin::BuildForgotMenu() {
    if (m_pForgotMenu) return;
    m_pForgotMenu = new Menu(0, 0);
    m_pForgotMenu->AddMenuItem(this, ITEM_FORGOT_USER, nullptr, {107, 111, 266, 50});
}

void QMLiveStateLogin::BuildConfirmMenu() {
    if (m_pConfirmMenu) return;
    m_pConfirmMenu = new Menu(0, 0);
    MenuItem* yes = m_pConfirmMenu->AddMenuItem(this, ITEM_YES, GetString(TEXT_YES), {263, 190, 79, 32});
    yes->SetPic(CQMLive::SPRITE_MENU, FRAME_YES, 0, 9);
    yes->SetSelPic(CQMLive::SPRITE_MENU, FRAME_YES_DOWN, 0, 9);
    MenuItem* no = m_pConfirmMenu->AddMenuItem(this, ITEM_NO, GetString(TEXT_NO), {136, 190, 79, 32});
    no->SetPic(CQMLive::SPRITE_MENU, FRAME_NO, 0, 9);
    no->SetSelPic(CQMLive::SPRITE_MENU, FRAME_NO_DOWN, 0, 9);
}

void QMLiveStateLogin::BuildTermsMenu() {
    if (m_pTermsMenu) return;
    m_pTermsMenu = new Menu(0, 0);
    m_pTermsMenu->AddMenuItem(this, ITEM_AGREE, nullptr, {48, 228, 370, 32});
    m_pTermsMenu->AddMenuItem(this, ITEM_CONTINUE, nullptr, {176, 262, 127, 36});
    SetAgreed(false);
}

// Null for the busy state and for a plain message, which have no items of their own; callers have
// to check for it.
Menu* QMLiveStateLogin::GetSubMenu(int subState) const {
    switch (subState) {
        case SUB_LOGIN: return m_pLoginMenu;
        case SUB_REGISTER: return m_pRegisterMenu;
        case SUB_FORGOT: return m_pForgotMenu;
        case SUB_TERMS: return m_pTermsMenu;
        case SUB_MESSAGE: return m_bConfirm ? m_pConfirmMenu : nullptr;
        default: return nullptr;
    }
}

// Keeps the flag, the look of the continue button and its enabled state in step, so m_bAgree
// should be changed only through here. Before the terms menu exists just the flag is set.
void QMLiveStateLogin::SetAgreed(bool agreed) {
    m_bAgree = agreed ? 1 : 0;
    MenuItem* next = m_pTermsMenu ? m_pTermsMenu->GetItemById(ITEM_CONTINUE) : nullptr;
    if (!next) return;
    const int lang = Live() ? Live()->getLang() : 0;
    // The two looks alternate in the sprite, one pair per language: for language 2 the agreed
    // frame is 240 + 4 = 244 and the other 241 + 4 = 245.
    next->SetPic(CQMLive::SPRITE_MENU, (agreed ? FRAME_CONTINUE_AGREED : FRAME_CONTINUE) + 2 * lang, 176, 262);
    next->SetSelPic(CQMLive::SPRITE_MENU, FRAME_CONTINUE_DOWN, 167, 253);
    next->SetEnable(agreed);
}

// ---- sub-states ----

void QMLiveStateLogin::SetSubState(int n, bool keepFields) {
    // Entering the current state again does nothing. Otherwise it would become its own previous
    // state, and the form to go back to would be lost.
    if (n == m_nSubState) return;
    m_nBeforePrevSubState = m_nPrevSubState;
    m_nPrevSubState = m_nSubState;
    m_nSubState = static_cast<unsigned char>(n);
    EnableGo(false);
    MenuItem* back = m_pMenu->GetItemById(ITEM_BACK);
    // Every state gets the usual place for the back item, and the login form then moves it to
    // where PaintLoginForm draws its own back button.
    back->SetRect({0, 283, 72, 32});
    switch (n) {
        case SUB_LOGIN:
            back->SetRect({10, 260, 66, 40});
            // Coming from another form empties the fields, so a name typed for registration
            // doesn't turn up in the login. Closing an error box keeps them for correction, and so
            // does keepFields.
            if (m_nPrevSubState != SUB_MESSAGE && !keepFields) {
                BuildLoginMenu();
                std::memset(m_szUserName, 0, sizeof m_szUserName);
                std::memset(m_szPassword, 0, sizeof m_szPassword);
            }
            break;
        case SUB_REGISTER:
            // A refused registration returns here from the busy or message state with all input
            // intact. Only a fresh entry, such as from the terms, clears the form.
            if (m_nPrevSubState != SUB_BUSY && m_nPrevSubState != SUB_MESSAGE) {
                BuildRegisterMenu();
                std::memset(m_szUserName, 0, sizeof m_szUserName);
                std::memset(m_szPassword, 0, sizeof m_szPassword);
                std::memset(m_szConfirm, 0, sizeof m_szConfirm);
                std::memset(m_szEmail, 0, sizeof m_szEmail);
                m_bEmailFlag = 0;
            }
            break;
        // The name is not cleared: this form edits the same m_szUserName as the login, so a name
        // already typed there appears here.
        case SUB_FORGOT:
            EnableGo(true);
            if (MenuItem* go = m_pMenu->GetItemById(ITEM_GO)) go->SetTitle(GetString(TEXT_SEND));
            BuildForgotMenu();
            break;
        case SUB_TERMS: {
            // Each opening of the terms starts without consent and at the top of the text.
            SetAgreed(false);
            CQMLiveFont* font = m_pHost ? m_pHost->GetFont(BODY_FONT) : nullptr;
            // PaintTerms wraps the text with the same font and width. If they differed, the height
            // computed here would no longer fit the drawn lines, and scrolling would stop too
            // early or too late.
            const int lines = font ? font->InitPage(GetTermsText(), TERMS_WIDTH) : 0;
            m_nTextHeight = font ? lines * font->GetLineHeight() : 0;
            // BAR_AREA is the bar's span times the view's height, 198 * 188, so the thumb takes
            // the share of the bar that the view takes of the text: a height of 376 gives 99, half
            // the bar. PaintTerms limits the result.
            m_nBarLength = m_nTextHeight > 0 ? BAR_AREA / m_nTextHeight : 0;
            m_nOffset = m_nPrevOffset = m_nBarPos = m_nVelocity = 0;
            m_bDragging = 0;
            break;
        }
        case SUB_MESSAGE:
            m_pMessageBox->SetTitle(GetString(TEXT_ERROR));
            m_pMessageBox->SetText(GetErrorString(m_nErrorCode));
            // Closing the box goes back to the form the request was sent from.
            if (m_nPrevSubState == SUB_BUSY) m_nPrevSubState = m_nBeforePrevSubState;
            break;
        default: break;
    }
}

void QMLiveStateLogin::ShowError(int code) {
    // The code has to be stored first, because SetSubState reads it for the text of the box.
    m_nErrorCode = code;
    SetSubState(SUB_MESSAGE);
}

// The mask keeps the time from being negative, since a negative start means that no chain is
// running: 0x80000005 becomes 5.
void QMLiveStateLogin::StartChain() { m_nChainStart = static_cast<int>(XP_API_GET_TIME() & 0x7FFFFFFF); }

// The editor gets the field's own buffer. The maximum has to leave a byte for the terminator:
// MAX_NAME is 15 for 16 bytes, MAX_EMAIL 127 for 128.
void QMLiveStateLogin::OpenEditor(int title, char* field, bool masked, unsigned maximum) {
    if (m_pHost)
        m_pHost->PushQMLiveState(new QMLiveStateEdit(m_pHost, GetString(title), field, masked, maximum, false));
}

void QMLiveStateLogin::SendLogin() {
    if (!m_qm_login) return;
    const int lang = Live() ? Live()->m_nLanguage : 0;
    // A language outside 0 to 5 is sent as entry 0, so the table is never read past its six
    // indexes. SendTerms and the registration do the same.
    m_qm_login->SendLogin(m_szUserName, m_szPassword, m_nTimeStamp, 1, false, nullptr,
                          CQMLive::LANG_FOR_SERVER[lang >= 0 && lang < 6 ? lang : 0]);
}

void QMLiveStateLogin::SendTerms() {
    const int lang = Live() ? Live()->m_nLanguage : 0;
    if (m_qm_user) m_qm_user->sendGetGeneralCondition(CQMLive::LANG_FOR_SERVER[lang >= 0 && lang < 6 ? lang : 0]);
}

// ---- clicks ----

void QMLiveStateLogin::OnMenuItemClicked(int id) {
    switch (id) {
        case ITEM_USER: OpenEditor(TEXT_USER, m_szUserName, false, MAX_NAME); break;
        case ITEM_PASSWORD: OpenEditor(TEXT_PASSWORD, m_szPassword, true, MAX_NAME); break;
        case ITEM_REMEMBER: m_bAutoLogin = !m_bAutoLogin; break;
        case ITEM_LOGIN:
            // What can be judged locally is answered with an error box, and no request goes out.
            if (!m_szUserName[0]) {
                ShowError(CODE_NO_NAME);
            } else if (!m_szPassword[0]) {
                ShowError(CODE_NO_PASSWORD);
            } else if (!CheckInput(m_szUserName)) {
                // The name also names a file of the service: only the characters an account may have.
                ShowError(CODE_BAD_CHARACTERS);
            } else {
                SendLogin();
                StartChain();
                SetSubState(SUB_BUSY);
            }
            break;
        case ITEM_REGISTER:
            // Registration begins with the terms. The form itself opens only from ITEM_CONTINUE,
            // once they are agreed to.
            SendTerms();
            StartChain();
            SetSubState(SUB_BUSY);
            m_nPrevSubState = SUB_LOGIN;
            break;
        case ITEM_FORGOT: SetSubState(SUB_FORGOT); break;
        case ITEM_NEW_USER: OpenEditor(TEXT_NEW_USER, m_szUserName, false, MAX_NAME); break;
        case ITEM_EMAIL: OpenEditor(TEXT_EMAIL, m_szEmail, false, MAX_EMAIL); break;
        case ITEM_NEW_PASSWORD: OpenEditor(TEXT_NEW_PASSWORD, m_szPassword, true, MAX_NAME); break;
        case ITEM_CONFIRM: OpenEditor(TEXT_CONFIRM, m_szConfirm, true, MAX_NAME); break;
        // The box can't be ticked without an address. UpdateAnimation also unticks it when the
        // address is emptied later.
        case ITEM_EMAIL_FLAG: m_bEmailFlag = m_szEmail[0] && !m_bEmailFlag ? 1 : 0; break;
        case ITEM_CREATE: {
            // The first check that fails decides the message. With a valid name, passwords "abc"
            // and "abd" and no address, the user sees CODE_MISMATCH, and CODE_NO_EMAIL only after
            // correcting that.
            int code = 0;
            if (!m_szUserName[0])
                code = CODE_NO_NAME;
            else if (!CheckInput(m_szUserName) || !CheckInput(m_szPassword) || !CheckInput(m_szConfirm))
                code = CODE_BAD_CHARACTERS;
            else if (!m_szPassword[0] || !m_szConfirm[0])
                code = CODE_NO_PASSWORDS;
            else if (std::strcmp(m_szPassword, m_szConfirm) != 0)
                code = CODE_MISMATCH;
            else if (!m_szEmail[0])
                code = CODE_NO_EMAIL;
            else if (!CheckEmail(m_szEmail))
                code = CODE_BAD_EMAIL;
            if (code) {
                ShowError(code);
                break;
            }
            const int lang = Live() ? Live()->m_nLanguage : 0;
            if (m_qm_user)
                m_qm_user->sendRegister(m_szUserName, m_szPassword, m_szEmail, g_country[0] ? g_country : "US",
                                        m_bEmailFlag != 0, nullptr,
                                        CQMLive::LANG_FOR_SERVER[lang >= 0 && lang < 6 ? lang : 0]);
            StartChain();
            SetSubState(SUB_BUSY);
            m_nPrevSubState = SUB_REGISTER;
            break;
        }
        case ITEM_FORGOT_USER: OpenEditor(TEXT_USER, m_szUserName, false, MAX_NAME); break;
        case ITEM_AGREE: SetAgreed(!m_bAgree); break;
        case ITEM_CONTINUE:
            // The button is disabled without consent, and this keeps the rule even if a click gets
            // through.
            if (!m_bAgree) break;
            // The terms screen serves two cases. A user whose terms have changed goes on with a
            // request and the new stamp is stored; otherwise the terms were read for a
            // registration, and its form follows.
            if (m_bTermsChanged) {
                if (m_qm_user) m_qm_user->sendGetAttention();
                StartChain();
                SetSubState(SUB_BUSY);
                // The terms would be the previous state here. With the login form instead, a
                // failure leads back to the login and not into the terms again.
                m_nPrevSubState = SUB_LOGIN;
                // Stored without the terminating zero, as strlen doesn't count it.
                SaveFileToLocal(TermsFile(m_szUserName).c_str(), m_szTermsStamp,
                                static_cast<int>(std::strlen(m_szTermsStamp)));
            } else {
                SetSubState(SUB_REGISTER);
            }
            break;
        case ITEM_YES:
            m_bConfirm = 0;
            // The name and password just used for the registration are still in the fields and
            // serve for this login.
            SendLogin();
            StartChain();
            // SetSubState would record the message as the previous state. A failing login would
            // then return from its error box to SUB_MESSAGE, the state it is already in, and the
            // box could not be closed.
            m_nSubState = SUB_BUSY;  // the previous stays the register form
            break;
        case ITEM_NO:
            m_bConfirm = 0;
            SetSubState(SUB_LOGIN);
            // SetSubState keeps the fields when it comes from a message, so they are emptied here.
            std::memset(m_szUserName, 0, sizeof m_szUserName);
            std::memset(m_szPassword, 0, sizeof m_szPassword);
            break;
        case ITEM_GO:
            // The go item belongs to the password request alone; a click in another state is
            // ignored.
            if (m_nSubState != SUB_FORGOT) break;
            if (!m_szUserName[0]) {
                ShowError(CODE_NO_NAME);
            } else if (!CheckInput(m_szUserName)) {
                ShowError(CODE_BAD_CHARACTERS);
            } else {
                if (m_qm_user) m_qm_user->sendRetrievalPassword(m_szUserName);
                StartChain();
                SetSubState(SUB_BUSY);
            }
            break;
        case ITEM_BACK:
            // Back leaves the service only from the login form and is ignored while a request runs
            // or a message is shown.
            switch (m_nSubState) {
                case SUB_LOGIN:
                    if (m_pHost) m_pHost->TerminateGame();
                    break;
                case SUB_REGISTER:
                case SUB_FORGOT: SetSubState(SUB_LOGIN); break;
                case SUB_TERMS:
                    // Reset so that the next ITEM_CONTINUE opens the registration again. The typed
                    // login is kept through keepFields.
                    m_bTermsChanged = 0;
                    SetSubState(SUB_LOGIN, true);
                    break;
                default: break;
            }
            break;
        default: break;
    }
}

// ---- frames and touches ----

void QMLiveStateLogin::SwitchState() {
    // In the other states the fields may hold a half-typed registration or a name for a password
    // request, which must not replace the stored login.
    if (m_nSubState == SUB_LOGIN) SaveProfile();
    StopChain();
}

// The lower limit has to come last. A text of 100 pixels gives a most of 100 - 188 = -88, and the
// second check brings the offset back to 0.
void QMLiveStateLogin::ClampOffset() {
    const int most = m_nTextHeight - TERMS_VIEW;
    if (m_nOffset > most) m_nOffset = most;
    if (m_nOffset < 0) m_nOffset = 0;
}

int QMLiveStateLogin::HandleEvent(const _event& e) {
    switch (m_nSubState) {
        case SUB_LOGIN:
        case SUB_REGISTER:
        case SUB_FORGOT:
            // The form's own menu sees the touch first, then the base class, which has the back
            // and go items.
            if (Menu* menu = GetSubMenu(m_nSubState)) menu->HandleEvent(e);
            return QMLiveState::HandleEvent(e);
        case SUB_TERMS: {
            m_pTermsMenu->HandleEvent(e);
            const _TouchPoint p = {e.x, e.y};
            if (e.nState == _event::STATE_PRESSED && kTermsView.Contain(p)) {
                m_bDragging = 1;
                m_nLastY = e.y;
            } else if (e.nState == _event::STATE_HELD) {
                // A finger that leaves the view ends the drag. Sliding back in doesn't resume it,
                // since only a new press inside sets m_bDragging.
                if (!kTermsView.Contain(p)) {
                    m_bDragging = 0;
                } else if (m_bDragging) {
                    // Moving the finger up from 100 to 90 adds 10 to the offset, so the text
                    // follows the finger.
                    m_nOffset += m_nLastY - e.y;
                    ClampOffset();
                    m_nLastY = e.y;
                }
            } else if (e.nState == _event::STATE_RELEASED) {
                m_bDragging = 0;
            }
            return QMLiveState::HandleEvent(e);
        }
        case SUB_MESSAGE:
            // While a question is shown, only its yes and no items react; a touch beside them
            // doesn't close the box.
            if (m_bConfirm) return m_pConfirmMenu->HandleEvent(e) ? 1 : 0;
            if (m_bNotice) {
                m_bNotice = 0;
                if (e.nState == _event::STATE_PRESSED) {
                    m_nPrevSubState = SUB_LOGIN;
                    SetSubState(SUB_LOGIN);
                    std::memset(m_szUserName, 0, sizeof m_szUserName);
                    std::memset(m_szPassword, 0, sizeof m_szPassword);
                }
                return 1;
            }
            if (e.nState == _event::STATE_PRESSED) SetSubState(m_nPrevSubState);
            return 1;
        // A busy screen swallows every touch, so no second request can be started on top of the
        // first.
        default: return 1;
    }
}

int QMLiveStateLogin::UpdateAnimation() {
    if (Menu* menu = GetSubMenu(m_nSubState)) menu->Update();
    if (!m_szEmail[0]) m_bEmailFlag = 0;
    if (m_nSubState == SUB_TERMS) {
        if (m_bDragging) {
            // The speed is the distance dragged since the last frame. The value of the last
            // dragged frame stays after the release and drives the glide below.
            m_nVelocity = m_nOffset - m_nPrevOffset;
        } else if (m_nVelocity) {
            m_nOffset += m_nVelocity;
            // The glide slows by 5 each frame and then stops: a speed of 12 moves the text by 12,
            // 7 and 2 pixels.
            if (m_nVelocity > VELOCITY_STEP)
                m_nVelocity -= VELOCITY_STEP;
            else if (m_nVelocity < -VELOCITY_STEP)
                m_nVelocity += VELOCITY_STEP;
            else
                m_nVelocity = 0;
            ClampOffset();
        }
        m_nPrevOffset = m_nOffset;
    }
    if (IsChainRunning() && static_cast<int>(XP_API_GET_TIME() & 0x7FFFFFFF) - m_nChainStart > CHAIN_TIMEOUT_MS) {
        // Stopped first, so that the timeout is reported once and not again on the next frame.
        StopChain();
        // The whole chain is given up, the login's own request too: a late reply must not log in.
        CancelRequest();
        if (m_qm_login) m_qm_login->Cancel();
        OnRequestTimeout(0);
    }
    return QMLiveState::UpdateAnimation();
}
