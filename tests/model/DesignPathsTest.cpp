/*
 * Checks that storedName turns a UTF-8 name into its GB2312 form, or returns nothing and shows one
 * message when a character has no such form.
 */
#include "model/files/DesignPaths.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(DesignPaths, ANameGb2312LacksIsRefusedWithAMessage)
{
    MessageBoxRecorder rec;
    EXPECT_EQ(DesignPaths::storedName(utf8Text(u8"图形")), std::optional<std::string>(gbText(u8"图形")));
    EXPECT_EQ(DesignPaths::storedName("sound"), std::optional<std::string>("sound"));
    EXPECT_TRUE(rec.calls().empty());

    // The message shows one question mark for each character that cannot be stored, not for each
    // byte: ñ takes two bytes in UTF-8 and still gives a single one.
    const struct {
        const char8_t* name;
        const char8_t* shown;
    } refused[] = {
        {u8"diseño.png", u8"dise?o.png"},
        {u8"體育", u8"?育"},
    };
    for (const auto& c : refused) {
        rec.clear();
        EXPECT_EQ(DesignPaths::storedName(utf8Text(c.name)), std::nullopt);
        ASSERT_EQ(rec.calls().size(), 1u);
        EXPECT_EQ(rec.calls()[0].utf8Text(),
                  utf8Text(u8"名称“") + utf8Text(c.shown) + utf8Text(u8"”中有设计文件不能保存的字符。\n\n请换一个名称。"));
        EXPECT_EQ(rec.calls()[0].utf8Caption(), utf8Text(u8"名称不能使用"));
        EXPECT_EQ(rec.calls()[0].type, UINT(MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL));
    }
}

} // namespace
