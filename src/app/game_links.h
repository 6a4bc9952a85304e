#pragma once

// Fills in the hooks through which the lower layers reach the upper ones: the screens' calls to the
// start-up root and the level controller, and what the driver asks of the level in play. Each hook looks its
// target up when it is called, so it holds nothing that a scene load could leave dangling.
void ConnectLayers();
// Empties every hook again, for a game that is taken down.
void DisconnectLayers();
