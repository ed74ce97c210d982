// The print of the nursing diagnoses of an attendance: one block per diagnosis row of
// the nursing prescription with the answers recorded for it through the record frame.
// The caller gives the groups and the diagnosis rows as lists of keys.
#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "platform/report/Report.h"

namespace db {
class Database;
class Transaction;
}  // namespace db
namespace report {
class Label;
class Picture;
}  // namespace report

class TFichaDiagnostico : public report::Report {
public:
    TFichaDiagnostico();

    // Set by the caller.
    QString Titulo;             // w_Titulo: the chart gives "Diagnóstico de Enfermagem"
    QString wData, wHora;
    int CodigoCPS = 0;          // the attendance
    QList<int> Grupos;          // the diagnosis groups and their sections whose answers print
    QList<int> Diagnosticos;    // the diagnosis rows (PRESC_ENF_NOVA.INDICE), the answers' owners
    // The image database of the rubric (the installation's when not set).
    db::Database* BancoImagens = nullptr;
    db::Transaction* TransacaoImagens = nullptr;

    report::Label *w_Titulo, *Usuario, *NomePaciente, *Atendimento, *ProntuarioPaciente, *Mae, *Pai, *Endereco,
        *Telefone, *Celular, *Identidade, *Nasc, *Idade, *Sexo, *CNS, *Responsavel, *Natural;
    report::Label *Identificacao, *DataDiagnostico, *NomeDiagnostico, *Secao, *Pergunta, *Resposta;
    report::Label *LabelData, *LabelHora, *wEnfermeiro;
    report::Picture* Assinatura;
    report::Band *Aviso, *PatientBand;

    struct Linha {
        double dono = 0;
        QDateTime data1;
        QString secao, pergunta, resposta;
        int autor = 0;
    };
    const std::vector<Linha>& Linhas() const { return linhas_; }

private:
    void QuickRepBeforePrint();
    void lePaciente();
    void leLinhas();
    void leAutor();

    std::vector<Linha> linhas_;
    std::vector<std::pair<int, QString>> diagnosticos_;   // row key, model description
    int atual_ = -1;
};
