// The player's data-use answer and how it reaches the ad SDKs. No ad network
// is asked for an ad before the answer: the facade, the collapsible banner
// and the two partners wait for it. A "no" goes to every SDK as a no: the
// mediation SDK without user consent, the second network's requests as
// non-personalised, the partners in their no-consent mode.
#pragma once
#include "platform/ad_network_sdk.h"

// True once the store reports the consent step settled. Main thread.
bool AdConsentAnswered();
// True when the stored answer is yes; false before any answer.
bool AdConsentGiven();
// A second-network request that carries the answer: "npa" = "1" unless yes.
platform::AdRequest ConsentAdRequest();
// The facade's start and each partner's start: the stored answer to the
// mediation SDK and the partners, before they serve anything.
void TellSdksAdConsent();
// Settings popup: stores a new answer (settling the step if it was open)
// and passes it to every SDK; the facade reloads the second network's ads.
void ChangeAdConsent(bool given);
