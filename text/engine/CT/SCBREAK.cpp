/*
 * Finds where one line of a paragraph ends and sets its width, position and spacing. Run walks the
 * characters from the start of the line, adding up widths and recording possible breaks, until the
 * text ends, a control character forces a break or the line is full; Choose then picks a break,
 * with hyphenation if need be, and Finish and Align fill in the line. Results also go into the
 * character records as widths and marks. The hyphenated-line count, the drop cap and the previous
 * width carry over between lines, so lines must be broken in order.
 */
#include "CT/SCBREAK.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "CT/SCCOLUMN.h"
#include "CT/SCHOST.h"
#include "CT/SCPARAGR.h"

namespace {
const char kPath[] = "CT\\SCBREAK";
constexpr int32_t kUnlimitedMeasure = 2147483647 - 240;
constexpr size_t kMaxCandidates = 100;

// Sums of widths are held at the ends of int32: a stored style's widths never wrap.
int32_t Saturated(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// The break state; candidates are copies of it.
struct BreakState {
  int32_t index = 0;  // characters before it are on the line
  int32_t kind = eWordBreak;
  int16_t words = 0, spaces = 0, pendingSpaces = 0, chars = 0;
  int32_t minSpaces = 0, optSpaces = 0, maxSpaces = 0;  // committed
  int32_t pendMin = 0, pendOpt = 0, pendMax = 0;  // spaces after the last word
  int32_t content = 0;  // escapements of everything but spaces
  int32_t hyphenWidth = 0;  // the hyphen a kind-3 break adds
  bool newWord = false;
  // Spaces after the last word are left out of both widths, so they may hang past the margin: with
  // content 1000, optSpaces 200 and pendOpt 100 the width is 1200.
  int32_t Natural() const { return Saturated(int64_t(content) + optSpaces + hyphenWidth); }
  int32_t Minimal() const { return Saturated(int64_t(content) + minSpaces + hyphenWidth); }
};

// Attributes of the run at a character, copied out of the style cache so
// that refills of the cache never change them under the breaker.
struct RunInfo {
  int32_t runIndex = -1;
  int32_t end = 0;
  RefCountPtr<stSpec> spec;
  stSpecRecord record{"", 200};
  int32_t hyphenWidth = 0;
  scRect ink;
  scSpacing spacing;
};

class Breaker {
 public:
  // The paragraph must be loaded before its style is asked for. The record is copied, as the cache
  // may be refilled while the line is broken.
  Breaker(scContUnit* para, CharRecord* records, scLineData& line, int16_t& hyphLines, scDropCap& dropCap)
      : para_(para), recs_(records), size_(para->GetContentSize()), line_(line), hyphLines_(hyphLines),
        dropCap_(dropCap) {
    scCachedStyle::LoadPara(para);
    P_ = scCachedStyle::GetParaStyle().Record();
  }
  int32_t Run();

 private:
  const RunInfo& RunFor(int32_t index);
  void Record(int32_t kind);
  void Choose();
  void ChooseRagged();
  void ChooseJustified();
  void TryHyphenation(int32_t fit, int32_t over);
  void Finish();
  void Align();
  void SetUpDropCap();
  bool Tab(CharRecord& r);  // true when it chose the break
  // A justified line may squeeze its spaces to their minimum before it counts as too long; other
  // lines are measured with optimum spaces.
  bool Overflows(const BreakState& s) const { return (justify_ ? s.Minimal() : s.Natural()) > avail_; }
  int32_t Width(const BreakState& s) const { return s.Natural(); }

  scContUnit* para_;
  CharRecord* recs_;
  int32_t size_;
  scLineData& line_;
  int16_t& hyphLines_;
  scDropCap& dropCap_;
  stSpecRecord P_{"", 200};  // the paragraph's record
  BreakState st_;
  // In text order while Run fills it; TryHyphenation appends breaks that lie earlier in the text.
  // The choosing methods search from the back.
  std::vector<BreakState> cands_;
  std::vector<RunInfo> runs_;  // runs met on this line
  int32_t lastRun_ = -1;       // the entry RunFor answered last, and where its run starts
  int32_t lastStart_ = 0;
  // As Align reads it, align_ is 0 for centred, 1 for left, 2 for right and 3 for justified. Odd
  // values are thus the ones that start at the left edge and can take an indent or a drop cap.
  int32_t avail_ = 0, indent_ = 0, zone_ = 0, align_ = 1;
  bool justify_ = false, hyphAllowed_ = false, unlimited_ = false;
};

// Looks in the last entry, then among the runs met on this line, and only then asks the style
// cache. The reference holds until a later call adds a run, since push_back may move the entries;
// callers must not keep it across such calls.
const RunInfo& Breaker::RunFor(int32_t index) {
  // Characters mostly come in order: the run asked for last usually holds this one.
  if (lastRun_ >= 0) {
    const RunInfo& last = runs_[static_cast<size_t>(lastRun_)];
    if (index >= lastStart_ && index < last.end) return last;
  }
  const scSpecRun& specRun = para_->GetSpecRun();
  // The index is held to the last character, so the end of the paragraph takes the run of the text
  // before it, and an empty paragraph takes run 0.
  int32_t runIndex = std::max(specRun.RunIndex(std::min(index, std::max(size_ - 1, 0))), 0);
  const auto remember = [&](size_t entry) -> const RunInfo& {
    lastRun_ = static_cast<int32_t>(entry);
    lastStart_ = runIndex < specRun.NumItems() ? std::min(specRun[runIndex].offset(), index) : index;
    return runs_[entry];
  };
  for (size_t i = 0; i < runs_.size(); ++i)
    if (runs_[i].runIndex == runIndex) return remember(i);
  RunInfo info;
  info.runIndex = runIndex;
  info.spec = specRun.NumItems() > 1 ? specRun[runIndex].spec() : para_->GetSpec();
  info.end = runIndex + 1 < specRun.NumItems() ? specRun[runIndex + 1].offset() : scEndOfRuns;
  scCachedStyle& style = scCachedStyle::GetCachedStyle(info.spec);
  info.record = style.Record();
  info.hyphenWidth = style.GetCharWidth('-');
  info.ink = style.InkExtents();
  info.spacing = scLineSpacingOf(info.record);
  runs_.push_back(info);
  return remember(runs_.size() - 1);
}

void Breaker::Record(int32_t kind) {
  BreakState c = st_;
  c.kind = kind;
  // At the limit the oldest candidate goes, since breaks near the end of the line matter more. The
  // empty line recorded first is thus the first to be lost.
  if (cands_.size() == kMaxCandidates) cands_.erase(cands_.begin());
  cands_.push_back(c);
}

// Applies to the first line of a left or justified paragraph with the drop cap bit set. Sizes left
// at 0 are derived: with a leading of 240, size is 2.3 * 240 = 552 and the gap 552 / 5 = 110; with
// dlin 2 and dvof 0 the baseline lies 480 below the line's origin.
void Breaker::SetUpDropCap() {
  dropCap_ = scDropCap();
  if (line_.startIndex != 0 || !(P_.paln & 1) || !(P_.bits & stBitDropCap)) return;
  CharRecord& r = recs_[0];
  uint16_t ch = r.character();
  if (ch == 0 || !scIsVisible(ch) || scIsSpaceChar(ch)) {
    // The mark may stem from an earlier layout when another character stood first.
    r.set(CharRecord::kDropCap, false);
    return;
  }
  r.set(CharRecord::kDropCap, true);
  const RunInfo& run = RunFor(0);
  int32_t L = run.spacing.Leading();
  int32_t size = P_.dsiz ? P_.dsiz : stRound(2.3 * L);
  int32_t depth = L * std::max<int32_t>(P_.dlin, 1) + P_.dvof;
  int32_t gap = P_.dhbo ? P_.dhbo : size / 5;
  scFontRender render = scCachedStyle::GetCachedStyle(run.spec).DropCapRender();
  render.font.lfHeight = -size;
  scRLURect glyph;
  HostGetCharBounds(&render, ch, glyph);
  // Glyph bounds are in 2048ths of the size: 1024 at size 552 gives 276. Top and bottom change
  // sign because glyph heights count upwards and the column's y counts downwards.
  auto scale = [size](int32_t v) { return stRound(v * static_cast<double>(size) / 2048); };
  int32_t left = scale(glyph.left), right = scale(glyph.right);
  int32_t top = -scale(glyph.top), bottom = -scale(glyph.bottom);
  const int32_t x = line_.origin.x + P_.dhof, y = line_.origin.y;
  dropCap_.present = dropCap_.active = true;
  dropCap_.column = line_.column;
  dropCap_.box = scRect(x + left, y + depth + top, x + right, y + depth + bottom);
  dropCap_.textEdge = x + right + gap;
  dropCap_.width = right + gap;
  dropCap_.lowerEdge = y + depth + bottom + P_.dvbo;
  dropCap_.size = size;
  dropCap_.depth = depth;
  dropCap_.ch = ch;
  dropCap_.spec = run.spec;
  st_.index = 1;  // stepped over; it adds no content width
}

// Sets the tab's width so that the text after it meets the stop, and goes on with the line. If
// that text would not fit, it breaks the line instead, at a candidate such as the one recorded
// just before the tab.
bool Breaker::Tab(CharRecord& r) {
  Record(eWordBreak);
  r.width = 0;
  const int32_t lineLeft = line_.origin.x + indent_;
  // Stops are measured in the column's coordinates, so the indent and origin are added. Waiting
  // spaces count here, because a tab after them makes them part of the line.
  const int64_t a = int64_t(st_.content) + st_.optSpaces + st_.pendOpt + indent_ + line_.origin.x;
  // The stop: the first explicit stop beyond a, else the next multiple of the interval.
  stTabStop stop = P_.tabs[0];
  bool found = false;
  for (int i = 1; i < 10 && P_.tabs[i].alignment != 0; ++i)
    if (P_.tabs[i].position > a) {
      stop = P_.tabs[i];
      found = true;
      break;
    }
  if (!found) {
    int32_t interval = P_.tabs[0].position > 0 ? P_.tabs[0].position : 720;
    // The stop must lie beyond a: with interval 720, a = 1000 gives 1440 and a = 1440 gives 2160.
    // For negative a the division rounds towards zero, so a = -720 first gives -720, and the next
    // line moves it on to 0.
    stop.position = static_cast<int32_t>((a >= 0 ? a / interval + 1 : -((-a) / interval)) * interval);
    if (stop.position <= a) stop.position += interval;
    stop.alignment = 1;
  }
  // The text after the tab, up to the next tab, line end or quad.
  int64_t h = 0, g = 0;
  bool decimalSeen = false;
  // Measures ahead: h is the width of the text that belongs to the tab and g the part of it that
  // goes before the stop. The characters' widths must therefore be set before the line is broken.
  for (int32_t k = st_.index + 1; k < size_ + 1; ++k) {
    uint16_t c = recs_[k].character();
    if (c == 0 || c == 9 || c == 10 || c == 11 || (c >= 19 && c <= 22) || c == 25) break;
    if (stop.alignment == 4 && c == P_.tdch && !decimalSeen) {
      decimalSeen = true;
      g = h;
    }
    const RunInfo& run = RunFor(k);
    if (c == scSpace)
      h += run.record.mwso;
    else if (c == scFixRelSpace)
      h += stRound(recs_[k].width * static_cast<double>(run.record.effectiveSetWidth) / 2048);
    else
      h += recs_[k].width;
  }
  // A right stop puts the whole text before it, a centre stop half, and a decimal stop the part up
  // to the tdch character, or the whole text if there is none. For other stops both widths become
  // 0, so the text after the tab is not tested for overflow here.
  switch (stop.alignment) {
    case 2: g = h; break;
    case 3: g = stRound(h / 2.0); break;
    case 4: if (!decimalSeen) g = h; break;
    default: g = h = 0; break;
  }
  // With a = 1000, a stop at 2880 and g = 300 the tab is 1580 wide, and the text reaches the stop
  // after its first 300 units. If g is larger than the room, the tab shrinks to 0 and the text
  // starts at a, running past the stop.
  int64_t escapement = stop.position - a - g;
  if (escapement < 0) {
    escapement = 0;
    g = stop.position - a;
  }
  // A tab that starts the line stays even if its text is too long, for breaking before it would
  // gain nothing.
  if (a + escapement + h > int64_t(lineLeft) + avail_ && (st_.content > 0 || st_.optSpaces > 0)) {
    Choose();
    return true;
  }
  r.width = static_cast<int32_t>(escapement);
  st_.index++;
  // The content now reaches from the indent to the end of the tab and includes the spaces before
  // it, which is why the space sums restart at 0.
  st_.content = static_cast<int32_t>(stop.position - indent_ - line_.origin.x - g);
  // Spaces before a tab are never stretched.
  st_.minSpaces = st_.optSpaces = st_.maxSpaces = 0;
  st_.pendMin = st_.pendOpt = st_.pendMax = 0;
  st_.spaces = st_.pendingSpaces = 0;
  st_.newWord = false;
  return false;
}

int32_t Breaker::Run() {
  // The two buffers are kept between calls to save allocations. They are swapped into the breaker
  // for the run and back at the end; if the run throws, the static ones are simply left empty.
  static std::vector<BreakState> candidates;
  static std::vector<RunInfo> runs;
  candidates.clear();
  runs.clear();
  cands_.swap(candidates);
  runs_.swap(runs);
  lastRun_ = -1;
  cands_.reserve(kMaxCandidates);

  st_ = BreakState();
  st_.index = line_.startIndex;
  int32_t measure = line_.measure;
  unlimited_ = measure >= kUnlimitedMeasure;
  if (measure < 0) measure = 480;
  align_ = P_.paln & 0xF;
  if (line_.growsAlongLine) align_ = 1;
  line_.alignFlags = static_cast<uint32_t>(P_.paln);
  justify_ = align_ == 3 && !unlimited_;

  // Must come before the indent is worked out: it can make the drop cap active, which moves the
  // left edge, and it steps the index over the first character.
  if (line_.startIndex == 0) SetUpDropCap();
  indent_ = 0;
  if (dropCap_.active && line_.startIndex > 0) {
    // Later lines stay indented beside the drop cap until one starts below its lower edge or in
    // another column.
    if (line_.origin.y > dropCap_.lowerEdge || dropCap_.column != line_.column)
      dropCap_.active = false;
  }
  if (dropCap_.active) indent_ += dropCap_.textEdge - line_.origin.x;
  // The paragraph indent applies to the first plnm lines of left and justified text and adds to
  // that of the drop cap.
  if ((align_ & 1) && line_.lineIndex < P_.plnm) indent_ += P_.pind;
  avail_ = unlimited_ ? measure : measure - indent_ - P_.lrbi;
  zone_ = P_.prgz;
  // A zone wider than the line would accept nearly every break; with 300 available and a zone of
  // 400 it becomes 150.
  if (avail_ < zone_) zone_ = avail_ / 2;
  // hyphLines_ counts the hyphenated lines directly before this one, since Finish sets it to 0
  // after a line without a hyphen.
  hyphAllowed_ = P_.hyph != 0 && hyphLines_ < P_.hmxl;

  Record(eWordBreak);  // the empty line
  bool going = true;
  while (going) {
    scAssert(st_.index <= size_, "count >= 0", kPath, 120);
    CharRecord& r = recs_[st_.index];
    // Marks of an earlier layout must go before new ones are set. Discretionary hyphens have a bit
    // of their own and are read again later.
    r.word0 &= ~(CharRecord::kHyphMask | CharRecord::kLineEnd);
    const uint16_t code = r.character();
    const RunInfo& run = RunFor(st_.index);
    switch (code) {
      case scEndOfPara: {
        Record(eEndOfPara);
        Choose();
        going = false;
        break;
      }
      // Spaces wait in the pending sums until another word starts. A break before that word thus
      // leaves them out of the width, though they still belong to this line.
      case scSpace: {
        if (!st_.newWord && st_.chars > 0) {
          st_.words++;
          st_.newWord = true;
        }
        st_.pendMin += run.record.mwsm;
        st_.pendOpt += run.record.mwso;
        st_.pendMax += run.record.mwsx;
        r.width = run.record.mwso;
        st_.spaces++;
        st_.pendingSpaces++;
        st_.index++;
        break;
      }
      case scTabSpace: {
        going = !Tab(r);
        break;
      }
      case scHardReturn:
      case scVertTab: {
        r.width = 0;
        // Stepping on before Record puts the control character at the end of this line, so the
        // next line starts after it.
        st_.index++;
        Record(code == scHardReturn ? eLineBreak : eColumnBreak);
        Choose();
        going = false;
        break;
      }
      // This character takes the whole available width. If something is already on the line, the
      // break comes before it; otherwise it fills the line and ends it, unless the paragraph ends
      // there as well.
      case 15: {
        if (st_.content > 0 || st_.optSpaces > 0) {
          Record(eWordBreak);
          Choose();
          going = false;
          break;
        }
        r.width = avail_;
        st_.content = Saturated(int64_t(st_.content) + avail_);
        st_.chars++;
        st_.index++;
        if (recs_[st_.index].character() != scEndOfPara) {
          Record(eLineBreak);
          Choose();
          going = false;
        }
        break;
      }
      default: {
        // The text of a field comes from the host and may change, so its width is measured anew on
        // each pass. A field without text is 0 wide.
        if (code == scField) {
          std::u16string text;
          int32_t total = 0;
          if (HostFieldText(line_.column ? line_.column->fHostContext : nullptr, r.fieldId(), text)) {
            scCachedStyle& style = scCachedStyle::GetCachedStyle(run.spec);
            for (char16_t c : text) total += style.GetCharWidth(c);
          }
          r.width = total;
        }
        // A break is possible before the first character after spaces, and before any character
        // from 256 on, which needs no space.
        if (st_.newWord || code >= 256) {
          if (st_.index > line_.startIndex) Record(eWordBreak);
          // Overflow is noticed here, one word late: with 1000 available and content at 1100 after
          // a long word, the next word start finds -100 left and stops. The candidate just
          // recorded is then the overflowing one that the choice and hyphenation need.
          if (avail_ - st_.content < st_.minSpaces + st_.pendMin && st_.index > line_.startIndex) {
            Choose();
            going = false;
            break;
          }
          st_.minSpaces += st_.pendMin;
          st_.optSpaces += st_.pendOpt;
          st_.maxSpaces += st_.pendMax;
          st_.pendMin = st_.pendOpt = st_.pendMax = 0;
          st_.pendingSpaces = 0;
          st_.newWord = false;
        }
        st_.content = Saturated(int64_t(st_.content) + r.width);
        st_.chars++;
        st_.index++;
        if (code == '-') Record(eHardHyphenBreak);
        break;
      }
    }
  }
  Finish();
  int32_t kind = line_.kind;
  cands_.swap(candidates);
  runs_.swap(runs);
  return kind;
}

void Breaker::Choose() {
  if (justify_)
    ChooseJustified();
  else
    ChooseRagged();
  // At least one character goes on each line that has any.
  if (st_.index == line_.startIndex && recs_[st_.index].character() != scEndOfPara) {
    // A line without characters would make the next line start at the same place again. The first
    // candidate that gets forward is taken, even if it is too wide, and without one a single
    // character is split off.
    bool taken = false;
    for (const BreakState& c : cands_)
      if (c.index > line_.startIndex) {
        st_ = c;
        taken = true;
        break;
      }
    if (!taken) {
      st_.content = Saturated(int64_t(st_.content) + recs_[st_.index].width);
      st_.chars++;
      st_.index++;
      st_.kind = eHyphenBreak;
    }
  }
  line_.kind = st_.kind;
}

// Tries the breaks in order of preference: a plain break within the zone, then hyphenation between
// the last fitting and the least overflowing break, then the last candidate that fits. Where pdgz
// is set, a break whose width differs enough from the previous line goes first.
void Breaker::ChooseRagged() {
  const int32_t n = static_cast<int32_t>(cands_.size());
  auto plain = [](const BreakState& c) { return c.kind != eHyphenBreak && c.kind != eHardHyphenBreak; };
  if (zone_ != 0) {
    for (int32_t i = n - 1; i >= 0; --i) {
      const BreakState& c = cands_[static_cast<size_t>(i)];
      if (!plain(c)) continue;
      int32_t w = Width(c);
      // With 1000 available and a zone of 100, a width from 900 to 1000 is good enough and the
      // line is not hyphenated.
      if (w >= avail_ - zone_ && w <= avail_ && (P_.pdgz == 0 || std::abs(w - line_.prevWidth) > P_.pdgz)) {
        st_ = c;
        return;
      }
    }
  }
  int32_t fit = -1, over = -1;
  for (int32_t i = n - 1; i >= 0; --i) {
    const BreakState& c = cands_[static_cast<size_t>(i)];
    if (!plain(c)) continue;
    int32_t w = Width(c);
    if (w > avail_) {
      if (over < 0 || w - avail_ < Width(cands_[static_cast<size_t>(over)]) - avail_) over = i;
    } else if (fit < 0) {
      fit = i;
    }
  }
  // With fit equal to over, TryHyphenation returns at once, as there is no text between the two
  // breaks.
  if (fit < 0) fit = over;
  if (fit >= 0 && over >= 0) TryHyphenation(fit, over);
  // Counted again because TryHyphenation may have added candidates. They lie behind the plain
  // ones, so the backward searches below meet them first.
  const int32_t m = static_cast<int32_t>(cands_.size());
  if (P_.pdgz != 0)
    for (int32_t i = m - 1; i >= 0; --i) {
      const BreakState& c = cands_[static_cast<size_t>(i)];
      if (Width(c) <= avail_ && std::abs(Width(c) - line_.prevWidth) > P_.pdgz) {
        st_ = c;
        return;
      }
    }
  for (int32_t i = m - 1; i >= 0; --i)
    if (Width(cands_[static_cast<size_t>(i)]) <= avail_) {
      st_ = cands_[static_cast<size_t>(i)];
      return;
    }
  st_ = cands_.back();
}

// First looks for a plain break whose spaces can fill the line within their limits and need the
// least change. Failing that, it hyphenates around the right margin and takes the last candidate
// that fits with its spaces at the minimum.
void Breaker::ChooseJustified() {
  const int32_t n = static_cast<int32_t>(cands_.size());
  auto plain = [](const BreakState& c) { return c.kind != eHyphenBreak && c.kind != eHardHyphenBreak; };
  int32_t best = -1, over = -1;
  int64_t bestD = INT64_MAX;
  for (int32_t i = n - 1; i >= 0; --i) {
    const BreakState& c = cands_[static_cast<size_t>(i)];
    // s is the room left for spaces and d the change from their optimum: with 1000 available,
    // content 800 and optimum spaces 180, s is 200 and d is 20.
    int64_t s = int64_t(avail_) - c.content - c.hyphenWidth;
    int64_t d = s - c.optSpaces;
    if (d < 1 && plain(c)) over = i;
    int64_t ad = d < 0 ? -d : d;
    if (plain(c) && c.minSpaces <= s && s <= c.maxSpaces && ad < bestD) {
      best = i;
      bestD = ad;
    } else if (best >= 0 && ad > bestD) {
      // Going back from the end, the distance first falls and then grows, so once it exceeds the
      // best one the earlier breaks are no better.
      break;
    }
  }
  if (best >= 0) {
    st_ = cands_[static_cast<size_t>(best)];
    return;
  }
  int32_t from = over >= 0 ? over : n - 1;
  int32_t fit = -1;
  for (int32_t i = from; i >= 0; --i) {
    const BreakState& c = cands_[static_cast<size_t>(i)];
    if (plain(c) && Width(c) < avail_) {
      fit = i;
      break;
    }
  }
  if (fit < 0) fit = 0;
  if (over >= 0) TryHyphenation(fit, over);
  for (int32_t i = static_cast<int32_t>(cands_.size()) - 1; i >= 0; --i)
    if (cands_[static_cast<size_t>(i)].Minimal() < avail_ || cands_[static_cast<size_t>(i)].kind == eEndOfPara) {
      const BreakState& c = cands_[static_cast<size_t>(i)];
      if (c.Minimal() <= avail_) {
        st_ = c;
        return;
      }
    }
  st_ = cands_.back();
}

// Adds breaks inside the word that crosses the margin, between the candidates numbered fit and
// over. If that yields nothing on a line holding just this word, it splits the word between
// characters. The choice itself is left to the caller.
void Breaker::TryHyphenation(int32_t fit, int32_t over) {
  if (fit == over) return;
  // Both candidates are copied, since adding and erasing below moves the entries of the list.
  const BreakState overflow = cands_[static_cast<size_t>(over)];
  if (!Overflows(overflow)) return;
  const BreakState fitting = cands_[static_cast<size_t>(fit)];
  bool found = false, firstOverflows = false;
  auto widthOf = [this](const BreakState& s) { return justify_ ? s.Minimal() : s.Natural(); };

  if (hyphAllowed_) {
    // The word after the fitting break: its letters, lower-cased.
    int32_t k = fitting.index;
    while (k < overflow.index && !(scCharClass(recs_[k].character()) & scLetter)) ++k;
    const int32_t wordStart = k;
    char16_t word[64];
    int32_t positions[64];  // character index of each letter
    int32_t length = 0;
    bool hardHyphen = false, discretionary = false, hasLower = false, hasUpper = false;
    // Reads on past the overflowing break to the end of the word, as the host needs the whole
    // word. Fixed spaces are skipped, which is why positions keeps the character index of each
    // letter; 63 letters are the limit.
    for (; k < size_ && length < 63; ++k) {
      uint16_t c = recs_[k].character();
      if (c == scFixAbsSpace || c == scFixRelSpace) continue;
      if (c == '-') hardHyphen = true;
      if (!(scCharClass(c) & scLetter)) break;
      if (scCharClass(c) & scLowerCase) hasLower = true;
      if (scCharClass(c) & scUpperCase) hasUpper = true;
      if (recs_[k].has(CharRecord::kDiscHyphen)) discretionary = true;
      positions[length] = k;
      word[length++] = static_cast<char16_t>(scToLower(c));
    }
    word[length] = 0;
    uint16_t quality[64] = {};
    // Words with a hard hyphen, with fewer than hmin letters, without lower case unless hacr is
    // set, or with capitals unless hcap is set are not hyphenated.
    bool refused = hardHyphen || length < P_.hmin || (!hasLower && !P_.hacr) || (hasUpper && !P_.hcap) ||
                   wordStart >= overflow.index;
    if (!refused) {
      // Discretionary hyphens in the word replace the host's points. In both cases hpre letters
      // must stay before the break and hpos after it: with 8 letters, hpre 2 and hpos 3, breaks
      // are allowed after letters 2 to 5.
      if (discretionary) {
        for (int32_t i = 0; i < length; ++i)
          if (recs_[positions[i]].has(CharRecord::kDiscHyphen) && i >= P_.hpre - 1 && i < length - P_.hpos)
            quality[i] = 1;
      } else if (HostHyphenateWord(word, length, quality) != 0) {
        for (int32_t i = 0; i < length; ++i)
          if (!(i >= P_.hpre - 1 && i < length - P_.hpos)) quality[i] = 0;
      } else {
        for (int32_t i = 0; i < length; ++i) quality[i] = 0;
      }
      // Walk forward from the fitting break to each point.
      BreakState walk = fitting;
      int32_t letter = 0;
      for (int32_t i = fitting.index; i < overflow.index && letter < length; ++i) {
        CharRecord& r = recs_[i];
        uint16_t c = r.character();
        if (c == scSpace) {
          walk.optSpaces += walk.pendOpt;
          walk.minSpaces += walk.pendMin;
          walk.maxSpaces += walk.pendMax;
          walk.pendOpt = walk.pendMin = walk.pendMax = 0;
        }
        if (c != scSpace) {
          walk.minSpaces += walk.pendMin;
          walk.optSpaces += walk.pendOpt;
          walk.maxSpaces += walk.pendMax;
          walk.pendMin = walk.pendOpt = walk.pendMax = 0;
          walk.pendingSpaces = 0;
          walk.content = Saturated(int64_t(walk.content) + r.width);
          walk.chars++;
        }
        walk.index = i + 1;
        if (i != positions[letter]) continue;
        int32_t q = quality[letter] & 63;
        ++letter;
        int32_t mark = q == 1 ? (discretionary ? 1 : 2) : q == 2 ? 2 : q == 3 ? 3 : 0;
        if (mark == 0) continue;
        BreakState c3 = walk;
        c3.kind = eHyphenBreak;
        c3.hyphenWidth = RunFor(i).hyphenWidth;
        // The mark goes into the character before the break. One with a discretionary hyphen is
        // marked already.
        if (!r.has(CharRecord::kDiscHyphen)) r.word0 = (r.word0 & ~CharRecord::kHyphMask) | (uint32_t(mark) << 18);
        if (cands_.size() == kMaxCandidates) cands_.erase(cands_.begin());
        cands_.push_back(c3);
        if (!found && widthOf(c3) > avail_) firstOverflows = true;
        found = true;
        // Later points are wider still. The first one that is too wide has been added too, but the
        // choice passes over it while something fits.
        if (widthOf(c3) > avail_) break;
      }
    }
  }
  bool forced = false;
  bool hardHyphenFits = false;
  for (const BreakState& c : cands_) hardHyphenFits |= c.kind == eHardHyphenBreak && widthOf(c) <= avail_;
  if (!hardHyphenFits && (!found || firstOverflows || !hyphAllowed_) && fit == 0 && fitting.index == line_.startIndex + (dropCap_.active && line_.startIndex == 0 ? 1 : 0) &&
      fitting.content == 0) {
    // The word alone is wider than the line: break it between characters.
    BreakState walk = fitting;
    // With 1000 available, characters of 300 and a hyphen of 80, the widths are 380, 680, 980 and
    // 1280, so three characters stay. If even the first is too wide, nothing is added and Choose
    // has to split one off.
    for (int32_t i = fitting.index; i < overflow.index; ++i) {
      CharRecord& r = recs_[i];
      walk.content = Saturated(int64_t(walk.content) + r.width);
      walk.chars++;
      walk.index = i + 1;
      BreakState c3 = walk;
      c3.kind = eHyphenBreak;
      c3.hyphenWidth = RunFor(i).hyphenWidth;
      if (widthOf(c3) > avail_) break;
      if (P_.hlan != 0) r.word0 = (r.word0 & ~CharRecord::kHyphMask) | (3u << 18);
      if (cands_.size() == kMaxCandidates) cands_.erase(cands_.begin());
      cands_.push_back(c3);
      forced = true;
    }
  }
  if (found || forced) {
    if (cands_.size() == kMaxCandidates) cands_.erase(cands_.begin());
    // The overflowing break is added again so that it is the last candidate, which the callers
    // take when nothing fits.
    cands_.push_back(overflow);
  }
}

// Order matters: the hyphen's width and the alignment must be settled before Align, and Align
// before the ink box, which uses the width and origin it sets.
void Breaker::Finish() {
  const int32_t start = line_.startIndex;
  const int32_t end = st_.index;
  line_.count = end - start;
  // Hyphenation marks past the chosen break belong to no line.
  for (int32_t i = end; i < size_; ++i) recs_[i].word0 &= ~CharRecord::kHyphMask;
  bool hyphen = st_.kind == eHyphenBreak;
  line_.endsWithHyphen = hyphen;
  if (hyphen) {
    hyphLines_++;
    // The last character was kerned against one that now starts the next line, so its plain width
    // counts instead.
    if (end > start && recs_[end - 1].has(CharRecord::kKernCorrection)) {
      const RunInfo& run = RunFor(end - 1);
      int32_t nominal = scCachedStyle::GetCachedStyle(run.spec).GetCharWidth(recs_[end - 1].character());
      st_.content = Saturated(int64_t(st_.content) + nominal - recs_[end - 1].width);
    }
    // A forced break has no mark yet, and the mark is what shows the hyphen in the records.
    if (end > start && !recs_[end - 1].has(CharRecord::kHyphMask) && !recs_[end - 1].has(CharRecord::kDiscHyphen))
      recs_[end - 1].word0 |= 3u << 18;
  } else {
    hyphLines_ = 0;
    st_.hyphenWidth = 0;
    if (end > start) {
      uint16_t last = recs_[end - 1].character();
      // A quad character at the end of the line overrules the paragraph's alignment for this line;
      // scQuadCenter gives 0, centred.
      if (last >= scQuadCenter && last <= scQuadJustify) align_ = last - scQuadCenter;
    }
  }
  // The single character split off by Choose comes without a hyphen width, so it is filled in from
  // its run.
  if (hyphen && st_.hyphenWidth == 0 && end > start) st_.hyphenWidth = RunFor(end - 1).hyphenWidth;
  Align();
  if (end > start) recs_[end - 1].set(CharRecord::kLineEnd, true);

  // Lead spec: the run with the largest leading on the line.
  const RunInfo& first = RunFor(start);
  line_.leadSpec = first.spec;
  line_.lineSpacing = line_.startSpacing;
  int32_t largest = line_.startSpacing.Leading();
  scRect ink;
  const int32_t right = line_.origin.x + std::max(line_.width, 1);
  // Steps from run to run, not by character. An empty line still goes round once, which gives it
  // the ink height of its run.
  for (int32_t i = start; i <= std::max(start, end - 1);) {
    const RunInfo& run = RunFor(i);
    if (run.spacing.Leading() > largest) {
      largest = run.spacing.Leading();
      line_.leadSpec = run.spec;
      line_.lineSpacing = run.spacing;
    }
    ink.Union(scRect(line_.origin.x, line_.origin.y + run.ink.top, right, line_.origin.y + run.ink.bottom));
    if (run.end <= i || run.end >= end) break;
    i = run.end;
  }
  if (start == 0 && dropCap_.present) ink.Union(dropCap_.box);
  line_.inkExtents = ink;
}

void Breaker::Align() {
  // Letter space after the last character is not seen, so it is given back to the line. With 1000
  // available, a width of 800 and a letter space of 10, a right-aligned line moves by 210 and a
  // centred one by 105. Before a hyphen the space is needed.
  const int32_t letterSpaceEnd = line_.endsWithHyphen ? 0 : RunFor(line_.startIndex).record.mlso;
  const int32_t natural = st_.Natural();
  int32_t offset = indent_;
  line_.letterSpace = 0;
  line_.width = natural;
  int32_t align = align_;
  // The last line of a justified paragraph is set left unless bit 0x10 asks otherwise. A line
  // ended by a hard return or column break stays justified.
  if (align == 3 && (unlimited_ || (st_.kind == eEndOfPara && !(P_.paln & 0x10)) || st_.kind == eLineBreak ||
                     st_.kind == eColumnBreak))
    align = st_.kind == eEndOfPara || unlimited_ ? 1 : align;
  switch (align) {
    case 0:
      offset = indent_ + stRound((avail_ + letterSpaceEnd - natural) / 2.0);
      break;
    case 2:
      offset = indent_ + avail_ - natural + letterSpaceEnd;
      break;
    case 3: {
      const stSpecRecord& R = RunFor(line_.startIndex).record;
      int64_t r = int64_t(avail_) - st_.content - st_.hyphenWidth + letterSpaceEnd;
      // Spaces after the last word hang past the margin and take no share of the room.
      int32_t spaces = st_.spaces - st_.pendingSpaces;
      int32_t chars = st_.chars;
      int32_t wordSpace = R.mwso, letterSpace = 0;
      auto spread = [&](int64_t room, int32_t divisor) -> int32_t {
        return divisor > 0 ? stRound(static_cast<double>(room) / divisor) : static_cast<int32_t>(room);
      };
      if (spaces > 0) {
        // Word spaces take the room first and letters get what exceeds their limits. With r =
        // 1200, 4 spaces, a maximum of 200 and 25 letter gaps, w is 300, so the letters take (1200
        // - 800) / 25 = 16. If mlsx is 12, they take 12 and the spaces become (1200 - 300) / 4 =
        // 225, beyond their maximum.
        int32_t w = stRound(static_cast<double>(r) / spaces);
        int32_t g = chars - spaces - (line_.endsWithHyphen ? 0 : 1);
        // The text is too wide even without spaces: they shrink to 0 and the letters move together
        // to make up the rest.
        if (w < 0) {
          wordSpace = 0;
          letterSpace = spread(r, line_.endsWithHyphen ? chars : chars - 1);
        } else if (w > R.mwsx || w < R.mwsm) {
          const bool wide = w > R.mwsx;
          const int32_t limitSum = wide ? st_.maxSpaces : st_.minSpaces;
          letterSpace = spread(r - limitSum, g);
          if (letterSpace < R.mlsm || letterSpace > R.mlsx) {
            letterSpace = std::clamp(letterSpace, R.mlsm, R.mlsx);
            wordSpace = stRound(static_cast<double>(r - int64_t(letterSpace) * std::max(g, 0)) / spaces);
          } else {
            wordSpace = wide ? R.mwsx : R.mwsm;
          }
        } else {
          wordSpace = w;
        }
        // Stops after the stretched spaces, so those at the end of the line keep the width Run
        // gave them.
        int32_t left = spaces;
        for (int32_t i = line_.startIndex; i < st_.index && left > 0; ++i)
          if (recs_[i].character() == scSpace) {
            recs_[i].width = wordSpace;
            --left;
          }
      } else {
        // Without spaces the letters take the whole room, with no limit applied.
        letterSpace = spread(r, line_.endsWithHyphen ? chars : chars - 1);
      }
      line_.letterSpace = letterSpace;
      line_.width = avail_;
      break;
    }
    default:
      break;
  }
  line_.origin.x += offset;
}
}  // namespace

// Breaks one line and returns the kind of break. records must hold the end-of-paragraph character
// at the index of the content size, for that is what stops the walk.
int32_t BRKLineBreak(scContUnit* para, CharRecord* records, scLineData& line, int16_t& hyphenatedLines,
                     scDropCap& dropCap) {
  Breaker breaker(para, records, line, hyphenatedLines, dropCap);
  return breaker.Run();
}
