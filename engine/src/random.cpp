/*
 * Draws numbers, points and ids from one process-wide stream, so every draw moves the state the
 * next one sees. The same seed followed by the same calls in the same order repeats the results;
 * adding a draw anywhere shifts all that come after it. The stream takes no lock.
 */
#include "engine/random.h"

#include <cstdio>

namespace engine {

namespace {
// xoshiro256** seeded through splitmix64: fast, and the same sequence on every platform.
struct Stream {
    uint64_t s[4];
    uint64_t seed = 0;
    void Seed(uint64_t v) {
        seed = v;
        uint64_t x = v;
        // The generator would stay stuck at zero if all four words were zero. The mixing maps
        // distinct inputs to distinct outputs, so at most one word can be zero, even for seed 0.
        for (auto& w : s) {
            x += 0x9e3779b97f4a7c15ULL;
            uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            w = z ^ (z >> 31);
        }
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        uint64_t result = Rotl(s[1] * 5, 7) * 9;
        // Taken before s[1] changes below; the order of these updates defines the sequence.
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};
// The seed a process starts with until it is given one.
constexpr uint64_t kStartSeed = 12345;
Stream& St() {
    static Stream st = [] {
        Stream x;
        x.Seed(kStartSeed);
        return x;
    }();
    return st;
}
}  // namespace

void Random::Reset() {
    St().Seed(kStartSeed);
}

void Random::InitState(uint64_t seed) {
    St().Seed(seed);
}
uint64_t Random::Seed() {
    return St().seed;
}

int Random::Range(int min, int max) {
    // `max` itself is never returned. An empty or reversed range gives `min` without using up a
    // draw.
    if (max <= min) return min;
    // Widened first, since the difference of two ints can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(St().Next() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(St().Next() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        // Points outside the circle are drawn again, so the number of draws varies. Braces fix the
        // order: x is drawn before y.
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

std::string Random::NewGuid() {
    uint64_t a = St().Next(), b = St().Next();
    a = (a & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;  // version 4
    b = (b & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // variant 10
    // 32 hex digits, 4 hyphens and the terminating zero.
    char buf[37];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
    return buf;
}

}  // namespace engine
