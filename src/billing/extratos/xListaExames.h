// "Listagem de Exames Solicitados": the intercurrence exam requests of a period, plan range
// and procedure-code range, grouped by exam family, one line per requested exam of a
// patient whose bed lies in the ward range, with tick columns for the exam's state.
#pragma once

#include <QDateTime>
#include <memory>

#include "platform/report/Report.h"

struct SelecaoListaExames;
namespace db {
class DataSet;
}
namespace report {
class Label;
}

class TListaExames : public report::Report {
public:
    TListaExames();
    ~TListaExames() override;

    // Opens the requests of the selection; false when there is none.
    bool Abre(const SelecaoListaExames& selecao);
    // Opens every request of one attendance, whatever its date, plan, code and bed; false
    // when there is none.
    bool AbreAtendimento(int codigocps);
    // The lines the last print put on paper, in order: "nº|patient|bed|procedure".
    const QStringList& Linhas() const { return linhas_; }

    // The family of a procedure code by its first two digits.
    static QString Grupo(const QString& codigoamb);

private:
    void monta();
    void linhaDoExame(bool& imprime);

    std::unique_ptr<db::DataSet> Exames;
    int ala1_ = 0, ala2_ = 0;
    int numero_ = 0;
    QStringList linhas_;
    report::Label *w_Grupo, *w_DataInicial, *w_DataFinal, *w_Conta1, *w_Conta2, *w_Numero, *w_Hora, *w_CodigoCPS,
        *w_Paciente, *w_Idade, *w_Leito, *w_Procedimento, *w_Pedido;
    std::vector<report::Label*> coloridos_;
    report::Band *cabecalhoColunas_, *rodape_;
};
