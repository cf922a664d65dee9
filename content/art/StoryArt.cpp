// Pictures named by the story: the cast's portraits, the episode faces, evidence and clear pictures.
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "art/ArtCatalog.h"
#include "art/EvidenceArt.h"
#include "art/Portrait.h"
#include "data/AssetPaths.h"

namespace content::art {

namespace {

// Pixel sizes. Each is used both for the job's canvas and in the draw call inside the job, so the
// two stay in step.
constexpr int kPortraitW = 512, kPortraitH = 640;
constexpr int kEvidenceSize = 512;
constexpr int kClearW = 960, kClearH = 600;

// Resource names become file names: keep them to one plain path element.
void CheckName(const std::string& name, const std::string& what) {
    bool ok = !name.empty() && name.size() <= 120;
    // The ranges are spelled out, so a dot, a slash, a space or an accented letter fails the whole
    // name. An empty name and one over 120 characters fail as well.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            ok = false;
    if (!ok)
        throw std::runtime_error(what + " \"" + name +
                                 "\": not a plain resource name (letters, digits, _ and -)");
}

struct CastInfo {
    // Its size is the number of episodes the character speaks in, and its ascending order settles
    // ties in homeEpisode.
    std::map<int, int> linesByEpisode;  // episode index -> lines spoken
    std::string name;                   // English speaker name of the first line
};

// Calls f on the lines in story order: the episode's opening, then the opening and closing of each
// stage. AddStoryJobs relies on that order when it keeps the first speaker name it meets.
template <typename F>
void ForEachLine(const content::Episode& e, F&& f) {
    for (const content::Line& l : e.opening) f(l);
    for (const content::Stage& s : e.stages) {
        for (const content::Line& l : s.opening) f(l);
        for (const content::Line& l : s.closing) f(l);
    }
}

}  // namespace

void AddStoryJobs(const content::Story& story, std::vector<ArtJob>& jobs) {
    // Who speaks where: a cast member wears the clothes of the episode they speak most in;
    // someone heard in three episodes or more is recurring cast and dresses neutrally.
    std::map<int, CastInfo> cast;
    std::map<std::string, int> firstEpisode;
    for (size_t ei = 0; ei < story.episodes.size(); ++ei)
        ForEachLine(story.episodes[ei], [&](const content::Line& l) {
            if (l.portrait.empty()) return;
            // emplace leaves an existing entry alone, so the earliest episode stays. This map
            // serves portraits without a character number; numbered ones are counted in cast.
            firstEpisode.emplace(l.portrait, static_cast<int>(ei));
            const int n = CharacterNumber(l.portrait);
            if (n > 0) {
                cast[n].linesByEpisode[static_cast<int>(ei)]++;
                if (cast[n].name.empty()) cast[n].name = l.speaker[0];
            }
        });
    // Returns the episode index with the most lines. The strict comparison keeps the earlier
    // episode on a tie: counts of 4, 9 and 9 in episodes 0, 2 and 5 give 2. A character with no
    // lines gets episode 0.
    auto homeEpisode = [&](int n) {
        int best = 0, bestLines = -1;
        for (const auto& [ei, lines] : cast[n].linesByEpisode)
            if (lines > bestLines) best = ei, bestLines = lines;
        return best;
    };
    auto lookFor = [&](const std::string& name) {
        if (name.find("character_01") != std::string::npos) return DetectiveLook();
        const int n = CharacterNumber(name);
        if (n > 0) {
            // cast[n] adds an empty entry for a portrait that is listed but never speaks. The face
            // search below passes over such an entry, as it finds no line count there.
            const bool recurring = cast[n].linesByEpisode.size() >= 3;
            return NamedCastLook(n, cast[n].name, story.episodes[static_cast<size_t>(homeEpisode(n))].theme,
                                 recurring);
        }
        const auto it = firstEpisode.find(name);
        const int ei = it == firstEpisode.end() ? 0 : it->second;
        // The remainder is 0 to 996, so the number passed on lies between 100 and 1096 and is the
        // same on each run for the same hash. A hash of 1996 gives 2 + 100 = 102.
        return CastLook(static_cast<int>(HashName(name) % 997) + 100,
                        story.episodes[static_cast<size_t>(ei)].theme, false);
    };

    std::set<std::string> portraits;
    for (const std::string& p : story.Portraits())
        if (!p.empty()) portraits.insert(p);
    for (const content::Episode& e : story.episodes)
        ForEachLine(e, [&](const content::Line& l) {
            if (!l.portrait.empty()) portraits.insert(l.portrait);
        });
    for (const std::string& name : portraits) {
        CheckName(name, "portrait");
        const Look look = lookFor(name);
        const Expression ex = ExpressionFromName(name);
        // look and ex are captured by value because they are locals of this loop and the job
        // outlives them.
        jobs.push_back({AssetPaths::Portrait(name), kPortraitW, kPortraitH,
                        [look, ex](cairo_t* cr) { DrawPortrait(cr, look, ex, kPortraitW, kPortraitH); }});
    }

    // Holds both face names and evidence paths. A face shared by two episodes is drawn once, from
    // the first of them.
    std::set<std::string> written;
    for (size_t ei = 0; ei < story.episodes.size(); ++ei) {
        const content::Episode& e = story.episodes[ei];
        // The face is the episode's key figure: whoever speaks most in it, leaving out the
        // detective and the recurring cast.
        if (!e.face.empty() && !portraits.count(e.face) && written.insert(e.face).second) {
            CheckName(e.face, "episode face");
            int best = 0, bestLines = 0;
            for (const auto& [n, info] : cast) {
                if (n == 1 || info.linesByEpisode.size() >= 3) continue;
                const auto it = info.linesByEpisode.find(static_cast<int>(ei));
                // Ties go to the lower character number, as cast is walked in ascending order.
                if (it != info.linesByEpisode.end() && it->second > bestLines)
                    best = n, bestLines = it->second;
            }
            // The clothes come from the figure's home episode, which may be another one: with 5
            // lines here and 9 elsewhere, the face still matches the figure's own portrait. With
            // no candidate, a look is made from the episode number.
            const Look look =
                best > 0 ? NamedCastLook(best, cast[best].name,
                                         story.episodes[static_cast<size_t>(homeEpisode(best))].theme, false)
                         : CastLook(200 + e.num, e.theme, false);
            jobs.push_back({AssetPaths::Portrait(e.face), kPortraitW, kPortraitH, [look](cairo_t* cr) {
                                DrawPortrait(cr, look, Expression::Normal, kPortraitW, kPortraitH);
                            }});
        }
        if (!e.clearImage.empty()) {
            CheckName(e.clearImage, "clear picture");
            const std::string theme = e.theme;
            const int num = e.num;
            jobs.push_back(
                {AssetPaths::EpisodePicture(e.num, e.clearImage), kClearW, kClearH,
                 [theme, num](cairo_t* cr) { DrawClearVignette(cr, theme, num, kClearW, kClearH); }, true});
        }
        for (const content::Stage& s : e.stages)
            for (const content::Evidence& ev : s.evidence) {
                CheckName(ev.image, "evidence picture");
                const std::string path = AssetPaths::EvidencePicture(e.num, ev.image);
                // A picture repeated within an episode is queued once. The drawing depends on
                // image name and theme alone, so the skipped job would have been identical.
                if (!written.insert(path).second) continue;
                const std::string image = ev.image, theme = e.theme;
                jobs.push_back({path, kEvidenceSize, kEvidenceSize, [image, theme](cairo_t* cr) {
                                    DrawEvidence(cr, image, theme, kEvidenceSize);
                                }});
            }
    }
}

}  // namespace content::art
