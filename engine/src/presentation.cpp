/*
 * Answers which look, icon, scene look, particle look or key belongs to an object or name, all
 * read from one process-wide vocabulary. Set swaps the vocabulary in and works out each rule's
 * look beforehand; LookOf then tries the rules in order and remembers the outcome by instance id.
 * The pointers handed out lead into the vocabulary itself, so none may be kept across a call to
 * Set.
 */
#include "engine/presentation.h"

#include <unordered_map>

#include "engine/object.h"
#include "engine/render.h"

namespace engine {

namespace {

struct Known {
    int look = -1;  // index into the looks, -1 for none
    // Instance id of the parent when the look was chosen, 0 for none; another parent makes the
    // entry stale.
    uint64_t parent = 0;
    bool holdingDecides = false;  // a rule on what the object holds fits it but for that
};

struct State {
    Vocabulary vocabulary;
    std::vector<int> ruleLooks;  // per rule, its look's index (-1 when the rule names no look)
    std::unordered_map<uint64_t, Known> known;
};

State& Current() {
    static State s;
    return s;
}

// Objects met once are many fewer than objects made over a long run; the memory of those gone is
// dropped now and then.
constexpr size_t kMaxKnown = 50000;

// True when at least one renderer that is not destroyed draws a mesh whose name fits the pattern.
bool MeshMatches(const GameObject& go, std::string_view pattern) {
    for (const auto& c : go.components()) {
        auto* r = dynamic_cast<const Renderer*>(c.get());
        if (!r || c->IsDestroyed()) continue;
        if (MeshPtr mesh = r->drawnMesh(); mesh && Presentation::Matches(pattern, mesh->name)) return true;
    }
    return false;
}

// Whether the object's child of that name holds an active object.
bool HoldsAt(const GameObject& go, std::string_view child) {
    // Children may share the name, so the search goes on past an empty one. Only the held object's
    // own active flag counts, not that of its ancestors.
    for (const Transform* c : go.transform()->children())
        if (c->gameObject()->name() == child)
            for (const Transform* held : c->children())
                if (held->gameObject()->activeSelf()) return true;
    return false;
}

// Whether the rule holds but for its `holding`.
bool Holds(const KindRule& rule, const GameObject& go) {
    // An empty field sets no condition. The mesh test comes last, so components are walked only
    // for objects that pass the rest.
    if (!rule.tag.empty() && !Presentation::Matches(rule.tag, go.tag())) return false;
    if (!rule.name.empty() && !Presentation::Matches(rule.name, go.name())) return false;
    if (!rule.parent.empty()) {
        const Transform* parent = go.transform()->parent();
        // A rule with a parent pattern never fits an object without a parent, even when the
        // pattern is "*".
        if (!parent || !Presentation::Matches(rule.parent, parent->gameObject()->name())) return false;
    }
    if (!rule.layer.empty() && !Presentation::Matches(rule.layer, LayerMask::LayerToName(go.layer())))
        return false;
    return rule.mesh.empty() || MeshMatches(go, rule.mesh);
}

// Exact comparison without wildcards; of two looks with the same kind the earlier one wins.
int FindLook(std::string_view kind) {
    const auto& looks = Current().vocabulary.looks;
    for (size_t i = 0; i < looks.size(); ++i)
        if (looks[i].kind == kind) return static_cast<int>(i);
    return -1;
}

}  // namespace

void Presentation::Set(Vocabulary vocabulary) {
    State& s = Current();
    s.vocabulary = std::move(vocabulary);
    s.ruleLooks.clear();
    // Runs after the new vocabulary is in place, because FindLook reads it from there. The
    // remembered entries go too, since their indices refer to the old looks.
    for (const KindRule& rule : s.vocabulary.rules) s.ruleLooks.push_back(FindLook(rule.kind));
    s.known.clear();
}

const Vocabulary& Presentation::Get() {
    return Current().vocabulary;
}

const Look* Presentation::Find(std::string_view kind) {
    int i = FindLook(kind);
    return i < 0 ? nullptr : &Current().vocabulary.looks[static_cast<size_t>(i)];
}

const Look* Presentation::LookOf(const GameObject& go) {
    State& s = Current();
    if (s.vocabulary.rules.empty()) return nullptr;
    const Transform* parent = go.transform()->parent();
    uint64_t parentId = parent ? parent->gameObject()->GetInstanceID() : 0;
    auto found = s.known.find(go.GetInstanceID());
    if (found == s.known.end() || found->second.parent != parentId || found->second.holdingDecides) {
        // This invalidates `found`, which is not read again until the insertion below sets it
        // anew.
        if (s.known.size() >= kMaxKnown) s.known.clear();
        Known k;
        k.parent = parentId;
        for (size_t i = 0; i < s.vocabulary.rules.size(); ++i) {
            const KindRule& rule = s.vocabulary.rules[i];
            if (!Holds(rule, go)) continue;
            if (!rule.holding.empty()) {
                // Set whether or not the holding test passes, so the object is judged again at
                // each call. With rule 0 "Shelf*" holding "Slot" and rule 1 plain "Shelf*", an
                // empty shelf takes rule 1, and once its slot is filled the next call takes rule
                // 0.
                k.holdingDecides = true;
                if (!HoldsAt(go, rule.holding)) continue;
            }
            // The first fitting rule ends the search even when its look is -1; the object then has
            // no look and later rules are not tried.
            k.look = s.ruleLooks[i];
            break;
        }
        found = s.known.insert_or_assign(go.GetInstanceID(), k).first;
    }
    return found->second.look < 0 ? nullptr : &s.vocabulary.looks[static_cast<size_t>(found->second.look)];
}

const Icon* Presentation::IconFor(std::string_view sprite) {
    if (sprite.empty()) return nullptr;
    for (const Icon& icon : Current().vocabulary.icons)
        if (icon.sprite == sprite) return &icon;
    return nullptr;
}

const SceneLook* Presentation::Scene(std::string_view scene) {
    for (const SceneLook& look : Current().vocabulary.scenes)
        if (look.scene == scene) return &look;
    return nullptr;
}

const ParticleLook* Presentation::Particles(const GameObject& go) {
    // The first fitting entry wins, so specific patterns must stand before broad ones; an empty
    // pattern fits every object.
    for (const ParticleLook& look : Current().vocabulary.particles)
        if (Matches(look.system, go.name())) return &look;
    return nullptr;
}

const char* Presentation::KeyFor(std::string_view button) {
    for (const ActionKey& k : Current().vocabulary.actionKeys)
        if (k.button == button) return k.key.c_str();
    return nullptr;
}

bool Presentation::Matches(std::string_view pattern, std::string_view text) {
    if (pattern.empty()) return true;
    // "Door*" fits "Door" and "DoorLeft"; a star anywhere but at the end is an ordinary character.
    // A text shorter than the prefix is simply unequal, as substr clamps the length.
    if (pattern.back() == '*')
        return text.substr(0, pattern.size() - 1) == pattern.substr(0, pattern.size() - 1);
    return pattern == text;
}

}  // namespace engine
