/*
 * Parses the options and runs the app, unless Parse returned an exit code. Even code 0 stops the
 * program, because the optional is tested and not its value.
 */
#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (auto code = AppOptions::Parse(argc, argv, options)) return *code;
    return App(std::move(options)).Run();
}
