// What the ad SDKs put in the game's own scene. A phone's SDKs draw their
// views natively; the desktop backend draws its stand-ins' ads with the
// engine. Scene builders call these; the backend linked in defines them, as
// it defines each SDK's Get().
#pragma once

namespace platform {

// Banners, the MREC, full-screen ads and the audio icon over every game
// canvas: made once for the current engine, kept across scene loads.
void EnsureAdOverlay();
// The in-game partner's billboards on the play field; the play scene calls
// this once while building.
void BuildAdBillboards();

}  // namespace platform
