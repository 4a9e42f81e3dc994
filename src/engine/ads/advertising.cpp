/*
 * Writes a log line in place of opening a rating page.
 */
#include "engine/ads/advertising.hpp"

#include "engine/core/log.hpp"

namespace engine {

void AdvertsOff::OpenRating() { log::Info("adverts: the store's rating page would open here"); }

}  // namespace engine
