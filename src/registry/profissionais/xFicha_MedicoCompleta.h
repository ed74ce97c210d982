// "Ficha de Cadastro do Médico": the registration sheet of one professional with his
// specialties and his plan restrictions. The blank sheet (TFicha_MedicoVazia) has the
// same layout over the main data module's professional dataset.
#pragma once

#include <QVariant>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}

class TFicha_MedicoCompleta {
public:
    TFicha_MedicoCompleta();
    virtual ~TFicha_MedicoCompleta();

    std::unique_ptr<db::DataSet> Medico;          // the professional
    std::unique_ptr<db::DataSet> Especialidades;  // DEFPROF1 with ESPECIALIDADE.NOME, by name
    std::unique_ptr<db::DataSet> Restricoes;      // MEDICOREST with CONVENIO.A_NOME
    report::Report Relatorio;

    // The sheet of the professional of code `medico`; false when there is none.
    bool Prepara(const QVariant& medico);

protected:
    // `fonte`: the dataset the boxes read (the professional, or the shared one).
    void monta(db::DataSet* fonte, const QString& identificador);
};

class TFicha_MedicoVazia : public TFicha_MedicoCompleta {
public:
    TFicha_MedicoVazia();
    // The sheet laid out over the shared professional dataset, whatever it stands on.
    void Prepara();
};
