#pragma once

// Keys of the string table (assets/streaming/i18nAppStrings.bytes), grouped by the screen that shows them.
// A key that serves more than one place has one name, under its main screen; its comment lists the others.
// Pairs named ...Before and ...After are glued around a number, with nothing else between them.
namespace TextKey {

// Tips box: the title and OK caption of each kind.
constexpr int kNotEnoughStamina = 2029;    // Title of the stamina box; also its text when Play lacks stamina.
constexpr int kGetMore = 2083;             // OK of the stamina and diamond boxes.
constexpr int kUpdateTitle = 2081;         // Title of the update notice.
constexpr int kUpdateNow = 2082;           // OK of the update notice.
constexpr int kSomethingWentWrong = 2049;  // Title of error boxes and the net-error popup; wheel failures.
constexpr int kOk = 2008;                  // OK of the error box and the net-error popup.
constexpr int kNoVideo = 2064;             // Title of the no-video box; also its text after a failed advert.
constexpr int kStaminaFull = 2071;         // Title of the full-stamina box; also its text in the shop rows.
constexpr int kNotEnoughDiamonds = 2063;   // Title of the diamond box; also its text in the shop rows.
constexpr int kLeaveLevelTitle = 2121;     // Title of the leave-level box.
constexpr int kNotice = 2114;              // Title of a box of any other kind.
constexpr int kGotIt = 2115;               // OK of the no-video, full-stamina and plain boxes.

// Connection problems.
constexpr int kNetErrorRetry = 2009;    // A request did not get through, or its reply could not be read.
constexpr int kCheckInNetError = 2118;  // Text of the net-error popup when a check-in claim fails to send.

// Reward popups and the level-fail popup.
constexpr int kRewardTitle = 2070;       // Title of the coin reward popup.
constexpr int kFailTitle = 2106;         // Level-fail popup, first line.
constexpr int kFailWatchToRetry = 2107;  // Level-fail popup, second line.
constexpr int kFailNoThanks = 2108;      // Level-fail popup, the button back home.
constexpr int kFailContinue = 2109;      // Level-fail popup, the button that plays a video and retries.

// Home screen.
constexpr int kStarChest = 2113;  // Caption of the star chest.

// Account panel.
constexpr int kLinkAccountTitle = 2021;     // Header for a guest.
constexpr int kMyAccountTitle = 2080;       // Header while signed in.
constexpr int kName = 2048;                 // Before ":" and the player's name.
constexpr int kSignInFailed = 2058;         // Tips box after a failed sign-in.
constexpr int kPrivacyTitle = 2116;         // Header of the privacy view.
constexpr int kPrivacyText = 2117;          // Body of the privacy view.
constexpr int kDeleteAccount = 2055;        // Caption of the delete button; red header during the warnings.
constexpr int kDeleteWarning = 2051;        // First warning.
constexpr int kDeleteNext = 2050;           // Next button of the first warning, alone or in "{0}({1})s".
constexpr int kDeleteConfirmBefore = 2052;  // Final confirmation, before "【uid】".
constexpr int kDeleteConfirmAfter = 2053;   // Final confirmation, after "【uid】".
constexpr int kDeleteConfirmButton = 2054;  // Button that deletes the account.

// Lucky wheel.
constexpr int kLuckySpinTitle = 2103;   // Logo text of the wheel.
constexpr int kWheelPrizeAdded = 2129;  // Tips box when the server grants a prize that no slot shows.

// Shop frame and goods rows.
constexpr int kShopTitle = 2015;         // Title of the shop.
constexpr int kShopDiamondTitle = 2014;  // Heading of the diamond goods.
constexpr int kRemoveAds = 2012;         // Amount label of the ad-removal row.
constexpr int kSoldOut = 2028;           // Buy button of an advert good whose videos are all watched.
constexpr int kPaymentPending = 2034;    // Tips box after a purchase whose payment is still pending.

// Skin tab.
constexpr int kSkinUsing = 2119;   // Button of the skin in use.
constexpr int kSkinChoose = 2120;  // Button of a skin that can be chosen.

// Store purchases: texts handed to the shop's callbacks.
constexpr int kPurchaseDone = 2031;           // Verified and confirmed.
constexpr int kRestoreDone = 2032;            // A restored purchase verified.
constexpr int kPurchaseFailed = 2030;         // Verification refused, or a failure of another reason.
constexpr int kRestoreRefused = 2033;         // Verification of a restored purchase refused.
constexpr int kStoreNotReady = 2035;          // The store has not initialised.
constexpr int kPaymentStillPending = 2036;    // A deferred payment for the product is under ten minutes old.
constexpr int kProductNotListed = 2037;       // The store does not list the product or cannot sell it.
constexpr int kRestoreNotSupported = 2038;    // Restore asked for on a device that has none.
constexpr int kRestoreFailed = 2039;          // The store's restore failed.
constexpr int kPurchasingUnavailable = 2074;  // Store failure: purchasing unavailable.
constexpr int kExistingPurchasePending = 2075;  // Store failure: an earlier purchase is pending.
constexpr int kProductUnavailable = 2076;       // Store failure: product unavailable.
constexpr int kPurchaseCancelled = 2077;        // Store failure: cancelled by the player.
constexpr int kPaymentDeclined = 2078;          // Store failure: payment declined.
constexpr int kDuplicateTransaction = 2079;     // Store failure: duplicate transaction.

// Daily check-in.
constexpr int kCheckInTitle = 2112;      // Title of the calendar.
constexpr int kCheckInDayBefore = 2110;  // Day label, before the day number.
constexpr int kCheckInDayAfter = 2111;   // Day label, after the day number.

// Tasks.
constexpr int kTasksTitle = 2011;             // Title of the task panel.
constexpr int kTasksDaily = 2017;             // Daily page button.
constexpr int kTasksAchievements = 2018;      // Achievement page button.
constexpr int kTaskClaim = 2016;              // Claim button.
constexpr int kTaskClaimed = 2047;            // Claim button after the claim.
constexpr int kTaskLevelsTodayBefore = 2123;  // Task type 1: levels cleared today, before the count.
constexpr int kTaskLevelsTodayAfter = 2124;   // Task type 1, after the count.
constexpr int kTaskLevelsTotalBefore = 2125;  // Task type 2: levels cleared in all, before the count.
constexpr int kTaskLevelsTotalAfter = 2126;   // Task type 2, after the count.
constexpr int kTaskSpinsBefore = 2127;        // Task type 3: wheel spins, before the count.
constexpr int kTaskSpinsAfter = 2128;         // Task type 3, after the count.

// Settings panel.
constexpr int kSettingsTitle = 900;    // Title of the panel.
constexpr int kLanguage = 2068;        // Label of the language choice.
constexpr int kHome = 2024;            // Home button; also OK of the leave-level box.
constexpr int kLeaveLevelText = 2122;  // Text of the leave-level box.

// Localisation.
constexpr int kMissingListEntry = 14701;  // "{0}" is the sub-key that a list text does not hold.

}  // namespace TextKey
