// The print of one filled sheet of a model's answer table: the model's sections, and
// under each the questions that have an answer, with the answer; the company, the
// patient and the bed at the attendance's moment above, the author and the dates below.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/Report.h"

class QAbstractButton;
namespace db {
class DataSet;
}
namespace report {
class Label;
class Picture;
class SubDetailBand;
}  // namespace report

class TFichaProntuario : public report::Report {
public:
    TFichaProntuario();

    // Set by the caller: the model whose sections print, its table suffix (used only
    // when the model rule can produce it), the sheet, and its date and time.
    int GrupoPai = 0;
    QString NomeTabela;
    int iindice = 0;
    QString wData, wHora;

    // Controls the preparation fills.
    report::Label *w_Titulo, *Empresa, *EnderecoEmpresa, *CidadeEmpresa, *TelefoneEmpresa, *EmailEmpresa, *CNPJEmpresa;
    report::Label* FichaNumero;
    report::Picture* Logo;
    report::Label *Prontuario, *NomePaciente, *NomeSocial, *Mae, *Nasc, *Idade, *Convenio, *AlaLeito;
    report::Label *SecaoTitulo, *Linha;
    report::Label *Conselho, *NomeProfissional, *Funcao, *DataAlteracao, *HoraAlteracao, *LabelData, *LabelHora;
    report::Band *Detalhe, *ChildBand2;
    report::SubDetailBand* SubDetalhe;

    struct SecaoImpressa {
        QString descricao;
        QStringList linhas;
    };
    // What the last preparation read.
    const std::vector<SecaoImpressa>& Secoes() const { return secoes_; }

    // The suffix the model rule gives some description (no blanks or accents, at most 12
    // characters, beginning with a letter).
    static bool SufixoValido(const QString& sufixo);

private:
    void QuickRepBeforePrint();
    void leSecoes();
    void leCabecalho(int codigocps);

    std::vector<SecaoImpressa> secoes_;
    int secao_ = -1;
    int linha_ = -1;
};

// The print of the sheet `tabela` stands on (its INDICE and the date and time of its
// DATAUSER1), of model `modelo` whose sections hang on group `grupo`, titled `titulo`:
// printed (`direto`) or previewed, `botao` disabled meanwhile. Nothing without a sheet.
void ImprimeFichaProntuario(db::DataSet& tabela, const QString& titulo, int grupo, const QString& modelo, bool direto,
                            QAbstractButton* botao);
