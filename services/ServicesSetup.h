#pragma once
// The registration of the ads, analytics and online services with the root: their manager
// builders (AdsMgr, ServerMgr), the root's calls into them, their component types, and the
// settings of the service stand-ins.

/// Registers everything above; called once per engine start by the game's type registration.
void RegisterServices();
