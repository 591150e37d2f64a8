// The game library's anchor: keeps the library non-empty before any game code exists.
namespace game {
int GameLibraryVersion() {
    return 1;
}
}  // namespace game
