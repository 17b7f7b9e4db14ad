/*
 * Edits a media reference and its two list bytes through pointers into the opener's data, each of
 * which may be null. The audio flag picks the texts, the mode list and the form's size in
 * SetupWindow, and the folder and file filter in browse. The file name is written as soon as an
 * import succeeds, while the two bytes are written in CanClose from the list positions.
 */
#include "dialogs/ImageDetailsDlg.h"

#include "dialogs/CommonBoxes.h"
#include "framework/helpers/FileHelpers.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/tree/Production.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/MediaDialogIds.h"

#include <cstring>

using namespace ImageDetailsIds;

namespace {

// The size of the import buffer with its closing zero, so at most 259 bytes of a reference are
// shown or handed to the import.
constexpr int referenceSize = 260;

// The position in each of these two lists is the byte stored, so reordering the texts would change
// the meaning of existing designs.
const char8_t* const scaleModes[] = {u8"维持实际图形大小", u8"衡量图形以适合演员大小"};
const char8_t* const fadeKinds[] = {u8"完全亮度或不可见（保存记忆）", u8"消退到背景色", u8"实体动画消退",
                                    u8"抖动透明消退",                 u8"圆形消退",     u8"水平隐蔽消退"};

// The save-first text with the media word in every place.
std::string saveFirstText(const std::string& word)
{
    // The word goes between neighbouring parts, so five parts take it four times.
    const std::string parts[] = {
        gbText(u8"文件 "), gbText(u8" 的位置很重要。它们将被存储到在“编辑”→“作品属性”指定的文件夹中。\n因此在指定 "),
        gbText(u8" 的位置前有必要保存你的设计。\n\n例如：若你的设计保存在程序文件夹下的一个文件夹中，Tavu 会把 "),
        gbText(u8" 文件复制到该文件夹以及在作品属性中指定的子文件夹中。\n当发布设计到你的网络服务器上时，上传全部你的 "),
        gbText(u8" 到你的服务器上的同名文件夹，它们将非常好地工作。"),
    };
    std::string text = parts[0];
    for (std::size_t i = 1; i < std::size(parts); ++i)
        text += word + parts[i];
    return text;
}

} // namespace

DEFINE_RESPONSE_TABLE1(ImageDetailsDlg, PropertyDialog)
EV_COMMAND(Browse, browse),
END_RESPONSE_TABLE;

ImageDetailsDlg::ImageDetailsDlg(TWindow* parent, std::uint8_t* fade, std::string* fileName, std::uint8_t* mode,
                                 std::uint8_t audio, int resourceId, TModule* module)
    : PropertyDialog(parent, resourceId, audio ? HelpTopics::AudioDetails : HelpTopics::ImageDetails, module)
    , fileName_(fileName)
    , mode_(mode)
    , fade_(fade)
    , audio_(audio)
    , modes_(new TComboBox(this, Mode))
    , fades_(new TComboBox(this, Fade))
{
    new TStatic(this, FileName);
    new TStatic(this, FadeLabel);
}

// Works on a copy: the cut and the changed separators affect the display, not the stored
// reference.
void ImageDetailsDlg::showFileName()
{
    std::string shown = fileName_ ? *fileName_ : std::string();
    shown.resize(gbCutLength(shown, referenceSize - 1));
    normalizePathSeparators(shown, false);
    SetDlgItemText(FileName, shown.c_str());
}

void ImageDetailsDlg::SetupWindow()
{
    PropertyDialog::SetupWindow();
    showFileName();
    if (!isAudio()) {
        SetCaption(gbText(u8"图形属性").c_str());
        SetDlgItemText(FileGroup, gbText(u8"图形文件路径和名称").c_str());
        for (const char8_t* mode : scaleModes)
            modes_->AddString(gbText(mode).c_str());
        for (const char8_t* kind : fadeKinds)
            fades_->AddString(gbText(kind).c_str());
        // -1 leaves the list without a selection, which CanClose takes as no change.
        fades_->SetSelIndex(fade_ ? *fade_ : -1);
    } else {
        SetCaption(gbText(u8"音频属性").c_str());
        SetDlgItemText(FileGroup, gbText(u8"音频文件路径和名称").c_str());
        SetDlgItemText(ModeLabel, gbText(u8"初始状态").c_str());
        for (int mode = 0; mode < 3; ++mode)
            modes_->AddString(playModeName(mode).c_str());
        // The fade list stays empty and hidden here, so it has no selection in CanClose and the
        // fade byte is kept.
        for (int id : {int(FadeLabel), int(Fade)})
            if (TWindow* control = ChildWithId(id))
                control->ShowWindow(SW_HIDE);
        // The client shrinks to the audio form; the frame stays as it is.
        const TRect window = GetWindowRect();
        // Window size less client size is the frame's share, which is added to the wanted client
        // size. With a window 310 wide and a client 300 wide, 10 is added to the mapped audio
        // width.
        const TRect client = GetClientRect();
        const TRect audio = MapDialogRect(TRect(0, 0, AudioWidth, AudioHeight));
        SetWindowPos(nullptr, 0, 0, audio.Width() + window.Width() - client.Width(),
                     audio.Height() + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
    modes_->SetSelIndex(mode_ ? *mode_ : -1);
}

void ImageDetailsDlg::browse()
{
    ProductionManager* manager = ProductionManager::instance();
    const std::string word = gbText(isAudio() ? u8"sound" : u8"图形");
    // Without a saved design there is no folder to copy the file into, so the user is told to save
    // first and nothing is changed.
    if (!manager || manager->getFilePath().empty()) {
        MessageBox(saveFirstText(word).c_str(), gbText(u8"先保存你的设计").c_str(), MB_ICONEXCLAMATION);
        return;
    }
    char buffer[referenceSize] = {};
    const std::string current = fileName_ ? *fileName_ : std::string();
    // The buffer starts zeroed and one byte less than its size is copied at most, so the text
    // stays terminated.
    std::memcpy(buffer, current.data(), gbCutLength(current, referenceSize - 1));
    Production* production = manager->getProduction();
    const std::string subfolder =
        production ? (isAudio() ? production->getAudioFolder() : production->getGraphicsFolder()) : std::string();
    const char* filter = isAudio() ? gbText(u8"音频：SWF (*.wav)，Java (*.au)|*.wav; *.au|").c_str()
                                   : gbText(u8"图形 (*.gif, *.jpg)|*.gif; *.jpg|").c_str();
    // The reference changes only when the import answers IDOK; otherwise the old one is shown
    // again below.
    if (importMediaFile(this, buffer, referenceSize, filter, subfolder.c_str(), true) == IDOK && fileName_) {
        normalizePathSeparators(buffer, true);
        *fileName_ = buffer;
    }
    // As stored, with '/'.
    if (fileName_)
        SetDlgItemText(FileName, fileName_->c_str());
}

bool ImageDetailsDlg::CanClose()
{
    if (!PropertyDialog::CanClose())
        return false;
    // The check for -1 must come before the cast, which would turn it into 255.
    if (const int mode = modes_->GetSelIndex(); mode >= 0 && mode_)
        *mode_ = std::uint8_t(mode);
    if (const int fade = fades_->GetSelIndex(); fade >= 0 && fade_)
        *fade_ = std::uint8_t(fade);
    return true;
}
