// Installs what the lower libraries reach of the tools at start-up: the e-signature
// client of the signing desks, the triage web-service proxy, and the registration of
// the web-service port types. Called once by the entry, after the main data module.
#pragma once

void LigaServicosFerramentas();
