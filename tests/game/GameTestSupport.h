#pragma once
// Helpers shared by the game tests: the player-visible event report as lines, and a clean world
// with in-memory save files.
#include <algorithm>
#include <string>
#include <vector>

#include "Data/GlobalData.h"
#include "EngineFixture.h"
#include "engine/report.h"
#include "engine/save.h"
#include "engine/time.h"

struct ReportLines {
    struct Line {
        double time;
        std::string text;
    };
    std::vector<Line> lines;
    ReportLines() {
        engine::EventReport::SetSink([this](std::string_view k, std::string_view p) {
            lines.push_back({engine::Time::time, std::string(k) + " " + std::string(p)});
        });
    }
    ~ReportLines() { engine::EventReport::SetSink(nullptr); }
    int Count(const std::string& text) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.text == text; }));
    }
    // Game time of the first line with that text; -1 when there is none.
    double TimeOf(const std::string& text) const {
        for (auto& l : lines)
            if (l.text == text) return l.time;
        return -1;
    }
};

class GameTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SaveFiles::UseMemoryBackend();
    }
};
