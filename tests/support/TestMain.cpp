// Shared main() of the unit tests: the whole process runs in a private settings home.
#include "PrivateHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    CPrivateHome home;
    return RUN_ALL_TESTS();
}
