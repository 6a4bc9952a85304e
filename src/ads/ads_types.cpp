/*
 * Gives each advert network a fixed name, as used in log lines.
 */
#include "ads/ads_types.h"

const char* AdsPlatformName(AdsPlatform platform) {
  switch (platform) {
    case AdsPlatform::None:
      return "None";
    case AdsPlatform::Google:
      return "Google";
    case AdsPlatform::FaceBook:
      return "FaceBook";
    case AdsPlatform::IronSource:
      return "IronSource";
    case AdsPlatform::Vendor:
      return "Vendor";
    case AdsPlatform::Pangle:
      return "Pangle";
    case AdsPlatform::Applovin:
      return "Applovin";
  }
  // Reached by a number cast to AdsPlatform that matches no enumerator, such as 7.
  return "?";
}
