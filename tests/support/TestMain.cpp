#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

// Every test process gets a saved-data folder of its own, so that tests run side by side and never touch a player's.
int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);

    std::string dataHome = std::filesystem::temp_directory_path() / "morsella-test-XXXXXX";
    if (!mkdtemp(dataHome.data()))
    {
        std::perror(dataHome.c_str());
        return EXIT_FAILURE;
    }
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);

    const int result = RUN_ALL_TESTS();

    std::error_code ignored;
    std::filesystem::remove_all(dataHome, ignored);
    return result;
}
