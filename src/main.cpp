// Start-up and exit of Kordex.
int main() { return 0; }
