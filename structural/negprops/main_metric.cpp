/*
 * Starts the negative-moment section program with its metric texts and factors.
 */
#include "negprops.h"

int main() {
    return negprops::run(negprops::kMetric);
}
