// The platform backend: what a windowed run needs from the device side.
// CMake builds one backend folder (FC_BACKEND: engine/sdl/ on the desktop)
// and every windowed target links it; headless targets link none
// (MakeHeadlessHost in host.h needs no device). Another platform's folder
// sits beside engine/sdl/ and implements the same two functions:
//
//   MakeWindowHost()    the Host over a window with a GL context:
//     Start             init: window, context, engine/gl's renderer in the
//                       Render phase, the sound device through Audio::Start
//     PumpEvents        process events: pointer into eng::Input (bottom-left
//                       pixels), focus into Engine::Pause, resize into
//                       Application::SetScreen; false once closed
//     BeginFrame        begin frame: real seconds since the last, clamped
//     EndFrame          swap the frame, pace the loop
//     Resize            ask the window for a drawable size
//     SaveScreenshot    engine/gl's read-back of the shown frame
//     Shutdown          audio off, renderer, context and window gone
//   MakeAudioDevice()   the sound device (audio_device.h): Open starts it
//                       pulling Audio's mix, Close stops it
//
// GL entry points come straight from the system's GL library (engine/gl
// links OpenGL only), so a backend only has to make its context current.
#pragma once
#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/host/host.h"

namespace eng::backend {

std::unique_ptr<Host> MakeWindowHost();
std::unique_ptr<audio::AudioDevice> MakeAudioDevice();

}  // namespace eng::backend
