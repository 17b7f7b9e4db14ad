#pragma once
// The scene manager pane "布景管理器": a strip of 52 pixels with its label and the
// buttons new, edit, delete and help, and below it the list of scenes and layers (the
// production manager's DesignManagerSlate in a slate window that leaves the core to the
// manager). The pane registers itself with the production manager, whose scene commands
// reach its editScene and deleteScene.

#include "platform/owl/Window.h"

class DesignManagerSlate;
class KrOwlSlate;
class Scene;

class SceneManager : public TWindow {
public:
    static constexpr int stripHeight = 52;

    // title: GB2312.
    SceneManager(TWindow* parent, const char* title, TModule* module = nullptr);
    ~SceneManager() override;

    void GetWindowClass(WNDCLASSA& windowClass) override;
    // The font to the pane and its children, the rows built, nothing counted as modified.
    void SetupWindow() override;
    // Then icon 1010 at (3, 10).
    void Paint(HDC dc, bool erase, TRect& rect) override;

    void rebuild();
    // A new scene after the selected row's scene (or last), after the scene dialog's OK.
    void newScene();
    void editScene() { editSceneProperties(nullptr); }
    // The selected row's scene, after the question; never the only one.
    void deleteScene();
    void showHelp();
    // The scene dialog on the scene (the one on the stage when none); 2 without a scene.
    int editSceneProperties(Scene* scene);

    void EvSize(UINT sizeType, const TSize& size);
    void EvClose();

    DesignManagerSlate* designSlate() const { return designSlate_; }
    KrOwlSlate* slateWindow() const { return slateWindow_; }

private:
    HFONT font_ = nullptr;
    DesignManagerSlate* designSlate_ = nullptr; // the production manager's
    KrOwlSlate* slateWindow_ = nullptr;         // a child window

    DECLARE_RESPONSE_TABLE(SceneManager);
};
