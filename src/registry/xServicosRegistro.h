// Offers the registries' phonetic key and postal-code lookup to the registry rules of
// the main data module. Called once at start-up, after the main data module exists.
#pragma once

void LigaServicosRegistro();
