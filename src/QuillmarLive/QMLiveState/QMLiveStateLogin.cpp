/*
 * Runs the sign-in screen of the online service as a small state machine of login, registration,
 * forgotten password, terms, busy and message sub-states. A click checks the shared text fields,
 * sends a request, starts one clock and goes busy. After a login each reply sends the next
 * request: terms if they changed, attention, friend and message counts, trophies, user info,
 * avatar, advertisement and at last the chat. The chat's connection opens the service's menu,
 * while a failure stops the chain and shows a box over the form it came from. The previous
 * sub-states are kept because painting, closing a box and the end of a registration depend on
 * them.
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

// Two letters and the terminator. The constructor fills it once and the registration sends it,
// with "US" in its place when it is empty.
char g_country[3] = {};

// The area where a drag scrolls the terms. Its corner and height match the clip rectangle in
// PaintTerms, so the two have to be changed together.
const _TouchRect QMLiveStateLogin::kTermsView = {55, 30, 370, TERMS_VIEW};

namespace {

// Ids that come back with each reply and choose the next step in OnRequestSuccess.
// REQUEST_REPUTATION and REQUEST_PHOTO have no step of their own there and only select a log line
// on failure.
enum {
    REQUEST_REGISTER = 11,
    REQUEST_LOGIN = 15,
    REQUEST_RETRIEVE = 52,
    REQUEST_REPUTATION = 67,
    REQUEST_PHOTO = 70,
    REQUEST_FRIEND_COUNT = 73,
    REQUEST_MESSAGE_COUNT = 74,
    REQUEST_USER_INFO = 81,
    REQUEST_AWARD = 85,
    REQUEST_TROPHIES = 86,
    REQUEST_ADVERT = 88,
    REQUEST_TERMS = 98,
    REQUEST_ATTENTION = 99,
    REQUEST_AVATAR = 101,
};
// Codes raised by the form checks before anything is sent. They go through ShowError and
// GetErrorString just as a failed request's code does.
enum {
    CODE_NO_NAME = 46,
    CODE_NO_PASSWORD = 47,
    CODE_NO_EMAIL = 54,
    CODE_BAD_EMAIL = 55,
    CODE_MISMATCH = 1000,
    CODE_BAD_CHARACTERS = 1003,
    CODE_NO_PASSWORDS = 1004,
};
// Indexes for GetString, except GAME_TEXT_TITLE, which is handed as a number to the game's own
// font.
enum {
    TEXT_BACK = 0,
    TEXT_USER = 4,
    TEXT_PASSWORD = 5,
    TEXT_LOGIN = 6,
    TEXT_FORGOT = 7,
    TEXT_FORGOT_HELP = 8,
    TEXT_NEW_USER = 10,
    TEXT_EMAIL = 11,
    TEXT_NEW_PASSWORD = 12,
    TEXT_CONFIRM = 13,
    TEXT_EMAIL_FLAG = 14,
    TEXT_REGISTER = 15,
    TEXT_ERROR = 22,
    TEXT_SEND = 42,
    TEXT_REMEMBER = 46,
    TEXT_YES = 163,
    TEXT_NO = 164,
    TEXT_NEW_PASSWORD_SENT = 186,
    TEXT_AGREE = 203,
    TEXT_REGISTERED = 205,
    TEXT_NOTICE = 240,
    GAME_TEXT_TITLE = 1806,
};
// The service's sprite 1.
enum {
    FRAME_BACKGROUND = 0,
    FRAME_SMALL_FIELD = 7,
    FRAME_NO = 60,
    FRAME_YES = 61,
    FRAME_BANNER = 63,
    FRAME_SCROLL_BAR = 68,
    FRAME_FIELD = 130,
    FRAME_BOX = 131,
    FRAME_BOX_TICKED = 132,
    FRAME_CREATE = 134,
    FRAME_NO_DOWN = 161,
    FRAME_YES_DOWN = 162,
    FRAME_CREATE_DOWN = 178,
    FRAME_THUMB = 183,
    FRAME_BOX_DOWN = 194,
    FRAME_CONTINUE_DOWN = 239,
    FRAME_CONTINUE_AGREED = 240,
    FRAME_CONTINUE = 241,
};
// The game's menu sprites (slots of the menu factory) and fonts the login form is drawn with.
enum { GAME_SPRITE_BACKGROUND = 6, GAME_SPRITE_BUTTONS = 8, GAME_SPRITE_PANELS = 11 };
enum { GAME_FRAME_PANEL = 86, GAME_FRAME_TICK = 182, GAME_FRAME_BUTTON = 194, GAME_FRAME_BUTTON_DOWN = 195 };
enum { GAME_FRAME_BACK = 9, GAME_FRAME_BACK_DOWN = 10, GAME_FONT_TEXT = 1, GAME_FONT_TITLE = 5 };
enum { LABEL_FONT = 3, FIELD_FONT = 3, SMALL_FONT = 13, BODY_FONT = 6, BUTTON_FONT = 0 };
// BAR_AREA divided by the text height gives the thumb length, so a text twice as long gets half
// the thumb: 188 pixels give 198, the full span, and 376 give 99.
enum { SCROLL_BAR_X = 420, SCROLL_BAR_Y = 25, SCROLL_BAR_SPAN = 198, MIN_BAR = 10, BAR_AREA = 37224 };

void Log(const char* text) { XP_DEBUG_OUT("[QMLiveStateLogin] %s", text); }

// Gives null as long as there is no game object. The login form checks for that and leaves out the
// sprites it cannot get.
CMenuFactory* Factory() {
    CGame* game = GameApp();
    return game ? game->GetMenuFactory() : nullptr;
}

// The usual country of the phone's language, when its locale names no region.
const char* CountryOfLanguage(Osp::Locales::LanguageCode code) {
    // French appears under several codes of ISO 639-2, two for the modern language and one for
    // Middle French, and all of them have to lead to FR.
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

// The gcTime file of a user: the terms' time stamp last accepted.
std::string TermsFile(const char* user) { return std::string("gcTime_") + (user ? user : ""); }

// One star for each byte, not each character, so a letter stored in two bytes shows two stars.
// Null gives an empty string.
std::string Masked(const char* text) { return std::string(text ? std::strlen(text) : 0, '*'); }

}  // namespace

// Builds the login, confirm and terms menus up front. The register and forgot menus wait until
// SetSubState first enters their forms, so code that uses them must expect null.
QMLiveStateLogin::QMLiveStateLogin(QMLiveStateHandler* host) : QMLiveState(host, true) {
    EnableGo(false);
    m_pMessageBox = new CQMLiveMessageBox("", "");
    // The registration's country: the phone's region when it names one of the service's countries.
    Osp::Locales::LocaleManager locales;
    locales.Construct();
    const Osp::Locales::Locale locale = locales.GetSystemLocale();
    const char* region = locale.GetCountryCode();
    // An empty region, or one that maps to index 1, is not used and the language decides instead:
    // such a region on a phone set to German gives DE.
    const char* country = *region && CountryToIndex(region) != 1 ? region : CountryOfLanguage(locale.GetLanguageCode());
    // Going through the index and back stores the service's own spelling of the country, and
    // snprintf keeps it to two letters.
    std::snprintf(g_country, sizeof g_country, "%s", IndexToCountry(CountryToIndex(country)));

    BuildLoginMenu();
    bool remember = true;
    // Has to come before the test below, since it fills the name, the password and the time stamp
    // that SendLogin uses.
    const bool profile = LoadProfile(&remember);
    // The remember box starts as the profile left it, ticked on a first run.
    m_bAutoLogin = !profile || remember ? 1 : 0;
    // A stored name and password log in at once, without a touch. The sub-states are written
    // directly so that the login form is the one painted under the loading sign and the one an
    // error box returns to.
    if (m_szUserName[0] && m_szPassword[0] && CheckInput(m_szUserName)) {
        SendLogin();
        StartChain();
        m_nPrevSubState = SUB_LOGIN;
        m_nSubState = SUB_BUSY;
    } else {
        // The stored name stays in the form, but the password has to be typed again.
        std::memset(m_szPassword, 0, sizeof m_szPassword);
    }
    BuildConfirmMenu();
    BuildTermsMenu();
}

// The register and forgot menus are still null if their forms were never opened, which delete
// accepts.
QMLiveStateLogin::~QMLiveStateLogin() {
    delete m_pLoginMenu;
    delete m_pRegisterMenu;
    delete m_pForgotMenu;
    delete m_pConfirmMenu;
    delete m_pTermsMenu;
    delete[] m_pTrophyList;
    delete[] m_szTerms;
}

// The time stamp is stored along with the account, so OnLoggedIn takes the new one from the login
// component before it calls this.
void QMLiveStateLogin::SaveProfile() {
    CQMLive::SaveUserInfo(m_bAutoLogin != 0, m_szUserName, m_szPassword, m_nTimeStamp);
}

bool QMLiveStateLogin::LoadProfile(bool* remember) {
    return CQMLive::ReadUserInfo(m_szUserName, sizeof m_szUserName, m_szPassword, sizeof m_szPassword, &m_nTimeStamp,
                                 remember);
}

// ---- menus ----

void QMLiveStateLogin::BuildLoginMenu() {
    // SetSubState calls this on each fresh entry to the form. The guard keeps the existing menu
    // instead of leaking it and adding the items again.
    if (m_pLoginMenu) return;
    m_pLoginMenu = new Menu(0, 0);
    // The items have no title or picture because PaintLoginForm draws everything itself at fixed
    // positions. These rectangles only catch touches, so moving one means moving the matching
    // drawing there too.
    m_pLoginMenu->AddMenuItem(this, ITEM_USER, nullptr, {103, 129, 283, 25});
    m_pLoginMenu->AddMenuItem(this, ITEM_PASSWORD, nullptr, {103, 179, 283, 25});
    m_pLoginMenu->AddMenuItem(this, ITEM_REMEMBER, nullptr, {105, 212, 158, 25});
    m_pLoginMenu->AddMenuItem(this, ITEM_LOGIN, nullptr, {250, 208, 158, 39});
    m_pLoginMenu->AddMenuItem(this, ITEM_REGISTER, nullptr, {83, 255, 158, 39});
    m_pLoginMenu->AddMenuItem(this, ITEM_FORGOT, nullptr, {250, 255, 158, 39});
}

// Each field's rectangle covers its label as well as its box, so touching the label opens the
// editor too. PaintRegisterForm reads these rectangles for the four fields, but draws the e-mail
// tick box at a fixed place.
void QMLiveStateLogin::BuildRegisterMenu() {
    if (m_pRegisterMenu) return;
    m_pRegisterMenu = new Menu(0, 0);
    m_pRegisterMenu->AddMenuItem(this, ITEM_NEW_USER, nullptr, {56, 97, 172, 45});
    m_pRegisterMenu->AddMenuItem(this, ITEM_EMAIL, nullptr, {251, 97, 172, 45});
    m_pRegisterMenu->AddMenuItem(this, ITEM_NEW_PASSWORD, nullptr, {56, 152, 172, 45});
    m_pRegisterMenu->AddMenuItem(this, ITEM_CONFIRM, nullptr, {251, 152, 172, 45});
    m_pRegisterMenu->AddMenuItem(this, ITEM_EMAIL_FLAG, nullptr, {56, 205, 250, 40});
    MenuItem* create = m_pRegisterMenu->AddMenuItem(this, ITEM_CREATE, GetString(TEXT_REGISTER), {107, 248, 247, 36});
    create->SetPic(CQMLive::SPRITE_MENU, FRAME_CREATE, 0, 0);
    create->SetSelPic(CQMLive::SPRITE_MENU, FRAME_CREATE_DOWN, 0, 0);
    create->SetFont(BUTTON_FONT);
}

// The rectangle starts at the label, 20 pixels above the field's picture in PaintForgotForm, and
// takes in both.
void QMLiveStateLogin::BuildForgotMenu() {
    if (m_pForgotMenu) return;
    m_pForgotMenu = new Menu(0, 0);
    m_pForgotMenu->AddMenuItem(this, ITEM_FORGOT_USER, nullptr, {107, 111, 266, 50});
}

// The answer to the box shown after a registration: yes logs in with the name and password just
// registered, no goes to an empty login form.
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
    // Has to follow the adding of the items: SetAgreed looks up ITEM_CONTINUE and returns early
    // without it, which would leave the button with no picture and not disabled.
    SetAgreed(false);
}

// The busy sub-state has no menu, so none is updated during a request. A message has one only
// while it waits for yes or no.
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

void QMLiveStateLogin::SetAgreed(bool agreed) {
    m_bAgree = agreed ? 1 : 0;
    MenuItem* next = m_pTermsMenu ? m_pTermsMenu->GetItemById(ITEM_CONTINUE) : nullptr;
    if (!next) return;
    const int lang = Live() ? Live()->getLang() : 0;
    // The pictures lie in pairs, one pair for each language, hence the step of 2. Language 1 takes
    // frame 242 when agreed and 243 when not. The pressed picture is the same for all languages.
    next->SetPic(CQMLive::SPRITE_MENU, (agreed ? FRAME_CONTINUE_AGREED : FRAME_CONTINUE) + 2 * lang, 176, 262);
    next->SetSelPic(CQMLive::SPRITE_MENU, FRAME_CONTINUE_DOWN, 167, 253);
    // Until the box is ticked the button is disabled, and the click handler checks m_bAgree once
    // more.
    next->SetEnable(agreed);
}

// ---- sub-states ----

void QMLiveStateLogin::SetSubState(int n, bool keepFields) {
    // Entering the current sub-state again must change nothing, or the history below would lose
    // the form to go back to and the typed fields could be cleared.
    if (n == m_nSubState) return;
    // Two steps of history are needed because the busy state lies between a form and its error.
    // From login to busy to message, the previous is busy and the one before is login, which the
    // message case puts back as the target.
    m_nBeforePrevSubState = m_nPrevSubState;
    m_nPrevSubState = m_nSubState;
    m_nSubState = static_cast<unsigned char>(n);
    EnableGo(false);
    MenuItem* back = m_pMenu->GetItemById(ITEM_BACK);
    back->SetRect({0, 283, 72, 32});
    switch (n) {
        case SUB_LOGIN:
            back->SetRect({10, 260, 66, 40});
            // The previous sub-state is by now the one just left. After a message box the typed
            // text stays so that it can be corrected, and keepFields asks for the same when the
            // terms are left with the back button.
            if (m_nPrevSubState != SUB_MESSAGE && !keepFields) {
                BuildLoginMenu();
                std::memset(m_szUserName, 0, sizeof m_szUserName);
                std::memset(m_szPassword, 0, sizeof m_szPassword);
            }
            break;
        case SUB_REGISTER:
            // A return from a request or an error box keeps what was typed. Coming from the terms
            // starts an empty form, which also drops the name and password left over from the
            // login form sharing these buffers.
            if (m_nPrevSubState != SUB_BUSY && m_nPrevSubState != SUB_MESSAGE) {
                BuildRegisterMenu();
                std::memset(m_szUserName, 0, sizeof m_szUserName);
                std::memset(m_szPassword, 0, sizeof m_szPassword);
                std::memset(m_szConfirm, 0, sizeof m_szConfirm);
                std::memset(m_szEmail, 0, sizeof m_szEmail);
                m_bEmailFlag = 0;
            }
            break;
        case SUB_FORGOT:
            // This is the one form that uses the go button, as its send button. The name is not
            // cleared, so one already typed in the login form is carried over.
            EnableGo(true);
            if (MenuItem* go = m_pMenu->GetItemById(ITEM_GO)) go->SetTitle(GetString(TEXT_SEND));
            BuildForgotMenu();
            break;
        case SUB_TERMS: {
            SetAgreed(false);
            CQMLiveFont* font = m_pHost ? m_pHost->GetFont(BODY_FONT) : nullptr;
            // The line count gives the height of the whole text for scrolling. PaintTerms has to
            // lay the text out with the same font and width, or the scroll range would not fit
            // what is drawn.
            const int lines = font ? font->InitPage(GetTermsText(), TERMS_WIDTH) : 0;
            m_nTextHeight = font ? lines * font->GetLineHeight() : 0;
            // A text of 1000 pixels gives 37224 / 1000 = 37. Very short or long texts give values
            // outside the bar, which PaintTerms limits. The test avoids a division by zero when
            // there is no font or text.
            m_nBarLength = m_nTextHeight > 0 ? BAR_AREA / m_nTextHeight : 0;
            m_nOffset = m_nPrevOffset = m_nBarPos = m_nVelocity = 0;
            m_bDragging = 0;
            break;
        }
        case SUB_MESSAGE:
            // Each message starts as an error. Replies that want a notice instead set their own
            // title and text after SetSubState, since these lines would overwrite anything set
            // before it.
            m_pMessageBox->SetTitle(GetString(TEXT_ERROR));
            m_pMessageBox->SetText(GetErrorString(m_nErrorCode));
            // Closing the box goes back to the form the request was sent from.
            if (m_nPrevSubState == SUB_BUSY) m_nPrevSubState = m_nBeforePrevSubState;
            break;
        default: break;
    }
}

void QMLiveStateLogin::ShowError(int code) {
    // Stored first, because SetSubState reads it to choose the text of the box.
    m_nErrorCode = code;
    SetSubState(SUB_MESSAGE);
}

// The mask keeps the time positive in an int. UpdateAnimation masks the current time the same way
// before it subtracts, so both have to stay alike.
void QMLiveStateLogin::StartChain() { m_nChainStart = static_cast<int>(XP_API_GET_TIME() & 0x7FFFFFFF); }

// The editor gets the member buffer itself, not a copy, so the maximum has to suit that buffer:
// MAX_EMAIL for the address, MAX_NAME for names and passwords.
void QMLiveStateLogin::OpenEditor(int title, char* field, bool masked, unsigned maximum) {
    if (m_pHost)
        m_pHost->PushQMLiveState(new QMLiveStateEdit(m_pHost, GetString(title), field, masked, maximum, false));
}

void QMLiveStateLogin::SendLogin() {
    if (!m_qm_login) return;
    // Without a host or with a language outside 0 to 5 the first entry of the table is used, so an
    // index of 6 or -1 cannot read past it.
    const int lang = Live() ? Live()->m_nLanguage : 0;
    m_qm_login->SendLogin(m_szUserName, m_szPassword, m_nTimeStamp, 1, false, nullptr,
                          CQMLive::LANG_FOR_SERVER[lang >= 0 && lang < 6 ? lang : 0]);
}

// Serves two cases: a new registration, and a login whose terms have changed. m_bTermsChanged
// tells them apart when the player continues.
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
            // The first failed check is the one reported and nothing is sent. Only the name is
            // checked for its characters here, while a registration checks the passwords too.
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
            // A registration begins with the terms. The form itself opens only from the continue
            // button, after the player has agreed.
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
        // Can be ticked only with an address typed in. With an empty address a click always leaves
        // it unticked.
        case ITEM_EMAIL_FLAG: m_bEmailFlag = m_szEmail[0] && !m_bEmailFlag ? 1 : 0; break;
        case ITEM_CREATE: {
            // The order decides which error is shown. With valid characters, passwords "abc" and
            // "abd" and no e-mail, the player sees CODE_MISMATCH first and CODE_NO_EMAIL only
            // after correcting that.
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
            if (!m_bAgree) break;
            // After a login with changed terms the interrupted chain goes on with the attention
            // request and a new clock, as the old one was stopped while the player read. Otherwise
            // the terms were the first step of a registration.
            if (m_bTermsChanged) {
                if (m_qm_user) m_qm_user->sendGetAttention();
                StartChain();
                SetSubState(SUB_BUSY);
                // SetSubState has just made the terms the previous form. This replaces them, so
                // that an error later in the chain returns to the login form.
                m_nPrevSubState = SUB_LOGIN;
                // The accepted stamp is stored under the user's name, and OnLoggedIn compares it
                // at the next login to decide whether to ask again.
                SaveFileToLocal(TermsFile(m_szUserName).c_str(), m_szTermsStamp,
                                static_cast<int>(std::strlen(m_szTermsStamp)));
            } else {
                SetSubState(SUB_REGISTER);
            }
            break;
        case ITEM_YES:
            m_bConfirm = 0;
            SendLogin();
            StartChain();
            // Set directly because SetSubState would make the message the previous state, and
            // OnChatConnected needs to find the register form there to open the profile.
            m_nSubState = SUB_BUSY;  // the previous stays the register form
            break;
        case ITEM_NO:
            m_bConfirm = 0;
            // Coming from a message, SetSubState keeps the fields, so the name and password of the
            // registration are cleared by hand afterwards.
            SetSubState(SUB_LOGIN);
            std::memset(m_szUserName, 0, sizeof m_szUserName);
            std::memset(m_szPassword, 0, sizeof m_szPassword);
            break;
        case ITEM_GO:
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
            switch (m_nSubState) {
                case SUB_LOGIN:
                    if (m_pHost) m_pHost->TerminateGame();
                    break;
                case SUB_REGISTER:
                case SUB_FORGOT: SetSubState(SUB_LOGIN); break;
                case SUB_TERMS:
                    // The player refused the changed terms. The login is left unfinished, but the
                    // name and password stay in the form because keepFields is set.
                    m_bTermsChanged = 0;
                    SetSubState(SUB_LOGIN, true);
                    break;
                default: break;
            }
            break;
        default: break;
    }
}

// ---- replies ----

void QMLiveStateLogin::OnRequestSuccess(int id, char* text, int length) {
    XP_DEBUG_OUT("[QMLiveStateLogin] OnRequestSuccess, fun_id = %d\n", id);
    // Keep-alive and logout do not belong to the login chain, so they are handled before the check
    // that drops replies without a running clock.
    if (id == REQUEST_KEEP_ALIVE) {
        QMLiveState::OnRequestSuccess(id, text, length);
        return;
    }
    if (id == REQUEST_LOGOUT) {
        Log("Logout OK!!!\n");
        SetSubState(SUB_LOGIN);
        return;
    }
    // After a timeout or a failure the clock is stopped, and a reply still on its way must not
    // start the next request.
    if (!IsChainRunning()) {
        XP_DEBUG_OUT("[QMLiveStateLogin] OnRequestSuccess, fun_id = %d, but already time out!", id);
        return;
    }
    // The copy takes exactly the given length and adds a terminator for the string functions used
    // below. Null text or a length of zero or less becomes an empty string.
    const std::string reply(text ? text : "", text && length > 0 ? static_cast<size_t>(length) : 0);
    switch (id) {
        case REQUEST_LOGIN: OnLoggedIn(reply.c_str(), static_cast<int>(reply.size())); break;
        case REQUEST_TERMS: {
            Log("Get general condition OK!\n");
            // Reading the terms may take longer than the chain is allowed, so the clock stops
            // until the player continues.
            StopChain();
            char* terms = nullptr;
            XP_API_PARSE_DATA_NEW(reply.c_str(), &terms, 1, '|');
            delete[] m_szTerms;
            m_szTerms = terms;
            XP_API_PARSE_DATA(reply.c_str(), m_szTermsStamp, sizeof m_szTermsStamp, 3, '|');
            // Comes after the new text is stored, since entering the terms measures it for the
            // scroll bar.
            SetSubState(SUB_TERMS);
            break;
        }
        case REQUEST_ATTENTION:
            // From here on the replies mostly serve as signals: each one sends the next request,
            // and a missing step would leave the player at the loading sign until the timeout.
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
            // A picture stored by an earlier login saves the download. If there is none, the image
            // stays null until OnAvatar sets it.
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
        // No request follows until the player answers the box, so the clock stops. m_bConfirm
        // makes GetSubMenu and HandleEvent use the yes and no buttons.
        case REQUEST_REGISTER: {
            StopChain();
            SetSubState(SUB_MESSAGE);
            m_pMessageBox->SetTitle(GetString(TEXT_NOTICE));
            m_pMessageBox->SetText(GetString(TEXT_REGISTERED));
            m_bConfirm = 1;
            m_nPrevSubState = SUB_REGISTER;
            // The terms were accepted on the way to the form. Storing the stamp now lets the new
            // user's first login pass the comparison without asking again.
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
    // Kept for the end of the chain, where OnAdvertisement logs in to the chat with it.
    if (m_qm_user) m_qm_user->setPassword(m_szPassword);
    const char* uid = m_qm_login ? m_qm_login->GetUID() : nullptr;
    // Each component holds its own user id, and the requests that follow go out through them, so
    // all are set before the first one is sent. The casts give the list a single element type.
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
    // Empty fields are kept, or keys and values would shift: "gct||un|7" gives "gct", "", "un" and
    // "7". The loop runs while start equals the size, so a text ending in a bar yields a last
    // empty field.
    for (size_t start = 0; start <= rest.size();) {
        const size_t bar = rest.find('|', start);
        fields.push_back(rest.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // Pairs are read two fields at a time, and a last key without a value is left out.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        // Cut to the length that fits the stamp buffer. The file is written from that buffer, so a
        // longer stamp would differ from it at each login.
        if (fields[i] == "gct") stamp = fields[i + 1].substr(0, STAMP_BYTES - 1);
        if (fields[i] == "un" && m_qm_user) m_qm_user->setUserNumber(fields[i + 1].c_str());
    }
    std::snprintf(m_szTermsStamp, sizeof m_szTermsStamp, "%s", stamp.c_str());
    std::string accepted;
    char* data = nullptr;
    int size = 0;
    // Without a file the accepted stamp stays empty, so the first login of a user on this phone
    // asks for the terms if the reply carries a stamp. The loaded buffer belongs to this method
    // and is freed here.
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
    // The old list is gone by now and the new one, with its count, is searched for trophies still
    // to be uploaded. Without a user component the number -1 is passed.
    const std::vector<int> earned =
        QMLiveStateTrophy::EarnedOffline(m_pTrophyList, m_nTrophyCount, m_qm_user ? m_qm_user->getUserNumber() : -1);
    // Both ways meet again at the user info: the reply to the upload asks for it, and with nothing
    // to upload it is asked for at once.
    if (!earned.empty() && m_qm_user)
        m_qm_user->sendAwardTrophy(earned.data(), static_cast<int>(earned.size()));
    else if (m_qm_user)
        m_qm_user->sendGetUserInfo(nullptr);
}

void QMLiveStateLogin::OnAvatar(const char* text, int length) {
    Log("Download user avatar OK!\n");
    CGLImage* avatar = nullptr;
    // The first character of the reply is not part of the encoded picture and is skipped, so a
    // reply of one character holds no picture.
    if (length > 1) {
        // Base64 turns four characters into three bytes. A reply of 9 has 8 encoded characters,
        // which decode to at most 6 bytes, and the buffer has 9.
        std::vector<unsigned char> bytes(static_cast<size_t>(length) * 3 / 4 + 3);
        const int n = XP_API_BASE64_DECODE(text + 1, length - 1, bytes.data(), static_cast<int>(bytes.size()));
        if (n > 0) {
            avatar = new CGLImage(reinterpret_cast<char*>(bytes.data()), n);
            if (m_qm_user) SavePicToLocal(m_qm_user->getAvatarId(), reinterpret_cast<const char*>(bytes.data()), n);
        }
    }
    delete g_pAvatarImage;
    // An empty image takes the place of one that failed to decode, so the pointer is not null
    // after this step. The chain goes on either way, as a missing picture is no reason to refuse
    // the login.
    g_pAvatarImage = avatar ? avatar : new CGLImage();
    if (m_qm_user) m_qm_user->sendGetAdvRSS(-1);
}

void QMLiveStateLogin::getXMLContent(char* dest, int destSize, const char* text, const char* name) {
    if (!dest || destSize <= 0) return;
    dest[0] = 0;
    if (!text || !name || !*name) return;
    // The opening tag is searched without its ">" so that attributes may follow the name: <title
    // lang="en">News</title> gives "News". The first match counts, and a missing tag leaves an
    // empty string.
    const std::string open = std::string("<") + name, close = std::string("</") + name;
    const char* start = std::strstr(text, open.c_str());
    if (!start) return;
    const char* gt = std::strchr(start + open.size(), '>');
    if (!gt) return;
    const char* end = std::strstr(gt + 1, close.c_str());
    if (!end) return;
    const size_t n = static_cast<size_t>(end - (gt + 1));
    // Longer content is cut to leave room for the terminator: "hello" in a buffer of 4 becomes
    // "hel".
    const size_t keep = n < static_cast<size_t>(destSize - 1) ? n : static_cast<size_t>(destSize - 1);
    std::memcpy(dest, gt + 1, keep);
    dest[keep] = 0;
}

void QMLiveStateLogin::OnAdvertisement(const char* text, int length) {
    Log("Get adv OK!\n");
    CQMLive* live = Live();
    if (live && length > 0) {
        // As large as the whole reply, so the item is never cut. The values are then searched
        // inside it alone, since an RSS channel has a title, link and description of its own
        // before the first item.
        std::vector<char> item(static_cast<size_t>(length) + 1);
        getXMLContent(item.data(), static_cast<int>(item.size()), text, "item");
        getXMLContent(live->m_szAdvTitle, sizeof live->m_szAdvTitle, item.data(), "title");
        getXMLContent(live->m_szAdvDescription, sizeof live->m_szAdvDescription, item.data(), "description");
        getXMLContent(live->m_szAdvLink, sizeof live->m_szAdvLink, item.data(), "link");
        getXMLContent(live->m_szAdvFileType, sizeof live->m_szAdvFileType, item.data(), "fileType");
        char number[32];
        // The two arrays run in parallel: each name fills the value at the same place, and the
        // loop's count has to follow when an entry is added.
        int* const values[] = {&live->m_nAdvAttachment, &live->m_nAdvFileSize, &live->m_nAdvWidth, &live->m_nAdvHeight,
                               &live->m_nAdvTimes};
        const char* const names[] = {"attachment_id", "fileSize", "width", "height", "times"};
        for (int i = 0; i < 5; ++i) {
            getXMLContent(number, sizeof number, item.data(), names[i]);
            *values[i] = XP_API_ATOI(number);
        }
    }
    // The last step of the chain, taken even when no advertisement came. OnChatConnected or
    // OnChatDisconnect ends the waiting.
    if (m_qm_chat && m_qm_user) m_qm_chat->Login(m_qm_user->getUserName(), m_qm_user->getPassword());
}

void QMLiveStateLogin::OnRequestFailure(int id, int code) {
    // A failed logout leads to the login form just like a successful one, so the player is not
    // held in the service.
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
    // SetSubState does nothing if a message is already open, so the title and text are set here
    // again for the new error.
    m_pMessageBox->SetTitle(GetString(TEXT_ERROR));
    m_pMessageBox->SetText(GetErrorString(code));
    // A failure at any later step undoes the login too, because the player is sent back to the
    // form and starts the chain over.
    if (m_qm_login) m_qm_login->SetLoggedIn(false);
    XP_DEBUG_OUT("[QMLiveStateLogin] OnRequestFailure: %d\n", code);
    // Used for the log alone. An id without an entry still shows its error box but adds no line of
    // its own.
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
    // Read before SetSubState below changes the history. It is true when the player answered yes
    // after registering.
    const bool registered = m_nPrevSubState == SUB_REGISTER;
    // A new user gets the profile on top of the menu, so closing the profile leads to the menu.
    if (m_pHost) m_pHost->PushQMLiveState(new QMLiveStateMenu(m_pHost));
    if (m_pHost && registered) m_pHost->PushQMLiveState(new QMLiveStateProfile(m_pHost));
    // Leaves an empty login form behind under the menu, ready for when the player logs out.
    SetSubState(SUB_LOGIN);
    StopChain();
    std::memset(m_szUserName, 0, sizeof m_szUserName);
    std::memset(m_szPassword, 0, sizeof m_szPassword);
}

void QMLiveStateLogin::OnChatDisconnect(int code) {
    XP_DEBUG_OUT("[QMLiveStateLogin] Login chat server failed, e_code = %d!\n", code);
    // The chat can also drop when no login is waiting for it, and then no error box may appear
    // over the form in use.
    if (m_nSubState != SUB_BUSY) return;
    StopChain();
    m_nErrorCode = code;
    SetSubState(SUB_MESSAGE);
    // The box returns to the login form even after a registration, since the account exists by
    // then and only the login has to be repeated.
    m_nPrevSubState = SUB_LOGIN;
    if (m_qm_login) m_qm_login->SetLoggedIn(false);
}

// ---- frames and touches ----

void QMLiveStateLogin::SwitchState() {
    // The register and forgot forms use the same name and password buffers, and a half-typed
    // registration must not replace the stored account.
    if (m_nSubState == SUB_LOGIN) SaveProfile();
    StopChain();
}

void QMLiveStateLogin::ClampOffset() {
    // The upper limit comes first. A text shorter than the view makes it negative, and the second
    // test then brings the offset back to 0. In the other order the offset would stay negative.
    const int most = m_nTextHeight - TERMS_VIEW;
    if (m_nOffset > most) m_nOffset = most;
    if (m_nOffset < 0) m_nOffset = 0;
}

int QMLiveStateLogin::HandleEvent(const _event& e) {
    switch (m_nSubState) {
        case SUB_LOGIN:
        case SUB_REGISTER:
        case SUB_FORGOT:
            // The form's own items get the event first, then the base class handles the buttons of
            // m_pMenu, such as back and go.
            if (Menu* menu = GetSubMenu(m_nSubState)) menu->HandleEvent(e);
            return QMLiveState::HandleEvent(e);
        case SUB_TERMS: {
            m_pTermsMenu->HandleEvent(e);
            const _TouchPoint p = {e.x, e.y};
            // A drag has to begin inside the text. Leaving the area ends it, and coming back
            // without lifting the finger does not start it again.
            if (e.nState == _event::STATE_PRESSED && kTermsView.Contain(p)) {
                m_bDragging = 1;
                m_nLastY = e.y;
            } else if (e.nState == _event::STATE_HELD) {
                if (!kTermsView.Contain(p)) {
                    m_bDragging = 0;
                } else if (m_bDragging) {
                    // The text follows the finger: moving up from 200 to 190 adds 10 to the
                    // offset, and PaintTerms draws the text 10 pixels higher.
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
            // Only yes and no react here. The base class does not get the event, so the back
            // button cannot leave the question unanswered.
            if (m_bConfirm) return m_pConfirmMenu->HandleEvent(e) ? 1 : 0;
            if (m_bNotice) {
                m_bNotice = 0;
                if (e.nState == _event::STATE_PRESSED) {
                    m_nPrevSubState = SUB_LOGIN;
                    SetSubState(SUB_LOGIN);
                    // The sub-state is entered from a message, which keeps the fields, so they are
                    // cleared here.
                    std::memset(m_szUserName, 0, sizeof m_szUserName);
                    std::memset(m_szPassword, 0, sizeof m_szPassword);
                }
                return 1;
            }
            if (e.nState == _event::STATE_PRESSED) SetSubState(m_nPrevSubState);
            return 1;
        // While a request runs all touches are swallowed, so a second one cannot be sent from the
        // form underneath.
        default: return 1;
    }
}

int QMLiveStateLogin::UpdateAnimation() {
    if (Menu* menu = GetSubMenu(m_nSubState)) menu->Update();
    // The editor may have emptied the address after the box was ticked, so this is checked on each
    // update.
    if (!m_szEmail[0]) m_bEmailFlag = 0;
    if (m_nSubState == SUB_TERMS) {
        if (m_bDragging) {
            // During a drag the speed is the distance moved since the last update. After release
            // the text rolls on and slows: a speed of three steps moves it by three, two and one
            // step, then stops.
            m_nVelocity = m_nOffset - m_nPrevOffset;
        } else if (m_nVelocity) {
            m_nOffset += m_nVelocity;
            if (m_nVelocity > VELOCITY_STEP)
                m_nVelocity -= VELOCITY_STEP;
            else if (m_nVelocity < -VELOCITY_STEP)
                m_nVelocity += VELOCITY_STEP;
            else
                m_nVelocity = 0;
            ClampOffset();
        }
        // Recorded on each update, dragging or not. Otherwise the next speed would cover the
        // distance of several updates.
        m_nPrevOffset = m_nOffset;
    }
    // The limit covers the chain as a whole and not each request, because the replies do not start
    // the clock again.
    if (IsChainRunning() && static_cast<int>(XP_API_GET_TIME() & 0x7FFFFFFF) - m_nChainStart > CHAIN_TIMEOUT_MS) {
        StopChain();
        // The whole chain is given up, the login's own request too: a late reply must not log in.
        CancelRequest();
        if (m_qm_login) m_qm_login->Cancel();
        OnRequestTimeout(0);
    }
    return QMLiveState::UpdateAnimation();
}

// ---- painting ----

void QMLiveStateLogin::PaintBackground() {
    CGraphics* g = m_pHost->GetGraphics();
    // Sprites are tinted with the current colour, so white is set first to show them unchanged
    // after coloured text.
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* bg = m_pHost->GetASprite(CQMLive::SPRITE_BG)) bg->PaintFrame(g, 0, 0, 0, 0, 0, 0);
    if (ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU)) menu->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
}

void QMLiveStateLogin::PaintField(int x, int y, const char* text, bool masked) {
    CQMLiveFont* font = m_pHost->GetFont(FIELD_FONT);
    if (!font || !text || !*text) return;
    const std::string shown = masked ? Masked(text) : std::string(text);
    font->DrawString(m_pHost->GetGraphics(), shown.c_str(), x, y, ANCHOR_LEFT | ANCHOR_VCENTER, 160);
}

void QMLiveStateLogin::PaintCheckBox(int x, int y, bool ticked, bool pressed) {
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    if (!menu) return;
    CGraphics* g = m_pHost->GetGraphics();
    // The larger pressed picture goes underneath, moved 7 pixels up and left to surround the box,
    // and the box itself is painted over it.
    if (pressed) menu->PaintFrame(g, FRAME_BOX_DOWN, x - 7, y - 7, 0, 0, 0);
    menu->PaintFrame(g, ticked ? FRAME_BOX_TICKED : FRAME_BOX, x, y, 0, 0, 0);
}

// This form uses the game's sprites and fonts instead of the service's. It does not call the base
// class's Paint, so the back button and its label are drawn here as well.
void QMLiveStateLogin::PaintLoginForm() {
    CGraphics* g = m_pHost->GetGraphics();
    CMenuFactory* factory = Factory();
    CGame* game = GameApp();
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* bg = factory ? factory->GetMenuSprite(GAME_SPRITE_BACKGROUND) : nullptr) {
        bg->PaintFrame(g, 0, 0, 0, 0, 0, 0);
        bg->PaintFrame(g, 1, 0, 0, 0, 0, 0);
    }
    ASprite* panels = factory ? factory->GetMenuSprite(GAME_SPRITE_PANELS) : nullptr;
    if (panels) panels->PaintFrame(g, GAME_FRAME_PANEL, 74, 37, 0, 0, 0);
    if (ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU)) menu->PaintFrame(g, FRAME_BANNER, 0, 22, 0, 0, 0);
    CFont* text = game ? game->GetFont(GAME_FONT_TEXT) : nullptr;
    if (text) {
        text->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFFFF5000u;
        text->DrawString(g, GetString(TEXT_USER), 106, 124, ANCHOR_LEFT | ANCHOR_BOTTOM);
        g->m_nColor = 0xFFFF5000u;
        text->DrawString(g, GetString(TEXT_PASSWORD), 106, 174, ANCHOR_LEFT | ANCHOR_BOTTOM);
    }
    g->m_nColor = 0xFF004F00u;
    // Two outlines, the second one pixel further in on each side, make a frame two pixels thick.
    g->DrawRect(103, 129, 283, 25);
    g->DrawRect(104, 130, 281, 23);
    g->DrawRect(103, 179, 283, 25);
    g->DrawRect(104, 180, 281, 23);
    if (text) {
        text->SetFontColor(1);
        if (m_szUserName[0]) text->DrawString(g, m_szUserName, 108, 146, ANCHOR_LEFT | ANCHOR_BOTTOM);
        if (m_szPassword[0]) text->DrawString(g, Masked(m_szPassword).c_str(), 108, 196, ANCHOR_LEFT | ANCHOR_BOTTOM);
    }
    g->m_nColor = 0xFF004F00u;
    g->DrawRect(105, 212, 20, 20);
    g->DrawRect(106, 213, 18, 18);
    g->m_nColor = 0xFFFFFFFFu;
    if (m_bAutoLogin && panels) panels->PaintFrame(g, GAME_FRAME_TICK, 105, 214, 0, 0, 0);
    if (text) {
        text->SetFontColor(1);
        text->InitPage(GetString(TEXT_REMEMBER), 100);
        text->DrawPage(g, GetString(TEXT_REMEMBER), 138, 227, ANCHOR_LEFT | ANCHOR_VCENTER, 0);
    }
    // The first pair of coordinates repeats the corner of the item's rectangle in BuildLoginMenu,
    // the second is the centre of the label.
    static const struct {
        int id, text, x, y, labelX, labelY;
    } kButtons[] = {{ITEM_LOGIN, TEXT_LOGIN, 250, 208, 327, 224},
                    {ITEM_REGISTER, TEXT_REGISTER, 83, 255, 160, 272},
                    {ITEM_FORGOT, TEXT_FORGOT, 250, 255, 327, 272}};
    for (const auto& b : kButtons) {
        const MenuItem* item = m_pLoginMenu ? m_pLoginMenu->GetItemById(b.id) : nullptr;
        g->m_nColor = 0xFFFFFFFFu;
        if (panels)
            panels->PaintFrame(g, item && item->IsSelected() ? GAME_FRAME_BUTTON_DOWN : GAME_FRAME_BUTTON, b.x, b.y, 0,
                               0, 0);
        if (text) {
            text->SetFontColor(0);
            text->InitPage(GetString(b.text), 90);
            text->DrawPage(g, GetString(b.text), b.labelX, b.labelY, ANCHOR_HCENTER | ANCHOR_VCENTER, 0);
        }
    }
    if (CFont* title = game ? game->GetFont(GAME_FONT_TITLE) : nullptr) {
        // In the colour of the menus' titles, on the same band.
        title->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFF5C1F01u;
        title->DrawString(g, GAME_TEXT_TITLE, 9, 8, ANCHOR_LEFT | ANCHOR_TOP);
    }
    // Drawn at 10, 260, the corner of the rectangle SetSubState gives the back button for this
    // form.
    const MenuItem* back = m_pMenu->GetItemById(ITEM_BACK);
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* buttons = factory ? factory->GetMenuSprite(GAME_SPRITE_BUTTONS) : nullptr)
        buttons->PaintFrame(g, back && back->IsSelected() ? GAME_FRAME_BACK_DOWN : GAME_FRAME_BACK, 10, 260, 0, 0, 0);
    if (text) {
        text->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFFFF8000u;
        text->DrawString(g, GetString(TEXT_BACK), 42, 282, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    // Leaves white for whatever is painted over the form next, such as the loading sign or a
    // message box.
    g->m_nColor = 0xFFFFFFFFu;
}

void QMLiveStateLogin::PaintRegisterForm() {
    CGraphics* g = m_pHost->GetGraphics();
    PaintBackground();
    static const struct {
        int id, text;
    } kFields[] = {{ITEM_NEW_USER, TEXT_NEW_USER},
                   {ITEM_EMAIL, TEXT_EMAIL},
                   {ITEM_NEW_PASSWORD, TEXT_NEW_PASSWORD},
                   {ITEM_CONFIRM, TEXT_CONFIRM}};
    // In the same order as kFields. The last two are the passwords, which is why i >= 2 masks
    // them.
    const char* const values[] = {m_szUserName, m_szEmail, m_szPassword, m_szConfirm};
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    CQMLiveFont* label = m_pHost->GetFont(LABEL_FONT);
    for (int i = 0; i < 4; ++i) {
        const MenuItem* item = m_pRegisterMenu ? m_pRegisterMenu->GetItemById(kFields[i].id) : nullptr;
        if (!item) continue;
        const _TouchRect& r = item->GetRect();
        if (label) label->DrawString(g, GetString(kFields[i].text), r.x, r.y, ANCHOR_LEFT | ANCHOR_TOP, r.width);
        g->m_nColor = item->IsSelected() ? 0xFFC0E0FFu : 0xFFFFFFFFu;
        if (menu) menu->PaintFrame(g, FRAME_SMALL_FIELD, r.x, r.y + 19, 0, 0, 0);
        PaintField(r.x + 6, r.y + 32, values[i], i >= 2);
    }
    const MenuItem* flag = m_pRegisterMenu ? m_pRegisterMenu->GetItemById(ITEM_EMAIL_FLAG) : nullptr;
    PaintCheckBox(56, 215, m_bEmailFlag != 0, flag && flag->IsSelected());
    if (CQMLiveFont* small = m_pHost->GetFont(SMALL_FONT)) {
        small->InitPage(GetString(TEXT_EMAIL_FLAG), 220);
        small->DrawPage(g, GetString(TEXT_EMAIL_FLAG), 84, 225, ANCHOR_LEFT | ANCHOR_VCENTER, 0);
    }
    // Draws the create button, the one item of this menu that has pictures. The base class then
    // paints its own buttons on top.
    if (m_pRegisterMenu) m_pRegisterMenu->Repaint(m_pHost);
    QMLiveState::Paint();
}

void QMLiveStateLogin::PaintForgotForm() {
    CGraphics* g = m_pHost->GetGraphics();
    PaintBackground();
    const MenuItem* field = m_pForgotMenu ? m_pForgotMenu->GetItemById(ITEM_FORGOT_USER) : nullptr;
    if (CQMLiveFont* label = m_pHost->GetFont(LABEL_FONT))
        label->DrawString(g, GetString(TEXT_USER), 107, 111, ANCHOR_LEFT);
    g->m_nColor = field && field->IsSelected() ? 0xFFC0E0FFu : 0xFFFFFFFFu;
    if (ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU)) menu->PaintFrame(g, FRAME_FIELD, 107, 131, 0, 0, 0);
    PaintField(113, 144, m_szUserName, false);
    if (CQMLiveFont* body = m_pHost->GetFont(BODY_FONT)) {
        body->InitPage(GetString(TEXT_FORGOT_HELP), 360);
        body->DrawPage(g, GetString(TEXT_FORGOT_HELP), 240, 205, ANCHOR_HCENTER | ANCHOR_VCENTER, 0);
    }
    QMLiveState::Paint();
}

void QMLiveStateLogin::PaintTerms() {
    CGraphics* g = m_pHost->GetGraphics();
    PaintBackground();
    if (CQMLiveFont* small = m_pHost->GetFont(SMALL_FONT)) {
        small->InitPage(GetString(TEXT_AGREE), 340);
        small->DrawPage(g, GetString(TEXT_AGREE), 83, 240, ANCHOR_LEFT | ANCHOR_VCENTER, 0);
    }
    if (CQMLiveFont* body = m_pHost->GetFont(BODY_FONT)) {
        // The whole text is drawn, moved up by the offset, and the clip cuts it to the view. It
        // has to be reset before the scroll bar, which lies partly above it.
        g->SetClip(55, 30, 400, TERMS_VIEW);
        body->InitPage(GetTermsText(), TERMS_WIDTH);
        body->DrawPage(g, GetTermsText(), 60, 30 - m_nOffset, ANCHOR_LEFT | ANCHOR_TOP, 0);
        g->ResetClip();
    }
    ASprite* menu = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    if (menu) {
        g->m_nColor = 0xFFFFFFFFu;
        menu->PaintFrame(g, FRAME_SCROLL_BAR, SCROLL_BAR_X, SCROLL_BAR_Y, 0, 0, 0);
        // Keeps a long text's thumb large enough to see and a short text's thumb inside the bar: 7
        // becomes 10 and 372 becomes 198.
        const int bar = m_nBarLength < MIN_BAR           ? MIN_BAR
                        : m_nBarLength > SCROLL_BAR_SPAN ? SCROLL_BAR_SPAN
                                                         : m_nBarLength;
        const int range = m_nTextHeight - TERMS_VIEW;
        // Multiplied before dividing, as the whole-number quotient of offset and range would be 0
        // until the very end. A thumb of 37 leaves 161 pixels, so offset 400 of 800 puts it at 80.
        // Text that fits the view keeps it at 0.
        m_nBarPos = range > 0 ? (SCROLL_BAR_SPAN - bar) * m_nOffset / range : 0;
        // The thumb in pieces of 10 pixels, the last one ending where the thumb ends.
        g->SetClip(SCROLL_BAR_X, SCROLL_BAR_Y + m_nBarPos, 10, bar);
        for (int y = 0; y < bar; y += 10)
            menu->PaintFrame(g, FRAME_THUMB, SCROLL_BAR_X, SCROLL_BAR_Y + m_nBarPos + y, 0, 0, 0);
        g->ResetClip();
    }
    const MenuItem* agree = m_pTermsMenu ? m_pTermsMenu->GetItemById(ITEM_AGREE) : nullptr;
    PaintCheckBox(48, 228, m_bAgree != 0, agree && agree->IsSelected());
    if (m_pTermsMenu) m_pTermsMenu->Repaint(m_pHost);
    QMLiveState::Paint();
}

// Also called with the previous sub-state under a loading sign or a box. One that is not a form
// gets just the background.
void QMLiveStateLogin::PaintForm(int subState) {
    switch (subState) {
        case SUB_LOGIN: PaintLoginForm(); break;
        case SUB_REGISTER: PaintRegisterForm(); break;
        case SUB_FORGOT: PaintForgotForm(); break;
        case SUB_TERMS: PaintTerms(); break;
        default: PaintBackground(); break;
    }
}

void QMLiveStateLogin::Paint() {
    if (!m_pHost || !m_pHost->GetGraphics()) return;
    m_pHost->ClearScreen();
    // A clip left by an earlier painter would cut off parts of this frame.
    m_pHost->GetGraphics()->ResetClip();
    switch (m_nSubState) {
        case SUB_BUSY:
            PaintForm(m_nPrevSubState);
            PaintLoading();
            break;
        case SUB_MESSAGE:
            // The form comes first, the box over it and the yes and no buttons last, or the box
            // would cover them.
            PaintForm(m_nPrevSubState);
            m_pMessageBox->Repaint(m_pHost);
            if (m_bConfirm && m_pConfirmMenu) m_pConfirmMenu->Repaint(m_pHost);
            break;
        default: PaintForm(m_nSubState); break;
    }
}
