// Wrapping Chinese text: closing marks never start a line, opening marks never end one, Latin words
// stay whole, "\n" breaks, and balanced lines keep the count while evening their lengths.
#include <gtest/gtest.h>

#include "LineBreak.h"

using namespace window;

namespace {

// Every character one unit wide, so that widths read as character counts.
std::vector<std::string> Wrap(std::string_view text, float width, bool balanced = false) {
    std::vector<std::string> units = BreakUnits(text);
    std::vector<float> widths;
    for (const std::string& u : units) {
        float w = 0;
        for (unsigned char c : u) w += (c & 0xC0) != 0x80;
        widths.push_back(u == "\n" ? 0 : w);
    }
    std::vector<size_t> starts =
        balanced ? BalancedLineStarts(units, widths, width) : LineStarts(units, widths, width);
    starts.push_back(units.size());
    std::vector<std::string> lines;
    for (size_t l = 0; l + 1 < starts.size(); ++l) {
        std::string line;
        for (size_t i = starts[l]; i < starts[l + 1]; ++i)
            if (units[i] != "\n") line += units[i];
        lines.push_back(line);
    }
    return lines;
}

TEST(LineBreakTest, ClosingMarksNeverStartALineAndOpeningMarksNeverEndOne) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"夜晚到了，开始战斗", 0, {"夜晚到了，开始战斗"}},
        {"夜晚到了，开始战斗", 9, {"夜晚到了，开始战斗"}},
        {"夜晚到了，开始战斗", 4, {"夜晚到", "了，开始", "战斗"}},  // ， takes 了 along
        {"保护我们的家树墩！", 8, {"保护我们的家树", "墩！"}},      // no lone ！
        {"真的吗？！好", 4, {"真的", "吗？！好"}},                  // two marks in a row
        {"坚持12天,保护", 3, {"坚持", "12", "天,保", "护"}},        // the Latin comma too
        {"他说（很好）", 3, {"他说", "（很", "好）"}},              // （ goes down with 很
        {"她说「走吧」。", 3, {"她说", "「走", "吧」。"}},          // 「 and 」。 at once
        {"这里是家里……不能", 5, {"这里是家", "里……不能"}},          // the ellipsis stays whole
        {"Velbrin我们一定", 8, {"Velbrin我", "们一定"}},            // a Latin word is not split
        {"第一行\n第二行", 0, {"第一行", "第二行"}},
        {"第一行\n第二行很长", 4, {"第一行", "第二行很", "长"}},
        {"！！！！！", 2, {"！！", "！！", "！"}},  // nowhere better: breaks where it overflows
        {"", 5, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.text << " at " << c.width;
}

TEST(LineBreakTest, BalancedLinesKeepTheirCountAndTheRules) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"一二三四五六七八九十", 8, {"一二三四五", "六七八九十"}},
        {"一二三四五六七八九十", 20, {"一二三四五六七八九十"}},
        {"我们一定要保护家园！", 9, {"我们一定要", "保护家园！"}},
        {"夜晚到了，开始战斗吧", 8, {"夜晚到了，", "开始战斗吧"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrap(c.text, c.width, true), c.lines) << c.text << " at " << c.width;
}

TEST(LineBreakTest, MarksAreToldByTheirFirstAndLastCharacters) {
    EXPECT_TRUE(NoLineStart("，"));
    EXPECT_TRUE(NoLineStart("」"));
    EXPECT_TRUE(NoLineStart("!"));
    EXPECT_FALSE(NoLineStart("「"));
    EXPECT_FALSE(NoLineStart("好"));
    EXPECT_TRUE(NoLineEnd("（"));
    EXPECT_TRUE(NoLineEnd("“ "));  // the spaces after it do not count
    EXPECT_TRUE(NoLineEnd("("));
    EXPECT_FALSE(NoLineEnd("）"));
    EXPECT_EQ(BreakUnits("我进入了 家里区域").front(), "我");
    EXPECT_EQ(BreakUnits("我进入了 家里区域")[3], "了 ");
    EXPECT_EQ(BreakUnits("HP 37/50"), (std::vector<std::string>{"HP ", "37/50"}));
}

}  // namespace
