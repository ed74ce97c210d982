// The installation switches that name one company by its CNPJ: the parameter holds the
// CNPJ of the installation that behaves so, and empty or "N" names none.
#pragma once

// True when the parameter `chave` holds the current company's CNPJ (the data module's
// company record; closed or empty: no company, so false).
bool EInstalacaoDoCNPJ(const char* chave);
