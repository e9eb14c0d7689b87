// Placeholder entry point; the real start-up follows.
int main() { return 0; }
