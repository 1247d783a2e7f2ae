// The stand-in game server's entry point.
int main() { return 0; }
