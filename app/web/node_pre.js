// The headless game in node: the game's own environment variables (the asset
// folder, the data home) reach it as they reach the desktop build; the asset
// folder defaults to the one beside this script.
var Module = typeof Module !== "undefined" ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  for (var name in process.env)
    if (/^(FC_|XDG_)/.test(name) || name === "HOME") ENV[name] = process.env[name];
  if (!ENV.FC_ASSET_DIR) ENV.FC_ASSET_DIR = require("path").join(__dirname, "..", "assets");
});
