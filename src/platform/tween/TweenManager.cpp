/*
 * Keeps tweens in pooled records and steps them once per Update. A new record waits in joining_,
 * moves to running_ at the next Update, and takes its start value once its delay has passed; from
 * then on elapsed time becomes a loop number and a progress, which ValueAt turns into the value
 * for the setter. Ending a tween only marks its record dead and changes its generation. The slot
 * is recycled in the sweep that closes Update, so references held across callbacks stay valid.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace platform {

namespace {

// A little slack so 30 steps of 1/60 s end a half-second tween on the 30th.
constexpr double kSlack = 1e-6;

// Uniform Catmull-Rom between p1 and p2 at u in 0..1 (u = 0 gives p1 exactly).
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    float u2 = u * u;
    float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

// Its derivative by u.
Vec3 CatmullRomSlope(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * u * u);
}

// The four control points of segment seg of the curve through pts; the ends
// are extended by mirroring so the curve starts and ends heading along its
// first and last legs.
struct Controls {
    Vec3 p0, p1, p2, p3;
    Vec3 At(float u) const { return CatmullRom(p0, p1, p2, p3, u); }
    Vec3 Slope(float u) const { return CatmullRomSlope(p0, p1, p2, p3, u); }
};

// Needs at least two points and seg + 1 within range. Mirroring makes a two-point curve a straight
// line: for 0 and 10 the outer controls become -10 and 20, evenly spaced.
Controls SegmentControls(const std::vector<Vec3>& pts, std::size_t seg) {
    std::size_t n = pts.size();
    Vec3 p1 = pts[seg];
    Vec3 p2 = pts[seg + 1];
    Vec3 p0 = seg > 0 ? pts[seg - 1] : 2.0f * p1 - p2;
    Vec3 p3 = seg + 2 < n ? pts[seg + 2] : 2.0f * p2 - p1;
    return {p0, p1, p2, p3};
}

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

TweenManager::~TweenManager() = default;

// --- making tweens ----------------------------------------------------------

Tween TweenManager::Make(Kind kind, NodeId owner, Getter get, Setter set, Vec4 target, float seconds) {
    Node* node = engine_.Resolve(owner);
    if (!node || node->IsDestroyed()) {
        engine_.GetLog().Warning(
            "tween not made: its owner node is gone or being destroyed; tween live nodes only");
        return {};
    }
    std::uint32_t slot;
    // A slot sits in just one of freeSlots_, joining_ and running_, so a reused slot cannot still
    // be stepped for its former tween.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        records_.emplace_back();
        slot = std::uint32_t(records_.size() - 1);
    }
    Record& r = records_[slot];
    // The generation has to survive the reset. If the last tween here was made at generation 1,
    // the slot now holds 2; a fresh Record would put it back to 1 and the old handle would match
    // the new tween.
    std::uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.isAlive = true;
    r.kind = kind;
    r.owner = owner;
    r.get = std::move(get);
    r.set = std::move(set);
    r.target = target;
    r.duration = std::max(0.0f, seconds);
    // Punch and shake swing to their own rhythm: no easing unless asked.
    if (kind == Kind::Punch || kind == Kind::Shake) r.ease = Ease::Linear;
    joining_.push_back(slot);
    return Tween(this, slot + 1, generation);
}

Tween TweenManager::To(NodeId owner, Getter get, Setter set, Vec4 end, float seconds) {
    return Make(Kind::To, owner, std::move(get), std::move(set), end, seconds);
}

Tween TweenManager::Value(NodeId owner, float from, float to, float seconds, std::function<void(float)> set) {
    // The getter returns the captured from, so the start does not depend on when the delay ends.
    // Only x carries the value; the other three components stay 0.
    return Make(
        Kind::To, owner, [from] { return Vec4(from, 0, 0, 0); },
        [set = std::move(set)](Vec4 v) {
            if (set) set(v.x);
        },
        Vec4(to, 0, 0, 0), seconds);
}

Tween TweenManager::Punch(NodeId owner, Getter get, Setter set, Vec4 punch, float seconds, int vibrato,
                          float elasticity) {
    Tween t = Make(Kind::Punch, owner, std::move(get), std::move(set), punch, seconds);
    // Make gives a dead handle when the owner is gone. Find then returns null and the extra
    // options are skipped.
    if (Record* r = Find(t)) {
        r->vibrato = std::max(1, vibrato);
        r->amount = std::clamp(elasticity, 0.0f, 1.0f);
    }
    return t;
}

Tween TweenManager::Shake(NodeId owner, Getter get, Setter set, Vec4 strength, float seconds, int vibrato,
                          float randomness, bool fadeOut) {
    Tween t = Make(Kind::Shake, owner, std::move(get), std::move(set), strength, seconds);
    if (Record* r = Find(t)) {
        r->vibrato = std::max(1, vibrato);
        r->amount = std::clamp(randomness, 0.0f, 180.0f);
        r->isFadeOut = fadeOut;
    }
    return t;
}

Tween TweenManager::Path(NodeId owner, Getter get, Setter set, std::vector<Vec3> points, float seconds,
                         int samplesPerSegment) {
    Tween t = Make(Kind::Path, owner, std::move(get), std::move(set), Vec4(0), seconds);
    if (Record* r = Find(t)) {
        r->points = std::move(points);
        r->samplesPerSegment = std::max(1, samplesPerSegment);
    }
    return t;
}

// --- running ----------------------------------------------------------------

void TweenManager::Update(float scaledDt, float realDt) {
    running_.insert(running_.end(), joining_.begin(), joining_.end());
    joining_.clear();
    // Tweens made by callbacks join the next frame, so the count is fixed here.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = records_[running_[i]];
        // A callback earlier in this loop, or a Kill since the last frame, may have ended this
        // record; it stays listed until the sweep below.
        if (!r.isAlive) continue;
        if (!IsOwnerAlive(r)) {
            End(r);
            continue;
        }
        Advance(r, r.isRealTime ? realDt : scaledDt);
    }
    // Ended records are released only now: a callback may still have been
    // running inside one of them.
    std::size_t kept = 0;
    for (std::uint32_t slot : running_) {
        if (records_[slot].isAlive)
            running_[kept++] = slot;
        else
            Release(slot);
    }
    running_.resize(kept);
}

// Resolves ids anew on each call instead of keeping node pointers. A zero link means none was set,
// while a link that no longer resolves ends the tween just as a lost owner does.
bool TweenManager::IsOwnerAlive(const Record& r) const {
    Node* node = engine_.Resolve(r.owner);
    if (!node || node->IsDestroyed()) return false;
    if (!r.link) return true;
    Node* link = engine_.Resolve(r.link);
    return link && !link->IsDestroyed();
}

// Takes the start value and prepares the tables that ValueAt reads for shakes and paths, so it
// must run before the first ValueAt. The getter is outside code and may end the tween, which is
// why callers test isAlive afterwards.
void TweenManager::Begin(Record& r) {
    r.isStarted = true;
    r.start = r.get ? r.get() : Vec4(0);
    if (r.kind == Kind::Shake) {
        // Ten jolts per second over 0.5 s give 5 intervals and 6 offsets. The first and last stay
        // zero; the minimum of 2 leaves at least one offset in the middle that can move.
        int jolts = std::max(2, int(std::lround(double(r.vibrato) * r.duration)));
        r.shakeOffsets.assign(std::size_t(jolts) + 1, Vec4(0));
        float jitter = r.amount / 180.0f;
        std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
        // The jolts alternate sides; randomness blends in a random amount.
        for (int i = 1; i < jolts; ++i) {
            // With 5 jolts and fading on, the sizes run 0.8, 0.6, 0.4, 0.2 for i = 1 to 4.
            float size = r.isFadeOut ? 1.0f - float(i) / float(jolts) : 1.0f;
            float side = (i % 2 == 1) ? 1.0f : -1.0f;
            for (int k = 0; k < 4; ++k)
                r.shakeOffsets[i][k] = r.target[k] * size * (side * (1 - jitter) + jitter * spread(random_));
        }
    } else if (r.kind == Kind::Path) {
        // The start value goes in first, so the list is never empty. If every given point repeats
        // it, one point is left, there are no segments, and lengths holds a single 0; PathPoint
        // handles that case.
        std::vector<Vec3> pts;
        pts.reserve(r.points.size() + 1);
        pts.push_back(Vec3(r.start));
        // Repeated points would make zero-length legs with no direction.
        for (Vec3 p : r.points)
            if (glm::distance(p, pts.back()) > 1e-6f) pts.push_back(p);
        r.points = std::move(pts);
        const int samples = r.samplesPerSegment;
        const std::size_t segments = r.points.size() - 1;
        // One running total per sample, with the leading 0 shared. Three points at 10 samples give
        // 2 segments and 21 entries, entry 10 being the end of the first segment.
        r.lengths.assign(segments * std::size_t(samples) + 1, 0.0f);
        Vec3 prev = r.points.front();
        for (std::size_t s = 0; s < segments; ++s) {
            Controls curve = SegmentControls(r.points, s);
            for (int k = 1; k <= samples; ++k) {
                Vec3 p = curve.At(float(k) / float(samples));
                std::size_t at = s * std::size_t(samples) + std::size_t(k);
                r.lengths[at] = r.lengths[at - 1] + glm::distance(p, prev);
                prev = p;
            }
        }
    }
}

// Spends the delay first, then finds the loop and the progress within it, writes the value and
// runs the callbacks. The getter, the setter and on-update can each kill the tween, so isAlive is
// tested after each of them.
void TweenManager::Advance(Record& r, double dt) {
    if (!r.isStarted) {
        r.delayLeft -= dt;
        if (r.delayLeft > kSlack) return;
        // What is left of the frame after the delay goes into the tween.
        dt = std::max(0.0, -r.delayLeft);
        r.delayLeft = 0;
        Begin(r);
        if (!r.isAlive) return;
    }
    r.elapsed += dt;

    int cycle = 0;
    float t = 1;
    bool isFinished = false;
    // With no duration t stays 1, so the first step writes the end value of the last loop and
    // finishes. An endless tween writes its end value at each step and goes on.
    if (r.duration <= 0) {
        isFinished = r.loops != -1;
        cycle = isFinished ? r.loops - 1 : 0;
    } else {
        // For a duration of 0.5 s, 3 loops and 1.2 s elapsed, position is 2.4: cycle 2, with t =
        // (1.2 - 1.0) / 0.5 = 0.4.
        double position = (r.elapsed + kSlack) / r.duration;
        if (r.loops != -1 && position >= r.loops) {
            isFinished = true;
            cycle = r.loops - 1;
        } else {
            double whole = std::floor(position);
            // Endless tweens wrap their cycle count; only its parity and the
            // incremental offset use it.
            cycle = int(std::fmod(whole, 1 << 30));
            // The slack can round position up to the next loop slightly before elapsed gets there,
            // which would make t a little negative; the clamp holds it at 0.
            t = float(std::clamp((r.elapsed - whole * r.duration) / r.duration, 0.0, 1.0));
        }
    }

    r.set(ValueAt(r, cycle, t));
    if (!r.isAlive) return;
    if (r.onUpdate) {
        // Held outside the record while it runs, so the callback may replace it.
        auto callback = std::move(r.onUpdate);
        callback();
        if (!r.onUpdate) r.onUpdate = std::move(callback);
        if (!r.isAlive) return;
    }
    if (isFinished) Finish(r);
}

// Callback and waiters are taken out before End, which would otherwise mark the waiters as not
// completed. End comes before the callback, so the handle is already dead inside it and a Kill or
// Complete on the same tween does nothing.
void TweenManager::Finish(Record& r) {
    auto callback = std::move(r.onComplete);
    auto waiters = std::move(r.waiters);
    r.waiters.clear();
    End(r);
    if (callback) callback();
    // Awaiting coroutines go on right after on-complete, as a nested callback would.
    for (auto& signal : waiters) {
        // Both flags are set before wake, so a coroutine that resumes inside the call already
        // reads success.
        signal->isDone = signal->isOk = true;
        if (signal->wake) signal->wake();
    }
}

Vec4 TweenManager::ValueAt(const Record& r, int cycle, float t) const {
    // Odd yoyo loops run the same curve in reverse: at t = 0.25 the ease is taken at 0.75.
    bool isBackwards = r.loopType == LoopType::Yoyo && cycle % 2 == 1;
    bool isIncremental = r.loopType == LoopType::Incremental;
    float e = ApplyEase(r.ease, isBackwards ? 1 - t : t);
    switch (r.kind) {
        case Kind::To: {
            Vec4 delta = r.target - r.start;
            // From 2 to 5, cycle 2 starts at 2 + 3 * 2 = 8 and ends at 11.
            Vec4 base = isIncremental ? r.start + delta * float(cycle) : r.start;
            return base + delta * e;
        }
        case Kind::Punch: {
            // With vibrato 10, e = 0.05 is the first peak at 0.95 of the punch, and e = 0.15 the
            // first counter-swing at 0.85 times the elasticity. The factor 1 - e brings the value
            // back to the start at the end.
            float swing = std::sin(std::numbers::pi_v<float> * float(r.vibrato) * e);
            if (swing < 0) swing *= r.amount;
            return r.start + r.target * (swing * (1 - e));
        }
        case Kind::Shake:
            return r.start + ShakeOffset(r, e);
        case Kind::Path: {
            Vec3 p = PathPoint(r, e);
            if (isIncremental) p += float(cycle) * (r.points.back() - r.points.front());
            return Vec4(p, r.start.w);
        }
    }
    return r.start;
}

Vec3 TweenManager::PathPoint(const Record& r, float fraction) const {
    const auto& pts = r.points;
    if (pts.size() < 2 || r.lengths.back() <= 0) return pts.back();
    // Eases that leave 0..1 are held at the two ends here, so a path does not overshoot.
    if (fraction >= 1) return pts.back();
    if (fraction <= 0) return pts.front();
    const int samples = r.samplesPerSegment;
    float distance = fraction * r.lengths.back();
    // The sample interval holding this distance, then the curve parameter in it.
    auto above = std::upper_bound(r.lengths.begin(), r.lengths.end(), distance);
    // upper_bound finds the first total beyond the distance, so the interval starts one entry
    // before it. With totals 0, 1, 3, 6 and distance 4 that is i = 2, with 1 of a span of 3
    // covered. At 10 samples per segment, i = 13 means segment 1 with u from 0.3 to 0.4.
    std::size_t i = std::size_t(std::max<std::ptrdiff_t>(0, (above - r.lengths.begin()) - 1));
    i = std::min(i, r.lengths.size() - 2);
    float span = r.lengths[i + 1] - r.lengths[i];
    float along = distance - r.lengths[i];
    std::size_t seg = i / std::size_t(samples);
    Controls curve = SegmentControls(pts, seg);
    float uStart = float(i % std::size_t(samples)) / float(samples);
    float uEnd = uStart + 1.0f / float(samples);
    // The curve's speed changes inside a sample interval (most at sharp
    // turns), so a straight share of the interval would not move at constant
    // speed; a few Newton steps find the parameter whose chord from the
    // interval's start has the wanted length.
    float u = uStart + (span > 0 ? along / span : 0) * (uEnd - uStart);
    Vec3 from = curve.At(uStart);
    for (int step = 0; step < 3; ++step) {
        float speed = glm::length(curve.Slope(u));
        // A slope near zero would make the division blow up, so the estimate reached so far is
        // kept.
        if (speed < 1e-6f) break;
        u = std::clamp(u - (glm::distance(curve.At(u), from) - along) / speed, uStart, uEnd);
    }
    return curve.At(u);
}

Vec4 TweenManager::ShakeOffset(const Record& r, float fraction) const {
    const auto& offsets = r.shakeOffsets;
    const int jolts = int(offsets.size()) - 1;
    float at = std::clamp(fraction, 0.0f, 1.0f) * float(jolts);
    // At fraction 1 the index is held at the last interval and within becomes 1, which lands on
    // the final zero offset. With 5 jolts, fraction 0.5 lies halfway between offsets 2 and 3.
    int i = std::min(int(at), jolts - 1);
    float within = at - float(i);
    return offsets[i] + (offsets[i + 1] - offsets[i]) * within;
}

// Leaves the functions in place, because one of them may be the caller. Waiters are marked done
// without calling wake.
void TweenManager::End(Record& r) {
    r.isAlive = false;
    ++r.generation;  // every handle to it is dead from now on
    // Not completed: awaiting coroutines see it in their next sequence phase,
    // never from inside a Kill or a node's removal.
    for (auto& signal : r.waiters) signal->isDone = true;
    r.waiters.clear();
}

// Frees what the functions captured and makes the slot available again. Call it only for a dead
// record that has left running_, as the sweep in Update does; the generation is left alone so old
// handles stay dead.
void TweenManager::Release(std::uint32_t slot) {
    Record& r = records_[slot];
    r.get = nullptr;
    r.set = nullptr;
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    r.points.clear();
    r.lengths.clear();
    r.shakeOffsets.clear();
    freeSlots_.push_back(slot);
}

// --- queries and handle operations ------------------------------------------------

TweenManager::Record* TweenManager::Find(const Tween& t) {
    return const_cast<Record*>(std::as_const(*this).Find(t));
}

// The check every handle operation goes through. Index 3 reads slot 2, and index 0 is a handle
// without a tween. The generation tells the present tween from earlier ones in the same slot.
const TweenManager::Record* TweenManager::Find(const Tween& t) const {
    if (t.manager_ != this || t.index_ == 0 || t.index_ > records_.size()) return nullptr;
    const Record& r = records_[t.index_ - 1];
    return r.isAlive && r.generation == t.generation_ ? &r : nullptr;
}

// Looks in joining_ as well, where tweens made since the last Update began are waiting. It
// compares the owner only, so tweens merely linked to this node are not ended here.
void TweenManager::Kill(NodeId owner) {
    for (auto* list : {&running_, &joining_})
        for (std::uint32_t slot : *list) {
            Record& r = records_[slot];
            if (r.isAlive && r.owner == owner) End(r);
        }
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const auto* list : {&running_, &joining_})
        for (std::uint32_t slot : *list) {
            const Record& r = records_[slot];
            // A record whose node has gone stays alive until the next Update notices, so the owner
            // is checked as well.
            if (r.isAlive && IsOwnerAlive(r)) ++count;
        }
    return count;
}

void TweenManager::SetEase(const Tween& t, Ease ease) {
    if (Record* r = Find(t)) r->ease = ease;
}

void TweenManager::SetDelay(const Tween& t, float seconds) {
    // Ignored once the tween has started, since Advance no longer reads the delay then.
    if (Record* r = Find(t); r && !r->isStarted) r->delayLeft = std::max(0.0f, seconds);
}

void TweenManager::SetLoops(const Tween& t, int loops, LoopType type) {
    if (Record* r = Find(t)) {
        // Leaves loops at -1 or at least 1, which the cycle arithmetic relies on: -5 becomes -1
        // and 0 becomes 1.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
}

void TweenManager::SetOnUpdate(const Tween& t, std::function<void()> callback) {
    if (Record* r = Find(t)) r->onUpdate = std::move(callback);
}

void TweenManager::SetOnComplete(const Tween& t, std::function<void()> callback) {
    if (Record* r = Find(t)) r->onComplete = std::move(callback);
}

void TweenManager::SetRealTime(const Tween& t, bool isRealTime) {
    if (Record* r = Find(t)) r->isRealTime = isRealTime;
}

void TweenManager::SetLink(const Tween& t, Node* node) {
    if (Record* r = Find(t)) r->link = node ? node->Id() : NodeId{};
}

void TweenManager::AddWaiter(const Tween& t, std::shared_ptr<WaitSignal> signal) {
    if (Record* r = Find(t))
        r->waiters.push_back(std::move(signal));
    else
        signal->isDone = true;
}

void TweenManager::Kill(const Tween& t) {
    if (Record* r = Find(t)) End(*r);
}

// Follows the same order as the last step of Advance. The owner is checked first because the
// setter may point into its node, and a tween still in its delay is begun so that its start value
// and tables exist.
void TweenManager::Complete(const Tween& t) {
    Record* found = Find(t);
    if (!found) return;
    Record& r = *found;
    if (!IsOwnerAlive(r)) {
        End(r);
        return;
    }
    if (!r.isStarted) {
        Begin(r);
        if (!r.isAlive) return;
    }
    // A yoyo tween with 2 loops completes on cycle 1, which runs backwards, so it ends on its
    // start value.
    int cycle = r.loops - 1;
    if (r.loops == -1)
        cycle = r.duration > 0 ? int(std::fmod(std::floor((r.elapsed + kSlack) / r.duration), 1 << 30)) : 0;
    r.set(ValueAt(r, cycle, 1));
    if (!r.isAlive) return;
    if (r.onUpdate) {
        auto callback = std::move(r.onUpdate);
        callback();
        if (!r.onUpdate) r.onUpdate = std::move(callback);
        if (!r.isAlive) return;
    }
    Finish(r);
}

bool TweenManager::IsActive(const Tween& t) const {
    const Record* r = Find(t);
    return r && IsOwnerAlive(*r);
}

}  // namespace platform
