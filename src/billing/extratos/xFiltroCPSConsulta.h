// The attendance filter's criteria turned into lines 2 and 3 of Dados.CPSPesquisa: every
// typed value a named parameter, never part of the text. The joined tables of the bill and
// procedure criteria are asked through EXISTS, so that an attendance is listed once however
// many of its periods or items match.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace extrato {

struct CriteriosFiltroCPS {
    bool todosConvenios = true;
    QString convenio;             // edConvenio1
    QString guia;                 // w_Guia
    QString fatura;               // EdFatura
    QString medico;               // edMedico (any text: the key is `medicoChave`)
    QVariant medicoChave;         // the key w_Medico holds
    bool atendimento = false;
    QDate atendimento1, atendimento2;
    bool porFatura = false;
    QDate fatura1, fatura2;
    bool saida = false;
    QDate saida1, saida2;
    bool tipo = false;
    QVariant tipoChave;           // w_TipoAtende
    bool situacao = false;
    int situacaoIndice = 0;       // 0 "Normal" ... 4 "Credenciado"
    bool somenteUsuario = false;
    int usuario = 0;              // Dados.VendedorCODIGO
    bool abertos = false, fechados = false;
    bool propria = false, semConferencia = false, semCID = false, semAutorizacao = false;
    bool especialidade = false;
    QVariant especialidadeChave;
    bool dayHospital = false;
    bool depto = false;
    QVariant deptoChave;
    bool semLancamento = false;
    QString procedimento1, procedimento2;   // the digits alone
    bool dezDigitos = false;
    bool porCPS = false;
    QString listaCPS;             // keys, comma separated
};

struct ConsultaFiltroCPS {
    QString erro;                 // the message when a typed number is not a whole number
    QString linha2, linha3;
    QVariantMap valores;          // parameter name -> value
};

ConsultaFiltroCPS MontaFiltroCPS(const CriteriosFiltroCPS& c);

}  // namespace extrato
