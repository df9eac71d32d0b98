#include <gtest/gtest.h>
TEST(Pierload, Placeholder) {}
