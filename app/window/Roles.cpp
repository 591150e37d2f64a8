/*
 * Sorts scene objects into roles and gives each role a colour and a name. An object is judged by
 * its tag first, then its name, then its layer, and the search climbs through its parents until
 * one of them yields a role. The colour and the name depend on the role alone.
 */
#include "Roles.h"

#include <string_view>

#include "engine/object.h"

namespace window {

namespace {

// Compares bytes, case included, so the literals passed in must be encoded as the objects' names
// are.
bool Has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The role this one object shows by itself, without looking at its parents.
Role OwnRole(const engine::GameObject& go) {
    const std::string& tag = go.tag();
    const std::string& name = go.name();
    if (tag == "Player") return Role::Player;
    if (tag == "Enemy") {
        // Names matter here only under the Enemy tag; one that holds both words counts as a boss,
        // since that test comes first.
        if (Has(name, "首领")) return Role::Boss;
        if (Has(name, "小兵")) return Role::Minion;
        return Role::Enemy;
    }
    if (tag == "Home" || name == "家树墩") return Role::Home;
    if (tag == "Wall") return Role::Wall;
    if (tag == "Dragon") return Role::Dragon;
    if (tag == "TreeTrigger") return Role::Tree;
    if (tag == "Pet") return Role::Pet;
    if (Has(name, "宝珠") || Has(name, "BaoZhu")) return Role::Orb;
    // Looked up once, on the first call that gets this far, and kept for the rest of the run.
    static const int interaction = engine::LayerMask::NameToLayer("Interaction");
    // The layer comes last, so an object on it that has a telling tag or name keeps that role.
    if (go.layer() == interaction) return Role::Item;
    return Role::Other;
}

}  // namespace

Role RoleOf(const engine::GameObject& go) {
    // The nearest role wins: an untagged model under a Wall that is itself under an Enemy is a
    // wall. Other means "keep climbing", and a null parent ends the walk.
    for (const engine::Transform* t = go.transform(); t; t = t->parent())
        if (Role r = OwnRole(*t->gameObject()); r != Role::Other) return r;
    return Role::Other;
}

engine::Color RoleColor(Role role) {
    // There is no default case, so that compilers which check enum switches can point out a role
    // added without a colour; Other leaves the switch for the neutral grey below.
    switch (role) {
        case Role::Home:
            return {0.45f, 0.27f, 0.13f};
        case Role::Player:
            return {1.00f, 0.50f, 0.72f};
        case Role::Minion:
            return {0.52f, 0.28f, 0.78f};
        case Role::Boss:
            return {0.78f, 0.10f, 0.14f};
        case Role::Enemy:
            return {0.62f, 0.22f, 0.50f};
        case Role::Wall:
            return {0.85f, 0.62f, 0.30f};
        case Role::Dragon:
            return {0.05f, 0.72f, 0.62f};
        case Role::Orb:
            return {1.00f, 0.86f, 0.15f};
        case Role::Item:
            return {0.35f, 0.70f, 1.00f};
        case Role::Tree:
            return {0.10f, 0.40f, 0.16f};
        case Role::Pet:
            return {1.00f, 0.58f, 0.18f};
        case Role::Other:
            break;
    }
    return {0.72f, 0.72f, 0.74f};
}

// The strings are literals, so callers may keep the pointer and must not free it.
const char* RoleName(Role role) {
    switch (role) {
        case Role::Home:
            return "home";
        case Role::Player:
            return "player";
        case Role::Minion:
            return "minion";
        case Role::Boss:
            return "boss";
        case Role::Enemy:
            return "enemy";
        case Role::Wall:
            return "wall";
        case Role::Dragon:
            return "dragon";
        case Role::Orb:
            return "orb";
        case Role::Item:
            return "item";
        case Role::Tree:
            return "tree";
        case Role::Pet:
            return "pet";
        case Role::Other:
            break;
    }
    return "other";
}

}  // namespace window
