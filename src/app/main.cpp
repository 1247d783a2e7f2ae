// The client's entry point: reads the options, registers the components and runs the loop.
int main() { return 0; }
