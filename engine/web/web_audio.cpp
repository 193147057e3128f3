// Web Audio device: a script node pulls Audio's mix on the page's thread, so
// the mix needs no lock. Browsers start audio only after a gesture; the
// context resumes on the first pointer press.
#include <emscripten.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/host/backend.h"

namespace eng {

namespace {

class WebAudioDevice;
WebAudioDevice* g_open = nullptr;  // the one device the page's node pulls from

constexpr int kFrames = 1024;  // ~23 ms a pull

EM_JS(int, fc_audio_open, (int sampleRate, int frames, float* buffer), {
  var Ctx = globalThis.AudioContext || globalThis.webkitAudioContext;
  if (!Ctx) return 0;
  try {
    var ctx = new Ctx({sampleRate : sampleRate});
    var node = ctx.createScriptProcessor(frames, 0, 1);
    node.onaudioprocess = function(e) {
      var out = e.outputBuffer.getChannelData(0);
      _fc_audio_pull(out.length);
      out.set(HEAPF32.subarray(buffer >> 2, (buffer >> 2) + out.length));
    };
    node.connect(ctx.destination);
    var resume = function() {
      if (ctx.state == "suspended") ctx.resume();
    };
    [ "pointerdown", "touchstart", "keydown" ].forEach(
        function(t) { document.addEventListener(t, resume, {capture : true}); });
    Module.fcAudio = {ctx : ctx, node : node, resume : resume};
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, fc_audio_close, (), {
  var a = Module.fcAudio;
  if (!a) return;
  a.node.disconnect();
  a.ctx.close();
  [ "pointerdown", "touchstart", "keydown" ].forEach(
      function(t) { document.removeEventListener(t, a.resume, {capture : true}); });
  Module.fcAudio = null;
});

EM_JS(void, fc_audio_pause, (int paused), {
  var a = Module.fcAudio;
  if (a) paused ? a.ctx.suspend() : a.ctx.resume();
});

class WebAudioDevice final : public audio::AudioDevice {
 public:
  ~WebAudioDevice() override { Close(); }

  bool Open(Pull pull) override {
    if (g_open) return false;
    pull_ = std::move(pull);
    buffer_.assign(kFrames, 0.f);
    if (!fc_audio_open(AudioClip::kSampleRate, kFrames, buffer_.data())) {
      LogWarning("audio", "no Web Audio in this browser; sounds will be silent");
      return false;
    }
    g_open = this;
    LogInfo("audio", "Web Audio open ({} Hz)", AudioClip::kSampleRate);
    return true;
  }

  void Close() override {
    if (g_open != this) return;
    fc_audio_close();
    g_open = nullptr;
  }

  void SetPaused(bool paused) override {
    if (g_open == this) fc_audio_pause(paused ? 1 : 0);
  }
  // One thread: the node's pull never runs during a change to the mix.
  void Lock() override {}
  void Unlock() override {}
  const char* name() const override { return "webaudio"; }

  void Fill(int n) {
    if (n > int(buffer_.size())) n = int(buffer_.size());
    pull_(buffer_.data(), size_t(n));
  }

 private:
  Pull pull_;
  std::vector<float> buffer_;
};

}  // namespace

std::unique_ptr<audio::AudioDevice> backend::MakeAudioDevice() {
  return std::make_unique<WebAudioDevice>();
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void fc_audio_pull(int n) {
  if (eng::g_open) eng::g_open->Fill(n);
}
