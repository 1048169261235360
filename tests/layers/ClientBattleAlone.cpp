// Linked with the whole battle library and what it stands on, but neither the features nor SDL:
// a call from the battle into either fails this link.
int main() { return 0; }
