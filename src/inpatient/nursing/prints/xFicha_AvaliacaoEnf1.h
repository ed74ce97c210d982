// The back page of a printed nursing assessment: the free evolution text and the
// professional who assessed, with the professional's scanned initials.
#pragma once

#include <QString>

#include "inpatient/nursing/prints/xCabecalhoAvaliacaoEnf.h"
#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
class Picture;
class RichText;
}  // namespace report

class TFicha_AvaliacaoEnf1 : public report::Report {
public:
    TFicha_AvaliacaoEnf1();
    ~TFicha_AvaliacaoEnf1() override;

    db::DataSet* Evol;
    QString Titulo;
    void DefineAvaliacao(int indice);

    CabecalhoAvaliacaoEnf Cabecalho;
    report::RichText* Conteudo = nullptr;
    report::Label *Profissional = nullptr, *Coren = nullptr, *Funcao = nullptr;
    report::Picture* Assinatura = nullptr;

private:
    void QuickRepBeforePrint(bool& imprime);
    void PreencheProfissional(int usuario);
};
