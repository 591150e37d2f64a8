#pragma once
// The world's templates: the tree species the streaming scatters (the fruit tree bears fruit, the
// other two are plain), the flowers of the flower field and the saved flowers, one per colour and
// named by it; and the pet spirit.
namespace WorldTemplates {
constexpr const char* kFruitTree = "果树";
constexpr const char* kPine = "松树";
constexpr const char* kBirch = "白桦";
constexpr const char* kTreeSpecies[] = {kFruitTree, kPine, kBirch};

constexpr const char* kRedFlower = "红色花朵";
constexpr const char* kYellowFlower = "黄色花朵";
constexpr const char* kPurpleFlower = "紫色花朵";
constexpr const char* kRed = "红色";
constexpr const char* kYellow = "黄色";
constexpr const char* kPurple = "紫色";

constexpr const char* kPetSpirit = "小精灵";
}  // namespace WorldTemplates
