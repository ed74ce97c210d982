// Installs what the lower libraries reach of the tools at start-up: the e-signature
// client of the signing desks, the triage web-service proxy, the registration of the
// web-service port types, the help window of the online help and the users' SQL reports
// of the main window's menu. Called once by the
// entry, after the main data module.
#pragma once

void LigaServicosFerramentas();
