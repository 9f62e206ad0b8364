// The progress of a run that reads a project's texts one after another, by
// their bytes: the gauge moves with the reading inside a text too, so a
// project of one large text no longer shows its whole at the start. Each
// text weighs its size on disk; one whose size is not known before it is
// read (a web page) weighs as much as the mean of the known ones (or all
// alike when none is known). Inside a text the part read is the scanner's
// ReadMark (scanner/kpm.h); checked where the runs yield, it costs nothing
// per symbol.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

class TextsProgress {
public:
    // The gauge's range: hundredths of a percent.
    static constexpr int kRange = 10000;

    TextsProgress() = default;
    // `sizes`: each text's bytes, -1 where not known.
    explicit TextsProgress(const std::vector<int64_t>& sizes)
    {
        double known = 0;
        size_t knownCount = 0;
        for (const int64_t s : sizes)
            if (s >= 0) {
                known += static_cast<double>(s);
                ++knownCount;
            }
        const double other = knownCount > 0 && known > 0 ? known / knownCount : 1.0;
        m_before.reserve(sizes.size() + 1);
        double at = 0;
        for (const int64_t s : sizes) {
            m_before.push_back(at);
            // A known empty text still takes a sliver, so the gauge moves.
            at += s >= 0 ? std::max(1.0, static_cast<double>(s)) : other;
        }
        m_before.push_back(at);
    }

    // Hundredths of a percent read when text `text` (from 0) is read to
    // `share` (of 2^32).
    int Hundredths(int64_t text, uint64_t share) const
    {
        if (m_before.size() < 2 || text < 0)
            return 0;
        const size_t t = std::min(static_cast<size_t>(text), m_before.size() - 2);
        const double total = m_before.back();
        const double part = static_cast<double>(std::min<uint64_t>(share, 0xFFFFFFFFu)) /
                            4294967295.0;
        const double read = m_before[t] + (m_before[t + 1] - m_before[t]) * part;
        return static_cast<int>(std::min(1.0, read / total) * kRange);
    }
    // Whether a part read of `now` is worth showing after `shown` (-1:
    // nothing shown yet): a step of a tenth of a percent, or the whole; a
    // run shows at most about a thousand labels.
    static bool Worth(int shown, int now)
    {
        return shown < 0 || now >= shown + 10 || now < shown || (now == kRange && shown != now);
    }
    // Hundredths at a ReadMark when it marks text `text`; `fallback` when
    // it marks another (a reader ahead in the next text, or behind).
    int AtMark(int64_t text, uint64_t mark, int fallback) const
    {
        if (static_cast<int64_t>(mark >> 32) != text)
            return fallback;
        return Hundredths(text, mark & 0xFFFFFFFFu);
    }

private:
    std::vector<double> m_before; // the weight of the texts before each, and the total
};

// Paces a run's progress labels. A new label costs the window a layout of
// its panel (some milliseconds each), so a run shows one at most every
// GapMs(): its first label and the whole are always shown, every other one
// that TextsProgress::Worth lets through only once the gap has passed
// since the one shown before (a new text's label too).
class ProgressPace {
public:
    static constexpr int kGapMs = 250;
    // The gap in use: kGapMs (a test that follows every step sets 0).
    static int& GapMs()
    {
        static int gap = kGapMs;
        return gap;
    }

    // Whether to show `now` after `shown` (as TextsProgress::Worth); when
    // true, the label counts as shown at this moment.
    bool Due(int shown, int now)
    {
        if (!TextsProgress::Worth(shown, now))
            return false;
        const Clock::time_point at = Clock::now();
        if (m_started && now != TextsProgress::kRange && at - m_last < std::chrono::milliseconds(GapMs()))
            return false;
        m_started = true;
        m_last = at;
        return true;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool m_started = false;
    Clock::time_point m_last;
};
