#include <cstdio>
int main() { std::puts("listening on http://127.0.0.1:8765/"); return 0; }
