#pragma once
// How a front end shows the scenes: plain data that a game hands over once, when it registers, and
// a desktop window reads. Which objects are which kind of thing (by tag, name, parent, mesh and
// layer), each kind's shape as a few primitives, how particle systems' particles look, the clips
// whose playing marks a hit, each scene's ground and sky, the action buttons' keys, sources of
// shapes placed by what only the game's state knows (a grid of cells), and which buttons show as
// chosen. The engine fills in none of it and knows none of its words; nothing reads it headless.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;

// Unit primitives: a cube of side 1, a sphere of diameter 1, a cylinder and a cone of diameter and
// height 1 standing on y (the cone's point up), all centred on the origin.
enum class Primitive { Box, Sphere, Cylinder, Cone };

// One primitive of a shape: scaled to `size`, turned by `euler` (degrees, as Quaternion::Euler),
// placed at `center`; in the object's own space, or in the world for shapes that a source places.
struct ShapePart {
    Primitive primitive = Primitive::Box;
    Vector3 center{};
    Vector3 size{1, 1, 1};
    Color color = Color::white();  // an alpha below 1 lets what is behind show through
    Vector3 euler{};
    float glow = 0.0f;  // 0: lit by the scene's lights; 1: shining by itself (fire, souls, lamps)
};

// The shape of one kind of thing.
struct Look {
    std::string kind{};  // its name, as tests and the docs say it ("girl", "boss")
    // The kind's colour: its main part's; without parts, the colour that the object's own renderer
    // and collider shapes are drawn in (a fully clear colour hides them).
    Color color = Color::white();
    std::vector<ShapePart> parts{};
    // The parts lie in the unit box of the object's renderer (its local bounds from -0.5 to 0.5),
    // so that one look fits every size of the thing; otherwise in metres from the object's origin.
    bool fitsRenderer = false;
};

// Which objects are of a kind: every field that is not empty must hold. `parent` is the name of the
// object's parent, `mesh` the name of the mesh that a renderer on the object draws, `holding` the
// name of a child of the object that holds something (an active object under it), so that a thing
// looks another way while it holds something there. A text ending in '*' matches every text that
// begins with what comes before the '*'.
struct KindRule {
    std::string kind{};
    std::string tag{}, name{}, parent{}, mesh{}, layer{}, holding{};
};

// How the particles of the systems on objects of a name show.
struct ParticleLook {
    std::string system{};  // the name of the system's object (a '*' pattern as in KindRule)
    Color color = Color::white();
    float size = 0.15f;   // metres across when born; a particle shrinks as its life runs out
    float maxAge = 0.0f;  // above 0: only particles younger than this many seconds show
    bool cube = false;    // small tumbling cubes (debris) instead of discs facing the view
    bool glow = false;    // lit by itself (sparks, fire)
};

// A clip whose playing marks a hit: the object that plays it, its children and its descendants'
// looks above it flash while it plays; given a kind, every object of that kind flashes instead.
struct HitCue {
    std::string clip;
    std::string kind;
};

// A scene's surroundings: its ground and sky, and the still things that stand about it.
struct SceneLook {
    std::string scene{};
    bool ground = true;
    Color groundColor{0.42f, 0.62f, 0.30f, 1.0f};
    bool fixedSky = false;  // otherwise the sky follows the sun: blue by day, dark at night
    Color sky{0.56f, 0.76f, 0.96f, 1.0f};
    std::vector<ShapePart> scenery{};  // in the world
};

// A flat drawing that an interface image of a sprite shows over its colour: a few ovals and bars in
// a square of `size` times the image's height, centred at `center` (shares of the image's width and
// height from its top-left corner). Parts lie in the square from -0.5 to 0.5 both ways, y down.
struct IconPart {
    Vector2 center{};
    Vector2 size{1, 1};
    Color color = Color::white();
    bool round = true;  // an oval filling its box, or the box itself
};
struct Icon {
    std::string sprite;
    Vector2 center{0.5f, 0.5f};
    float size = 1.0f;
    std::vector<IconPart> parts{};
};

// An action button and the key that presses it.
struct ActionKey {
    std::string button;
    std::string key;
};

// Appends shapes placed in the world from the game's state, each frame that is drawn.
using ShapeSource = std::function<void(std::vector<ShapePart>& out)>;

// Whether a button is the chosen one of the choices it belongs to (a setting's current value).
using ChosenTest = std::function<bool(const GameObject& button)>;

struct Vocabulary {
    std::string title;      // the window's
    std::string playerTag;  // the object the view follows when the scene has no main camera
    std::string homeTag;    // what it looks at without one
    std::vector<Look> looks;
    std::vector<KindRule> rules;  // the first rule that holds gives the kind
    std::vector<ParticleLook> particles;
    std::vector<HitCue> hits;
    std::vector<SceneLook> scenes;
    std::vector<ActionKey> actionKeys;  // in their order on screen
    std::string escapeHook;    // the script hook that Esc calls (a settings panel); without one, Esc quits
    std::string sliderFill;    // the name of a slider's child that shows the slider's value as a bar
    std::string sliderHandle;  // the name of a slider's child that stands at the slider's value
    ChosenTest chosen;         // buttons it holds for are drawn as chosen
    // A renderer whose material has this property at or above this value is seen through (a tree
    // cut away in front of the camera): its look is drawn faint.
    std::string seeThroughProperty;
    float seeThroughAtLeast = 1.0f;
    std::vector<ShapeSource> sources;
    std::vector<Icon> icons;
};

class Presentation {
  public:
    // Replaces the vocabulary; it lasts for the process, across world resets.
    static void Set(Vocabulary vocabulary);
    static const Vocabulary& Get();

    // The look of a kind by its name, or null.
    static const Look* Find(std::string_view kind);
    // The look of the kind the object is, or null. Remembered per object while its parent stays;
    // looked for afresh each time for an object that a rule on what it holds may fit.
    static const Look* LookOf(const GameObject& go);
    // The icon of an image's sprite, or null.
    static const Icon* IconFor(std::string_view sprite);
    // The scene look of a scene by name, or null.
    static const SceneLook* Scene(std::string_view scene);
    // The particle look of a system's object, or null.
    static const ParticleLook* Particles(const GameObject& go);
    // The key shown on an action button, or null for other names.
    static const char* KeyFor(std::string_view button);
    // Whether a text matches a rule's pattern ('*' at the end: a prefix; empty: anything).
    static bool Matches(std::string_view pattern, std::string_view text);
};

}  // namespace engine
