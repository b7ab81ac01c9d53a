// The footballer walking in his kit on the line-up screens (and the career and transfer screens that
// show a player): the model with its walk and the skin reference picture are loaded once; each player
// shown gets a 256 x 256 texture composed of the skin sheet, the hair overlay, his boots and his kit.
// A menu holds one and calls it from its own Load, OnEnter, OnExit and Draw3D.
#pragma once
#include <cstdint>
#include <vector>

class CImage;
class CM3DDevice2;
class CM3DTexture2;
class CM3DXAnimationController;
class CM3DXAnimationSet;
class CM3DXMesh;
class CM3DXSkinMesh;
class GLTmatrix;
struct _PlayerDataBase;

class CPlayerPreview {
public:
    enum {
        TEXTURE_SIZE = 256,
        SKIN_X = 180,
        SKIN_Y = 49,
        SHOE_X = 180,
        SHOE_Y = 0,
        HAIR_MESHES = 3,
        HAIR_COLOURS = 3,     // skin sheets 1 to 3
        HAIR_OVERLAYS = 4,    // overlays 0 to 3
        HAIR_STYLE_BALD = 2,  // no overlay
    };
    // The model's size for a height: a / 4096 of the full scale.
    static int HeightScale(int heightCm);

    CPlayerPreview() = default;
    ~CPlayerPreview();
    CPlayerPreview(const CPlayerPreview&) = delete;
    CPlayerPreview& operator=(const CPlayerPreview&) = delete;

    // The model, its animation (the walk unless another is named) and the skin reference picture,
    // once; true when the model is there.
    bool Load(CM3DDevice2* device, const char* animation = "act\\walk.anim", const char* model = "Player1.smesh");
    // What an entry takes and its exit gives back: the hair meshes, the kits of a team ('A' + kit) and
    // the keeper kits, the texture image.
    void Enter(int team, int kit);
    void Exit();
    // Composes the player's texture: his skin, hair and boots (his own, or the pair shoeStyle 0-2 names),
    // and the keeper kit or the team kit.
    void BuildPlayerTexture(const _PlayerDataBase* record, bool keeper, int shoeStyle = -1);
    // One step of the walk: the menus take one for each background they draw.
    void Step() { m_nFrameCounter++; }
    // The player at the walk's current step.
    void DrawPlayer(const _PlayerDataBase* record);
    // The player placed by m, with set (one of his animations) at time t and his hair.
    void DrawModel(const _PlayerDataBase* record, const GLTmatrix& m, CM3DXAnimationSet* set, int t);

    const std::vector<uint16_t>& Image() const { return m_Image; }
    CM3DTexture2* Texture() const { return m_pTexture; }
    int WalkTime() const;

    CImage* m_pReference = nullptr;  // the skin sheet every skin and hair picture is as big as
    CM3DXSkinMesh* m_pMesh = nullptr;
    CM3DXAnimationController* m_pAnimController = nullptr;
    CM3DXAnimationSet* m_pAnimSet = nullptr;
    CM3DXMesh* m_pHair[HAIR_MESHES] = {};
    CImage* m_pKit = nullptr;
    CImage* m_pKeeperKit = nullptr;
    CM3DTexture2* m_pTexture = nullptr;  // "Player.gtx"
    std::vector<uint16_t> m_Image;       // 256 x 256, 5-6-5
    int m_nFrameCounter = 0;
    // The hair mesh of each hair style code as the head patch: -1 none, -2 the patch as it was.
    signed char m_HairMeshOfStyle[4] = {-1, 1, -2, 0};

private:
    void FreeTexture();
};
