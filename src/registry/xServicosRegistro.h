// Offers the registries' phonetic key and postal-code lookup to the registry rules of
// the main data module, and the patient registry to the patient list. Called once at
// start-up, after the main data module exists.
#pragma once

void LigaServicosRegistro();
