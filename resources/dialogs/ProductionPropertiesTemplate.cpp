// The production's settings (26): embedding, player, media folders, free web server and
// colours.

#include "resources/dialogs/DialogTemplates.h"
#include "resources/dialogs/ProductionDialogIds.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

// Builds a two-column form over a row of closing buttons. The left column holds embedding, player
// and media folders, the right one the free server and the colours. Each section is a group box
// followed by its controls, but the box is only a drawn frame: the controls belong to the dialog
// itself and are placed in its coordinates, so moving a box means moving its contents too.
DialogTemplate productionPropertiesTemplate()
{
    using C = DialogItemClass;
    using namespace ProductionPropertiesIds;
    // Used by the repeat count as well as both folder names, so a digits-only style added here
    // would stop folder names from being typed.
    constexpr DWORD edit = WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
    constexpr DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    // The automatic style lets a click toggle the box without help from the dialog's code.
    constexpr DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
    // Owner-drawn, so the parent must paint the colour on WM_DRAWITEM; the system draws just the
    // sunken edge.
    constexpr DWORD swatch = SS_OWNERDRAW | SS_SUNKEN;
    DialogTemplate t = propertyDialogFrame(u8"作品属性", 403, 314);
    // The left boxes span 7 to 199 and the right ones 206 to 396, leaving 7 of the 403. The
    // embedding style's height of 60 covers its opened list, not the closed field, which is why it
    // may reach past the row at 73. The alternative text has ES_WANTRETURN, so Enter breaks the
    // line there instead of pressing OK.
    t.items = {
        {C::Button, EmbeddingGroup, gbText(u8"嵌入影片到 HTML 页"), BS_GROUPBOX, 7, 4, 192, 150},
        {C::Static, MovieSizeLabel, gbText(u8"影片大小"), SS_LEFT, 15, 20, 44, 9},
        {C::Button, EditMovieSize, gbText(u8"编辑..."), button, 62, 17, 50, 14},
        {C::Button, LockInStage, gbText(u8"锁定在表演区窗口"), check, 15, 37, 170, 10},
        {C::Static, EmbeddingStyleLabel, gbText(u8"嵌入样式"), SS_LEFT, 15, 55, 44, 9},
        {C::ComboBox, EmbeddingStyle, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 62, 53, 130, 60},
        {C::Static, TransparentLabel, gbText(u8"透明度"), SS_LEFT, 15, 73, 44, 9},
        {C::Button, Transparent, gbText(u8"透明背景色（仅 Flash）"), check, 62, 72, 130, 10},
        {C::Static, AlternativeTextLabel, gbText(u8"交替的文字："), SS_LEFT, 15, 89, 80, 9},
        {C::Edit, AlternativeText, "", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
         15, 100, 177, 48},
        {C::Button, PlayerGroup, gbText(u8"播放器属性"), BS_GROUPBOX, 7, 160, 192, 48},
        {C::Static, RepeatLabel, gbText(u8"作品将播放"), SS_LEFT, 15, 176, 44, 9},
        {C::Edit, RepeatCount, "", edit, 62, 174, 30, 12},
        {C::Static, RepeatUnit, gbText(u8"次（0 = 始终）"), SS_LEFT, 96, 176, 96, 9},
        {C::Button, QuickStart, gbText(u8"快速开始（仅 Java）"), check, 15, 192, 170, 10},
        {C::Button, MediaGroup, gbText(u8"媒体文件的默认位置"), BS_GROUPBOX, 7, 214, 192, 54},
        {C::Static, GraphicsLabel, gbText(u8"图形子文件夹"), SS_LEFT, 15, 230, 56, 9},
        {C::Edit, GraphicsFolder, "", edit, 74, 228, 118, 12},
        {C::Static, SoundLabel, gbText(u8"音频子文件夹"), SS_LEFT, 15, 248, 56, 9},
        {C::Edit, SoundFolder, "", edit, 74, 246, 118, 12},
        {C::Button, FreeServerGroup, gbText(u8"免费网络服务器和 Tavu"), BS_GROUPBOX, 206, 4, 190, 64},
        {C::Button, FreeServer, gbText(u8"作品将被布置在一个免费的网络服务器上"), check, 214, 20, 176, 10},
        {C::Static, FreeServerNote, gbText(u8"播放器文件将有 .cab 扩展名代替 .tvp。"), SS_LEFT, 214, 36, 176, 20},
        {C::Button, ColourGroup, gbText(u8"作品和“加载布景”颜色"), BS_GROUPBOX, 206, 74, 190, 96},
        {C::Static, ForegroundLabel, gbText(u8"前景"), SS_LEFT, 214, 93, 30, 9},
        {C::Static, ForegroundSwatch, "", swatch, 248, 90, 60, 14},
        {C::Button, EditForeground, gbText(u8"编辑..."), button, 314, 90, 50, 14},
        {C::Static, BackgroundLabel, gbText(u8"背景"), SS_LEFT, 214, 113, 30, 9},
        {C::Static, BackgroundSwatch, "", swatch, 248, 110, 60, 14},
        {C::Button, EditBackground, gbText(u8"编辑..."), button, 314, 110, 50, 14},
        {C::Button, ApplyBackgroundToScenes, gbText(u8"修改全部存在的布景到该背景色"), button, 214, 136, 174, 14},
        {C::Button, IDOK, gbText(u8"确定"), BS_DEFPUSHBUTTON | WS_TABSTOP, 236, 293, 50, 14},
        {C::Button, IDCANCEL, gbText(u8"取消"), button, 291, 293, 50, 14},
        {C::Button, 9, gbText(u8"帮助"), button, 346, 293, 50, 14},
    };
    return t;
}
