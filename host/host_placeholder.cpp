// Placeholder translation unit until the host emulator lands.
namespace roundup::host {
int PlaceholderVersion() { return 0; }
}  // namespace roundup::host
