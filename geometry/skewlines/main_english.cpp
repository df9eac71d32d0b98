// skewlines: the English-unit build (feet).
#include "skewlines.h"

int main() {
    return skewlines::run(skewlines::english_build());
}
