// Attaches the rules of the registry, attendance-detail and price-table datasets to the
// shared datasets of the main data module, after the module's own handlers. Called once
// right after the module is created (the start-up and the tests).
#pragma once

class TDados;

void LigaRegrasCadastros(TDados& dados);
