// A library without the application's entry point.
extern "C" __attribute__((visibility("default"))) int some_other_function()
{
    return 0;
}
