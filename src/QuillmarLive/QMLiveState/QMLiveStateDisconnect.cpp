/*
 * Paints the message box over a greyed copy of the screen below and waits for a press, which
 * unwinds the host's screens down to the login screen, then marks the login as off and logs the
 * chat out.
 */
#include "QuillmarLive/QMLiveState/QMLiveStateDisconnect.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "system/Display.h"
#include "system/Graphics.h"

QMLiveStateDisconnect::QMLiveStateDisconnect(QMLiveStateHandler* host, QMLiveState* below)
    : QMLiveState(host, true), m_pBelow(below) {
    m_pMessageBox = new CQMLiveMessageBox(GetString(TEXT_TITLE), GetString(TEXT_BODY));
}

int QMLiveStateDisconnect::HandleEvent(const _event& e) {
    if (e.nState != _event::STATE_PRESSED || !m_pHost) return 1;
    // Back to the login screen, which is never popped here: the service stays open.
    while (QMLiveState* current = m_pHost->GetCurState()) {
        // The unwinding also ends when the host refuses a pop, which would otherwise loop forever.
        if (current->State() == STATE_LOGIN || !m_pHost->PopQMLiveState(false)) break;
    }
    if (m_qm_login) m_qm_login->SetLoggedIn(false);
    if (m_qm_chat) m_qm_chat->Logout();
    return 1;
}

void QMLiveStateDisconnect::Paint() {
    if (m_pBelow) m_pBelow->Paint();
    CGraphics* g = m_pHost ? m_pHost->GetGraphics() : nullptr;
    if (!g) return;
    g->EndDraw2D(true);
    g->BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    g->m_nColor = 0x80888888u;
    // Drawn after the screen below and before the box, so only the former is dimmed.
    g->FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    m_pMessageBox->Repaint(m_pHost);
}
