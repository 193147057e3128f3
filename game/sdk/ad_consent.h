// Whether the player has answered the data-consent prompt (yes or no). No
// ad network is asked for an ad before that: the facade, the collapsible
// banner and the two partners wait for it.
#pragma once

// True once the store reports the consent step settled. Main thread.
bool AdConsentAnswered();
