#pragma once
// The server solver writes the section decks of a dynamic-rating event as
// the dynamic-rating editions do, whatever its own program folder holds:
// while the override is on, the edition reads as the event-driven
// dynamic-rating edition.

namespace velcor::core {

void SetDynamicRatingEditionOverride(bool on);

// On for the life of the object, as it was afterwards.
class DynamicRatingEditionScope {
 public:
  DynamicRatingEditionScope() { SetDynamicRatingEditionOverride(true); }
  ~DynamicRatingEditionScope() { SetDynamicRatingEditionOverride(false); }
  DynamicRatingEditionScope(const DynamicRatingEditionScope&) = delete;
  DynamicRatingEditionScope& operator=(const DynamicRatingEditionScope&) = delete;
};

}  // namespace velcor::core
