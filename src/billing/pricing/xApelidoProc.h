// How a procedure code is printed or sent: the code the plan in Dados.Convenio uses for
// it (its alias, the SUS group in front of a SUS code, the specialty's consultation
// code), and the TUSS code or name of a code for a plan.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <map>
#include <utility>
#include <vector>

class TDados;

namespace conta {

QString ApelidoProc(TDados& dados, const QString& codigoamb);

// The same answers as ApelidoProc, with each plan's aliases read from the database once.
// A statement asks for the alias of every printed line; the aliases, SUS codes and
// specialty codes do not change while it prints, so the print holds one of these and
// drops it (or calls esquece) before the next print.
class ApelidosDoPlano {
public:
    QString ApelidoProc(TDados& dados, const QString& codigoamb);
    void esquece();

    // One alias row, in the order the plan prefers them.
    struct Apelido {
        QString inicio;
        QString fim;
        QVariant destino;
    };

private:
    const std::vector<Apelido>& doPlano(TDados& dados, int convenio);

    std::map<int, std::vector<Apelido>> planos_;
    std::map<std::pair<int, QString>, QString> sus_;
    std::map<std::pair<int, QString>, QVariant> especialidades_;
};

// Kind "N" gives the TUSS name, any other kind the TUSS code. Without a TUSS term, kind
// "C" gives the code itself and kind "N" the given description.
QString ApelidoProcTUSS(TDados& dados, const QString& codigoamb, const QString& TipoCodNome, int Convenio,
                        const QString& TabOrigem, const QDateTime& Data, const QString& Descricao);

}  // namespace conta
