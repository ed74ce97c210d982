// What the portrait and the weekly prescription prints read beside their rows: the
// prescription with its attendance, patient, plan and prescriber, the bed at its time,
// and the company's report colours.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>

class TDados;

namespace db {
class DataSet;
}

struct CabecalhoRelPrescricao {
    bool achado = false;
    int prescricao = 0, codigocps = 0, codigopac = 0, tipoAtendimento = 0;
    QDateTime datahora;
    QDate admissao, nascimento;
    QVariant horainicio;
    QByteArray evolucao;
    QString repouso, isolamento;
    QString paciente, convenio, especialidade;
    QString medico, crm, ufcrm;   // MEDICOS.A_NOME, A_CREMEB, UFCREMEB
    QString leito;                // "<ward>,<bed>" of the bed at the prescription's time, or empty

    // Whole years at the admission; empty without a birth date.
    QString idade() const;
};

// The prescription `prescricao` read by key; the shared datasets stay where they are.
CabecalhoRelPrescricao LeCabecalhoRelPrescricao(TDados& dados, int prescricao);


// A user's name for the legends of the prescription prints ("" when unknown).
QString NomeUsuarioPrescricao(TDados& dados, int codigo);

// The printable rows of a prescription (procedure PRESCRICAO, parameter PRESCRICAO) on
// the main database; Abre reopens it for one prescription, Prescricao gives it back.
std::unique_ptr<db::DataSet> ItensRelPrescricao(TDados& dados);
void AbreItensRelPrescricao(db::DataSet& itens, int prescricao);
int PrescricaoDosItens(db::DataSet& itens);
