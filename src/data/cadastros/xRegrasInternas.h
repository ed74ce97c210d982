// The installers of each rule set of this library, called by LigaRegrasCadastros.
#pragma once

#include <functional>

#include "platform/db/Field.h"

class TDados;

// Adds a check to a field, after the one it may already have.
inline void EncadeiaValidacao(db::Field& campo, std::function<void(db::Field&)> depois)
{
    if (!campo.onValidate) {
        campo.onValidate = std::move(depois);
        return;
    }
    campo.onValidate = [antes = std::move(campo.onValidate), depois = std::move(depois)](db::Field& f) {
        antes(f);
        depois(f);
    };
}

void LigaRegrasPaciente(TDados& dados);
void LigaCamposPaciente(TDados& dados);
void LigaRegrasProfissional(TDados& dados);
void LigaRegrasUsuarioEmpresa(TDados& dados);
void LigaRegrasDetalhesAtendimento(TDados& dados);
void LigaRegrasTabelasPreco(TDados& dados);
