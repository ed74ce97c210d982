// A set-up file's text loaded line by line as ws-implanta loads it: each result's text,
// the reading's refusals first.
#pragma once

#include <QDate>
#include <QStringList>

#include "core/xImplantacao.h"

inline QStringList CarregaImplantacao(db::Database& principal, db::Database* estoque, const QString& texto,
                                      const QDate& hoje = QDate(2027, 1, 5))
{
    const LeituraImplantacao l = LeArquivoImplantacao(texto);
    QStringList r;
    for (const auto& [numero, erro] : l.erros)
        r << QStringLiteral("linha %1: %2").arg(numero).arg(erro);
    for (const LinhaImplantacao& linha : l.linhas)
        for (const ResultadoImplantacao& x : ImplantaLinha(principal, estoque, linha, hoje))
            r << x.texto;
    return r;
}
