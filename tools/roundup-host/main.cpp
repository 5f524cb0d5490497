#include <cstdio>
int main() {
  std::puts("roundup-host: the host emulator is not built yet");
  return 0;
}
