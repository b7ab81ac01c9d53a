/*
 * Uploads a replay in two requests. UploadReplay compresses it into m_Buffer and sends 105 with
 * the texts; the 105 reply brings the video id, and its handler at once posts the compressed bytes
 * as 106 through SendVideoData. The buffer and the caller's done flag are held between these
 * steps, so the flag must stay valid until 106 is answered. Update has to be called regularly, as
 * it runs the transport, the progress and the time-out.
 */
#include "Online/YoutubeManager.h"
#include <zlib.h>
#include <cstring>
#include <string>
#include "QuillmarLive/Online/Common/QMVarnetHttp.h"
#include "QuillmarLive/Online/Common/SSEncDec.h"
#include "game/ai/ReplayRecord.h"

CYoutubeManager::CYoutubeManager() : m_Buffer(BUFFER_BYTES) {}

int CYoutubeManager::UploadReplay(const char*, const char*, const char* l, const char* vc,
                                  const _ReplayInHalfMatch* replay, bool* done) {
    // While an upload runs nothing is touched, since m_Buffer may still be waiting to be sent.
    if (m_bBusy) return 0;
    m_bFailed = false;
    m_bTooLarge = false;
    m_nProgress = 0;
    m_szVideoId[0] = 0;
    std::fill(m_Buffer.begin(), m_Buffer.end(), 0);
    m_nCompressed = 0;
    if (!replay || !IsOptionalText(l) || !IsOptionalText(vc)) {
        m_bFailed = true;
        return Refuse(105);
    }
    std::vector<uint8_t> image(REPLAY_IMAGE_BYTES);
    WriteReplayImage(*replay, image.data());
    // length goes in as the room available and comes out as the bytes written, the part of the
    // buffer that SendVideoData sends.
    uLongf length = static_cast<uLongf>(m_Buffer.size());
    if (compress(m_Buffer.data(), &length, image.data(), static_cast<uLong>(image.size())) != Z_OK) {
        XP_DEBUG_OUT("[UploadReplay] the replay does not fit %d compressed bytes\n", BUFFER_BYTES);
        m_bFailed = true;
        m_bTooLarge = true;
        return 0;
    }
    m_nCompressed = static_cast<int>(length);
    m_pDone = done;
    // The first request gets the normal time-out; SendVideoData switches to the long one.
    m_bUploading = false;
    const int r =
        SendRequest(105, "QMVarnetUser::sendAddVideoInfo -> buffer = %s\n", false, "f|%d|i|%u|u|%s|l|%s|vc|%s|", 105,
                    m_nGGI, m_szUID && *m_szUID ? m_szUID : "0", l ? l : "", vc ? vc : "");
    m_bBusy = r != 0;
    m_bFailed = r == 0;
    return r;
}

int CYoutubeManager::sendCheckReplayVideoAvailable() {
    return SendRequest(104, nullptr, false, "f|%d|i|%u|u|%s|", 104, m_nGGI, m_szUID && *m_szUID ? m_szUID : "0");
}

int CYoutubeManager::SendVideoData() {
    char request[kRequestBytes];
    if (!FormatRequest(request, "f|%d|i|%u|u|%s|vid|%s|", 106, m_nGGI, m_szUID && *m_szUID ? m_szUID : "0",
                       m_szVideoId))
        return 0;
    LogRequest("QMVarnetUser::sendAddVideoData -> buffer = %s\n", request);
    char* blob = SSEncDec_String2Blob(request);
    char* data = SSEncDec_Bytes2Blob(m_Buffer.data(), m_nCompressed);
    if (!blob || !data) {
        // One encoding may be there without the other; delete[] on null does nothing, so both are
        // freed alike.
        delete[] blob;
        delete[] data;
        return 0;
    }
    const std::string body = std::string("b=") + blob + "&d=" + data;
    delete[] blob;
    delete[] data;
    XP_DEBUG_OUT("SendByPost buffer length %d\n", static_cast<int>(body.size()));
    // The post does not go through SendRequest, so the pending id, the start time and the kind of
    // time-out are set by hand.
    m_enable = true;
    m_nPendingId = 106;
    m_nRequestId = 106;  // the upload has its own time-out
    m_nSendTime = XP_API_GET_TIME();
    m_bUploading = true;
    m_pHttp->sendByPost(m_szUrl, body.c_str());
    return 1;
}

void CYoutubeManager::Update() {
    if (!m_enable) return;
    m_nProgress = m_pHttp->GetSendProgress();
    UpdateTransport(m_bUploading ? kUploadTimeoutMs : kTimeoutMs);
    // A time-out, a network error or a reply that could not be read ends the upload as failed.
    if (!m_enable && m_bBusy) {
        // A busy flag still set here means that no reply handler has closed the upload.
        m_bFailed = true;
        m_bBusy = false;
    }
}

void CYoutubeManager::OnUpdateSuccess(int id) {
    if (id == 105) {
        char field[VIDEO_ID_CHARS + 1];
        GetNextResponseToken(field, sizeof field);
        if (std::strcmp(field, "vid") != 0) {
            m_bFailed = true;
            m_bBusy = false;
        } else {
            GetNextResponseToken(m_szVideoId, sizeof m_szVideoId);
            GetNextResponseToken(field, sizeof field);
            // The user id is optional. It is stored before SendVideoData runs, because the 106
            // request carries it.
            if (!std::strcmp(field, "u")) {
                GetNextResponseToken(field, sizeof field);
                if (field[0]) SetUID(field);
            }
            // Without an id, or when the post cannot be built, no second reply will come, so the
            // upload ends here.
            if (!m_szVideoId[0] || !SendVideoData()) {
                m_bFailed = true;
                m_bBusy = false;
            }
        }
    } else if (id == 106) {
        m_bBusy = false;
        m_nProgress = 100;
        if (m_pDone) *m_pDone = true;
    }
    QMVarnetWebComponent::OnUpdateSuccess(id);
}

void CYoutubeManager::OnUpdateFailure(int id) {
    if (id == 105 || id == 106) {
        m_bBusy = false;
        m_bFailed = true;
    }
    QMVarnetWebComponent::OnUpdateFailure(id);
}
