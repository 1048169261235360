// Linked with the whole SDL-free engine core and nothing else: an SDL call anywhere in it
// fails this link.
int main() { return 0; }
