// content-gen: writes the whole asset tree (content document, stage pictures, art, sounds)
// from the story sources. Deterministic: the same sources give the same bytes.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <thread>

#include "content/gen/Generator.h"

int main(int argc, char** argv) {
    CLI::App app{"Generates the Second Look asset tree"};
    content::gen::GeneratorOptions options;
    options.jobs = std::max(1u, std::thread::hardware_concurrency());
    int only = 0;
    app.add_option("--out", options.out, "asset tree to write")->required();
    app.add_option("--story", options.story, "story folder (structure.xml and text/)")->required();
    app.add_option("--jobs", options.jobs, "threads (default: all hardware threads)")
        ->check(CLI::PositiveNumber);
    app.add_option("--facts", options.facts, "write each stage's items, empty cells and kinds here");
    app.add_option("--only", only, "draw only this episode's stage pictures")->check(CLI::Range(1, 10));
    CLI11_PARSE(app, argc, argv);
    if (only != 0) options.only = only;
    try {
        content::gen::Generator::Run(options);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "content-gen: " << e.what() << "\n";
        return 1;
    }
}
