/*
 * Turns a feed number into a placement by looking up a row of a constant table. PlaceForFeed first
 * gives a sideways envelope its turned size, then aligns or cuts it, and last settles the angle.
 * The order matters because the free space on the paper is measured from the turned size. The
 * results go back through the reference parameters, and nothing is kept between calls.
 */
#include "EnvelopeFeed.h"

namespace envelope {
namespace {

enum EPlace : uint8_t { kStart, kCentre, kEnd, kTemplate };

struct RFeed {
  bool turned;
  EPlace across, down;
  int32_t code;
};

// The row index is the feed number, so rows can't be reordered. The two template rows, 6 and 20,
// must stay in step with IsTemplateFeed.
constexpr RFeed kFeeds[kFeedPositionCount] = {
    {false, kStart, kStart, 5},  {false, kStart, kCentre, 9}, {false, kStart, kEnd, 7},
    {true, kStart, kStart, 5},   {true, kStart, kCentre, 9},  {true, kStart, kEnd, 7},
    {true, kTemplate, kTemplate, 4}, {false, kCentre, kStart, 9}, {false, kEnd, kStart, 8},
    {false, kEnd, kCentre, 10},  {false, kEnd, kEnd, 6},      {true, kEnd, kStart, 8},
    {true, kEnd, kCentre, 10},   {true, kEnd, kEnd, 6},       {false, kStart, kStart, 5},
    {false, kStart, kCentre, 9}, {false, kStart, kEnd, 7},    {true, kStart, kStart, 5},
    {true, kStart, kCentre, 9},  {true, kStart, kEnd, 7},     {true, kTemplate, kTemplate, 4},
    {false, kEnd, kStart, 8},    {false, kEnd, kStart, 8},    {false, kEnd, kCentre, 10},
    {false, kEnd, kEnd, 6},      {true, kEnd, kStart, 8},     {true, kEnd, kCentre, 10},
    {true, kEnd, kEnd, 6},
};

// Truncates towards zero, as the centring needs.
int32_t Move(EPlace place, int32_t freeSpace) {
  switch (place) {
    case kCentre:
      return freeSpace / 2;
    case kEnd:
      return freeSpace;
    default:
      return 0;
  }
}

bool TurnsBack(int32_t feed) { return (feed >= 14 && feed <= 20) || (feed >= 22 && feed <= 27); }

}  // namespace

bool IsTemplateFeed(int32_t feed) { return feed == 6 || feed == 20; }

void PlaceForFeed(int32_t feed, const RIntRect& paper, const RIntRect& templateArea, RIntRect& envelope,
                  float& angle, int32_t& code) {
  if (feed >= 0 && feed < kFeedPositionCount) {
    const RFeed& place = kFeeds[feed];
    if (place.turned) {
      // Replaces the angle passed in, while the half turns at the end add to it.
      angle = -90.0f;
      envelope = RIntRect(envelope.left, envelope.top, envelope.left + envelope.Height(),
                          envelope.top + envelope.Width());
    }
    if (place.across == kTemplate) {
      envelope.CenterInRect(templateArea);
      // The intersection trims whatever sticks out of the template area, so a larger envelope
      // shrinks to it.
      RIntRect cut;
      cut.IntersectRect(envelope, templateArea);
      envelope = cut;
    } else {
      envelope.Offset(RIntPoint(Move(place.across, paper.Width() - envelope.Width()),
                                Move(place.down, paper.Height() - envelope.Height())));
    }
    code = place.code;
  }
  // Feed 3 ends at -90 + 180 = 90, feed 17 at -90 + 180 - 180 = -90, and feed 20, which skips the
  // first half turn, at -270.
  if (!IsTemplateFeed(feed)) angle += 180.0f;
  if (TurnsBack(feed)) angle -= 180.0f;
}

}  // namespace envelope
