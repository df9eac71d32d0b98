/*
 * Entry point of the English pierload build, run with kEnglish.
 */
#include "pierload.h"

int main() {
    return pierload::run(pierload::kEnglish);
}
