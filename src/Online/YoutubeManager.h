// The replay upload: a saved half-match replay, compressed, sent to the local service with a title
// and a description. The video site's name and password the upload menu asks for never leave the
// device: the service needs neither.
#pragma once
#include <vector>
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"

struct _ReplayInHalfMatch;

class CYoutubeManager : public QMVarnetWebComponent {
public:
    enum {
        BUFFER_BYTES = 100000,  // the compressed replay at most
        VIDEO_ID_CHARS = 31,
    };
    static const unsigned kUploadTimeoutMs = 180000;

    CYoutubeManager();

    // Compresses the replay and sends its title (l) and description (vc); once the service gave the
    // upload its id, the compressed bytes follow and *done is set when the service stored them. Ignored
    // while an upload runs. 0, with the failed flag set, when the replay does not compress into
    // BUFFER_BYTES or the request is refused. gu and gp are not sent.
    int UploadReplay(const char* gu, const char* gp, const char* l, const char* vc, const _ReplayInHalfMatch* replay,
                     bool* done);
    int sendCheckReplayVideoAvailable();
    void Update() override;

    bool IsBusy() const { return m_bBusy; }
    bool IsFailed() const { return m_bFailed; }
    // The last replay did not compress into BUFFER_BYTES: it was refused before anything was sent.
    bool IsTooLarge() const { return m_bTooLarge; }
    void ClearFailed() { m_bFailed = m_bTooLarge = false; }
    int GetProgress() const { return m_nProgress; }
    const char* GetVideoId() const { return m_szVideoId; }
    int GetCompressedLength() const { return m_nCompressed; }

protected:
    void OnUpdateSuccess(int id) override;
    void OnUpdateFailure(int id) override;

private:
    int SendVideoData();

    bool m_bBusy = false, m_bFailed = false, m_bTooLarge = false;
    int m_nProgress = 0;
    char m_szVideoId[VIDEO_ID_CHARS + 1] = {};
    bool* m_pDone = nullptr;
    std::vector<unsigned char> m_Buffer;
    int m_nCompressed = 0;
    bool m_bUploading = false;  // the data request (longer time-out) is the one running
};
