/*
 * Runs the whole generation: it loads the story, plans the episodes, makes their stage pictures on
 * a pool of threads, then writes the document and the screens' texts and runs the art and sound
 * generators where they are built in. The workers fill shared spots, fact lines, errors and a
 * count of tries, which are read after ParallelFor has returned. Failures are gathered instead of
 * stopping the run at the first one, and they are thrown together before the facts or the document
 * are written.
 */
#include "content/gen/Generator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "content/check/AssetChecker.h"
#include "content/draw/Parallel.h"
#include "content/gen/DocumentWriter.h"
#include "content/gen/StageMaker.h"
#include "content/gen/StagePlan.h"
#include "content/gen/Theme.h"
#include "data/GameShape.h"

#if __has_include("content/art/Art.h")
#include "content/art/Art.h"
#define SL_HAS_ART 1
#endif
#if __has_include("content/sound/Sound.h")
#include "content/sound/Sound.h"
#define SL_HAS_SOUND 1
#endif

namespace content::gen {

namespace {

std::string Where(int ep, int st) {
    return "episode " + std::to_string(ep) + " stage " + std::to_string(st);
}

}  // namespace

std::filesystem::path Generator::StagePath(const std::filesystem::path& root, int episode, int stage) {
    return check::StagePicturePath(root, episode, stage);
}

void Generator::Run(const GeneratorOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    const Story story = LoadStory(options.story);

    std::array<StagePlan, game::kEpisodeCount> plans;
    for (int e = 1; e <= game::kEpisodeCount; ++e) plans[e - 1] = StagePlan::ForEpisode(e);

    // An episode's stages are made in order (each depends on the one before); episodes side by
    // side.
    std::vector<int> work;
    for (int e = 1; e <= game::kEpisodeCount; ++e) {
        if (!options.only || *options.only == e) work.push_back(e);
    }
    // Only a number outside the range leaves the list empty, such as --only 0, because without
    // --only every episode is added.
    if (work.empty())
        throw std::runtime_error("--only names no episode from 1 to " + std::to_string(game::kEpisodeCount));

    StageSpots spots;
    std::vector<std::string> factLines(work.size() * game::kStageCount);
    std::mutex mutex;
    std::vector<std::string> errors;
    std::atomic<int> attempts{0};
    const unsigned jobs = std::max(1u, options.jobs);
    // One work item is a whole episode, so more jobs than episodes bring nothing here.
    draw::ParallelFor(work.size(), jobs, [&](std::size_t i) {
        const int e = work[i];
        int s = 1;
        try {
            StageMaker::MakeEpisode(story, e, game::kStageCount, [&](int stage, StagePicture& picture) {
                s = stage;
                picture.image.WritePng(StagePath(options.out, e, s), draw::Surface::PngFilters::kNone);
                attempts += picture.attempts;
                std::string kinds;
                for (Change::Kind k : picture.kinds)
                    kinds += (kinds.empty() ? "" : ",") + std::string(KindName(k));
                // Subjects are written without spaces, so the columns split on white space.
                std::string subjects;
                for (std::string subject : picture.subjects) {
                    std::replace(subject.begin(), subject.end(), ' ', '_');
                    subjects += (subjects.empty() ? "" : ",") + subject;
                }
                std::string view = picture.base.shot.name;
                std::replace(view.begin(), view.end(), ' ', '_');
                // This write needs no lock: the slots were made beforehand, and episode i has a
                // block of kStageCount of its own. The first item's stage 1 goes to slot 0, the
                // second item's stage 1 to slot kStageCount. The lines thus come out in episode
                // and stage order whichever thread ends first.
                factLines[i * game::kStageCount + (s - 1)] =
                    std::to_string(e) + "\t" + std::to_string(s) + "\t" + std::to_string(picture.items) +
                    "\t" + std::to_string(picture.emptyCells) + "\t" + std::to_string(picture.unsupported) +
                    "\t" + std::to_string(picture.offWall) + "\t" + std::to_string(picture.uniqueProps) +
                    "\t" + kinds + "\t" + subjects + "\t" + view + "\t" +
                    std::to_string(Theme::ForEpisode(e).views.size()) + "\t" +
                    (plans[e - 1].change[s - 1] ? "1" : "0") + "\n";
                // Taken after the PNG is written and the fact line is built, so the slow work runs
                // in parallel and the lock covers just the move of the spots.
                std::lock_guard lock(mutex);
                spots[e - 1][s - 1] = std::move(picture.spots);
            });
        } catch (const std::exception& ex) {
            std::lock_guard lock(mutex);
            // A message that already contains the word "episode" is kept as it is; others get the
            // episode, the stage and the picture's path put in front. Rewording errors elsewhere
            // can therefore double or drop the place.
            errors.push_back(std::string(ex.what()).find("episode") == std::string::npos
                                 ? Where(e, s) + " (" + StagePath(options.out, e, s).string() +
                                       "): " + ex.what()
                                 : ex.what());
        }
    });
    if (!errors.empty()) {
        std::sort(errors.begin(), errors.end());  // threads finish in any order; report in a stable one
        std::string all;
        for (const auto& e : errors) all += (all.empty() ? "" : "\n") + e;
        throw std::runtime_error(all);
    }
    const double stageSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("content-gen: %zu stage pictures in %.1f s (%d tries)\n", work.size() * game::kStageCount,
                stageSeconds, attempts.load());

    // Comes before the return for --only, so a run for one episode writes its facts too, with the
    // lines of that episode alone.
    if (!options.facts.empty()) {
        std::string text =
            "# "
            "episode\tstage\titems\tempty_cells\tunsupported\toff_wall\ttheme_props\tkinds\tsubjects\tview\t"
            "place_views\tgrown\n";
        for (const auto& line : factLines) text += line;
        draw::WriteFileAtomic(options.facts, text.data(), text.size());
    }

    if (options.only) {
        std::printf("content-gen: --only %d: the document and the art are written by a full run\n",
                    *options.only);
        return;
    }
    // Needs the spots of all episodes, since the writer compares each stage with its plan. That is
    // why a run for one episode has to return above.
    DocumentWriter::Write(story, plans, spots, options.out / "full_data.xml");
    DocumentWriter::WriteUiTexts(story, options.out / "ui_text.xml");
#ifdef SL_HAS_ART
    GenerateArt(story, options.out, jobs);
#endif
#ifdef SL_HAS_SOUND
    GenerateSounds(options.out, jobs);
#endif
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("content-gen: asset tree written to %s in %.1f s\n", options.out.c_str(), total);
}

}  // namespace content::gen
