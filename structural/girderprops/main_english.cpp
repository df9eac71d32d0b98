/*
 * Starts the girder property program with the English-unit texts and constants.
 */
#include "girderprops.h"

int main() {
    return girderprops::run(girderprops::kEnglish);
}
